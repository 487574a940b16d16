#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/c_scene_object.h"

#include <cstdint>

// A box the player can use; it triggers its target or sells what it guards.
class c_scene_object_interactable : public c_scene_object
{
public:
    static constexpr uint32_t interact_type_mechanical = 0;
    static constexpr uint32_t interact_type_sleep = 1;
    static constexpr uint32_t interact_type_workbench = 2;
    static constexpr uint32_t interact_type_purchase = 3;
    static constexpr uint32_t interact_type_wardrobe = 4;

    static constexpr uint32_t use_case_always = 0;
    static constexpr uint32_t use_case_target_active = 1;
    static constexpr uint32_t use_case_target_inactive = 2;
    static constexpr uint32_t use_case_development_only = 3;

    c_scene_object_interactable* as_interactable() override { return this; }
    mm_vec3 size{};
    // -size / 2 to size / 2 in the object's frame.
    mm_aabb_f64 local_box{};
    mm_string target_object_id;
    // Not owned; found when the tile's objects are linked.
    c_scene_object* target = nullptr;
    // Saved against an empty default, so a new interactable's "use" is written.
    mm_string label{"use"};
    uint32_t use_case = use_case_always;
    uint32_t interact_type = interact_type_mechanical;
    bool is_purchased = false;
    bool is_ignore_purchased = false;

    // Both uses go to the target.
    void trigger() override;
    void release() override;
    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation) override;
    void set_size(float x, float y, float z) override;
    void get_size(float& x, float& y, float& z) override;
    // "size", "target_object_id", "label", "use_case", "interact_type", "is_purchased",
    // "is_ignore_purchased".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // The parent, then the target; then the purchase rule decides whether it is enabled.
    void attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                          c_scene_object_container* tile) override;
    void populate_properties(c_properties_element_container& container) override;
    // is_purchased, then is_enabled.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    void update_local_box();
};

// The object the player looks at: the segment from the ray's origin over 10000 m against
// the box. Appends {interactable, squared distance} on a hit (0 from inside the box).
bool interactable_ray_hit(c_scene_object_interactable* interactable, mm_queue<scene_object_hit>& hits,
                          const mm_ray& ray);

c_scene_object_interactable* scene_object_create_interactable(mm_queue_owned<c_scene_object_interactable>& list,
                                                               uint32_t numeric_id, const mm_string& id,
                                                               const mm_mat4_f64& transform, const mm_vec3& size);
