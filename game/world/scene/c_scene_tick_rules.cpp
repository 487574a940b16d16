/*
 * Advances several world rules of the scene by one tick: mineral regrowth, volcano bombs, fires,
 * meteors, queued item spawns, and the contacts, impacts, effects and explosions gathered for
 * sending. The steps change world state first and then push matching events into the lists of the
 * peers in tick_players, so what is sent is the state after the change. New dynamic objects are
 * added without notice, made live, and only then written out for the players. Queued requests are
 * cleared once they have been handled, which keeps them from being sent twice.
 */
#include "game/world/scene/c_scene.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/dynamic/dynamic_object_bytes.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/effects/c_particle_emitter.h"

#include <algorithm>
#include <cmath>

namespace
{

// The generator's result is masked to 15 bits, so dividing by 32767 gives a closed range: both 0
// and 1 can come out.
constexpr float scene_rand_max = 32767.0f;
// The falling meteor's loop in the sound bank.
constexpr uint32_t meteor_sound_slot = 134;
// Ray casts of falling meteors: every group, every mask bit of the world.
constexpr uint32_t meteor_ray_group = 127;
constexpr uint32_t meteor_ray_mask = 255;
// A fire's magnitude is sent again once it moved more than this since the last send.
constexpr float fire_send_threshold = 0.01f;
// Lava bombs.
constexpr float bomb_spread = 0.7f;
constexpr float bomb_impulse_scale = 1000000.0f;

// 0 to 1 from the process's shared 15-bit generator.
float scene_random_unit()
{
    return float(mm_rand() & 0x7FFF) / scene_rand_max;
}

// Calls `push` with every player's event list.
template <class push_t>
void scene_send_to_players(const c_network_message_sink& players, push_t&& push)
{
    // The callback runs once for each peer that gets events, so an event made with new inside it
    // is a separate object for each list. Peers without a list, or with skip_events set, are
    // passed over.
    for (const c_network_message_sink::peer& player : players.peers)
        if (player.update != nullptr && player.skip_events == 0)
            push(*player.update);
}

} // namespace

// Adds one unit to each rock below 100 whenever the countdown runs out, and tells the players the
// new count of the rocks that changed.
void c_scene::tick_mineral_regrowth()
{
    // A countdown that is already 0 is left there, so the refill below runs on that same call.
    if (minerals.refill_countdown > 0)
        --minerals.refill_countdown;
    if (minerals.refill_countdown != 0)
        return;
    // Reloading before the loop sets the period: with an interval of N the next refill comes N
    // calls later.
    minerals.refill_countdown = c_mineral_manager::refill_interval;
    for (uint32_t i = 0; i < minerals.rocks.size(); ++i)
    {
        c_mineral_rock& rock = minerals.rocks.get(i);
        // Full rocks are skipped before the send, so they cost no event. A rock at 99 grows to
        // 100, is sent once more and then stays quiet.
        if (rock.count >= 100)
            continue;
        ++rock.count;
        scene_send_to_players(tick_players,
                              [&](c_server_to_client_event_list& list) { list.push_sync_mineral_deposit(uint16_t(i), rock.count); });
    }
}

// Throws one meteorite from each erupting volcano whose ejecta countdown stands at 0, then reloads
// that countdown with a random wait.
void c_scene::tick_volcano_bombs(c_resource_manager_deferred* resources)
{
    for (volcano_state& volcano : volcanoes.states)
    {
        if (!volcano.is_erupting || volcano.ejecta_countdown != 0)
            continue;
        // An eruption_anim_next of 0 gives full intensity and 1 or more gives none. Intensity
        // shortens the wait and raises the size limit and the impulse.
        const float intensity = std::clamp(1.0f - volcano.eruption_anim_next, 0.0f, 1.0f);
        // The base wait runs from 15 at full intensity to 45 at none.
        const uint32_t d = uint32_t((1.0f - intensity) * 30.0f + 15.0f);
        // The wait falls between d and 3d - 1: 15 to 44 at full intensity, 45 to 134 at none. As d
        // is at least 15, the modulus is never zero.
        volcano.ejecta_countdown = d + uint32_t(mm_rand() & 0x7FFF) % (2 * d);

        // The upward part is 1 and the sideways parts stay within 0.7, so after normalizing, a
        // bomb leaves at less than 45 degrees from the vertical.
        mm_vec3 direction{(scene_random_unit() * 2.0f - 1.0f) * bomb_spread, 1.0f,
                          (scene_random_unit() * 2.0f - 1.0f) * bomb_spread};
        direction = math_vec3_normalize(direction);
        // Only the sideways parts of the direction move the start point, which stays at the
        // volcano's own height and leans toward the side the bomb flies to.
        const double reach = double(volcano.radius) * 0.8;
        mm_mat4_f64 transform;
        math_mat4_f64_set_identity(transform);
        math_mat4_f64_translation(transform) = {volcano.position.x + double(direction.x) * reach, volcano.position.y,
                                                volcano.position.z + double(direction.z) * reach};
        // At full intensity the scale lies between 0.25 and 1. At an intensity of 0.25 or less the
        // range closes and the scale is exactly 0.25.
        const float scale = 0.25f + scene_random_unit() * (std::max(intensity, 0.25f) - 0.25f);

        // Added without notice because the record is not complete yet; the players get it at the
        // end of the loop body, with its scale set.
        dynamic_object_data* record = dynamic_objects.add_object_without_notify(transform, dynamic_object_type_meteorite);
        // Must be set before make_live, so that the scale is already in the record when the object
        // goes live.
        record->movable_scale = scale;
        const dynamic_object_instantiation_context context =
            object_instantiation_context(nullptr, resources, &tick_players);
        dynamic_objects.make_live(record, context);

        // A record without an instance, object or body gets no impulse but is still sent to the
        // players.
        const c_scene_object_movable* object =
            record->instance != nullptr ? record->instance->object : nullptr;
        if (object != nullptr && object->body != nullptr)
        {
            // A scale of 0.5 at full intensity gives a strength of 1 to 2 million. At zero
            // intensity the strength is zero too.
            const float strength = (2.0f + 2.0f * scene_random_unit()) * scale * intensity * bomb_impulse_scale;
            const mm_vec3 point{(scene_random_unit() * 2.0f - 1.0f) * object->size.x * 0.5f,
                                (scene_random_unit() * 2.0f - 1.0f) * object->size.y * 0.5f,
                                (scene_random_unit() * 2.0f - 1.0f) * object->size.z * 0.5f};
            physics.apply_impulse(object->body, {direction.x * strength, direction.y * strength, direction.z * strength},
                                  point, true);
        }
        scene_send_to_players(tick_players, [&](c_server_to_client_event_list& list) {
            list.push_add_object(record->id, dynamic_object_write_bytes(*record));
        });
    }
}

// Heats vehicles around lit fires, puts out fires whose magnitude has run down, and sends changes
// measured against the state last sent.
void c_scene::tick_fires(c_resource_manager_deferred* resources, c_script_operators_base* script_operators)
{
    (void)resources;
    for (const mm_shared_data<world_fire_source>& handle : sources.fires)
    {
        world_fire_source* fire = handle.get();
        // A fire that has just gone out still has sent_lit set, so it passes here once more to be
        // sent and reported. After that it is skipped until lit again.
        if (fire == nullptr || (fire->lit == 0 && fire->sent_lit == 0))
            continue;
        if (fire->lit != 0)
        {
            vehicles.apply_fire_heat(fire->position, fire->radius, fire->magnitude);
            if (fire->magnitude <= 0.0f)
                c_world_source_registry::set_fire_lit(*fire, false);
        }
        // Must be read before sent_lit is overwritten below, or the script would never hear that
        // the fire went out.
        const bool went_out = fire->sent_lit != 0 && fire->lit == 0;
        // The comparison is with the last value sent, not the last tick's, so slow changes add up:
        // at 0.004 per tick the third tick reaches 0.012 and sends. That is why sent_magnitude
        // changes only inside this branch.
        if (fire->lit != fire->sent_lit || std::fabs(fire->magnitude - fire->sent_magnitude) > fire_send_threshold)
        {
            scene_send_to_players(tick_players, [&](c_server_to_client_event_list& list) {
                auto* event = new c_server_to_client_event_sync_fire_magnitude();
                event->object_id = uint32_t(fire->fire_id);
                event->magnitude = fire->magnitude;
                event->is_lit = fire->lit != 0;
                list.push(event);
            });
            fire->sent_magnitude = fire->magnitude;
        }
        fire->sent_lit = fire->lit;
        // Comes after the sent state is stored, so a fire that a script lights again differs from
        // sent_lit and is sent on the next tick.
        if (went_out && script_operators != nullptr)
            script_operators->dispatch_on_fire_extinguished(*fire);
    }
}

// Moves each meteor by one step, or removes it when the step hits something or the meteor is under
// water. Movement, sound and removal run on every process; only the server sends the impact.
void c_scene::tick_meteors()
{
    const bool host = network_is_server();
    for (uint32_t i = 0; i < sources.meteors.size();)
    {
        meteor_state& meteor = sources.meteors.get(i);
        // Scale 20 and above counts as full size. Scale 10 gives k = 0.5, and with it sound
        // arguments of 2000, 0.75, 1.0 and 0.9.
        const float k = std::clamp(meteor.scale / 20.0f, 0.0f, 1.0f);
        const double at[3] = {meteor.pos.x, meteor.pos.y, meteor.pos.z};
        if (!meteor.sound.holds_sound())
            meteor.sound = positional_audio.play_sound(audio.bank.get_slot(meteor_sound_slot), at, 100.0f,
                                                       1000.0f + 2000.0f * k, 1.0f - 0.5f * k, 1.2f - 0.4f * k,
                                                       0.8f + 0.2f * k, true, true);
        if (c_audio_positional_sound* sound = meteor.sound.get())
            std::copy(at, at + 3, sound->position);

        // The velocity is a distance per tick and is added without a time factor; the emitters
        // below get it multiplied by 60.
        const mm_vec3_f64 next{meteor.pos.x + meteor.vel.x, meteor.pos.y + meteor.vel.y, meteor.pos.z + meteor.vel.z};
        mm_vec3_f64 hit_point;
        mm_physics_scene_object* hit_object = nullptr;
        // Testing the whole segment of the step keeps a fast meteor from jumping over a thin body.
        // Without a physics world only the water test can end the fall.
        const bool hit = physics.world != nullptr &&
                         physics.ray_cast_closest({meteor.pos, next}, hit_point, hit_object, meteor_ray_group,
                                                  meteor_ray_mask);
        // The water test uses the position before the step, so a meteor that dips under in this
        // step is caught on the next tick.
        if (hit || ocean.get_surface_height(meteor.pos) > meteor.pos.y)
        {
            if (host)
                scene_send_to_players(tick_players, [&](c_server_to_client_event_list& list) {
                    auto* event = new c_server_to_client_event_meteor_impact();
                    event->position = meteor.pos;
                    event->magnitude = meteor.scale;
                    event->flag = meteor.tsunami_impact;
                    list.push(event);
                });
            // The loop would otherwise play on where the meteor landed.
            meteor.sound.remove_and_release();
            // The index stays where it is, since another meteor may now sit there. The reference
            // into the container must not be used after this, so the event and the sound are dealt
            // with first.
            sources.meteors.remove_at(i);
            continue;
        }

        if (meteor.tsunami_impact)
        {
            const mm_vec3 velocity{float(meteor.vel.x * 60.0), float(meteor.vel.y * 60.0), float(meteor.vel.z * 60.0)};
            const mm_vec3 axes[3] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
            // The emitter is made on first use and again if the old one is no longer alive, so the
            // trail lasts as long as the fall.
            if (meteor.trail.get() == nullptr || !meteor.trail.get()->alive)
                meteor.trail = particles.create_emitter(e_particle_effect_type(4));
            if (meteor.glow.get() == nullptr || !meteor.glow.get()->alive)
                meteor.glow = particles.create_emitter(e_particle_effect_type(2));
            for (c_vehicle_world_emitter* emitter : {meteor.trail.get(), meteor.glow.get()})
                if (emitter != nullptr)
                    emitter->emit(meteor.pos, velocity, {0.0f, 0.0f, 0.0f}, 0.5f, 0.1f, axes, 1.0f);
        }
        meteor.pos = next;
        ++i;
    }
}

// Turns the queued item requests into live objects, gives each body a small random push and sends
// the finished records.
void c_scene::tick_queued_spawns(c_resource_manager_deferred* resources)
{
    const dynamic_object_instantiation_context context =
        object_instantiation_context(nullptr, resources, &tick_players);
    for (const physics_item_spawn_request& request : physics_items.spawn_requests)
    {
        dynamic_object_data* record =
            dynamic_objects.add_object_without_notify(request.transform, e_dynamic_object_type(request.type));
        dynamic_objects.make_live(record, context);
        // The amount is set before the record is written out, so the bytes sent to the players
        // include it.
        record->set_amount(&physics, request.amount);
        const c_scene_object_movable* object = record->instance != nullptr ? record->instance->object : nullptr;
        if (object != nullptr && object->body != nullptr)
        {
            // Each axis lies between -0.25 and 0.25, so items spawned at the same place drift
            // apart.
            const mm_vec3 push{(scene_random_unit() - 0.5f) * 0.5f, (scene_random_unit() - 0.5f) * 0.5f,
                               (scene_random_unit() - 0.5f) * 0.5f};
            physics.apply_impulse(object->body, push, request.point, true);
        }
        scene_send_to_players(tick_players, [&](c_server_to_client_event_list& list) {
            list.push_add_object(record->id, dynamic_object_write_bytes(*record));
        });
    }
    physics_items.spawn_requests.clear();
}

// Empties four queues in turn into the players' event lists. A queue is cleared even when no peer
// took its events, so nothing is left over for the next call.
void c_scene::send_contact_outputs()
{
    for (const vehicle_contact_record& record : contact_damage_records)
        scene_send_to_players(tick_players, [&](c_server_to_client_event_list& list) {
            list.push_add_vehicle_physics_contact(record.record_kind, record.vehicle_id, record.body_index,
                                                  record.position, record.blade_local_point, record.damage, false,
                                                  record.raw_value);
        });
    contact_damage_records.clear();
    for (const impact_record& impact : character_impact_records)
        scene_send_to_players(tick_players, [&](c_server_to_client_event_list& list) {
            list.push_damage_character(impact.object_id, impact.strength, impact.hazard != 0, false, false,
                                       {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        });
    character_impact_records.clear();
    for (const effect_request& request : effect_requests)
        scene_send_to_players(tick_players, [&](c_server_to_client_event_list& list) {
            auto* event = new c_server_to_client_event_pfx_play_once();
            event->effect_type = request.effect_index;
            event->position = request.position;
            event->value_a = request.parameter_a;
            event->value_b = request.parameter_b;
            list.push(event);
        });
    effect_requests.clear();

    for (const queued_explosion& explosion : particles.explosions)
    {
        scene_send_to_players(tick_players, [&](c_server_to_client_event_list& list) {
            // Pulse and blast are tested separately: one explosion can send both events, either
            // one, or none.
            if (explosion.pulse_duration != 0)
                list.push_spawn_emp(explosion.position, explosion.pulse_duration, explosion.pulse_strength * 0.5f,
                                    explosion.pulse_strength);
            if (explosion.magnitude > 0.0f)
                list.push_spawn_explosion(explosion.position, explosion.magnitude, 1.0f);
        });
    }
    particles.explosions.clear();
}
