#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"

// A block with one moving mesh that a number input turns about a fixed axis, between the
// definition's minimum and maximum turn for inputs -1 and +1 (and beyond them, unclamped).
class c_scene_vehicle_component_basic_dynamic : public c_scene_vehicle_component_extended_base
{
public:
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_basic_dynamic; }
    bool is_drawn_dynamically() const override { return true; }

    // The command port to the first number input; listed here, as the block lists no other.
    void bind_logic_nodes() override;
    // The same port, listed before a saved record's ports are read.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    void update(const vehicle_component_update_args& args) override;
    // Mesh 0 turned by `angle` about the axis through the pivot.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    // The command, nominally -1 to +1.
    c_vehicle_logic_slot_input_f32 input_number;
    // The moving mesh's current turn, in radians.
    float angle = 0.0f;
};
