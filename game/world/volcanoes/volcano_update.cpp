/*
 * Advances every volcano by one tick and then sets the sound that follows the listener. A
 * triggered volcano builds rumble until it erupts, an erupting one runs eruption_anim_next from 0
 * to 1, and afterwards it falls quiet and asks for fresh emitters. Those two values drive the
 * sound gain, the reach of the lava, the heat and the particle amounts. The server alone applies
 * lava: it pushes physics bodies directly, but damage is only written into the event lists of
 * remote peers.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/volcanoes/volcano_manager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr mm_vec3 volcano_zero{0.0f, 0.0f, 0.0f};
constexpr mm_vec3 volcano_axis_x{1.0f, 0.0f, 0.0f};
constexpr mm_vec3 volcano_axis_y{0.0f, 1.0f, 0.0f};
constexpr mm_vec3 volcano_axis_z{0.0f, 0.0f, 1.0f};
// Bullet's static, kinematic and no-contact-response collision flags.
constexpr uint32_t volcano_unmoved_flags = 1u | 2u | 4u;
// Vehicle bodies in the lava take damage once every this many ticks, staggered by body.
constexpr uint32_t volcano_damage_period = 16;

// Whether the character of a physics record stands inside a vehicle's compartment, as its
// own water step found.
bool volcano_character_sheltered(const physics_user_record& record)
{
    // The cast is unchecked, so the caller must already know that the record belongs to a
    // character, as apply_lava does from owner.kind.
    const auto* character = static_cast<const c_scene_object_character*>(record.extra);
    return character != nullptr && character->in_compartment;
}

// The dynamic object a living thing's body belongs to; a body without a record names itself.
uint32_t volcano_object_id(const physics_user_record& record)
{
    // This cast is also unchecked and holds only for the living kinds that apply_lava lets through
    // to it.
    const auto* owner = static_cast<const dynamic_object_data*>(record.owner);
    return owner != nullptr ? owner->id : record.id;
}

float volcano_clamp_unit(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

c_particle_emitter* volcano_emitter(const c_particle_emitter_handle& handle)
{
    return static_cast<c_particle_emitter*>(handle.get());
}

// One tick's emission into an emitter the volcano holds: velocity 0 and the volcano's axes.
void volcano_emit(const c_particle_emitter_handle& handle, const mm_vec3_f64& at, const mm_vec3& velocity,
                  const mm_vec3& spread, float amount, float scale, float magnitude)
{
    // The handle may no longer lead to an emitter, in which case this tick's emission is dropped.
    if (c_particle_emitter* emitter = volcano_emitter(handle))
        emitter->emit(at, velocity, spread, amount, scale, volcano_axis_y, volcano_axis_z, volcano_axis_x,
                      magnitude);
}

c_audio_positional_sound_handle volcano_play(const volcano_update_args& args, uint32_t slot,
                                             const mm_vec3_f64& at, float inner, float outer, float gain,
                                             float priority)
{
    // Without audio or a sound bank the caller gets an empty handle, and since callers test
    // holds_sound() each tick, they ask again later.
    if (args.audio == nullptr || args.sound_bank == nullptr)
        return {};
    const double position[3] = {at.x, at.y, at.z};
    return args.audio->play_sound(args.sound_bank->get_slot(slot), position, inner, outer, gain, 1.0f, priority,
                                  true, false);
}

template <class push_t>
void volcano_tell_peers(c_network_message_sink* peers, push_t&& push)
{
    if (peers == nullptr)
        return;
    for (const c_network_message_sink::peer& peer : peers->peers)
    {
        // Local peers are passed over along with those that have no event list or skip events, so
        // whatever is pushed here goes to remote peers only.
        if (peer.update == nullptr || peer.skip_events != 0 || peer.is_local)
            continue;
        push(*peer.update);
    }
}

// A random voxel of the vehicle under a segment through a random point of its world box;
// false when the segment meets none.
bool volcano_random_vehicle_voxel(const c_scene_vehicle_group& group, mm_vec3_s32& out_voxel)
{
    mm_aabb_f64 local{};
    group.get_bounds(local);
    const mm_aabb_f64 box = math_aabb_f64_transform(group.transform, local);
    const mm_vec3_f64 point = {box.min.x + (box.max.x - box.min.x) * double(math_random_float(0.0f, 1.0f)),
                               box.min.y + (box.max.y - box.min.y) * double(math_random_float(0.0f, 1.0f)),
                               box.min.z + (box.max.z - box.min.z) * double(math_random_float(0.0f, 1.0f))};
    mm_vec3 direction = {math_random_float(-1.0f, 1.0f), math_random_float(-1.0f, 1.0f),
                         math_random_float(-1.0f, 1.0f)};
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // Three draws of zero have no direction to normalise. Writing the test as a negation also
    // turns away a length that is not a number.
    if (!(length > 0.0f))
        return false;
    direction = {direction.x / length, direction.y / length, direction.z / length};
    const double reach =
        std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z});
    // The segment is centred on the random point and as long as the box's longest side. A box of 4
    // by 2 by 10 gives a reach of 10, so 5 to either side. It can still miss, since the box also
    // holds empty space around the voxels.
    const double half = reach * 0.5;
    mm_segment_f64 segment;
    segment.start = {point.x - direction.x * half, point.y - direction.y * half, point.z - direction.z * half};
    segment.end = {point.x + direction.x * half, point.y + direction.y * half, point.z + direction.z * half};
    mm_queue<vehicle_raycast_hit> hits;
    if (!group.raycast(segment, hits, 0) || hits.empty())
        return false;
    out_voxel = hits.get(0).hit_voxel;
    return true;
}

// Picks a random voxel of the vehicle and reports a contact there to the peers. Nothing is damaged
// locally, and a segment that misses the vehicle simply costs it this round of damage.
void volcano_damage_vehicle(const volcano_update_args& args, uint32_t vehicle_id, uint32_t body_index)
{
    if (args.vehicles == nullptr)
        return;
    // The id and body index come from a physics record, so both are checked against the container
    // before bodies.get() uses the index.
    c_vehicle_local_container_entry* entry = args.vehicles->find_entry(vehicle_id);
    if (entry == nullptr || entry->group == nullptr || !entry->is_spawned() ||
        body_index >= entry->group->bodies.size())
        return;
    mm_vec3_s32 voxel;
    if (!volcano_random_vehicle_voxel(*entry->group, voxel))
        return;
    const c_scene_vehicle_body& body = *entry->group->bodies.get(body_index);
    // Voxels are a quarter unit wide and the contact is given relative to the body's centre of
    // mass. Voxel x 8 with a centre at 1.5 becomes 2.0 - 1.5 = 0.5.
    const mm_vec3 at = {float(voxel.x) * 0.25f - body.center_of_mass.x, float(voxel.y) * 0.25f - body.center_of_mass.y,
                        float(voxel.z) * 0.25f - body.center_of_mass.z};
    const float strength = math_random_float(500.0f, 1000.0f);
    // Strengths of 500 to 1000 give factors of 0.25 to 0.5, so the cap of 4 matters only if the
    // strength range is raised beyond 8000.
    const float impulse_factor = std::min(strength / 2000.0f, 4.0f);
    volcano_tell_peers(args.peers, [&](c_server_to_client_event_list& list) {
        list.push_add_vehicle_physics_contact(0, vehicle_id, body_index, at, volcano_zero, strength, false,
                                              impulse_factor);
    });
}
} // namespace

void volcano_manager::update(const volcano_update_args& args)
{
    for (volcano_state& state : states)
        update_state(state, args);
    update_ambience(args);
}

void volcano_manager::update_state(volcano_state& state, const volcano_update_args& args)
{
    // Smoke is replaced each time because its effect depends on the volcano's phase. Lava is kept
    // while it still has particles and steam while it is alive, so a change of phase doesn't cut
    // them short.
    if (state.emitters_dirty)
    {
        if (args.particles != nullptr)
        {
            const e_particle_effect_type smoke = state.is_erupting           ? particle_effect_volcanic_smoke
                                                 : state.is_eruption_capable ? particle_effect_ash
                                                                             : particle_effect_volcanic_ash_lite;
            state.smoke_emitter = args.particles->create_emitter(smoke);
            const c_particle_emitter* lava = volcano_emitter(state.lava_emitter);
            if (lava == nullptr || lava->particles.empty())
                state.lava_emitter = args.particles->create_emitter(particle_effect_lava_splash);
            const c_particle_emitter* steam = volcano_emitter(state.steam_emitter);
            if ((steam == nullptr || !steam->alive) && state.particle_effect != 0)
                state.steam_emitter = args.particles->create_emitter(particle_effect_volcanic_steam);
        }
        state.emitters_dirty = false;
    }

    // Smoke and lava start ten units below the volcano's position and spread over the crater's
    // radius horizontally.
    const mm_vec3_f64 vent = {state.position.x, state.position.y - 10.0, state.position.z};
    const mm_vec3 spread = {state.radius, 0.0f, state.radius};
    if (!state.is_eruption_capable)
    {
        // A dormant vent: warm, smoking and steaming, never rumbling.
        state.volcanic_heat = 0.2f;
        volcano_emit(state.smoke_emitter, vent, volcano_zero, spread, 0.1f, 0.025f, state.radius * 1.5f);
        if (state.particle_effect != 0)
        {
            const mm_vec3_f64 at = {state.position.x + state.particle_offset.x,
                                    state.position.y + state.particle_offset.y,
                                    state.position.z + state.particle_offset.z};
            volcano_emit(state.steam_emitter, at, mm_vec3{0.0f, 5.0f, 0.0f},
                         mm_vec3{state.particle_radius, 0.0f, state.particle_radius}, 0.4f, 0.025f, 15.0f);
        }
        // Returning here skips the sounds and update_heat, so the fixed heat of 0.2 neither decays
        // nor reaches a heat volume.
        return;
    }

    if (state.is_eruption_triggered)
    {
        // From silence the build-up takes about 1000 ticks. It starts from whatever rumble is
        // left, so a volcano triggered while still fading erupts sooner.
        state.rumble_volume += 0.001f;
        if (state.rumble_volume >= 1.0f)
        {
            state.is_eruption_triggered = false;
            state.is_erupting = true;
            if (args.particles != nullptr)
            {
                const mm_vec3 burst = {state.radius, state.radius, state.radius};
                const float magnitude = state.radius * 0.75f;
                for (e_particle_effect_type effect :
                     {particle_effect_main_explosion, particle_effect_main_explosion_smoke,
                      particle_effect_main_explosion_smoke_plume})
                    args.particles->spawn_effect(effect, state.position, volcano_zero, burst, 1.0f, 1.0f,
                                                 volcano_axis_x, volcano_axis_y, volcano_axis_z, magnitude);
                args.particles->spawn_effect(particle_effect_main_explosion_fire_plume, state.position, volcano_zero,
                                             burst, 1.0f, 1.0f, volcano_axis_x, volcano_axis_y, volcano_axis_z,
                                             state.radius);
                args.particles->queue_explosion(state.position, 50.0f, 1.0f, 1);
            }
        }
    }
    else if (state.is_erupting)
    {
        if (state.ejecta_countdown > 0)
            --state.ejecta_countdown;
        // The previous value must be saved before the step below, so that the pair spans exactly
        // this tick.
        state.eruption_anim_prev = state.eruption_anim_next;
        state.volcanic_heat += state.eruption_anim_next * 0.001f;
        // Dividing by the radius makes the lava front advance at nearly 0.64 units a tick whatever
        // the volcano's size. A radius of 640 steps by 0.001 and erupts for about 1000 ticks. The
        // radius must not be zero.
        state.eruption_anim_next += 0.64f / state.eruption_radius;
        // This has to come before the end check, which resets eruption_anim_next to 0 and would
        // shrink the last tick's lava to its starting size.
        if (network_is_server())
            apply_lava(state, args);
        if (state.eruption_anim_next > 1.0f)
        {
            state.is_eruption_triggered = false;
            state.is_erupting = false;
            state.eruption_anim_prev = 0.0f;
            state.eruption_anim_next = 0.0f;
            state.emitters_dirty = true;
        }
        state.rumble_volume = 1.0f - state.eruption_anim_next;
    }
    else
    {
        // A full rumble dies away in about 200 ticks. It goes below zero here on a quiet volcano,
        // and the clamp after the branches brings it back.
        state.rumble_volume -= 0.005f;
    }
    // The clamp must precede update_sounds, which uses the value as a gain and takes exactly zero
    // or less as the sign to drop the sound.
    state.rumble_volume = volcano_clamp_unit(state.rumble_volume);

    update_sounds(state, args);
    update_heat(state, args);

    // The flag is read again because the branch above may have changed it: the tick that starts an
    // eruption already emits at full strength, and the tick that ends one already uses the quiet
    // amounts.
    if (state.is_erupting)
    {
        const float t = state.eruption_anim_next;
        volcano_emit(state.smoke_emitter, vent, volcano_zero, spread, 1.0f - t, 0.1f, 2.0f * state.radius - t);
        volcano_emit(state.lava_emitter, vent, volcano_zero, spread, (1.0f - t) * 0.5f, 1.0f - t,
                     state.radius * 1.5f);
    }
    else
    {
        volcano_emit(state.smoke_emitter, vent, volcano_zero, spread, 0.5f, 0.05f, state.radius);
        volcano_emit(state.lava_emitter, vent, volcano_zero, spread, 0.005f, 0.2f, state.radius * 0.75f);
    }
}

// Keeps the rumble sound only while there is rumble, refreshing its gain and position each tick.
// The ambient sound is started once and then left with the position and ranges it was given.
void volcano_manager::update_sounds(volcano_state& state, const volcano_update_args& args)
{
    if (state.rumble_volume > 0.0f)
    {
        if (!state.rumble_sound.holds_sound())
            state.rumble_sound = volcano_play(args, sound_rumble, state.position, state.radius * 5.0f, 10000.0f,
                                              1.0f, 0.8f);
        // A newly started rumble passes through here in the same tick, so its starting gain of 1.0
        // is replaced at once by the real level.
        if (c_audio_positional_sound* rumble = state.rumble_sound.get())
        {
            rumble->gain = state.rumble_volume;
            rumble->position[0] = state.position.x;
            rumble->position[1] = state.position.y;
            rumble->position[2] = state.position.z;
        }
    }
    else
    {
        state.rumble_sound.remove_and_release();
    }
    if (!state.ambient_sound.holds_sound())
        state.ambient_sound = volcano_play(args, sound_ambience, state.position, state.radius, state.radius + 50.0f,
                                           1.0f, 0.4f);
}

// Keeps one heat volume alive while the volcano is warm, cooling it a little each tick, and
// releases it once the heat is gone.
void volcano_manager::update_heat(volcano_state& state, const volcano_update_args& args)
{
    if (state.volcanic_heat > 0.0f)
    {
        if (c_heat_volume* volume = state.heat_source.get())
        {
            // Squaring makes the volume cool faster than the stored value at first: a
            // volcanic_heat of 0.5 gives a heat of 0.25.
            volume->heat = state.volcanic_heat * state.volcanic_heat;
        }
        else if (args.sources != nullptr)
        {
            state.heat_source = args.sources->add_heat_volume();
            if (c_heat_volume* added = state.heat_source.get())
            {
                added->heat = 1.0f;
                // The sphere is set only when the volume is added, so a later change of position
                // or eruption_radius would not reach an existing volume.
                added->set_sphere(state.position, state.eruption_radius * 0.5f);
            }
        }
        // Cooling from 1.0 to nothing takes about 100,000 ticks. The clamp also trims what an
        // eruption has added beyond 1.
        state.volcanic_heat = volcano_clamp_unit(state.volcanic_heat - 0.00001f);
    }
    // Tested after the cooling step, so the volume goes in the same tick that the heat runs out.
    if (state.volcanic_heat <= 0.0f)
        state.heat_source.release();
}

// Finds the bodies inside the current lava front, pushes them outward and down, and reports damage
// for those fully inside the volcano's influence. How strongly a body is affected depends on
// influence() at its position, while the front only decides whether it is considered at all.
void volcano_manager::apply_lava(volcano_state& state, const volcano_update_args& args)
{
    if (args.physics == nullptr)
        return;
    const float t = state.eruption_anim_next;
    mm_queue<mm_physics_scene_object*> found;
    // The search radius grows from 10 units at the start to eruption_radius at the end. With a
    // radius of 500, halfway through gives 490 * 0.5 + 10 = 255.
    args.physics->sphere_overlap((state.eruption_radius - 10.0f) * t + 10.0f, state.position, found);
    const bool vehicle_damage = game_settings_get_difficulty_settings().vehicle_damage;
    for (mm_physics_scene_object* object : found)
    {
        // Bodies that an impulse could not or should not move are left out, and with them any
        // damage, since both happen further down this loop.
        if (object == nullptr || object->body == nullptr || object->mass <= 0.0f ||
            (object->collision_flags & volcano_unmoved_flags) != 0)
            continue;
        const mm_vec3_f64& at = math_mat4_f64_translation(object->transform);
        const float f = volcano_clamp_unit((state.influence(at) - 0.9f) / 0.1f);
        // Influence below 0.9 has no effect, and the tenth power keeps the push faint until close
        // to 1.0. An influence of 0.95 gives f 0.5 and a push of about 0.4, while 0.99 gives f 0.9
        // and a push of about 139.
        const float a = std::pow(f, 10.0f);
        if (!(a > 0.0f))
            continue;
        const float dx = float(at.x - state.position.x);
        const float dz = float(at.z - state.position.z);
        // The 0.0625 is the square of the fixed downward part of 0.25. It makes the direction unit
        // length and keeps r above zero, so a body right over the centre is pushed straight down.
        const float r = std::sqrt(dx * dx + 0.0625f + dz * dz);
        const float push = a * 400.0f;
        args.physics->apply_impulse(object, mm_vec3{dx / r * push, -0.25f / r * push, dz / r * push}, volcano_zero,
                                    true);
        // Damage starts only where the push is at its full 400, which means an influence of 1.0 or
        // more.
        if (a < 1.0f)
            continue;
        const physics_owner_head owner = physics_owner_of(object->get_user_data());
        switch (owner.kind)
        {
        case physics_owner_vehicle:
        {
            const auto* record = static_cast<const physics_user_record*>(object->get_user_data());
            // Adding the body index spreads the work of one vehicle over the period: body 3 is hit
            // on ticks 13, 29 and so on, body 4 on ticks 12 and 28.
            if (vehicle_damage && (args.tick + record->index) % volcano_damage_period == 0)
                volcano_damage_vehicle(args, owner.id, record->index);
            break;
        }
        case physics_owner_character:
        case physics_owner_animal:
        case physics_owner_creature:
        {
            const auto* record = static_cast<const physics_user_record*>(object->get_user_data());
            // The kind is tested first because only a character's record may have its extra
            // pointer read as a character.
            if (owner.kind == physics_owner_character && volcano_character_sheltered(*record))
                break;
            const uint32_t id = volcano_object_id(*record);
            // Unlike vehicle damage this has no period, so it is sent on every tick that the body
            // stays fully in the lava.
            volcano_tell_peers(args.peers, [&](c_server_to_client_event_list& list) {
                list.push_damage_character(id, 3.0f, true, false, false, volcano_zero, volcano_zero);
            });
            break;
        }
        default:
            break;
        }
    }
}

// Sets the flow sound from the volcano whose influence reaches the listener, and drops it when
// none does.
void volcano_manager::update_ambience(const volcano_update_args& args)
{
    float nearest = 0.0f;
    for (const volcano_state& state : states)
    {
        const float here = state.influence(args.listener);
        // The search stops at the first volcano with influence, so where two overlap, their order
        // in states decides and not their distance.
        if (here > 0.0f)
        {
            nearest = here;
            break;
        }
    }
    // Squaring softens the edge of the zone: an influence of 0.5 gives a level of 0.25.
    ambience_level = volcano_clamp_unit(nearest * nearest);
    const float gain = ambience_level * args.sound_volume;
    // The level is tested and not the gain, so turning sound_volume down to zero mutes the sound
    // without releasing it.
    if (ambience_level > 0.0f)
    {
        // Heard wherever the listener stands: it follows the listener.
        if (!ambience_sound.holds_sound())
            ambience_sound = volcano_play(args, sound_flow, args.listener, 100.0f, 1000.0f, gain, 1.0f);
        if (c_audio_positional_sound* flow = ambience_sound.get())
        {
            flow->gain = gain;
            flow->position[0] = args.listener.x;
            flow->position[1] = args.listener.y;
            flow->position[2] = args.listener.z;
        }
    }
    else
    {
        ambience_sound.remove_and_release();
    }
}
