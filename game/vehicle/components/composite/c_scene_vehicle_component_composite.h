#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "game/vehicle/components/composite/instrument_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

class c_audio_positional_manager;

// One class behind three blocks that read a composite link, chosen by the definition's
// "composite_type": a colour light (0) and a colour lamp (1) turn three channels into a
// colour, the light also lighting its surroundings; an instrument panel (2) carries four
// instruments on its top face that show input channels or, operated by the player, write
// output channels. Ticks on the logic thread; the draw reads what the last tick left.
// The steps live in game/vehicle/components/composite/, one file each.
class c_scene_vehicle_component_composite : public c_scene_vehicle_component_extended_base
{
public:
    enum e_instrument_type : int32_t
    {
        instrument_none = 0,
        instrument_dial = 1,
        instrument_indicator = 2,
        instrument_button = 3,
        instrument_gauge = 4,
        instrument_seven_segment = 5,
        instrument_arrow_button = 8,
        instrument_flip_switch = 11,
        instrument_radial_segment = 12,
        instrument_bar_segment = 13,
    };
    enum e_color_mode : uint32_t
    {
        color_mode_rgb = 0,
        color_mode_hsv = 1,
    };
    static constexpr int32_t composite_light = 0;
    static constexpr int32_t composite_lamp = 1;
    static constexpr int32_t composite_panel = 2;
    static constexpr uint32_t instrument_count = 4;
    // Charge asked each tick while lit, at full supply.
    static constexpr float electric_draw = 0.0001f;
    // Each instrument sits this far from the top face's centre along x and z.
    static constexpr float quadrant_offset = 0.0625f;

    // Edits one instrument and rebuilds its rows when the type changes
    // (composite/instrument_data_ui.h).
    class instrument_data_ui;

    // Stops the click: it plays through the pool, which outlives the block.
    ~c_scene_vehicle_component_composite() override { detach_runtime(); }

    c_scene_vehicle_component_composite* as_composite() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_composite; }
    // The definition's "composite_type"; -1 without a definition.
    int32_t get_composite_type() const;

    // Ports, phase, required ports and state (composite/composite_ports.cpp).
    void bind_logic_nodes() override;
    // Logic: input_value, output_value, input_bool; electric: input_electric.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // "Electric not connected", then "Composite not connected".
    void get_required_ports(component_required_ports& out) override;
    void reset_state() override;
    bool has_properties() const override { return true; }
    // A panel paints every instrument and segment as well.
    void set_color(mm_color8 color) override;
    void bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id, uint32_t unique_id) override;
    // A colour light's box: light_range × √2 on every axis.
    void create_render_resources(c_resource_manager_deferred& resources, uint32_t quality) override;

    // Design (flag 1): "input_ch_1" … "input_ch_3", "color_mode"; a panel's "display_1" …
    // "display_4" whatever the flags; state (flag 4): the four ports, "light_is_on",
    // "damage_counter" (composite/composite_serialise.cpp).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The colour rows or the four instrument sections (composite/composite_panel.cpp).
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;

    // One tick (composite/composite_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The supply level of the electric port (1 with infinite batteries).
    float get_supply_level() const;

    // Player input on a panel's instruments (composite/composite_input.cpp).
    bool can_interact(uint32_t player_id) const override;
    bool accepts_input_at(const mm_vec3& local_point) const override;
    void set_input_value(bool pressed, const mm_vec3& local_point) override;
    void clear_input() override;
    bool get_input_value(const mm_vec3& local_point) const override;
    bool has_tooltip() const override { return get_composite_type() == composite_panel; }
    void get_name_at(mm_string& out, const mm_vec3& point) const override;
    bool has_custom_name() const override;
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;

    // The sfx "button" plays the click (composite/composite_sounds.cpp).
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;

    // A colour light's point (composite/composite_light.cpp).
    void update_light_transform(const mm_mat4_f64& body_world);
    bool is_lit() const { return get_composite_type() == composite_light && light_is_on; }
    void get_extra_bounds(mm_aabb_f64& out) const override;

    // A panel bakes each instrument's fixed mesh, the others their main mesh
    // (composite/composite_mesh.cpp).
    uint32_t get_mesh_vertex_count(bool use_alternative) const override;
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override;
    void draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
                     bool use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3) override;
    bool is_drawn_dynamically() const override { return true; }
    bool is_detail_part() const override { return true; }
    // The lamp's glow or the instruments' moving and lit parts (composite/composite_draw.cpp).
    // The editor's preview shows every lit part and cycles the lamp through the hues.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    // The lamp's colour in the editor's preview at a clock reading: one turn of the hue
    // wheel every 10 s.
    static mm_color8 get_preview_lamp_color(uint32_t milliseconds);

    // The instrument (0 to 3) under a block-local point: 0 at +x +z, 1 at +x −z, 2 at −x +z,
    // 3 at −x −z (a coordinate of 0 counts as negative).
    static uint32_t instrument_index_at(const mm_vec3& point);
    // Instrument k's frame in the block before the definition's mesh matrix: its quadrant
    // and, for gauges, arrow buttons and bar segments, its turn of rot quarter turns about y.
    mm_mat4 get_instrument_frame(uint32_t k) const;
    // A block-local point in instrument k's frame, as (x, z).
    mm_vec2 point_to_instrument(const mm_vec3& point, uint32_t k) const;
    // The name an instrument shows: its own, else "Toggle Button" or "Push Button" for the
    // operable kinds.
    static mm_string get_instrument_display_name(const instrument_data& instrument);

    instrument_data instruments[instrument_count];
    e_color_mode color_mode = color_mode_rgb;
    c_vehicle_logic_slot_input_composite input_value;
    c_vehicle_logic_slot_output_composite output_value;
    // A panel's backlight switch.
    c_vehicle_logic_slot_input_bool input_bool;
    c_vehicle_electric_slot input_electric;
    // The colour light's point this frame and the last.
    mm_mat4_f64 light_transform;
    mm_mat4_f64 light_transform_prev;
    // Local box the light reaches.
    mm_aabb_f64 light_bounds{};
    // The colour the last tick worked out (light and lamp).
    mm_color8 color{0, 0, 0, 0};
    uint32_t damage_counter = 0;
    // 0 to 29, from the voxel position; not saved.
    uint32_t flicker_phase = 0;
    bool light_is_on = false;
    // A panel's supply is above 0.
    bool powered = false;
    // An instrument was operated; the next tick plays the click.
    bool click_pending = false;
    // 1 + the index of the block's compartment, 0 when it is in none.
    uint32_t compartment = 0;
    c_audio_positional_manager* sound_bank = nullptr;
    looped_sound_instance button_sound;
    // Channels (0 to 31) of red or hue, green or saturation, blue or value.
    uint32_t input_ch_1 = 0;
    uint32_t input_ch_2 = 1;
    uint32_t input_ch_3 = 2;

private:
    void update_colour();
    void update_panel(const vehicle_component_update_args& args);
};
