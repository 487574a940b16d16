#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_geometry_types.h"
#include "engine/foundation/mm_mat4.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_vehicle_spawn_list;
class c_vehicle_spawn_record;
class dynamic_object_store;
class dynamic_object_data;

// An addon component spawned into the world. Zones (kinds 0 and 10) stay with the world for
// the rest of the game; the records of other kinds only carry one spawn through. Saved so
// far: its kind, the vehicle it hangs on, its zone kind and the ids of the object and
// vehicle it made; its other keys arrive with the addons.
class c_spawned_addon_component
{
public:
    // Five 4-byte keys.
    static constexpr uint32_t min_binary_size = 20;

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

    const mm_mat4_f64& get_world_transform() const { return transform; }
    // One of the tags equals the text exactly.
    bool has_tag(const char* text) const;

    // "component_type", "vehicle_parent_id", "zone_type", "dynamic_object_id",
    // "global_vehicle_id", each left out at its default 0.
    void serialise(mm_document& document, mm_xml_node* node);

    // The references from the saved ids, by kind: zones (0, 10) and vehicle buttons (7)
    // their parent vehicle, vehicles (3) their own, fires (5) their object (which takes the
    // parent vehicle's id) and their parent, 9 and 11 nothing, any other kind its object.
    // An id that names nothing leaves the reference null.
    void relink_after_load(dynamic_object_store& objects, const c_vehicle_spawn_list& vehicles);
};
