/*
 * Steps the gates that exchange signals with the world through shared records such as
 * transponders, character sensors, audio listeners and audio sources. A gate asks
 * c_vehicle_world_sources for its record when it first needs one, keeps the handle in its sensing
 * state, then writes its position in and copies results out on later ticks. There may be no
 * sources, so the code copes with a missing record. The locator works the other way round: it
 * reads the world's list of transponders and turns the strongest signal into pulses.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_noise.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

namespace
{

// Charge asked of the port at each call of powered; the jammer asks for a hundred times as much.
constexpr float signal_demand = 0.0001f;
constexpr float jammer_demand = 0.01f;
// A locator pulses each time its accumulated rate reaches this.
constexpr float locator_pulse = 10.0f;

// Null when the update has no world or the world has no sources; callers then create no record and
// find no transponders.
c_vehicle_world_sources* sources_of(const vehicle_component_update_args& args)
{
    return args.world != nullptr ? args.world->sources : nullptr;
}

// This is more than a test: each call draws charge, so call it once a tick. Where it stands after
// && in a condition, a transponder switched off or a damaged speaker draws nothing. A result
// exactly at the fraction counts as unpowered.
bool powered(c_vehicle_electric_slot& port)
{
    return electric_slot_draw(port, signal_demand) > electric_charge_powered_fraction;
}

// Who a player sensor counts, by its "sensor_type": everyone, players, other characters.
uint32_t character_mask_of(int32_t sensor_type)
{
    // The results are bit masks: 7 is 1 | 6, so players are the lowest bit and other characters
    // the next two. An unknown type gets 0, a mask with no bits.
    switch (sensor_type)
    {
    case 0:
        return 7;
    case 1:
        return 1;
    case 2:
        return 6;
    default:
        return 0;
    }
}

} // namespace

// update calls this after its damage check, so a gate with damage 1 still arrives here on the
// ticks when its fault lets it work. That is why some cases test for damage 0 again.
void c_scene_vehicle_component_logic_gate::step_signal(e_logic_gate_type type,
                                                       const vehicle_component_update_args& args)
{
    c_vehicle_world_sources* sources = sources_of(args);
    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    switch (type)
    {
    case logic_gate_radar_detector:
        // Copying and then clearing makes the output last one tick; several pulses raised between
        // two steps count as one.
        output_bool.value = radar_detector_pulse;
        radar_detector_pulse = false;
        break;
    case logic_gate_transponder:
        input_bool_1_val = input_bool_1.value;
        if (input_bool_1_val && powered(input_electric))
        {
            // The record is made on the first powered tick and kept while power and switch stay
            // on. A gate without a body registers under body index 0.
            mm_shared_data<vehicle_world_transponder>& handle = sensing_for_write().transponder_handle;
            if (handle.get() == nullptr && sources != nullptr)
                handle = sources->add_transponder(args.vehicle_id, body != nullptr ? body->user_record.index : 0,
                                                  voxel_position);
            if (vehicle_world_transponder* entry = handle.get())
            {
                entry->position = point.position;
                entry->active = true;
            }
        }
        else if (keeps_sensing_state())
        {
            // Reached only if the gate already keeps sensing state, so a transponder that was
            // never on does not get a block just to find nothing to release. The entry is marked
            // inactive first, because the handle no longer leads to it after release, while the
            // world's list holds handles of its own.
            mm_shared_data<vehicle_world_transponder>& handle = sensing_for_write().transponder_handle;
            if (vehicle_world_transponder* entry = handle.get())
            {
                entry->active = false;
                handle.release();
            }
        }
        break;
    case logic_gate_transponder_locator:
        step_transponder_locator(args);
        break;
    case logic_gate_player_sensor:
    {
        sensing_state& state = sensing_for_write();
        mm_shared_data<vehicle_world_character_sensor>& character_sensor = state.character_sensor;
        if (character_sensor.get() == nullptr && sources != nullptr)
        {
            // The mask is set once, when the record is made, while position and radius are
            // refreshed on later ticks.
            character_sensor = sources->add_character_sensor();
            if (vehicle_world_character_sensor* made = character_sensor.get())
                made->detection_mask = character_mask_of(sensor_type);
        }
        vehicle_world_character_sensor* entry = character_sensor.get();
        if (entry == nullptr)
        {
            output_float_1.value = 0.0f;
            output_bool.value = false;
            break;
        }
        // Mode 0 becomes shape 1 and needs no facing; mode 1 becomes shape 0 and also passes the
        // gate's local y axis in world space. Another mode leaves shape, position and radius as
        // they were.
        if (sensor_mode == 0 || sensor_mode == 1)
        {
            entry->shape = sensor_mode == 0 ? 1u : 0u;
            entry->position = point.position;
            entry->radius = sensor_radius;
            if (sensor_mode == 1)
            {
                const mm_vec3 facing = get_world_axis(point, {0.0f, 1.0f, 0.0f});
                entry->facing = {facing.x, facing.y, facing.z};
            }
        }
        if (state.compartment != nullptr)
        {
            entry->compartment_vehicle_id = state.compartment_vehicle_id;
            entry->compartment_body_id = state.compartment_unique_id;
            entry->compartment = state.compartment;
        }
        // Nothing here counts characters, so the number read back cannot yet reflect the position
        // written just above.
        output_float_1.value = float(entry->detected_count);
        output_bool.value = entry->detected_count != 0;
        break;
    }
    case logic_gate_mic:
    {
        input_bool_1_val = input_bool_1.value;
        // Inversion swaps the switch's meaning: an inverted microphone records while its input is
        // false.
        const bool enabled = input_bool_1_val != is_inverted;
        mm_shared_data<vehicle_world_audio_listener>& audio_listener = sensing_for_write().audio_listener;
        if (audio_listener.get() == nullptr && sources != nullptr)
            audio_listener = sources->add_audio_listener();
        vehicle_world_audio_listener* entry = audio_listener.get();
        c_vehicle_logic_data_audio& out = output_audio.edit_value();
        // With damage 1 this whole part is skipped, so no charge is drawn and the output keeps its
        // earlier samples. With damage 0, charge is drawn even if the microphone is switched off.
        if (damage == 0)
        {
            const bool has_power = powered(input_electric);
            if (has_power)
                out.level = 1.0f;
            if (has_power && enabled)
            {
                const uint32_t n = entry != nullptr ? entry->samples.size() : 0;
                if (entry != nullptr)
                    entry->position = point.position;
                out.resize(n);
                // The record's samples form a ring, unrolled here from ring_start: with n = 4 and
                // ring_start = 3 the reads go 3, 0, 1, 2. An n of 0 skips the loop, so the
                // remainder by n is not taken.
                for (uint32_t i = 0; i < n; ++i)
                    out.samples[i] = entry->samples.get((entry->ring_start + i) % n);
                out.position = point.position;
            }
            else if (out.count != 0)
            {
                out.resize(0);
            }
        }
        if (entry != nullptr)
            entry->enabled = enabled;
        output_bool.value = out.count != 0;
        break;
    }
    case logic_gate_speaker:
    {
        mm_shared_data<vehicle_world_audio_source>& audio_source = sensing_for_write().audio_source;
        if (audio_source.get() == nullptr && sources != nullptr)
            audio_source = sources->add_audio_source();
        vehicle_world_audio_source* entry = audio_source.get();
        if (entry == nullptr)
        {
            output_bool.value = false;
            break;
        }
        // Emptied before the power test, so a speaker without power or with damage falls silent
        // instead of repeating the last samples.
        entry->samples.clear();
        entry->range = definition != nullptr ? definition->radar_range : 0.0f;
        const c_vehicle_logic_data_audio& in = input_audio.value();
        if (damage == 0 && powered(input_electric))
        {
            for (uint32_t i = 0; i < in.count; ++i)
                entry->samples.push_back(in.samples[i]);
            entry->position = {float(point.position.x), float(point.position.y), float(point.position.z)};
        }
        output_bool.value = entry->heard;
        entry->level = in.level;
        break;
    }
    case logic_gate_sonar_jammer:
        input_bool_1_val = input_bool_1.value;
        // Jams without charge: the draw only takes what is there.
        jammer_active = damage == 0 && input_bool_1_val;
        if (jammer_active)
            electric_slot_draw(input_electric, jammer_demand);
        break;
    default:
        break;
    }
}

// Pulses faster the nearer a transponder is. At distance 1000 the strength is 1 / (2 + 0.5) = 0.4,
// so the total reaches 10 about every 25 ticks; from 250 inwards the strength is 1 or more and the
// clamp holds it to a pulse about every 10 ticks. Only the server accumulates. Losing power or
// input turns the output off but keeps the total reached so far.
void c_scene_vehicle_component_logic_gate::step_transponder_locator(const vehicle_component_update_args& args)
{
    input_bool_1_val = input_bool_1.value;
    if (!input_bool_1_val || !powered(input_electric))
    {
        output_bool.value = false;
        return;
    }
    if (!network_is_server())
    {
        // The host's pulses arrive as events that set the remembered state.
        output_bool.value = output_bool_val;
        // Clearing the remembered state after one use turns an event into a pulse of one tick.
        output_bool_val = false;
        return;
    }

    const mm_vec3_f64 position =
        component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    float strength = 0.0f;
    if (const c_vehicle_world_sources* sources = sources_of(args))
    {
        for (const mm_shared_data<vehicle_world_transponder>& listed : sources->transponders)
        {
            const vehicle_world_transponder* entry = listed.get();
            if (entry == nullptr)
                continue;
            const float distance = float(math_vec3_f64_distance(entry->position, position));
            // Taking the maximum means only the nearest transponder counts, and several do not add
            // up. The divisor is at least 0.5, so distance 0 gives 2. With nothing listed,
            // strength stays 0 and the total does not grow.
            strength = std::max(strength, 1.0f / (0.002f * distance + 0.5f));
        }
    }
    const uint32_t tick = args.world != nullptr && args.world->clock != nullptr ? args.world->clock->get_tick_total() : 0;
    // The noise follows the tick count, and the factors below scale it to 0.00078125, so it shifts
    // the rate only slightly.
    const float jitter = math_gradient_noise_2d({128, 128}, float(tick), 1.0f);
    const float rate = std::clamp((1.0f + jitter * 0.0078125f * 0.1f) * strength, 0.0f, 1.0f);

    float& locator_accumulator = sensing_for_write().locator_accumulator;
    locator_accumulator += rate;
    // Written as a negated >= so that a NaN total gives no pulse; a plain < would let it through.
    if (!(locator_accumulator >= locator_pulse))
    {
        output_bool.value = false;
        return;
    }
    // Subtracting keeps the excess: a total of 10.3 leaves 0.3 towards the next pulse. The rate is
    // at most 1, so one subtraction is enough.
    locator_accumulator -= locator_pulse;
    output_bool.value = true;
    if (args.message_sink != nullptr)
        args.message_sink->push_update_transponder_locator(
            voxel_position, args.vehicle_id, body != nullptr ? body->unique_id : 0);
}
