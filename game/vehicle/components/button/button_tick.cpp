/*
 * Advances a button by one tick. Presses recorded by `set_input_value` and numbers recorded by
 * `set_keypad_value` meet the wired inputs in `update`, where a switch on the kind works out the
 * proposed state `next`; that state is committed once, at the end. Several fields carry edges from
 * one tick to the next, and `input_from_world_processed` means different things by kind: the last
 * press level for push and hold, the last combined activity for the lever.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// One tick of a button: the inputs and presses of its kind make the next on state; a change
// sounds and is heard; the on/off output then follows the state and the charge it can draw.

namespace
{

float finite_or_zero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

// A missing world or source register only skips the reporting; the sound itself still starts at
// the component's world point.
void c_scene_vehicle_component_button::play_event_sound(looped_sound_instance& sound,
                                                        const vehicle_component_update_args& args)
{
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const double position[3] = {at.position.x, at.position.y, at.position.z};
    sound.start(1.0f, 1.0f, position, false);
    // A press is an event: it is heard whatever the world's noise phase.
    if (args.world != nullptr && args.world->sources != nullptr)
        args.world->sources->add_sound_point_unconditional(sound);
}

bool c_scene_vehicle_component_button::draw_press_power()
{
    // With infinite batteries the port is not drawn from at all.
    if (game_settings_get_game_mode_settings().infinite_batteries)
        return true;
    // The draw asks the supply factor's share of the full amount; the share it gets is
    // judged against the full amount.
    return electric_slot_draw(electric_port, electric_draw) > electric_charge_powered_fraction;
}

void c_scene_vehicle_component_button::update(const vehicle_component_update_args& args)
{
    const int32_t kind = get_button_kind();
    const bool powered = is_powered();

    ++tick_count;
    const bool in1 = input_value.value;
    // The edge is taken against the previous tick's stored input, so it must be computed before
    // that field is overwritten.
    bool changed = in1 != input_from_node;
    input_from_node = in1;
    bool next = button_is_on;

    // Damage or lack of supply drops the stored inputs. Because `input_from_node` is cleared, a
    // wire still on when power returns counts as a fresh change.
    if (!powered)
    {
        input_from_world = false;
        input_from_world_2 = false;
        input_from_node = false;
        if (kind == button_push)
        {
            next = false;
            changed = false;
        }
    }

    switch (kind)
    {
    case button_push:
    case button_toggle:
        if (kind == button_push)
        {
            // Both edges flip the state: pressing turns an off button on and releasing turns it
            // off again. While a wire holds it on, a press turns it off until the release.
            if (input_from_world != input_from_world_processed)
            {
                input_from_world_processed = input_from_world;
                next = !button_is_on;
            }
        }
        else if (input_from_world)
        {
            input_from_world = false;
            next = !button_is_on;
        }
        // A press and a wire change in the same tick cannot cancel out. The wire acts only when it
        // differs from the current state, and that is the same flip the press asked for.
        if (damage == 0 && changed && in1 != button_is_on)
            next = in1;
        break;
    case button_hold:
    {
        // At 60 ticks a second a hold of 2 seconds adds 1/120 per tick; a duration of 0 is raised
        // to one tick.
        const float step_up = 1.0f / std::max(1.0f, hold_duration * 60.0f);
        // The fall speeds up as it nears empty: 0.025 per tick at full, 0.0625 at half, 0.1 at
        // zero.
        const float step_down = (1.0f - key_anim_value) * 0.075f + 0.025f;
        // A latch marks a press that has already switched the button off. It lasts until that
        // input is released, so that one long press cannot switch off and then start filling
        // again.
        if (!input_from_world)
            press_latch = false;
        if (!input_from_node)
            input_latch = false;
        if (button_is_on)
        {
            // The press that filled the ring is still held on the following tick; only a new edge
            // may switch the button off.
            const bool new_press = input_from_world && input_from_world != input_from_world_processed;
            if (new_press || (input_from_node && changed))
            {
                next = false;
                press_latch = true;
                input_latch = true;
            }
        }
        else
        {
            const bool holding = (input_from_world && !press_latch) || (input_from_node && !input_latch);
            const float old_progress = key_anim_value;
            // min(max(·)) keeps a NaN step from sticking.
            key_anim_value = std::min(std::max(key_anim_value + (holding ? step_up : -step_down), 0.0f), 1.0f);
            // Sounds when progress leaves zero and when it falls back to zero, not on the ticks
            // between.
            if (key_anim_value != old_progress && (old_progress == 0.0f || key_anim_value == 0.0f))
                play_event_sound(hold_sound.edit(), args);
            if (key_anim_value >= 1.0f)
                next = true;
        }
        input_from_world_processed = input_from_world;
        break;
    }
    case button_lockable:
        lock_blend.update();
        // Here the wire is the lock, not a switch: on opens the cover. Losing power closes it but
        // leaves the on state as it was.
        if (input_from_node)
        {
            lock_blend.set_target(1.0f);
            if (input_from_world)
            {
                input_from_world = false;
                next = !button_is_on;
            }
        }
        else
        {
            // A press on a locked cover is forgotten.
            input_from_world = false;
            lock_blend.set_target(0.0f);
        }
        break;
    case button_lever:
    {
        const bool in2 = input_value_2.value;
        // The power block above does not clear this input, so it is gated here.
        input_from_node_2 = powered && in2;
        // On while any direction is held, whichever way the hold came in.
        const bool active = input_from_node || input_from_world || input_from_node_2 || input_from_world_2;
        if (active != input_from_world_processed)
        {
            input_from_world_processed = active;
            next = active;
        }
        const float low = min_lever_value.value;
        const float high = max_lever_value.value;
        // Sensitivity is the share of the range covered per second: for 0 to 10 at 0.5 the step is
        // 10 * 0.5 / 60, about 0.083, and the full travel takes 120 ticks. Holding both directions
        // cancels out.
        const float step = (high - low) * sensitivity / 60.0f;
        if (input_from_node || input_from_world)
            value_1 += step;
        if (input_from_node_2 || input_from_world_2)
            value_1 -= step;
        value_1 = std::min(std::max(value_1, low), high);
        output_float.value = finite_or_zero(value_1);
        break;
    }
    case button_keypad:
        if (value_entered)
        {
            output_float.value = finite_or_zero(value_1);
            value_entered = false;
        }
        break;
    case button_keypad_two:
        if (value_entered)
        {
            output_float.value = finite_or_zero(value_1);
            output_float_2.value = finite_or_zero(value_2);
            // Entering values gives an on pulse of two ticks: this one, then one that counts
            // `pulse_ticks` from 1 to 0. The third tick switches off. A new entry during the pulse
            // starts it again.
            next = true;
            pulse_ticks = 1;
            value_entered = false;
        }
        else if (pulse_ticks > 0)
            --pulse_ticks;
        else
            next = false;
        break;
    default:
        break;
    }

    if (next != button_is_on)
    {
        button_is_on = next;
        play_event_sound(press_sound.edit(), args);
    }
    // The draw is attempted only while on, so an off button takes no charge. A button short of
    // charge stays on but outputs off.
    output_press.value = button_is_on && draw_press_power();
}
