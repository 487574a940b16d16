/*
 * Turns a joined peer's requests for meteors, waves, whirlpools, tornadoes, eruptions, time and
 * weather into changes on the host and events for the peers. The dispatcher at the end picks a
 * handler by the request's kind. Wave and clock handlers change the host's world first and build
 * their event from what the world then holds, while meteors, tornadoes and eruptions store nothing
 * here and go straight out as events. Spawned disasters are also reported to the scripts when the
 * world has them. A true result means the kind belongs here, even if the handler dropped the
 * request.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "game/app/server/server_request_sends.h"
#include "game/session/host/host_request_as.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double pi = std::numbers::pi;
// A meteor comes from this far along its path and falls at this speed (m, m/s).
constexpr double meteor_start_distance = 30000.0;
constexpr float meteor_speed = 20.0f;

// Leaves the rotation at identity, since the script callbacks take a transform but a disaster here
// has only a place.
mm_mat4_f64 transform_at(const mm_vec3_f64& position)
{
    mm_mat4_f64 transform = math_mat4_f64_make_identity();
    math_mat4_f64_translation(transform) = position;
    return transform;
}

// The distance is in metres only while the direction has unit length, as the meteor's does. A
// negative distance steps back against the direction.
mm_vec3_f64 along(const mm_vec3_f64& from, const mm_vec3_f64& direction, double metres)
{
    return {from.x + direction.x * metres, from.y + direction.y * metres, from.z + direction.z * metres};
}

mm_vec3 scaled(const mm_vec3_f64& direction, float factor)
{
    return {float(direction.x) * factor, float(direction.y) * factor, float(direction.z) * factor};
}

// A meteor and its fragments on every peer. The fragments' start points are shared; each
// peer draws its own fragment sizes and speeds, and the host's impacts decide the damage.
void spawn_meteor(server_request_context& context, const c_client_to_server_request_spawn_meteor& request)
{
    // The pitch lies 18 to 36 degrees below the horizontal, so the path always descends. The yaw
    // covers the full circle, so a meteor can come from any side.
    const double pitch = math_random_float(float(0.1 * pi), float(0.2 * pi));
    const double yaw = math_random_float(float(-pi), float(pi));
    // (0, 0, 1) turned about X by the pitch, then about Y by the yaw.
    const mm_vec3_f64 tilted{0.0, -std::sin(pitch), std::cos(pitch)};
    // The turn about Y leaves the height part alone and keeps the length at 1. Pitch 0.1 pi with
    // yaw 0 gives about (0, -0.31, 0.95).
    const mm_vec3_f64 direction{tilted.x * std::cos(yaw) + tilted.z * std::sin(yaw), tilted.y,
                                -tilted.x * std::sin(yaw) + tilted.z * std::cos(yaw)};
    const float m = std::clamp(request.magnitude, 0.0f, 1.0f);
    const mm_vec3_f64& target = request.target_position;
    // Stepping back from the target makes the straight path end on it. With the direction (0,
    // -0.31, 0.95) the start is some 9270 m above the target and 28500 m behind it along z.
    const mm_vec3_f64 start = along(target, direction, -meteor_start_distance);
    send_to_all(context, [&](c_server_to_client_event_list& events) {
        // The size has a floor of 1: m = 0.5 gives 10, while m = 0.02 would give 0.4 and goes out
        // as 1. The closing flag is true for the main meteor and false for its fragments.
        events.push_spawn_meteor(start, scaled(direction, meteor_speed), std::max(1.0f, 20.0f * m), true);
    });
    if (context.world.scripts != nullptr)
        context.world.scripts->dispatch_on_meteor(transform_at(target), request.magnitude);
    // Truncation drops the partial fragment: m = 0.55 gives 5, and anything under 0.1 gives none.
    const int32_t fragments = int32_t(std::trunc(10.0f * m));
    for (int32_t i = 0; i < fragments; ++i)
    {
        // Drawn outside the lambda, so one start point serves every peer. At m = 0.5 the scatter
        // reaches 250 m either way on x and on z.
        const double offset_x = double(math_random_float(-1.0f, 1.0f)) * 500.0 * m;
        const double offset_z = double(math_random_float(-1.0f, 1.0f)) * 500.0 * m;
        // m = 0.5 draws from 20000 to 27500 m. The shared direction keeps the fragments' paths
        // parallel to the main one.
        const double distance = math_random_float(20000.0f, 20000.0f + 15000.0f * m);
        const mm_vec3_f64 from = along({target.x + offset_x, target.y, target.z + offset_z}, direction, -distance);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            // Drawn inside the lambda, which is why the value differs between peers. m = 1 gives
            // sizes from 2 to 8; m = 0.2 gives 0.4 to 1.6, with anything below 1 raised to 1.
            const float size = std::max(1.0f, 20.0f * m * math_random_float(0.1f, 0.4f));
            events.push_spawn_meteor(from, scaled(direction, math_random_float(19.0f, 20.0f)), size, false);
        });
    }
}

void send_ocean_event(server_request_context& context)
{
    // Reads the stored ocean values rather than taking arguments, so a caller must have called
    // set_rogue_wave before this.
    const c_scene_ocean& ocean = context.world.ocean;
    send_to_all(context, [&](c_server_to_client_event_list& events) {
        events.push_spawn_rogue_wave(ocean.rogue_wave_origin_x, ocean.rogue_wave_origin_z,
                                     ocean.rogue_wave_lifetime_left, ocean.rogue_wave_state,
                                     ocean.rogue_wave_magnitude, ocean.rogue_wave_target_magnitude,
                                     ocean.rogue_wave_base_time, ocean.rogue_wave_type);
    });
}

// A tsunami or whirlpool where none runs, or stronger than the one running.
void spawn_ocean_event(server_request_context& context, const mm_vec3_f64& position, float magnitude,
                       e_rogue_wave_type type)
{
    c_scene_ocean& ocean = context.world.ocean;
    // Asked before anything changes, so a refused request leaves the running event, the scripts
    // and the peers untouched.
    if (!ocean.can_start_rogue_wave(magnitude))
        return;
    const float scale = std::clamp(magnitude, 0.0f, 1.0f);
    // The event starts at magnitude 0 with the clamped strength as its target, so a request for
    // 1.7 aims at 1. The present ocean time becomes its base time.
    ocean.set_rogue_wave(float(position.x), float(position.z), c_scene_ocean::rogue_wave_lifetime,
                         rogue_wave_state_rising, 0.0f, scale, ocean.ocean_time, type);
    if (context.world.scripts != nullptr)
    {
        if (type == rogue_wave_type_tsunami)
            context.world.scripts->dispatch_on_tsunami(transform_at(position), scale);
        else
            context.world.scripts->dispatch_on_whirlpool(transform_at(position), scale);
    }
    send_ocean_event(context);
}

void cancel_ocean_event(server_request_context& context)
{
    c_scene_ocean& ocean = context.world.ocean;
    // The negated comparison makes a NaN magnitude count as no event too. An event already falling
    // is left alone, so a repeated cancel sends nothing.
    if (!(ocean.rogue_wave_magnitude > 0.0f) || ocean.rogue_wave_state == rogue_wave_state_falling)
        return;
    // Just the lifetime and the state change. The other values are handed back as they stand, so
    // the event keeps its place, strength and type while it falls.
    ocean.set_rogue_wave(ocean.rogue_wave_origin_x, ocean.rogue_wave_origin_z, 0, rogue_wave_state_falling,
                         ocean.rogue_wave_magnitude, ocean.rogue_wave_target_magnitude, ocean.rogue_wave_base_time,
                         ocean.rogue_wave_type);
    send_ocean_event(context);
}

void spawn_volcanic_eruption(server_request_context& context, const mm_vec3_f64& near)
{
    volcano_state* volcano = context.world.volcanoes.find_nearest(near);
    if (volcano == nullptr)
        return;
    // The nearest volcano may stand on a tile that is absent or not live; then neither scripts nor
    // peers hear of an eruption.
    const c_pseudo_data_tile* tile = context.world.tile_layout.find_tile_at_cell(volcano->tile_pos.x, volcano->tile_pos.y);
    if (tile == nullptr || tile->state != tile_live)
        return;
    if (context.world.scripts != nullptr)
        context.world.scripts->dispatch_on_volcano(transform_at(volcano->position));
    send_to_all(context, [&](c_server_to_client_event_list& events) {
        // The volcano is named to the peers by its tile, not by its position.
        events.push_spawn_volcanic_eruption(uint32_t(volcano->tile_pos.x), uint32_t(volcano->tile_pos.y));
    });
}

void set_time_of_day_percent(server_request_context& context, float fraction)
{
    c_world_clock& clock = context.world.clock;
    clock.set_time_from_day_fraction(fraction);
    world_date_time now;
    // The time is read back from the clock after setting it, so peers get the hour and minute the
    // host's clock really holds rather than the requested fraction.
    clock.get_date_time(now);
    send_to_all(context, [&](c_server_to_client_event_list& events) {
        events.push_set_time_of_day(uint32_t(now.minute), uint32_t(now.hour));
    });
}
} // namespace

bool server_request_disaster(server_request_context& context, const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_spawn_meteor::request_kind:
        spawn_meteor(context, host_request_as<c_client_to_server_request_spawn_meteor>(request));
        return true;
    case c_client_to_server_request_spawn_rogue_wave::request_kind:
    {
        const auto& r = host_request_as<c_client_to_server_request_spawn_rogue_wave>(request);
        spawn_ocean_event(context, r.position, r.magnitude, rogue_wave_type_tsunami);
        return true;
    }
    case c_client_to_server_request_spawn_whirlpool::request_kind:
    {
        const auto& r = host_request_as<c_client_to_server_request_spawn_whirlpool>(request);
        spawn_ocean_event(context, r.position, r.magnitude, rogue_wave_type_whirlpool);
        return true;
    }
    case c_client_to_server_request_cancel_rogue_wave::request_kind:
        cancel_ocean_event(context);
        return true;
    case c_client_to_server_request_spawn_tornado::request_kind:
    {
        const mm_vec3_f64& at = host_request_as<c_client_to_server_request_spawn_tornado>(request).position;
        if (context.world.scripts != nullptr)
            context.world.scripts->dispatch_on_tornado(transform_at(at));
        send_to_all(context, [&](c_server_to_client_event_list& events) { events.push_spawn_tornado(at); });
        return true;
    }
    case c_client_to_server_request_spawn_volcanic_eruption::request_kind:
        spawn_volcanic_eruption(context,
                                host_request_as<c_client_to_server_request_spawn_volcanic_eruption>(request).position);
        return true;
    case c_client_to_server_request_set_time_of_day_percent::request_kind:
        set_time_of_day_percent(context,
                                host_request_as<c_client_to_server_request_set_time_of_day_percent>(request).day_fraction);
        return true;
    case c_client_to_server_request_set_weather_parameters::request_kind:
    {
        const auto& r = host_request_as<c_client_to_server_request_set_weather_parameters>(request);
        // No event is pushed here; the weather is given the joined peers along with the new
        // values.
        context.world.weather.set_parameters(context.session.joined_peers, r.fog, r.rain, r.wind);
        return true;
    }
    case c_client_to_server_request_strike_lightning::request_kind:
        // The weather keeps no lightning value of its own yet: nothing to reset.
        return true;
    default:
        return false;
    }
}
