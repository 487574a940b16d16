#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/c_editable_float.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

class c_audio_positional_manager;
class c_sfx_definition;

// One class behind a family of small display and sound blocks: needle dials, lamps, a
// horizon ball, digit drum counters, a compass, twin marker gauges, colour lamps, beacons,
// speakers, horns and a siren. The kind is the definition's "indicator_type" and never
// changes. Each tick takes the inputs (frozen while damaged), draws a little charge and
// runs the kind's sound or beacon; the drawing turns the kind's parts from the values.
// Ticks on the logic thread; the draw reads the values the last tick left.
// The steps live in game/vehicle/components/indicator/, one file each.
class c_scene_vehicle_component_indicator : public c_scene_vehicle_component_extended_base
{
public:
    enum e_indicator_kind : int32_t
    {
        indicator_dial = 0,
        indicator_lamp = 1,
        indicator_horizon = 2,
        indicator_drum_counter = 3,
        indicator_compass = 4,
        indicator_twin_gauge = 5,
        indicator_speaker = 6,
        indicator_horn = 7,
        indicator_horn_unpowered = 8,
        indicator_colour_lamp = 9,
        indicator_beacon = 10,
        indicator_siren = 11,
    };

    // Charge asked each tick while on.
    static constexpr float electric_draw = 0.0001f;
    // The siren's ramp per tick, up while on and down while off.
    static constexpr float siren_step = 0.0035f;
    // At this damage and above no sound plays.
    static constexpr uint32_t silent_damage = 5;
    // Where a beacon's signal leaves the block: along its local y.
    static constexpr double beacon_offset = 0.25;

    // Stops the sound: it plays through the pool, which outlives the block.
    ~c_scene_vehicle_component_indicator() override { detach_runtime(); }

    c_scene_vehicle_component_indicator* as_indicator() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_indicator; }
    // The definition's "indicator_type"; -1 without a definition.
    int32_t get_indicator_kind() const;
    // The kinds with rows of their own, or a definition with the properties flag.
    bool has_properties() const override;

    // Binds the four ports, puts min and max in order (swapped whole, text and value) and
    // takes the intermittent fault's phase from the voxel position (indicator_bind.cpp).
    void bind_logic_nodes() override;
    // Logic: input_1, input_2, input_on_off; then the electric port.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // "Electric not connected", "Missing On/Off", then "Input not connected" for each number.
    void get_required_ports(component_required_ports& out) override;
    // The shown values and the on state only.
    void reset_state() override;
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override;

    // Design (flag 1): "decimal_point_pos" (0 when absent), "min_value", "max_value",
    // "audio_data", "volume", "pitch", "is_infrared". State (flag 4): the three ports,
    // "electric", "siren_intensity", "value_f32", "value_f32_2", "value_bool",
    // "damage_counter" (indicator_serialise.cpp).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The dynamic rows, then the kind's (indicator_panel.cpp).
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;

    bool has_tooltip() const override { return true; }
    // The name; at detail 1 the value of dials and drums, both values of a twin gauge; above
    // 1 the port lines (indicator_tooltip.cpp).
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // The base table with "value" and "value2".
    int32_t push_script_data(lua_State* state) const override;

    // Horns and the siren take the sfx "horn", a speaker the one its "audio_data" names
    // (indicator_sounds.cpp).
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    // A speaker binds its sound again, so that a changed sound type plays.
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    // The "Sound Type" row's change: the preview plays the chosen sound's first entry (its
    // loop file, else its start file).
    void update_preview_sound();

    // One tick (indicator_tick.cpp).
    void update(const vehicle_component_update_args& args) override;

    bool is_drawn_dynamically() const override { return true; }
    bool is_detail_part() const override { return true; }
    // The kind's moving and lit parts (indicator_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // The editor's still picture of the block (indicator_draw_editor.cpp).
    void draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
                     bool use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3) override;
    // A compass's axes (indicator_draw_debug.cpp).
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    // The supply level the tick and the draw use: 1 with "infinite_batteries".
    float get_supply_level() const;

    float value_1 = 0.0f;
    float value_2 = 0.0f;
    // The effective on state of the last tick.
    bool value_bool = false;
    c_vehicle_logic_slot_input_f32 input_1;
    c_vehicle_logic_slot_input_f32 input_2;
    c_vehicle_logic_slot_input_bool input_on_off;
    c_vehicle_electric_slot electric;
    // The drum that shows the decimal point (drum counters); 6 shows none.
    uint32_t decimal_point_pos = 3;
    c_editable_float min_value = c_editable_float::construct_from_text(mm_string("-1.0"));
    c_editable_float max_value = c_editable_float::construct_from_text(mm_string("1.0"));
    // What the panel's "Preview" row plays; not saved.
    mm_string preview_sound_path{"audio/fx3/tidehollow_warningalarm.ogg"};
    // The pool given by attach_runtime, kept for assign_sounds.
    c_audio_positional_manager* sound_bank = nullptr;
    looped_sound_instance sound;
    // The speaker's sfx name.
    mm_string audio_data{"warning1"};
    float volume = 1.0f;
    float pitch = 1.0f;
    // The siren's ramp, 0 to 1.
    float siren_intensity = 0.0f;
    uint32_t damage_counter = 0;
    // The intermittent fault's phase (0 to 29) from the voxel position; not saved.
    uint32_t damage_seed = 0;
    // A beacon seen and registered only by infrared.
    bool is_infrared = false;

private:
    // The sfx the kind plays, null when the kind plays none or the definition lacks it.
    const c_sfx_definition* find_kind_sound() const;
};
