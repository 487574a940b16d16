#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/world/c_scene_object.h"

#include <cstdint>

// A named area of a tile for missions and sound.
class c_scene_object_tile_zone : public c_scene_object
{
public:
    c_scene_object_tile_zone* as_tile_zone() override { return this; }
    mm_vec3 size{};
    mm_vec3 outer_scale{};
    mm_vec3 outer_offset{};
    int32_t zone_type = 0;
    float audio_reverb_gain = 0.0f;
    float audio_reverb_amount = 0.0f;

    // "size", "outer_scale", "outer_offset", "zone_type", "audio_reverb_gain",
    // "audio_reverb_amount".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};
