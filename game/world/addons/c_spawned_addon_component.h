#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_vehicle_spawn_list;
class c_vehicle_spawn_record;
class dynamic_object_store;
class dynamic_object_data;
struct lua_State;

// An addon component spawned into the world. Zones (kinds 0 and 10) stay with the world for
// the rest of the game, saved with it under "cargo"; the records of other kinds only carry
// one spawn through.
class c_spawned_addon_component
{
public:
    // Seven 4-byte keys, three empty texts and an empty tag list, the position (24), two
    // transforms (64, 128), the box as six floats (24), the button position (12) and the
    // map flag.
    static constexpr uint32_t min_binary_size = 289;

    // The id of the addon component it was spawned from.
    uint32_t unique_id = 0;
    int32_t component_type = 0;
    // The vehicle it hangs on; 0 for none.
    uint32_t vehicle_parent_id = 0;
    mm_mat4 parent_relative_transform = math_mat4_make_identity();
    mm_string display_name;
    // The component's whole tags string.
    mm_string tags;
    mm_vec3_f64 spawn_position_world{};
    mm_mat4_f64 transform;
    int32_t zone_type = 0;
    mm_aabb_f64 zone_box{};
    float zone_radius = 10.0f;
    uint32_t dynamic_object_id = 0;
    uint32_t global_vehicle_id = 0;
    mm_string vehicle_button_name;
    mm_vec3_s32 vehicle_button_position{};
    // The tags, split at ",".
    mm_queue<mm_string> tag_list;
    bool show_zone_on_map = false;

    // Taken out of the world; the list drops it at the next map update. Not saved.
    bool removed = false;

    // Rebuilt from the ids after the world was read; not saved.
    c_vehicle_spawn_record* parent_vehicle = nullptr;
    dynamic_object_data* spawned_object = nullptr;
    c_vehicle_spawn_record* own_vehicle = nullptr;

    // Where it is now: its object's or own vehicle's transform; on a parent vehicle the
    // parent's transform (moved to the centre of its bounds while it is spawned with a body)
    // times the relative transform, kept in `transform`. A parent being despawned is let go
    // of (its id becomes 0) and the last place stays.
    mm_mat4_f64 get_world_transform();
    // One of the tags equals the text exactly.
    bool has_tag(const char* text) const;

    // Every key but the references, each left out at its default: "unique_id",
    // "component_type", "vehicle_parent_id", "display_name", "tags", "spawn_position_world",
    // "parent_relative_transform", "transform", "zone_type", "zone_box", "zone_radius"
    // (default 0), "dynamic_object_id", "global_vehicle_id", "vehicle_button_name",
    // "vehicle_button_position", the tag list under "cargo_zone_import_cargo_type_string"/"s"
    // and "show_zone_on_map".
    void serialise(mm_document& document, mm_xml_node* node);

    // The references from the saved ids, by kind: zones (0, 10) and vehicle buttons (7)
    // their parent vehicle, vehicles (3) their own, fires (5) their object (which takes the
    // parent vehicle's id) and their parent, 9 and 11 nothing, any other kind its object.
    // An id that names nothing leaves the reference null.
    void relink_after_load(dynamic_object_store& objects, const c_vehicle_spawn_list& vehicles);

    // The record as a script sees a zone: "name", "transform", for zones "size", "radius" and
    // "type", then "parent_vehicle_id", "parent_relative_transform", "tags_full" and "tags".
    void push_zone_table(lua_State* state);
};
