#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/world/objects/c_scene_object.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/objects/movables/movable_kind.h"
#include "game/world/objects/scene_object_motion_record.h"

#include <cstdint>
#include <span>

class c_resource_mesh;
class c_scene_object_character;
class c_scene_object_creature;
class c_scene_vehicle_body;
class c_scene_vehicle_group;
class c_vehicle_world_ocean;
class dynamic_object_data;
class mm_physics_scene_object;
class mm_physics_scene_object_box;
class mm_physics_scene_object_cylinder;
struct mm_physics_constraint;

// Where a drill rod sits in an oil rig; the record's drill-rod logic writes and clears it.
struct movable_drill_link
{
    void* constraint_entry = nullptr;
    c_scene_vehicle_body* component_body = nullptr;
    mm_vec3 position{};
    // The vehicle and the unique id of the body it sits in (0 when free); `position` is in
    // that body's frame.
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
};

// What a movable is built from.
struct movable_construct_params
{
    mm_file_system* files = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    dynamic_object_data* owner_record = nullptr;
    uint32_t object_id = 0;
    mm_physics_scene* physics = nullptr;
    mm_mat4_f64 transform;
    e_movable_kind kind = 0;
    float size_scale = 1.0f;
    // Drill rod segments; other kinds ignore it.
    uint32_t amount = 1;
    mm_string name;
};

// A loose physical prop of the world (crates, furniture, dropped equipment, ammunition,
// ores, volcanic rock, drill rods), owned by a dynamic object record. A box body (a
// cylinder for a drill rod) that floats and drags in water and splashes when it falls in.
class c_scene_object_movable : public c_scene_object
{
public:
    // Drill rods on a peer that does not host are moved by the host: their group differs so
    // the host's rod logic can tell them apart.
    static constexpr uint32_t collision_group = 33;
    static constexpr uint32_t collision_group_client_drill_rod = 161;
    static constexpr uint32_t collision_mask_small_flare = ~(0x20u | 0x100u);

    mm_physics_scene_object_box* box_body = nullptr;
    mm_physics_scene_object_cylinder* cylinder_body = nullptr;
    dynamic_object_data* owner_record = nullptr;
    uint32_t object_id = 0;
    physics_user_record physics_user;
    // Written by the carrying code.
    c_scene_object_character* carrier = nullptr;
    c_scene_object_creature* creature_carrier = nullptr;
    e_movable_kind kind = 0;
    // `box_body` or `cylinder_body`.
    mm_physics_scene_object* body = nullptr;
    scene_object_motion_record motion_record;
    movable_drill_link drill_link;
    // What the host sends of a drill rod: its transform and its anchor after the last
    // physics step.
    mm_mat4_f64 replicated_transform;
    movable_drill_link replicated_anchor;
    // Kept out of the host's low-rate state sync.
    uint8_t state_sync_excluded = 0;
    float size_scale = 1.0f;
    // Metres: the kind's size x size_scale (a drill rod's z also x amount).
    mm_vec3 size{};
    float mass = 0.0f;
    uint8_t is_loot = 0;
    uint8_t is_carried = 0;
    // Where it is held, object space.
    mm_vec3 grab_point{};
    mm_string mesh_name;
    mm_shared_data<c_resource_mesh> mesh;
    uint32_t ticks_out_of_water = 0;
    uint32_t amount = 1;
    // The fixing to a vehicle body or another record's object (written by the fixing code).
    mm_physics_constraint* attach_constraint = nullptr;
    c_scene_vehicle_group* attached_vehicle = nullptr;
    uint32_t attached_body_id = UINT32_MAX;
    dynamic_object_data* attached_record = nullptr;

    c_scene_object_movable() = default;
    // Releases the mesh. The owner record destroys the body before the object.
    ~c_scene_object_movable() override;

    c_scene_object_movable* as_movable() override { return this; }
    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation) override;
    // Resizes the existing shapes in place; the mass stays.
    void set_size(float x, float y, float z) override;
    void get_size(float& x, float& y, float& z) override;
    // Name, position, rotation and the kind.
    void populate_properties(c_properties_element_container& container) override;

    // Base construction, the kind's values, the body and the mesh.
    void construct(const movable_construct_params& params);
    void set_kind(e_movable_kind new_kind);
    void create_physics(mm_file_system* files, c_resource_manager_deferred* resources, mm_physics_scene* physics);
    // A kind chosen in the editor: new values and mesh; the body keeps its shape.
    void set_kind_from_editor(e_movable_kind new_kind, mm_file_system* files, c_resource_manager_deferred* resources);
    // The ray against the object's box; appends the hit.
    bool pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray);

    using c_scene_object::update;
    // Once per tick on every peer: water from the first vehicle compartment holding the
    // object, else the ocean; drag, lift, a splash on falling in, and damping.
    void update(mm_physics_scene* physics, c_resource_manager_deferred* resources, const c_vehicle_world_ocean* ocean,
                c_water_splash_list& splashes, std::span<c_scene_vehicle_body* const> vehicle_bodies);

    // Drill rods are held only by their last 0.25 m at either end.
    bool can_grab_at(const mm_vec3& point) const;
    mm_vec3 get_grab_point(const mm_vec3& point) const;

    // Where the mesh came from: the destructor gives it back there, and the editor's kind
    // changes load the new one from there.
    mm_file_system* mesh_files = nullptr;
    c_resource_manager_deferred* mesh_resources = nullptr;

private:
    void release_mesh(c_resource_manager_deferred* resources);
};
