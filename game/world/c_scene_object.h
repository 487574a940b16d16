#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_xml_archive.h"

#include <cstdint>

// What every object placed on a tile shares: its transform, the tile that placed it, its
// name and numeric id, an optional parent and purchase link, and its seasons.
class c_scene_object
{
public:
    static constexpr uint32_t season_halloween = 1;
    static constexpr uint32_t season_christmas = 2;

    mm_mat4_f64 transform;
    mm_mat4_f64 transform_prev;
    int32_t tile_x = 0;
    int32_t tile_z = 0;
    mm_string id;
    uint32_t numeric_id = 0;
    mm_string parent_id;
    mm_string purchase_interactable_id;
    bool is_enabled = true;
    // 0: every season; otherwise present only in the seasons whose bits it holds.
    uint32_t seasonal_flags = 0;

    c_scene_object() = default;
    explicit c_scene_object(const mm_string& object_id) : id(object_id) {}
    virtual ~c_scene_object() = default;
    c_scene_object(const c_scene_object&) = delete;
    c_scene_object& operator=(const c_scene_object&) = delete;

    // True when the object belongs in a world whose current seasons are `season_flags`.
    bool is_in_season(uint32_t season_flags) const
    {
        return seasonal_flags == 0 || (seasonal_flags & season_flags) != 0;
    }

    // The tile-file record: "id", "parent_id", "purchase_interactable_id",
    // "seasonal_flags", then the element "transform", always written, holding the
    // transform relative to the tile's centre. Kinds add their keys after these.
    virtual void serialise_xml(mm_xml_archive& archive, mm_xml_node* node);
};
