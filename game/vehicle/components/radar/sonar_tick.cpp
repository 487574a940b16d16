/*
 * Imitates the travel time of sound with a snapshot and a counter. The rising edge of the ping
 * input makes record_echoes store the reflectors with their distances, and find_contacts then lets
 * each echo through in the tick whose distance band holds it. pre_update publishes a pinging sonar
 * as a noise source, which sonars that are not pinging hear without delay. update sets the order
 * and empties the contacts on the paths where the sonar cannot hear, so write_outputs does not
 * send old ones.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_sonar.h"
#include "game/vehicle/contact_gathering.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

// One tick of a sonar: the ping sounds, power, the ping edge, the echoes of a new ping, the
// contacts heard this tick (echoes in their band, acoustic sources while listening), merged,
// sorted and checked for sight, the tracking signal and the outputs.

namespace
{

constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
// Compared with the supply factor: 0.5 is enough, 0.49 is not.
constexpr float powered_level = 0.5f;
// Charge a tick per metre of definition range.
constexpr float drain_per_metre = 0.01f / 100000.0f;
// Below this share under water the sonar neither pings nor hears (its centre 0.2 m up).
constexpr float wet_level = 0.1f;
// Reflectors nearer than this give no echo; acoustic sources nearer than 1 m are not heard.
constexpr double nearest_reflector = 10.0;
constexpr double nearest_source = 1.0;
// With a range of 20000 and a loudness of 1 the strength is 0.4 / distance, so the source fades
// below audible_strength beyond about 40 m.
constexpr float loudness_scale = 0.00002f;
// Directions closer than this (squared) are heard as one.
constexpr float merge_distance_squared = 0.01f;
// The test against this also drops the candidates that find_contacts silenced by setting their
// strength to 0.
constexpr float audible_strength = 0.01f;

float noise_draw()
{
    // The mask keeps 15 bits, so the result runs from 0 to 1 with both ends included.
    return float(mm_rand() & 0x7FFF) / 32767.0f;
}

mm_vec3 column(const mm_mat4_f64& m, int i)
{
    // Axis i of the matrix sits in elements 4i to 4i + 2: for i = 2 these are 8, 9 and 10.
    return {float(m.m[i * 4]), float(m.m[i * 4 + 1]), float(m.m[i * 4 + 2])};
}

// Whether anything between the sonar and the candidate blocks the sound: ground or any
// object without an owner record.
bool path_clear(const mm_queue<mm_physics_ray_hit>& hits)
{
    // An owner record with a non-zero kind does not block, so a hit on such a target does not hide
    // the target itself. No hits at all means a clear path.
    for (const mm_physics_ray_hit& hit : hits)
    {
        if (hit.object == nullptr || hit.object->user_data == nullptr)
            return false;
        if (physics_owner_of(hit.object->user_data).kind == 0)
            return false;
    }
    return true;
}

} // namespace

void c_scene_vehicle_component_sonar::pre_update(mm_physics_scene&, mm_physics_scene_object* body_object,
                                                 const mm_vec3& center_of_mass, float, c_vehicle_world_sources* sources)
{
    // The flag comes from the last active update, so the noise starts in the tick after the ping
    // edge and lasts as long as pinging stays set, not just for one tick.
    if (!pinging || sources == nullptr)
        return;
    const mm_mat4_f64 body_world = body_object != nullptr ? body_object->transform : mm_mat4_f64{};
    mm_shared_data<component_noise_source> source;
    source.reset(new component_noise_source());
    source.get()->position = math_mat4_f64_translation(get_block_world(body_world, center_of_mass));
    source.get()->loudness = ping_loudness;
    sources->noise_sources.push_back(source);
}

void c_scene_vehicle_component_sonar::update_ping_sounds()
{
    // Refreshes the cross-fade and drops finished pairs. The long ping alone decides when a pair
    // is over, and both handles are let go together.
    const float g = get_listener_factor();
    for (uint32_t i = 0; i < ping_sounds.size();)
    {
        sonar_ping_sounds& pair = ping_sounds.get(i);
        const c_audio_positional_sound* first = pair.ping.get();
        if (first == nullptr || first->played_fraction() >= 1.0f)
        {
            pair.ping.release();
            pair.ping_short.release();
            ping_sounds.remove_at(i);
            // The index stays put, because the removal may have brought another pair to this
            // place.
            continue;
        }
        // The two gains add up to 1; the clamps hold them in range should the muffle leave 0 to 1.
        pair.ping.get()->gain = std::clamp(g, 0.0f, 1.0f);
        if (pair.ping_short.holds_sound())
            pair.ping_short.get()->gain = std::clamp(1.0f - g, 0.0f, 1.0f);
        ++i;
    }
}

void c_scene_vehicle_component_sonar::play_ping(const mm_vec3_f64& at)
{
    if (sound_pool == nullptr)
        return;
    const float range = definition != nullptr ? definition->radar_range : 20000.0f;
    // Maps ranges of 50000 to 200000 onto 0 to 1, so that longer sonars sound lower and carry
    // farther. A range of 125000 gives 0.5: a rate of 1.3, and 200 and 37.5 in the two calls
    // below. The fallback of 20000 clamps to 0 and a rate of 1.6.
    const float a = std::clamp((range - 50000.0f) / 150000.0f, 0.0f, 1.0f);
    const float g = get_listener_factor();
    const float rate = 1.6f - 0.6f * a;
    const double position[3] = {at.x, at.y, at.z};
    sonar_ping_sounds& pair = *ping_sounds.emplace_back();
    pair.ping = sound_pool->play_sound(ping_sound, position, 25.0f, 100.0f + 200.0f * a, g, rate, 1.0f, false, false);
    pair.ping_short =
        sound_pool->play_sound(ping_short_sound, position, 5.0f, 25.0f + 25.0f * a, 1.0f - g, rate, 1.0f, false, false);
}

void c_scene_vehicle_component_sonar::clear_contacts()
{
    // The echoes stay. Since the ping counter runs on meanwhile, a sonar that can hear again picks
    // up only those that are still farther out.
    contacts.clear();
    target_positions.clear();
    tracking.clear();
}

void c_scene_vehicle_component_sonar::record_echoes(const vehicle_world* world, mm_physics_scene* scene,
                                                    const mm_vec3_f64& o, uint32_t vehicle_id)
{
    // Takes the snapshot of a new ping and drops what was left of the one before. Echo positions
    // are fixed here, so a target that moves later is still heard where it was at the ping.
    target_bounds.clear();
    echoes.clear();
    echo_objects.clear();
    const float range = definition != nullptr ? definition->radar_range : 20000.0f;
    if (scene != nullptr)
    {
        sonar_gather_contacts(scene->boxes, o, range, echoes, vehicle_id);
        sonar_gather_contacts(scene->capsules, o, range, echoes, vehicle_id);
        sonar_gather_contacts(scene->compound_shapes, o, range, echoes, vehicle_id);
        sonar_gather_contacts(scene->convex_meshes, o, range, echoes, vehicle_id);
        sonar_gather_contacts(scene->cylinders, o, range, echoes, vehicle_id);
        sonar_gather_contacts(scene->spheres, o, range, echoes, vehicle_id);
    }
    const c_vehicle_world_sources* sources = world != nullptr ? world->sources : nullptr;
    if (sources != nullptr)
        for (const vehicle_world_radar_reflector& reflector : sources->radar_reflectors)
        {
            // The negated test below also rejects a distance that is not a number, and it keeps
            // the division by d away from zero.
            const double d = math_vec3_f64_distance(reflector.position, o);
            if (!(d > nearest_reflector))
                continue;
            sonar_echo& echo = echoes.emplace_back();
            echo.position = reflector.position;
            echo.distance = float(d);
            // Strength grows with the sonar's range and the reflector's size and falls with
            // distance: range 20000 and size 10 give 0.04 at 500 m, which is heard, and 0.005 at
            // 4000 m, which is not.
            echo.strength = range / 10000.0f * reflector.size / float(d);
        }
    // Built after all echoes are in and in the same order, because find_contacts looks up the
    // object of echo i at index i.
    for (const sonar_echo& echo : echoes)
        echo_objects.emplace_back(echo.owner);
}

void c_scene_vehicle_component_sonar::find_contacts(const vehicle_world* world, mm_physics_scene* scene,
                                                    const mm_vec3_f64& o, const sensor_axes& axes)
{
    std::vector<sonar_contact> candidates;
    // The band of this tick: at count 3 it runs from 3 to 4 steps. The near edge is included and
    // the far edge is not, so an echo on the border is heard once and not in both ticks.
    const float near_edge = float(ping_tick_counter) * metres_per_tick;
    const float far_edge = float(ping_tick_counter + 1) * metres_per_tick;
    for (size_t i = 0; i < echoes.size(); ++i)
    {
        const sonar_echo& echo = echoes[i];
        if (!(echo.distance >= near_edge && echo.distance < far_edge))
            continue;
        // An object that left the world since the ping returns nothing.
        if (echo.owner != nullptr && echo_objects[i].get() == nullptr)
            continue;
        sonar_contact& candidate = candidates.emplace_back();
        candidate.owner = echo.owner;
        candidate.position = echo.position;
        candidate.distance = echo.distance;
        candidate.strength = echo.strength;
    }
    const c_vehicle_world_sources* sources = world != nullptr ? world->sources : nullptr;
    // Noise sources are heard only while not pinging, at their present position and with no travel
    // time.
    if (!pinging && sources != nullptr)
    {
        const float range = definition != nullptr ? definition->radar_range : 20000.0f;
        for (const mm_shared_data<component_noise_source>& held : sources->noise_sources)
        {
            const component_noise_source* source = held.get();
            if (source == nullptr)
                continue;
            // The nearest_source limit also drops this sonar's own noise, which pre_update may
            // have published just before the ping input fell.
            const double d = math_vec3_f64_distance(source->position, o);
            if (!(d > nearest_source))
                continue;
            sonar_contact& candidate = candidates.emplace_back();
            candidate.position = source->position;
            candidate.distance = float(d);
            candidate.strength = range * source->loudness * loudness_scale / float(d);
        }
    }

    // Silenced candidates stay in the list with strength 0; they add nothing when merged and fail
    // the audible test later. Every direction has to be ready before the merge compares them.
    for (sonar_contact& candidate : candidates)
    {
        if (candidate.owner != nullptr)
        {
            const mm_aabb_f64 box = math_aabb_f64_transform(candidate.owner->transform, candidate.owner->local_bounds);
            target_bounds.push_back(box);
            // Nothing of it in the water.
            if (box.min.y > 0.0)
                candidate.strength = 0.0f;
        }
        else if (candidate.position.y - double(candidate.depth_allowance) > 0.0)
            candidate.strength = 0.0f;
        const float d = candidate.distance;
        candidate.direction = {float((candidate.position.x - o.x) / d), float((candidate.position.y - o.y) / d),
                               float((candidate.position.z - o.z) / d)};
    }
    // Merges candidates that lie in nearly the same direction; the earlier one takes in the later.
    // A merged direction moves at once, so the next comparisons use the new one.
    for (size_t a = 0; a < candidates.size(); ++a)
        for (size_t b = a + 1; b < candidates.size(); ++b)
        {
            sonar_contact& first = candidates[a];
            sonar_contact& second = candidates[b];
            mm_vec3 gap;
            math_vec3_sub(gap, second.direction, first.direction);
            // A squared gap of 0.01 is 0.1 between unit directions, or about 5.7 degrees.
            if (!(math_vec3_dot(gap, gap) < merge_distance_squared))
                continue;
            // The stronger one pulls harder: strengths of 0.1 and 0.3 give t = 0.75, so the first
            // moves three quarters of the way to the second and ends with 0.4.
            const float t = second.strength / (first.strength + second.strength);
            // Two silent candidates stay where they are.
            if (std::isfinite(t))
            {
                first.position = {first.position.x + (second.position.x - first.position.x) * t,
                                  first.position.y + (second.position.y - first.position.y) * t,
                                  first.position.z + (second.position.z - first.position.z) * t};
                // The result goes to a separate vector, so the interpolation does not write over
                // its own input.
                mm_vec3 moved = first.direction;
                math_vec3_lerp(first.direction, second.direction, t, moved);
                first.direction = moved;
            }
            first.strength += second.strength;
            second.strength = 0.0f;
        }
    // Strongest first, so the max_contacts limit drops the weakest, and the last contact, which
    // update tracks, is the weakest one listed. The stable sort keeps equal strengths in gathered
    // order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const sonar_contact& a, const sonar_contact& b) { return a.strength > b.strength; });

    contacts.clear();
    target_positions.clear();
    for (const sonar_contact& candidate : candidates)
    {
        // Counts listed contacts, not candidates, so a blocked candidate takes no place. It also
        // ends the ray casts once the list is full.
        if (contacts.size() >= max_contacts)
            break;
        if (!(candidate.strength > audible_strength))
            continue;
        // Without a scene the queue stays empty and the path counts as clear.
        mm_queue<mm_physics_ray_hit> hits;
        if (scene != nullptr)
            scene->ray_cast_all({o, candidate.position}, hits, ray_group, ray_mask);
        if (!path_clear(hits))
            continue;
        sonar_contact& contact = contacts.emplace_back(candidate);
        // Measured again, because merging may have moved the position since the distance was
        // stored.
        contact.distance = float(math_vec3_f64_distance(candidate.position, o));
        contact.azimuth = axes.azimuth(candidate.direction);
        contact.elevation = axes.elevation(candidate.direction);
        target_positions.push_back(candidate.position);
    }
}

void c_scene_vehicle_component_sonar::update(const vehicle_component_update_args& args)
{
    // Comes before the power check, so pings already playing still fade and get released while the
    // sonar is off. The counter below runs on for the same ticks, so a ping goes on ageing.
    update_ping_sounds();
    if (ping_tick_counter < std::numeric_limits<int32_t>::max())
        ++ping_tick_counter;

    const float p = get_powered_factor();
    // Any damage at all turns the sonar off.
    const bool active = input_on_off.value && damage == 0 && p >= powered_level;
    if (!active)
    {
        // Empty contacts and a cleared tracker make write_outputs send a list without contacts.
        clear_contacts();
        target_bounds.clear();
        write_outputs();
        return;
    }
    const float range = definition != nullptr ? definition->radar_range : 20000.0f;
    // Power is drawn before the water test, so a dry sonar that is switched on uses it too. A
    // range of 100000 asks for 0.01 a tick, 20000 for 0.002.
    electric_slot_draw(input_electric, range * drain_per_metre);

    const mm_mat4_f64 body_world = args.physics_object != nullptr ? args.physics_object->transform : mm_mat4_f64{};
    const mm_mat4_f64 block_world = get_block_world(body_world, args.center_of_mass);
    const mm_vec3_f64& o = math_mat4_f64_translation(block_world);
    // Without an ocean there is no water.
    float wet = 0.0f;
    // The share under water: 0.5 with the centre at the surface, 1 from 0.25 m below it and 0 from
    // 0.25 m above it.
    if (args.world != nullptr && args.world->ocean != nullptr)
        wet = std::clamp(float(2.0 * (0.25 - (o.y - args.world->ocean->get_surface_height(o)))), 0.0f, 1.0f);

    bool pings_now = false;
    // Only a change of the input counts, so holding it on pings once. The edge is used up even out
    // of water: a sonar dipped in afterwards records no ping until the input falls and rises
    // again.
    if (input_ping.value != pinging)
    {
        pinging = input_ping.value;
        if (pinging)
        {
            pings_now = true;
            ping_tick_counter = 0;
            if (wet >= wet_level)
                play_ping(o);
        }
    }
    if (wet < wet_level)
    {
        clear_contacts();
        write_outputs();
        return;
    }
    // The counter is already 0, so find_contacts tests the nearest band in this same tick.
    if (pings_now)
        record_echoes(args.world, args.scene, o, args.vehicle_id);

    // Taken from the block and not the vehicle, so the angles follow the way the block is mounted.
    sensor_axes axes;
    axes.right = column(block_world, 0);
    axes.up = column(block_world, 1);
    axes.forward = column(block_world, 2);
    find_contacts(args.world, args.scene, o, axes);
    // The tracked contact is the last one listed.
    tracking.update(contacts.empty() ? nullptr : &contacts.back().direction, axes);
    write_outputs();
}

void c_scene_vehicle_component_sonar::write_outputs()
{
    // Built apart and handed over whole: a port without a block makes none for zeros.
    c_vehicle_logic_data_composite listed{};
    // Contact 2 sets bit 2 and fills values 4 and 5. Unused places stay 0, so a reader needs the
    // bit to tell a contact from an empty place.
    for (uint32_t i = 0; i < contacts.size() && i < max_contacts; ++i)
    {
        listed.bools |= 1u << i;
        // The random draw shifts each angle by up to 0.001 either way.
        listed.values[2 * i] = contacts[i].azimuth + (0.002f * noise_draw() - 0.001f);
        listed.values[2 * i + 1] = contacts[i].elevation + (0.002f * noise_draw() - 0.001f);
    }
    output_contacts.set_value(listed);
    c_vehicle_logic_data_composite tracked{};
    tracked.values[0] = tracking.tracking_signal_x;
    tracked.values[1] = tracking.tracking_signal_y;
    output_tracking.set_value(tracked);
}
