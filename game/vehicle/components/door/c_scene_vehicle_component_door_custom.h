#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"

struct vehicle_door_seal;

// A door whose leaf is built from the vehicle's own blocks. The lock piece of a frame
// ("custom_door_type" 4) asks the body to lock the opening it sits in.
class c_scene_vehicle_component_door_custom : public c_scene_vehicle_component_extended_base
{
public:
    // The "custom_door_type" of the lock piece.
    static constexpr int32_t type_lock = 4;

    c_scene_vehicle_component_door_custom* as_door_custom() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_door_custom; }
    bool has_tooltip() const override { return true; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
    // The lock request to on/off input 0, the closed report to on/off output 0.
    void bind_logic_nodes() override;
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // State: "input_bool_1", "output_bool_1".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The lock piece of a built opening passes its input to the seal's lock request and
    // reports the opening closed; any other piece does nothing.
    void update(const vehicle_component_update_args& args) override;

    // The seal record of the frame loop this piece switches (not owned); null otherwise.
    vehicle_door_seal* door_seal = nullptr;
    c_vehicle_logic_slot_input_bool input_bool_1;
    c_vehicle_logic_slot_output_bool output_bool_1;
};
