#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/component_coupling_records.h"

#include <cstdint>

struct train_group;
struct mm_physics_constraint;
class mm_physics_scene_object;
#include "game/vehicle/framework/draw_editor_only_mesh.h"

// A rail bogie.
class c_scene_vehicle_component_train : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_train* as_train() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_train; }
    // One coupling per definition entry: the "train" couplings between bogies.
    void build_couplings() override { build_coupling_records(definition, coupling_records, couplings); }

    mm_queue_owned<c_vehicle_component_coupling> coupling_records;
    // The body's bogie furthest forward (greatest voxel z); set on every bogie.
    c_scene_vehicle_component_train* lead = nullptr;
    // The wheel set of the bogies coupled to this one; the body's wheel phases own it.
    struct train_group* train_group = nullptr;
    // Set on the front and rear bogies, which carry the physics of the set.
    uint8_t has_physics = 0;
    // The bogie's own rigid body and its pivot joint to the vehicle body; both come with the
    // bogie's physics.
    mm_physics_scene_object* box = nullptr;
    mm_physics_constraint* hinge = nullptr;
    // The joint that keeps the bogie on its track segment; the host alone makes it, and the
    // bogie is on the track exactly while it exists.
    mm_physics_constraint* slider = nullptr;
    // The rail nodes of the segment the bogie runs on, from current toward next.
    uint32_t rail_node_current = 0;
    uint32_t rail_node_next = 0;
    // Ticks a derailed bogie waits before it may take a track again.
    uint32_t rail_cooldown = 0;
    // The start and direction of the segment last joined, and (on peers that do not host)
    // the attach state the host last sent.
    mm_vec3_f64 rail_point;
    mm_vec3 rail_direction{};
    uint8_t rail_attached = 0;
    // The bogie's forward axis in the world, kept with its rigid body (`box`).
    mm_vec3 forward_axis{0.0f, 0.0f, 1.0f};
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
};
