#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_scalar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/torque/c_scene_vehicle_component_torque.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// One tick of a drivetrain block: a damaged block lets both shafts go; otherwise the kind
// sets its ports' coupling, reads its shaft or turns it.

void c_scene_vehicle_component_torque::update(const vehicle_component_update_args& args)
{
    if (damage > 0)
    {
        set_factor(0.0f);
        return;
    }
    switch (get_torque_kind())
    {
    case torque_clutch:
        update_clutch();
        break;
    case torque_gearbox:
        set_factor(1.0f);
        update_gearbox(args);
        break;
    case torque_meter:
        set_factor(1.0f);
        update_meter();
        break;
    case torque_hand_crank:
        update_crank(args);
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_torque::update_clutch()
{
    const float x = math_clamp_or_low(number_input.value, 0.0f, 1.0f);
    const float engaged = x * x * x;
    const float power = get_power();
    // Below a hundredth of supply the clutch cannot hold fully.
    const float hold = std::min(1.0f, power / clutch_full_power);
    // Moving the plates costs charge in proportion to the travel.
    electric_slot_draw(electric_port, std::fabs(torque_1.factor - hold * engaged) * shift_draw);
    set_factor(engaged * engaged * hold);
}

void c_scene_vehicle_component_torque::update_gearbox(const vehicle_component_update_args& args)
{
    if (!game_settings_get_game_mode_settings().infinite_batteries && !(get_power() > 0.0f))
        return;
    const float wanted = gear_ratio_factor(switch_input.value ? gear_ratio_2 : gear_ratio_1);
    if (!(std::fabs(torque_1.ratio - wanted) > 0.001f))
        return;
    set_ratio(wanted);
    electric_slot_draw(electric_port, shift_draw);
    if (gear_sounds.empty())
        return;
    looped_sound_instance& sound = gear_sounds.get(uint32_t(mm_rand()) % gear_sounds.size());
    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    const double position[3] = {at.x, at.y, at.z};
    sound.start(0.4f, 1.0f, position, false);
    // A shift is an event: it is heard whatever the world's noise phase.
    if (args.world != nullptr && args.world->sources != nullptr)
        args.world->sources->add_sound_point_unconditional(sound);
}

void c_scene_vehicle_component_torque::update_meter()
{
    if (torque_1.island == nullptr)
        return;
    number_output_1.value = torque_1.island->speed;
    number_output_2.value = torque_1.island_mass;
}

void c_scene_vehicle_component_torque::update_crank(const vehicle_component_update_args& args)
{
    crank_blend.set_target(input_interactive ? 1.0f : 0.0f);
    crank_blend.update();
    const float grip = crank_blend.get();
    // Held steadily the rate settles at 0.9 turns per second; let go it decays by 0.9 a tick.
    crank_speed = (crank_speed + grip * std::max(0.0f, 1.0f - crank_speed)) * 0.9f;
    crank_drive = std::max(crank_drive, crank_speed) * 0.99f;
    if (torque_1.island != nullptr)
    {
        torque_1.mass = definition != nullptr ? definition->force_emitter_max_force : 0.0f;
        torque_1.demand = crank_drive;
        // A free shaft keeps the crank turning, a loaded one holds it back.
        crank_drive = torque_1.flow;
    }

    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    const double position[3] = {at.x, at.y, at.z};
    crank_phase += crank_speed / 60.0f;
    if (crank_phase > 1.0f)
    {
        crank_phase -= 1.0f;
        const c_audio_sound& click = crank_clicks[uint32_t(mm_rand()) % 3u];
        // The click before plays on; only the newest follows the block.
        if (audio_manager != nullptr)
            crank_sound = audio_manager->play_sound(click, position, 1.0f, 5.0f, 1.0f, 1.0f, 1.0f, false, true);
    }
    if (c_audio_positional_sound* playing = crank_sound.get(); playing != nullptr && !playing->played_to_end())
    {
        playing->position[0] = position[0];
        playing->position[1] = position[1];
        playing->position[2] = position[2];
    }
}
