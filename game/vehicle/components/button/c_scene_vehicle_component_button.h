#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_lazy_block.h"
#include "engine/ui/c_editable_float.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

class c_audio_positional_manager;
class c_vehicle_world_sources;

// A block the player presses: push, toggle and hold buttons, a lockable toggle, an up/down
// number lever and keypads for one or two typed numbers. One class serves every kind; the
// kind is the definition's "button_type" and never changes. Presses from the player and the
// two on/off inputs become an on/off output and up to two number outputs; every change of
// the on state draws a little charge, plays the press sound and is heard in the world.
// Ticks on the logic thread.
class c_scene_vehicle_component_button : public c_scene_vehicle_component_extended_base
{
public:
    enum e_button_kind : int32_t
    {
        button_push = 0,
        button_toggle = 1,
        button_hold = 2,
        button_lockable = 3,
        button_lever = 4,
        button_keypad = 5,
        button_keypad_two = 6,
    };

    // Charge drawn each tick while on, and the share of it that keeps the output on.
    static constexpr float electric_draw = 0.0001f;
    // The lever's halves: presses right of this local x raise the value.
    static constexpr float lever_half = 0.125f;
    // Ticks the lockable cover takes to open or close.
    static constexpr float lock_blend_ticks = 60.0f;

    // Stops the sounds: they play through the pool, which outlives the block.
    ~c_scene_vehicle_component_button() override { detach_runtime(); }

    c_scene_vehicle_component_button* as_button() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_button; }
    // The definition's "button_type"; -1 without a definition.
    int32_t get_button_kind() const;

    // Binds the ports; the on/off output takes the on state; the lever's range is repaired
    // (a max below the min swaps them, the start clamped into the range and printed again)
    // and value 1 starts at the start value.
    void bind_logic_nodes() override;
    // Logic: input_value, output_press, input_value_2, output_float, output_float_2; then
    // the electric port.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected").
    void get_required_ports(component_required_ports& out) override;
    // Presses, input memories, the on state, the hold latches, both values and the hold
    // progress back to rest.
    void reset_state() override;
    void apply_initial_state() override;
    // Design (flag 1): "hold_duration" (0 when absent), "default_state", "sensitivity", the
    // three lever numbers, "val_1_name", "val_2_name". State (flag 4): "button_is_on", the
    // five ports and "electric", "output_float" and "output_float_2" (the two values, as
    // attributes), the five press and input flags, "key_anim_value".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The dynamic rows, then those of the kind.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // The lever's ray never tests its moving part.
    bool is_secondary_mesh_pickable() const override;
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override;

    bool has_tooltip() const override { return true; }
    // The name; at detail 1 the state by kind, above 1 the port lines.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // Binds the sfx "button" (press) and "button2" (hold) to the pool; the tick counter
    // and pulse restart, and a block already on shows its hold full.
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    bool accepts_input_at(const mm_vec3& local_point) const override;
    void set_input_value(bool pressed, const mm_vec3& local_point) override;
    // Ends held presses; a toggle's press waits for the tick.
    void clear_input() override;
    bool get_input_value(const mm_vec3& local_point) const override;
    // A typed value for a keypad (kinds 5 and 6): index 0 sets value 1, index 1 value 2,
    // and the next tick outputs it. Other kinds and indices change nothing; answers whether
    // the value was taken.
    bool set_keypad_value(uint32_t value_index, float value);

    // One tick (button_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    bool is_drawn_dynamically() const override { return true; }
    // The moving and lit parts by kind (button_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
    // The base table; keypads add "value" (and "value2"), the other kinds "on".
    int32_t push_script_data(lua_State* state) const override;

    // Powered: intact, and the electric port has supply (always with infinite batteries).
    bool is_powered() const;

    c_vehicle_logic_slot_input_bool input_value;
    c_vehicle_logic_slot_output_bool output_press;
    c_vehicle_logic_slot_input_bool input_value_2;
    c_vehicle_logic_slot_output_f32 output_float;
    c_vehicle_logic_slot_output_f32 output_float_2;
    c_vehicle_electric_slot electric_port;

    // Press 1 from the player: held (push, hold), a latched press (toggles), the increase
    // half held (lever).
    bool input_from_world = false;
    // Press 2: the lever's decrease half held.
    bool input_from_world_2 = false;
    // The press state last acted on.
    bool input_from_world_processed = false;
    // On/off inputs 1 and 2 as the last tick saw them (false while unpowered).
    bool input_from_node = false;
    bool input_from_node_2 = false;
    bool button_is_on = false;
    // Hold button: a press or an input that switched it off must be let go before a new hold.
    bool press_latch = false;
    bool input_latch = false;
    // Keypads: a typed value waits for the next tick.
    bool value_entered = false;
    // The on state a vehicle placed in the world starts with.
    bool default_state = false;
    // Hold progress, 0 to 1.
    float key_anim_value = 0.0f;
    // Seconds of holding a hold button needs.
    float hold_duration = 1.0f;
    // The lockable cover: 0 locked to 1 unlocked, eased out with a bounce.
    c_math_blend_value<float> lock_blend{0.0f, lock_blend_ticks, blend_mode_out, blend_curve_bounce};
    // The lever's value, or the keypads' typed values.
    float value_1 = 0.0f;
    float value_2 = 0.0f;
    // The lever's share of its range travelled per second.
    float sensitivity = 1.0f;
    c_editable_float min_lever_value = c_editable_float::construct_from_value(0.0f);
    c_editable_float max_lever_value = c_editable_float::construct_from_value(1.0f);
    c_editable_float starting_lever_value = c_editable_float::construct_from_value(0.0f);
    // The keypads' labels of their values.
    mm_string val_1_name;
    mm_string val_2_name;
    // Two-value keypad: ticks the on/off output stays on after an entry.
    int32_t pulse_ticks = 0;
    // Ticks since the sounds were bound (the keypad lamp's blink).
    uint32_t tick_count = 0;
    // Made at their first bind or play, so a block that never sounds keeps none.
    mm_lazy_block<looped_sound_instance> press_sound;
    mm_lazy_block<looped_sound_instance> hold_sound;

private:
    // The lever's range in order and its start inside it.
    void repair_lever_range();
    // Starts a sound at the block and records it as heard, whatever the world's noise phase.
    void play_event_sound(looped_sound_instance& sound, const vehicle_component_update_args& args);
    // The output after a tick's state: on only while supplied (or with infinite batteries).
    bool draw_press_power();
};
