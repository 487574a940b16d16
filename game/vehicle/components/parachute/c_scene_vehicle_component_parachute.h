#pragma once

#include "engine/audio/c_audio_deploy_sounds.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"

#include <cstdint>

class c_audio_positional_manager;

// A one-shot drag parachute. Its on/off input arms it; it opens by itself once the air
// streams past faster than 20 m/s, drags the vehicle against its motion through the air
// while open, and collapses when the air stays slower than 5 m/s for more than 30 ticks,
// when the input goes off or when it is damaged. It cannot open again until the vehicle is
// reset.
class c_scene_vehicle_component_parachute : public c_scene_vehicle_component_extended_base
{
public:
    static constexpr float open_speed = 20.0f;
    static constexpr float stall_speed = 5.0f;
    static constexpr uint32_t stall_ticks = 30;
    // Inflation moves this much per tick: 40 ticks from packed to full.
    static constexpr float inflation_step = 0.025f;
    static constexpr float default_scale = 0.5f;

    // Stops its sounds: a wind loop would otherwise play on in the pool.
    ~c_scene_vehicle_component_parachute() override { detach_runtime(); }

    c_scene_vehicle_component_parachute* as_parachute() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_parachute; }
    bool has_properties() const override { return true; }
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }

    // The arming input is the definition's first on/off input.
    void bind_logic_nodes() override;
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Packed and unused again; the size and the port stay.
    void reset_state() override;
    // The arming input ("Missing On/Off").
    void get_required_ports(component_required_ports& out) override;
    // The packed block's mesh is baked into the body in its paint, as a plain block's is.
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override;
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    // The block enters the world: its sounds play through the pool.
    void attach_runtime(c_audio_positional_manager* pool);
    void detach_runtime() override;

    void update(const vehicle_component_update_args& args) override;
    // Packed, or folded once used; while inflated the canopy trailing toward the wind.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    c_vehicle_logic_slot_input_bool input_bool;
    // Canopy size, 0.25 to 1.
    float scale = default_scale;
    bool is_used = false;
    bool is_open = false;
    // Inflation, 0 to 1.
    float parachute_factor = 0.0f;
    // Unit direction from the block to the trail point, world axes.
    mm_vec3 resistance_dir{};
    // Consecutive open ticks slower than the stall speed.
    uint32_t stall_tick_counter = 0;
    // The world point the canopy trails toward.
    mm_vec3_f64 trail_position{};
    c_audio_deploy_sounds sounds;
};
