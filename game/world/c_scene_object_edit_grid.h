#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/world/c_scene_object.h"

#include <cstdint>

// An area where players build or spawn vehicles.
class c_scene_object_edit_grid : public c_scene_object
{
public:
    c_scene_object_edit_grid* as_edit_grid() override { return this; }
    mm_vec3 size{};
    // 0 custom, 1 to 7 the preset sizes.
    int32_t grid_size = 0;
    bool is_static = false;
    mm_string default_vehicle;
    uint32_t spawned_static_vehicle_id = 0;
    bool is_invisible_vehicle = false;

    // "size", "grid_size", "is_static", "default_vehicle", "spawned_static_vehicle_id",
    // "is_invisible_vehicle".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// A surface that shows a rendered image, such as a map.
class c_scene_object_screen : public c_scene_object
{
public:
    c_scene_object_screen* as_screen() override { return this; }
    int32_t type = 0;
    float width = 0.0f;
    float height = 0.0f;
    uint32_t resolution_x = 0;
    uint32_t resolution_y = 0;
    mm_vec4 background_color{0, 0, 0, 1};

    // "type", "width", "height", "resolution_x", "resolution_y", "background_color"
    // (default opaque black).
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};
