#include "game/script/c_script_operators.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/script/script_api_addressing.h"
#include "game/world/environment/clock/calendar_days_from_date.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <cmath>
#include <lua.hpp>

namespace
{

constexpr float min_wave_magnitude = 0.03f;
// The whirlpool search: tries, their spacing, and what makes a spot deep enough.
constexpr uint32_t whirlpool_tries = 15;
constexpr double whirlpool_step = 500.0;
constexpr float whirlpool_deep_ground = -50.0f;
constexpr float whirlpool_open_sea = 0.275f;
// Far enough for any position a world can reach, near enough that cell look-ups stay in range.
constexpr double search_limit = 1e9;
// Meteors: the elevation band below the horizon (π/10 to π/5), the start's distance, the speed,
// and the size of the largest.
constexpr float meteor_elevation = 0.31415927f;
constexpr double meteor_distance = 30000.0;
constexpr float meteor_speed = 20.0f;
constexpr float meteor_max_size = 20.0f;
// The day a new game starts (day 0 of month 5 of 2032) counts as 0.
constexpr int32_t first_day_value = 741928;
constexpr float pi = 3.14159265358979f;

// A magnitude within [lo, 1]; not a number reads lo.
float clamp_magnitude(float magnitude, float lo)
{
    return magnitude > lo ? (magnitude < 1.0f ? magnitude : 1.0f) : lo;
}

// A script's coordinate bound for a cell look-up.
double searchable(double value)
{
    return std::isfinite(value) ? std::fmax(-search_limit, std::fmin(search_limit, value)) : 0.0;
}

// Uniform in [0, 1] with 15-bit resolution from the process's generator.
float draw_unit()
{
    return float(mm_rand() & 32767) / 32767.0f;
}

// A meteor's flight: a heading and a dive drawn, normalised.
mm_vec3_f64 draw_meteor_direction()
{
    const float elevation = draw_unit() * meteor_elevation + meteor_elevation;
    const float heading = draw_unit() * 2.0f * pi - pi;
    mm_vec3_f64 d{double(std::cos(elevation) * std::sin(heading)), double(-std::sin(elevation)),
                  double(std::cos(elevation) * std::cos(heading))};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(length > 0.0))
        return {1.0, 0.0, 0.0};
    return {d.x / length, d.y / length, d.z / length};
}

mm_vec3 scaled(const mm_vec3_f64& d, float factor)
{
    return {float(d.x) * factor, float(d.y) * factor, float(d.z) * factor};
}

mm_vec3_f64 back_along(const mm_vec3_f64& target, const mm_vec3_f64& d, double distance)
{
    return {target.x - distance * d.x, target.y - distance * d.y, target.z - distance * d.z};
}

} // namespace

namespace
{

// The one ocean wave event, started and told to every player. A player's copy takes the event
// whole, so an update keeps the addon's last.
void start_wave(c_scene& scene, lua_State* state, float x, float z, float magnitude, uint32_t kind)
{
    c_scene_ocean& ocean = scene.ocean;
    const uint32_t start_tick = ocean.ocean_time;
    ocean.set_rogue_wave(x, z, c_scene_ocean::rogue_wave_lifetime, rogue_wave_state_rising, 0.0f, magnitude, start_tick,
                         kind);
    script_api_deliver_merged(state, false, 0, [&](c_server_to_client_event_list& events) {
        events.push_spawn_rogue_wave(x, z, c_scene_ocean::rogue_wave_lifetime, rogue_wave_state_rising, 0.0f, magnitude,
                                     start_tick, kind);
    });
}

} // namespace

bool c_script_operators::spawn_tsunami(lua_State* state, const mm_mat4_f64& transform, float magnitude)
{
    if (scene == nullptr || !scene->ocean.can_start_rogue_wave(magnitude))
        return false;
    const float clamped = clamp_magnitude(magnitude, min_wave_magnitude);
    const mm_vec3_f64& at = math_mat4_f64_translation(transform);
    // The event is kept and sent in single precision.
    start_wave(*scene, state, float(searchable(at.x)), float(searchable(at.z)), clamped, rogue_wave_type_tsunami);
    dispatch_on_tsunami(transform, clamped);
    return true;
}

bool c_script_operators::spawn_whirlpool(lua_State* state, const mm_mat4_f64& transform, float magnitude)
{
    if (scene == nullptr)
        return false;
    const mm_vec3_f64& from = math_mat4_f64_translation(transform);
    mm_vec3_f64 p{searchable(from.x), searchable(from.y), searchable(from.z)};
    // Along the z axis away from the world's middle line; along x on it.
    const mm_vec3_f64 step = p.z > 0.0 ? mm_vec3_f64{0.0, 0.0, 1.0}
                             : p.z < 0.0 ? mm_vec3_f64{0.0, 0.0, -1.0}
                                         : mm_vec3_f64{1.0, 0.0, 0.0};
    for (uint32_t attempt = 0; attempt < whirlpool_tries; ++attempt)
    {
        const bool deep = scene->get_terrain_height(p) < whirlpool_deep_ground ||
                          scene->ocean.sample_sea_map(p) > whirlpool_open_sea;
        if (deep && scene->ocean.can_start_rogue_wave(magnitude))
        {
            const float clamped = clamp_magnitude(magnitude, min_wave_magnitude);
            start_wave(*scene, state, float(p.x), float(p.z), clamped, rogue_wave_type_whirlpool);
            dispatch_on_whirlpool(transform, clamped);
            return true;
        }
        p.x += whirlpool_step * step.x;
        p.z += whirlpool_step * step.z;
    }
    return false;
}

// Meteors and tornadoes each make something new in every player's world: they go under the
// addon's budget, to every player or to none, and a call past it fails and raises no callback.
bool c_script_operators::spawn_meteor(lua_State* state, const mm_mat4_f64& transform, float magnitude,
                                      bool is_spawn_tsunami)
{
    const mm_vec3_f64& target = math_mat4_f64_translation(transform);
    const mm_vec3_f64 d = draw_meteor_direction();
    const mm_vec3_f64 start = back_along(target, d, meteor_distance);
    const mm_vec3 velocity = scaled(d, meteor_speed);
    const float size = std::fmax(1.0f, meteor_max_size * clamp_magnitude(magnitude, 0.0f));
    if (!script_api_deliver_alike(state, [&](c_server_to_client_event_list& events) {
            events.push_spawn_meteor(start, velocity, size, is_spawn_tsunami);
        }))
        return false;
    dispatch_on_meteor(transform, magnitude);
    return true;
}

bool c_script_operators::spawn_meteor_shower(lua_State* state, const mm_mat4_f64& transform, float magnitude,
                                             bool is_spawn_tsunami)
{
    const mm_vec3_f64& target = math_mat4_f64_translation(transform);
    const mm_vec3_f64 d = draw_meteor_direction();
    const mm_vec3_f64 start = back_along(target, d, meteor_distance);
    const mm_vec3 velocity = scaled(d, meteor_speed);
    const float m = clamp_magnitude(magnitude, 0.0f);
    const float size = std::fmax(1.0f, meteor_max_size * m);

    // Followers start round the main one's line and further back; every player draws its own
    // sizes and speeds for them.
    const int32_t count = int32_t(10.0f * m);
    const double spread = 500.0 * double(m);
    mm_queue<mm_vec3_f64> starts;
    for (int32_t i = 0; i < count; ++i)
    {
        const double r1 = draw_unit();
        const double r2 = draw_unit();
        const double r3 = draw_unit();
        const double distance = 20000.0 + r3 * 15000.0 * double(m);
        const mm_vec3_f64 offset{target.x + (r2 * 2.0 - 1.0) * spread, target.y, target.z + (r1 * 2.0 - 1.0) * spread};
        starts.push_back(back_along(offset, d, distance));
    }
    // The shower goes whole, its followers with the main one.
    if (!script_api_deliver_alike(state, [&](c_server_to_client_event_list& events) {
            events.push_spawn_meteor(start, velocity, size, is_spawn_tsunami);
            for (const mm_vec3_f64& follower : starts)
            {
                const float follower_size = std::fmax(1.0f, (draw_unit() * 0.3f + 0.1f) * meteor_max_size * m);
                const float speed = draw_unit() + 19.0f;
                events.push_spawn_meteor(follower, scaled(d, speed), follower_size, false);
            }
        }))
        return false;
    mm_mat4_f64 at_target;
    math_mat4_f64_translation(at_target) = target;
    dispatch_on_meteor(at_target, magnitude);
    return true;
}

bool c_script_operators::spawn_tornado(lua_State* state, const mm_mat4_f64& transform)
{
    const mm_vec3_f64& at = math_mat4_f64_translation(transform);
    if (!script_api_deliver_alike(state,
                                  [&](c_server_to_client_event_list& events) { events.push_spawn_tornado(at); }))
        return false;
    dispatch_on_tornado(transform);
    return true;
}

// The host's own player shares the host's volcanoes; a player's copy starts a volcano's
// eruption once however often it is told, so an update keeps the addon's last for each.
bool c_script_operators::spawn_volcano(lua_State* state, const mm_mat4_f64& transform)
{
    if (scene == nullptr || scene->volcanoes.states.empty())
        return false;
    c_world_tile_layout& tiles = scene->tile_layout;
    const volcano_tile_loaded tile_loaded = [&tiles](int32_t tile_x, int32_t tile_z) {
        const c_pseudo_data_tile* cell = tiles.find_tile_at_cell(tile_x, tile_z);
        return cell != nullptr && cell->state == tile_live;
    };
    const volcano_state* volcano =
        scene->volcanoes.trigger_eruption(math_mat4_f64_translation(transform), tile_loaded, nullptr);
    if (volcano == nullptr)
        return false;
    const mm_vec2_s32 tile = volcano->tile_pos;
    const uint64_t key = uint64_t(uint32_t(tile.x)) << 32 | uint32_t(tile.y);
    script_api_deliver_merged(state, true, key, [&](c_server_to_client_event_list& events) {
        events.push_spawn_volcanic_eruption(uint32_t(tile.x), uint32_t(tile.y));
    });
    dispatch_on_volcano(transform);
    return true;
}

void c_script_operators::get_volcanos(lua_State* state)
{
    lua_newtable(state);
    if (scene == nullptr)
        return;
    for (const volcano_state& volcano : scene->volcanoes.states)
    {
        const c_pseudo_data_tile* cell = scene->tile_layout.find_tile_at_cell(volcano.tile_pos.x, volcano.tile_pos.y);
        if (cell == nullptr)
            continue;
        lua_pushlstring(state, cell->tile_file_name.c_str(), cell->tile_file_name.length);
        lua_newtable(state);
        lua_pushnumber(state, volcano.position.x);
        lua_setfield(state, -2, "x");
        lua_pushnumber(state, volcano.position.y);
        lua_setfield(state, -2, "y");
        lua_pushnumber(state, volcano.position.z);
        lua_setfield(state, -2, "z");
        lua_pushinteger(state, volcano.tile_pos.x);
        lua_setfield(state, -2, "tile_x");
        lua_pushinteger(state, volcano.tile_pos.y);
        lua_setfield(state, -2, "tile_z");
        lua_settable(state, -3);
    }
}

int32_t c_script_operators::get_date(int32_t& day, int32_t& month, int32_t& year)
{
    if (scene == nullptr)
        return c_script_operators_base::get_date(day, month, year);
    const c_world_clock& clock = scene->clock;
    day = clock.day;
    month = clock.month;
    year = clock.year;
    return calendar_days_from_date(year, month, day) - first_day_value;
}

void c_script_operators::get_weather(lua_State* state, const mm_vec3_f64& position)
{
    c_weather_sample sample;
    float temperature = 0.0f;
    if (scene != nullptr)
    {
        scene->weather.sample_at_position(sample, position, true);
        temperature = scene->weather.get_air_temperature(position);
    }
    // Snow from 0 degrees down, full at -5.
    const float frost = -temperature > 0.0f ? std::fmin(-temperature, 5.0f) : 0.0f;
    lua_newtable(state);
    lua_pushnumber(state, sample.fog);
    lua_setfield(state, -2, "fog");
    lua_pushnumber(state, sample.rain);
    lua_setfield(state, -2, "rain");
    lua_pushnumber(state, frost / 5.0f);
    lua_setfield(state, -2, "snow");
    lua_pushnumber(state, sample.wind_factor);
    lua_setfield(state, -2, "wind");
    lua_pushnumber(state, sample.warmth);
    lua_setfield(state, -2, "temp");
}

void c_script_operators::set_weather(float fog, float rain, float wind)
{
    if (scene == nullptr)
        return;
    static const mm_queue<c_network_peer*> nobody;
    scene->weather.set_parameters(network != nullptr ? network->joined_peers : nobody, fog, rain, wind);
}

void c_script_operators::get_time(lua_State* state)
{
    const int32_t day_ticks = scene != nullptr ? scene->clock.ticks_per_day : 0;
    const int32_t hour_ticks = day_ticks / 24;
    const int32_t tick = scene != nullptr ? int32_t(scene->clock.get_tick_of_day()) : 0;
    // A clock not yet set up has no day to divide.
    float hour = 0.0f;
    float minute = 0.0f;
    float percent = 0.0f;
    if (hour_ticks > 0)
    {
        hour = float(tick / hour_ticks);
        minute = std::floor(float(tick % hour_ticks) / float(hour_ticks) * 60.0f);
        percent = float(tick) / float(day_ticks);
    }
    const float daylight = std::sin(percent * 2.0f * pi - pi / 2.0f) * 0.5f + 0.5f;
    lua_newtable(state);
    lua_pushnumber(state, minute);
    lua_setfield(state, -2, "minute");
    lua_pushnumber(state, hour);
    lua_setfield(state, -2, "hour");
    lua_pushnumber(state, percent);
    lua_setfield(state, -2, "percent");
    lua_pushnumber(state, daylight);
    lua_setfield(state, -2, "daylight_factor");
}
