#include "engine/audio/c_sfx_definition.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_scalar.h"
#include "game/logic/intermittent_fault.h"
#include "game/logic/nodes/composite/microprocessor_composite_channel.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

// One tick of an indicator: the inputs while intact, the intermittent fault, a little
// charge, then the kind's sound or beacon and the noise its sound makes.

namespace
{

// The layer a speaker starts: one of all but the last entry, drawn afresh each tick from the
// shared generator; 0 for a definition of one entry.
uint32_t speaker_entry(const c_sfx_definition* sfx)
{
    const uint32_t n = sfx != nullptr ? sfx->layers.size() : 0;
    if (n <= 1)
        return 0;
    return uint16_t(uint32_t(mm_rand()) % (n - 1));
}

} // namespace

float c_scene_vehicle_component_indicator::get_supply_level() const
{
    return electric.get_supply_factor(false);
}

void c_scene_vehicle_component_indicator::update(const vehicle_component_update_args& args)
{
    const int32_t kind = get_indicator_kind();

    // Any damage freezes what the block shows.
    if (damage == 0)
    {
        value_1 = input_1.value;
        value_2 = input_2.value;
    }
    const bool flickered_off = damage == 1 && !intermittent_fault_works(damage_counter, damage_seed);
    value_bool = !flickered_off && input_on_off.value;

    // The share of the asked charge delivered (the draw scales the request by the supply
    // level); a block that is off, a horn without power draw and unknown kinds ask for none.
    float delivered = 1.0f;
    if (kind >= 0 && kind != indicator_horn_unpowered && kind <= indicator_siren && value_bool)
        delivered = electric_slot_draw(electric, electric_draw);

    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const double centre[3] = {at.position.x, at.position.y, at.position.z};
    const float supply = get_supply_level();
    switch (kind)
    {
    case indicator_speaker:
    {
        const uint32_t entry = speaker_entry(sound.definition);
        sound.update_entry(value_bool && damage < silent_damage, centre, volume * supply, pitch, entry);
        break;
    }
    case indicator_horn:
    case indicator_horn_unpowered:
        sound.update(value_bool && damage < silent_damage, centre, supply, 1.0f, 0.0f);
        break;
    case indicator_siren:
    {
        // A ramp that is not a number (from a file) restarts from silence.
        siren_intensity = math_clamp_or_low(siren_intensity + (value_bool ? siren_step : -siren_step), 0.0f, 1.0f);
        const float half = pitch * 0.5f;
        sound.update(siren_intensity > 0.0f && damage < silent_damage, centre, siren_intensity * supply,
                     siren_intensity * half + half, 0.0f);
        break;
    }
    case indicator_beacon:
        if (value_bool && delivered > 0.0f && damage == 0 && args.world != nullptr && args.world->sources != nullptr)
        {
            const double sign = definition != nullptr ? double(definition->get_mirror_signs().y) : 1.0;
            const mm_vec3 up = at.to_world({0.0f, float(beacon_offset * sign), 0.0f});
            vehicle_world_beacon_source beacon;
            beacon.position = {at.position.x + up.x, at.position.y + up.y, at.position.z + up.z};
            beacon.channel = microprocessor_channel_number(input_1.value);
            beacon.infrared = is_infrared ? 1 : 0;
            args.world->sources->beacon_sources.push_back(beacon);
        }
        break;
    default:
        break;
    }

    // A sounding block is heard once per noise phase of the world.
    const bool sounding = kind == indicator_speaker || kind == indicator_horn ||
                          kind == indicator_horn_unpowered || kind == indicator_siren;
    if (sounding && sound.definition != nullptr && sound.state != looped_state_idle && args.world != nullptr &&
        args.world->sources != nullptr)
        args.world->sources->add_sound_source({sound.position[0], sound.position[1], sound.position[2]},
                                              sound.volume * sound.definition->range_outer);
}
