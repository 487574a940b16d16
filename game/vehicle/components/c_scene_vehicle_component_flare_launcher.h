#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"

#include <cstdint>

// A one-shot flare or chaff launcher: switching its input on launches once (the host asks
// the server for the flare), and it stays spent until its state is reset.
class c_scene_vehicle_component_flare_launcher : public c_scene_vehicle_component_extended_base
{
public:
    enum e_component_flare_type : int32_t
    {
        flare_type_illumination = 0,
        flare_type_smoke = 1,
        flare_type_illumination_parachute = 2,
        flare_type_smoke_parachute = 3,
        flare_type_chaff = 4,
    };
    enum e_component_flare_color : int32_t
    {
        flare_color_white = 0,
        flare_color_red = 1,
        flare_color_green = 2,
        flare_color_infrared = 3,
    };

    c_scene_vehicle_component_flare_launcher* as_flare_launcher() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_flare_launcher; }

    void bind_logic_nodes() override;
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // "Missing On/Off" while the input is unlinked.
    void get_required_ports(component_required_ports& out) override;
    bool has_properties() const override { return true; }
    // "Type", "Color" and "Muzzle Velocity" after the base's rows.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // Design: "flare_type", "flare_color", "muzzle_velocity"; state: the ports and "is_launched".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_component_update_args& args) override;
    // Ready again; whether the input was released stays.
    void reset_state() override { is_launched = 0; }
    bool is_drawn_dynamically() const override { return true; }
    // The loaded flare (mesh 0) while not launched.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    // The packed colour the flare burns with.
    uint32_t get_launch_color() const;

    c_vehicle_logic_slot_input_bool input_bool;
    c_vehicle_logic_slot_output_bool output_bool;
    int32_t flare_type = flare_type_illumination;
    int32_t flare_color = flare_color_white;
    uint8_t is_launched = 0;
    float muzzle_velocity = 75.0f;
    uint8_t trigger_released = 0;

private:
    // The host's request for the flare.
    void launch(const vehicle_component_update_args& args);
};
