/*
 * Runs the seat's tick: it turns the occupant's or a script's inputs into logic outputs and
 * carries sound between the occupant and the audio ports. update first mirrors the live trims to
 * the panel, then runs update_controls, and with a hat chosen goes on to update_voice and
 * update_headset. Inputs arrive in plain fields written beforehand; axis positions and the
 * previous key states carry over from step to step, giving smoothing and toggling their memory.
 * The two audio methods run in opposite directions and share their entries with the world's
 * sources.
 */
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

namespace
{

// Axes 5 to 8 have no sensitivity setting.
constexpr float fixed_sensitivity = 0.1f;
// Look takes composite values 8 and 9, directly after the eight axes in 0 to 7. With more axes
// this has to move up, or look would overwrite them.
constexpr uint32_t composite_look_channel = 8;
const mm_vec3 headset_parked_position{0.0f, -100.0f, 0.0f};

// Within -1 to 1; not a number gives -1.
float clamp_axis(float v)
{
    return math_clamp_or_low(v, -1.0f, 1.0f);
}

// Changes one bit and keeps the rest. bit must be below 32, since a wider shift of a 32-bit value
// is undefined.
void set_bit(uint32_t& bits, uint32_t bit, bool on)
{
    if (on)
        bits |= 1u << bit;
    else
        bits &= ~(1u << bit);
}

// Push mode copies the key; toggle mode flips on each new press.
bool key_output(bool current, uint32_t mode, uint8_t pressed, uint8_t pressed_previous)
{
    if (mode == c_scene_vehicle_component_seat::hotkey_mode_push)
        return pressed != 0;
    // Flips only in the step where the key's value changes to non-zero. Starting from off, inputs
    // 0, 1, 1, 0, 1 give off, on, on, on, off: holding and releasing change nothing.
    if (pressed != 0 && pressed != pressed_previous)
        return !current;
    return current;
}

} // namespace

void c_scene_vehicle_component_seat::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_seat::update(const vehicle_component_update_args& args)
{
    for (uint32_t i = 0; i < trimmed_axis_count; ++i)
        trim_displays[i] = c_editable_float::construct_from_value(trims[i]);
    // A damaged seat still shows its trims, but its outputs, composite and audio entries are left
    // as the last working tick set them.
    if (damage != 0)
        return;
    update_controls();
    if (hat_mesh == hat_mesh_none)
        return;
    update_voice(args);
    update_headset(args);
}

void c_scene_vehicle_component_seat::set_script_input(float axis_ws, float axis_ad, float axis_right, float axis_up,
                                                      const bool (&hotkeys)[seat_script_input::hotkey_count],
                                                      bool trigger)
{
    // Starting from a fresh value drops whatever an earlier call or another override had stored.
    // Nothing reaches the outputs here; update_controls picks the input up at its next step and
    // again at each later one while no player is seated.
    seat_script_input input;
    input.axis_ws = clamp_axis(axis_ws);
    input.axis_ad = clamp_axis(axis_ad);
    input.axis_right = clamp_axis(axis_right);
    input.axis_up = clamp_axis(axis_up);
    for (uint32_t i = 0; i < seat_script_input::hotkey_count; ++i)
        input.hotkeys[i] = hotkeys[i];
    input.trigger = trigger;
    input.is_set = true;
    script_input = input;
}

// Each call is one step of fixed size, with no elapsed time involved, so an extra call moves the
// smoothed axes further. Toggles do not flip twice, because the previous key states are stored at
// the end of each step.
void c_scene_vehicle_component_seat::update_controls()
{
    // Through a copy handed over at the end: an idle seat's zeros make no block.
    c_vehicle_logic_data_composite composite = composite_output.value();

    // A player's own controls win over a script's; axes in the order A/D, W/S, right, up.
    if (script_input.is_set && seated_peer_id == no_peer_id)
    {
        axis_inputs[0] = script_input.axis_ad;
        axis_inputs[1] = script_input.axis_ws;
        axis_inputs[2] = script_input.axis_right;
        axis_inputs[3] = script_input.axis_up;
        // Goes through the same pressed fields as a player's keys, so a script that holds a toggle
        // hotkey on flips it once, not at every step.
        for (uint32_t i = 0; i < seat_script_input::hotkey_count; ++i)
            hotkey_pressed[i] = script_input.hotkeys[i] ? 1 : 0;
        trigger_pressed = script_input.trigger ? 1 : 0;
    }

    const control_settings& settings = controls();
    for (uint32_t i = 0; i < axis_count; ++i)
    {
        const float s = i < trimmed_axis_count ? axis_sensitivity[i] : fixed_sensitivity;
        const float u = axis_inputs[i];
        float v = axis_values[i];
        // The sensitivity is squared: the default 0.1 moves by 0.01 a step. With full input from
        // 0, sticky goes 0.01, 0.02 and reaches 1 after about 100 steps, while reset closes 1% of
        // the remaining gap each time: 0.01, 0.0199. Raw input skips the smoothing in reset mode
        // only.
        if (settings.control_modes[i] == control_mode_sticky)
            v = v + s * s * u;
        else if (raw_axis_input == 0)
            v = v + s * s * (u - v);
        else
            v = u;
        // Clamping the stored position keeps a sticky axis from running on past its end, so
        // opposite input takes effect at once.
        v = clamp_axis(v);
        axis_values[i] = v;
        // The trim is added to the output only. Stored in axis_values, it would be added again at
        // every step.
        const float o = clamp_axis(i < trimmed_axis_count ? v + trims[i] : v);
        // Written without a node test, so the composite carries all eight axes even where the seat
        // has no separate outputs for them.
        axis_outputs[i].value = o;
        composite.values[i] = o;
    }

    if (trigger_output.node != nullptr)
    {
        trigger_output.value = key_output(trigger_output.value, settings.trigger_mode, trigger_pressed,
                                          trigger_pressed_previous);
        set_bit(composite.bools, composite_trigger_bit, trigger_output.value);
    }
    trigger_pressed_previous = trigger_pressed;

    for (uint32_t i = 0; i < hotkey_count; ++i)
    {
        if (hotkey_outputs[i].node != nullptr)
        {
            c_vehicle_logic_slot_output_bool& output = hotkey_outputs[i];
            output.value = key_output(output.value, settings.hotkey_modes[i], hotkey_pressed[i],
                                      hotkey_pressed_previous[i]);
            // Bits 30 and 31 belong to the trigger and the seated flag, so hotkeys 31 to 48 reach
            // the logic through their own outputs only.
            if (i < composite_hotkey_count)
                set_bit(composite.bools, i, output.value);
        }
        hotkey_pressed_previous[i] = hotkey_pressed[i];
    }

    // Look needs a character; with a creature in the seat it stays at zero, although the seated
    // flag below counts both.
    if (seated_character == nullptr)
        look[0] = look[1] = 0.0f;
    for (uint32_t i = 0; i < look_count; ++i)
    {
        look_outputs[i].value = look[i];
        composite.values[composite_look_channel + i] = look[i];
    }

    if (seated_output.node != nullptr)
        seated_output.value = seated_character != nullptr || seated_creature != nullptr;
    set_bit(composite.bools, composite_seated_bit, seated_output.value);
    composite_output.set_value(composite);
}

mm_vec3_f64 c_scene_vehicle_component_seat::world_position(const vehicle_component_update_args& args) const
{
    // Voxels are 0.25 apart, and the body's transform is applied to points measured from the
    // centre of mass. Voxel x 4 with a centre at 0.5 gives 4 * 0.25 - 0.5 = 0.5.
    const mm_vec3_f64 local{double(voxel_position.x) * 0.25 - double(args.center_of_mass.x),
                            double(voxel_position.y) * 0.25 - double(args.center_of_mass.y),
                            double(voxel_position.z) * 0.25 - double(args.center_of_mass.z)};
    if (args.physics_object == nullptr)
        return local;
    return math_mat4_f64_transform_point(args.physics_object->get_transform(), local);
}

void c_scene_vehicle_component_seat::update_voice(const vehicle_component_update_args& args)
{
    c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
    // The entry is asked for once, at the first tick that has sources, and then kept.
    if (voice_entry.get() == nullptr && sources != nullptr)
        voice_entry = sources->create_voice_entry();
    vehicle_world_voice_entry* voice = voice_entry.get();
    c_vehicle_logic_data_audio& out = audio_output.edit_value();
    const bool seated = seated_character != nullptr;
    if (seated)
    {
        const mm_vec3_f64 position = world_position(args);
        out.position = position;
        if (voice != nullptr)
        {
            voice->position = position;
            // The output is sized before copying, and the loop runs to the output's own count, so
            // it cannot write past that buffer.
            out.resize(voice->samples.size());
            for (uint32_t i = 0; i < out.count; ++i)
                out.samples[i] = voice->samples.get(i);
            voice->peer_id = seated_peer_id;
        }
    }
    else
    {
        // Emptied when no character is seated, so the last samples do not stay on the port.
        out.resize(0);
        if (voice != nullptr)
            voice->peer_id = vehicle_world_voice_entry::peer_none;
    }
    out.level = 1.0f;
    if (voice != nullptr)
        voice->active = seated;
}

void c_scene_vehicle_component_seat::update_headset(const vehicle_component_update_args& args)
{
    c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
    if (headset_entry.get() == nullptr && sources != nullptr)
        headset_entry = sources->create_headset_entry();
    vehicle_world_headset_entry* headset = headset_entry.get();
    if (headset == nullptr)
        return;
    headset->peer_id = seated_peer_id;
    // Cleared before the early return below, so that an empty seat's entry holds no old sound and
    // a seated one gets only this tick's samples.
    headset->samples.clear();
    headset->range = headset_range;
    headset->level = audio_input.value().level;
    if (seated_character == nullptr)
    {
        // Replaces the peer set above: with no character seated, the entry belongs to nobody and
        // waits at the parked position.
        headset->peer_id = vehicle_world_voice_entry::peer_none;
        headset->position = headset_parked_position;
        return;
    }
    const mm_vec3_f64 position = world_position(args);
    headset->position = {float(position.x), float(position.y), float(position.z)};
    const c_vehicle_logic_data_audio& in = audio_input.value();
    for (uint32_t i = 0; i < in.count; ++i)
        headset->samples.push_back(in.samples[i]);
}
