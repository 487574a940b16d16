/*
 * Turns a held handle into pumping between two ports with a sound for each stroke. The interaction
 * flag sets the target of a smoothed handle position, and that position drives both the stroke
 * phase and the flow rate. Phase and sound handle are kept between updates, so a stroke can
 * stretch over many ticks and its sound can follow the moving vehicle.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_random.h"
#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

// The hand pump: held, its handle swings up and down, each stroke squeaks and pumps from
// port 1 to port 2.

namespace
{

// The three stroke squeaks of the sound bank.
constexpr uint32_t stroke_sound_first = 111;
// Together with the first entry this selects slots 111 to 113: a random number of 5 leaves
// remainder 2 and picks 113.
constexpr uint32_t stroke_sound_count = 3;
// Phase gained per tick at full handle travel: a stroke every 1 / 0.015 ticks.
constexpr float stroke_rate = 0.015f;

} // namespace

void c_scene_vehicle_component_water::update_pump_manual(const vehicle_component_update_args& args,
                                                         const component_world_point& at)
{
    bool held = input_interactive;
    // A damaged pump also drops the input itself, so it does not resume on its own once damage is
    // gone.
    if (damage > 0)
    {
        input_interactive = false;
        held = false;
    }
    // The handle eases back after release, so pumping goes on until it falls to 0.01.
    handle_blend.set_target(held ? 1.0f : 0.0f);
    handle_blend.update();
    const float handle = handle_blend.get();
    pump_phase += handle * stroke_rate;

    const double position[3] = {at.position.x, at.position.y, at.position.z};
    const mm_vec3_f64& p = at.position;
    fluid_volume moved = water_fresh_moved();
    if (handle > 0.01f)
    {
        if (pump_phase > 1.0f)
        {
            // Subtracting keeps the overshoot, so a phase of 1.004 continues from 0.004 and the
            // rhythm does not drift.
            pump_phase -= 1.0f;
            const uint32_t entry = stroke_sound_first + uint32_t(mm_rand()) % stroke_sound_count;
            if (audio_manager != nullptr && args.sound_bank != nullptr)
            {
                const c_audio_sound& sound = args.sound_bank->get_slot(entry);
                c_audio_positional_sound_handle played =
                    audio_manager->play_sound(sound, position, 1.0f, 5.0f, 1.0f, 1.0f, 1.0f, false, true);
                // The previous squeak's handle is released before the new one takes its place.
                pump_sound.release();
                pump_sound.assign(played);
            }
        }
        const float pump_pressure = definition != nullptr ? definition->pump_pressure : 0.0f;
        fluid_1.flow_to_slot(fluid_2, p.x, p.y, p.z, p.x, p.y, p.z, pump_pressure, handle, true, all_fluids_mask,
                             moved);
    }
    else
        fluid_1.flow_to_slot(fluid_2, p.x, p.y, p.z, p.x, p.y, p.z, 0.0f, 0.0f, true, all_fluids_mask, moved);

    // The sound was started at a fixed point, so its position is renewed on each update while the
    // handle still resolves.
    if (c_audio_positional_sound* stroke = pump_sound.get())
    {
        stroke->position[0] = position[0];
        stroke->position[1] = position[1];
        stroke->position[2] = position[2];
    }
}
