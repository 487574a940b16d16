#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/equipment/character_discard_inventory_item.h"
#include "game/session/host/joined_peer_events.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/vehicle/world/c_weather_sample.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

// A climber this near an end of its ladder is pushed off it.
constexpr double ladder_end_margin = 0.1;
constexpr float ladder_push = 400.0f;
// A new trail point once the leader is this far from the last one (squared metres).
constexpr double trail_spacing_squared = 0.0625;
constexpr float parachute_step = 0.025f;
// How fast the parachute's sound follows its opening.
constexpr float parachute_sound_step = 0.05f;
constexpr float parachute_sound_loop_start = 0.9f;
constexpr float parachute_sound_fade = 10.0f;
constexpr float parachute_sound_near = 2.0f;
constexpr float parachute_sound_far = 40.0f;

// The world position a replicated sample names, in its vehicle body's frame when it has
// one; false while that body is not here.
bool sample_world_position(const c_scene& world, const character_network_sample& sample, mm_vec3_f64& out)
{
    const mm_vec3_f64 at{sample.position[0], sample.position[1], sample.position[2]};
    if (sample.words[0] == 0)
    {
        out = at;
        return true;
    }
    mm_mat4_f64 body;
    if (!world.vehicles.get_body_transform(sample.words[0], sample.words[1], body))
        return false;
    out = math_mat4_f64_transform_point(body, at);
    return true;
}

mm_vec3 column(const mm_mat3& m, uint16_t i)
{
    return math_mat3_column(m, i);
}

// The push off the ladder's end: across the ladder the way the camera looks, or, looking
// along it, the way the body faces.
mm_vec3 ladder_push_off(const c_scene_object_character& character, const c_ladder_record& ladder,
                        const mm_mat3& camera_rotation)
{
    const mm_mat3 owner = ladder.owner != nullptr ? math_mat3_from_mat4_f64(ladder.owner->get_transform())
                                                  : mm_mat3{};
    const mm_vec3 axis = column(math_mat3_mul(owner, ladder.orientation), 2);
    mm_vec3 look = column(camera_rotation, 2);
    look.y = std::fabs(look.y);
    const float along = math_vec3_dot(look, axis);
    mm_vec3 push{look.x - along * axis.x, look.y - along * axis.y, look.z - along * axis.z};
    if (math_vec3_length_squared(push) < 0.01f && character.capsule != nullptr)
    {
        const mm_mat3 body = math_mat3_from_mat4_f64(character.capsule->get_transform());
        push = math_mat3_mul_vec3(body, column(character.get_look_rotation(false), 1));
        if (math_vec3_dot(column(body, 1), look) > 0.0f)
            push = {-push.x, -push.y, -push.z};
    }
    const float length = math_vec3_length(push);
    push = length > 0.0f ? mm_vec3{push.x / length, push.y / length, push.z / length} : mm_vec3{1.0f, 0.0f, 0.0f};
    return {push.x * ladder_push, push.y * ladder_push, push.z * ladder_push};
}

// Whether the presence zone counts the character: of an admitted type, in the compartment
// it is bound to (or in none), inside its sphere or, for shape 0, its forward half.
bool presence_zone_counts(const world_presence_volume& zone, const c_scene_object_character& character,
                          const mm_vec3_f64& at)
{
    if (character.ai_kind < 0 || character.ai_kind >= 32 || (zone.filter_mask & (1u << character.ai_kind)) == 0)
        return false;
    if (zone.owner_ids[0] == 0 ? character.compartment_vehicle_id != 0
                               : (character.compartment_vehicle_id != zone.owner_ids[0] ||
                                  character.compartment_body_id != zone.owner_ids[1] ||
                                  character.compartment_index != zone.owner_ids[2]))
        return false;
    const mm_vec3_f64& centre = math_mat4_f64_translation(zone.transform);
    const mm_vec3_f64 d{at.x - centre.x, at.y - centre.y, at.z - centre.z};
    const double d2 = math_vec3_f64_dot(d, d);
    const double r2 = double(zone.radius) * double(zone.radius);
    if (zone.kind != world_presence_volume::kind_half_sphere)
        return r2 > d2;
    return d2 < r2 && math_vec3_f64_dot(zone.direction, d) > 0.0;
}

// The leader's next trail point: where it interacted (on a body, or in the world), on the
// body it stands on, or on the ground; none while swimming, falling or the body is not here.
void append_trail_point(const c_scene& world, c_scene_object_character& character, mm_queue<follow_waypoint>& trail,
                        const mm_vec3_f64& at)
{
    follow_waypoint point;
    point.world_position = at;
    point.current_position = at;
    follow_trail_marker& marker = character.trail_marker;
    mm_mat4_f64 body;
    if (marker.pending)
    {
        // A marker on a body not here yet waits for it.
        if (marker.vehicle_id != 0 && !world.vehicles.get_body_transform(marker.vehicle_id, marker.body_index, body))
            return;
        marker.consumed = true;
        marker.pending = false;
        if (marker.vehicle_id != 0)
        {
            point.kind = follow_waypoint::kind_vehicle_interaction;
            point.vehicle_id = marker.vehicle_id;
            point.body_index = marker.body_index;
            point.local_position = math_mat4_f64_inverse_transform_point(body, at);
        }
        else
        {
            point.kind = follow_waypoint::kind_interaction;
            point.local_position = at;
        }
        marker.vehicle_id = 0;
        marker.body_index = 0;
        marker.value = 0.0f;
    }
    else if (character.ground_vehicle_id != 0)
    {
        if (!world.vehicles.get_body_transform(character.ground_vehicle_id, character.ground_body_index, body))
            return;
        point.kind = follow_waypoint::kind_vehicle;
        point.vehicle_id = character.ground_vehicle_id;
        point.body_index = character.ground_body_index;
        point.local_position = math_mat4_f64_inverse_transform_point(body, at);
    }
    else if (character.is_on_ground && character.submersion <= 0.0f)
    {
        point.kind = follow_waypoint::kind_ground;
        point.local_position = at;
    }
    else
        return;
    trail.push_back(point);
}

} // namespace

void c_game_state_logic::character_tick(const c_application_data* application, mm_platform_base& platform,
                                        mm_network_api& session, c_scene_object_character& character,
                                        c_event_logic_to_game_queue& logic_to_game)
{
    c_scene& world = *scene;
    dynamic_object_data* record = character.owner_record;
    if (record == nullptr)
        return;
    const bool player = character.ai_kind == 0;
    const bool authority_npc = !player && network_is_server();
    const bool decides = character.is_local || authority_npc;

    if (player)
        character.previous_position = character.get_position();

    // At an end of its ladder a climber is pushed off; the host tells every peer of an NPC's.
    if (character.ladder != nullptr && character.ladder_slider != nullptr && decides)
    {
        const double half = double(character.ladder->reach) * 0.5;
        const double progress = character.ladder_slider->get_value();
        if (progress < ladder_end_margin - half || progress > half - ladder_end_margin)
        {
            const mm_vec3 push = ladder_push_off(character, *character.ladder, camera_rotation);
            if (character.is_local)
            {
                auto* request = new c_client_to_server_request_detach_from_ladder;
                request->character_id = record->id;
                request->leave_velocity = push;
                session.outgoing_requests.push(request);
            }
            else
                for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
                    events.push_detach_character_from_ladder(0, record->id, push);
                });
        }
    }

    character_reconcile_attachments(&session, character, &logic_to_game);

    // Another player's character glides between its last two samples, and on past the
    // last one until the next arrives.
    if (player && !character.is_local)
    {
        ++character.network_sample_age;
        mm_vec3_f64 from;
        mm_vec3_f64 to;
        if (character.attachment_state != character_attachment_held && character.seat == nullptr &&
            sample_world_position(world, character.network_sample_previous, from) &&
            sample_world_position(world, character.network_sample, to))
        {
            const double t = double(character.network_sample_age) / double(character.network_sample_tick);
            character.place_bodies(&world.physics, from.x + t * (to.x - from.x), from.y + t * (to.y - from.y),
                                   from.z + t * (to.z - from.z));
        }
    }

    // A player's follower repeats its way: the trail kept up with moving bodies, and a
    // new point every quarter metre.
    if (player)
    {
        c_scene_object_character* follower = character.ai_controller.follow_follower;
        const dynamic_object_data* follower_record = follower != nullptr ? follower->owner_record : nullptr;
        if (follower != nullptr && (follower_record == nullptr || follower_record->instance == nullptr ||
                                    follower_record->instance->character != follower))
        {
            character.ai_controller.follow_follower = nullptr;
            follower = nullptr;
        }
        if (follower != nullptr)
        {
            mm_queue<follow_waypoint>& trail = follower->ai_controller.follow_waypoints;
            for (follow_waypoint& point : trail)
                trail_point_update(point, follower->tile_x, follower->tile_z);
            const mm_vec3_f64 at = character.get_position();
            if (character.ladder == nullptr &&
                (trail.empty() ||
                 math_vec3_f64_distance_squared(at, trail.get(trail.size() - 1).current_position) >
                     trail_spacing_squared))
                append_trail_point(world, character, trail, at);
        }
    }

    if (character.ai_kind == 1)
        follower_steer(character);

    const mm_vec3_f64 at = character.get_position();
    for (const mm_shared_data<world_presence_volume>& handle : world.sources.presence_volumes)
        if (world_presence_volume* zone = handle.get(); zone != nullptr && presence_zone_counts(*zone, character, at))
            ++zone->hit_counter;

    // The vitals of the characters this peer decides for; others only fall when down.
    if (decides)
    {
        const game_settings::difficulty& difficulty = game_settings_get_difficulty_settings();
        if ((record->char_type == 0 && difficulty.player_damage) || (record->char_type == 1 && difficulty.npc_damage))
            character_vitals_update(application, platform, session, character, logic_to_game);
        if (--vitals_sync_countdown < 0)
            vitals_sync_countdown = 60;
    }
    else if (record->pseudo_health <= 0.0f && character.ragdoll_bodies.size() == 0 &&
             character.attachment_state != character_attachment_being_carried &&
             character.attachment_state != character_attachment_seated)
    {
        character.create_ragdoll(world.physics);
        character_detach_all(world.physics, character);
    }

    // The hazards may hurt it again next tick.
    character.hazard_hit = 0;

    // Alive, the clock winds back up; down, it runs out, and whoever decides for the
    // character leaves its items where it died, unless a respawn is on its way.
    int32_t& ticks = record->pseudo_incapacitated_ticks;
    if (record->pseudo_health > 0.0f)
        ++ticks;
    else if (ticks > 0)
    {
        --ticks;
        if (ticks == 0 && respawn_requested == 0 && decides)
            for (uint32_t slot = 0; slot < c_character_inventory::outfit_slot; ++slot)
                if (record->inventory_data.slots[slot].item != 0)
                    character_discard_inventory_item(session, *record, slot, record->inventory_data.slots[slot]);
    }
    ticks = std::clamp(ticks, 0, dynamic_object_data::incapacitated_ticks_none);

    if (!player)
        return;

    // An open canopy brakes the fall and drifts with the wind; one no longer in use is
    // closed through the host.
    if (character.is_local)
    {
        if (record->is_parachute_active && record->is_parachute_open && character.capsule != nullptr)
        {
            const mm_vec3 v = character.capsule->linear_velocity;
            const float factor = record->parachute_factor;
            if (v.y < 0.0f)
                world.physics.apply_impulse(character.capsule, {-60.0f * factor * v.x, -60.0f * factor * v.y,
                                                                -60.0f * factor * v.z},
                                            {0.0f, 0.0f, 0.0f}, true);
            const c_scene_object_character* focus = world.get_focus_character();
            const mm_vec3_f64 view =
                focus != nullptr ? focus->get_view_position(focus->first_person, true) : character.get_position();
            c_weather_sample weather;
            world.weather.sample_at_position(weather, view, false);
            const float drift = 0.1f * factor * 60.0f;
            world.physics.apply_impulse(character.capsule,
                                        {weather.wind_velocity.x * drift, weather.wind_velocity.y * drift,
                                         weather.wind_velocity.z * drift},
                                        {0.0f, 0.0f, 0.0f}, true);
        }
        else if (record->is_parachute_open && !record->is_parachute_active)
        {
            auto* request = new c_client_to_server_request_set_parachute_open;
            request->is_open = false;
            session.outgoing_requests.push(request);
        }
    }

    character.parachute_deployed = record->is_parachute_open && record->is_parachute_active ? 1 : 0;
    record->parachute_factor = std::clamp(
        record->parachute_factor + (record->is_parachute_open ? parachute_step : -parachute_step), 0.0f, 1.0f);

    c_audio_looped_sound_player& sound = character.parachute_sound;
    if (sound.pool == nullptr)
        sound.pool = character.parachute_player;
    if (sound.pool != nullptr)
    {
        if (sound.range_outer == 0.0f)
        {
            sound.range_inner = parachute_sound_near;
            sound.range_outer = parachute_sound_far;
        }
        const double position[3] = {at.x, at.y, at.z};
        sound.update(record->parachute_factor, record->is_parachute_open, position, 1.0f, parachute_sound_step,
                     parachute_sound_step, parachute_sound_loop_start, parachute_sound_fade);
    }
}
