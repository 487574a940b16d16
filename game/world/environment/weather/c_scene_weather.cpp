/*
 * Runs the world's weather state: the clock gives the noise inputs, the current factors creep
 * toward their override targets, and tornadoes drift, age and are removed. The host's setters
 * store the targets and send them to the joined peers. The noise pixels are kept in memory, where
 * noise_width judges whether they can be used, and are copied once to the GPU. The sampling
 * functions at the end are thin wrappers that pick fields out of sample_at_position.
 */
#include "game/world/environment/weather/c_scene_weather.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/environment/weather/tornado_debris_vertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The noise time repeats after this many ticks.
constexpr uint32_t weather_noise_period = 311040000u;

float weather_finite_or_zero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// Event 87 with the targets and the direction, for every peer in the game (the host's own
// loopback peer too, which applies it like the others).
void weather_send_parameters(const mm_queue<c_network_peer*>& peers, const c_scene_weather& weather)
{
    if (!network_is_server())
        return;
    for (c_network_peer* peer : peers)
    {
        // Peers still joining, or with no update being assembled, are passed over; nothing here
        // queues the values for them to get later.
        if (peer == nullptr || peer->state != network_peer_state_joined || peer->current_update == nullptr)
            continue;
        // Each peer gets an event of its own, with all four values whichever setter was called.
        // The pointer is handed to the peer's update and not freed here.
        auto* event = new c_server_to_client_event_set_weather_parameters();
        event->rain = weather.override_rain_factor;
        event->fog = weather.override_fog_factor;
        event->wind = weather.override_wind_factor;
        event->value = weather.override_wind_dir;
        peer->current_update->events.push(event);
    }
}
void weather_release_tornado(c_scene_weather::tornado& record)
{
    // A record read from a save may never have been given geometry, so its handle can lack a
    // manager.
    if (record.render_geometry.manager != nullptr)
        record.render_geometry.manager->destroy_object(record.render_geometry);
    record.sound.remove_and_release();
}
} // namespace

// The fallbacks are 0 and false, not the struct's initial values such as 180 for lifespan or true
// for is_active. Debris, sound and geometry are not stored; update makes the geometry again.
void c_scene_weather::tornado::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_f64 zero;
    document.serialise_vec3_f64(node, "base_pos", base_pos, zero);
    document.serialise_vec3_f64(node, "top_pos", top_pos, zero);
    document.serialise_float(node, "base_radius_inner", base_radius_inner, 0.0f);
    document.serialise_float(node, "base_radius_outer", base_radius_outer, 0.0f);
    document.serialise_bool(node, "is_active", is_active, false);
    document.serialise_float(node, "active_factor", active_factor, 0.0f);
    document.serialise_float(node, "lifespan", lifespan, 0.0f);
    document.serialise_float(node, "intensity", intensity, 0.0f);
}

// Only the targets are stored, not the current factors that follow them.
void c_scene_weather::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_float(node, "override_fog_factor", override_fog_factor, 0.0f);
    document.serialise_float(node, "override_rain_factor", override_rain_factor, 0.0f);
    document.serialise_float(node, "override_wind_factor", override_wind_factor, 0.0f);
    document.serialise_float(node, "override_wind_dir", override_wind_dir, 0.0f);
    document.serialise_queue(node, "tornados", "tornado", tornados);
}

// Drops the pixel levels but leaves width and kind as they were; noise_width notices the empty
// levels and returns 0.
void c_scene_weather::clear_noise_textures()
{
    noise_textures[1].levels.clear();
    noise_textures[0].levels.clear();
}

void c_scene_weather::load_noise_textures(mm_file_system& files)
{
    static const char* const paths[2] = {"graphics/noise/weather_1.txtr", "graphics/noise/weather_2.txtr"};
    for (uint32_t i = 0; i < 2; ++i)
    {
        noise_textures[i] = mm_texture_data{};
        // load returns true on failure; whatever it had filled in by then is thrown away.
        if (noise_textures[i].load(files, mm_file_path(mm_file_root_rom, paths[i])))
            noise_textures[i] = mm_texture_data{};
    }
}

uint32_t c_scene_weather::noise_width() const
{
    const uint32_t width = noise_textures[0].width;
    if (width < 2)
        return 0;
    for (const mm_texture_data& texture : noise_textures)
    {
        // Both textures must hold a full first level, 262144 bytes at width 256. The product is
        // taken in 64 bits because a width of 32768 would already overflow 32.
        if (texture.kind != mm_texture_kind_rgba8 || texture.width != width || texture.height != width ||
            texture.levels.empty() || texture.levels.get(0).size < uint64_t(width) * width * 4)
            return 0;
    }
    return width;
}

void c_scene_weather::upload_noise_textures(mm_resource_manager& resources)
{
    // A match also proves that both textures have a first level, which the loop reads without
    // checking.
    if (noise_width() != gpu_texture_size)
        return;
    // The pixels never change once loaded, so the GPU copy made on first use stays current.
    for (uint32_t i = 0; i < 2; ++i)
    {
        if (gpu_textures[i] != nullptr)
            continue;
        gpu_textures[i] = resources.find_or_create_texture(mm_texture_description{mm_file_path(), 1, 1, 0});
        gpu_textures[i]->set_pixels(mm_texture_kind_rgba8, gpu_texture_size, gpu_texture_size,
                                    noise_textures[i].levels.get(0).data);
    }
}

void c_scene_weather::update(const weather_update_args& args)
{
    if (args.clock != nullptr)
    {
        const c_world_clock& clock = *args.clock;
        // The seed shifts the start, so worlds with different seeds are at different points of the
        // noise at the same tick. The sum is unsigned and wraps on overflow. A remainder of
        // 155520000 gives a noise_time of 0.5.
        const uint32_t ticks = uint32_t(clock.seed) * 4746u + clock.total_ticks;
        noise_time = float(ticks % weather_noise_period) / float(weather_noise_period);
        const float day_part = clock.ticks_per_day > 0 ? float(clock.get_tick_of_day()) / float(clock.ticks_per_day) : 0.0f;
        constexpr float pi = std::numbers::pi_v<float>;
        // A sine moved into 0 to 1: month 0 at the start of the day gives 0, month 5 at midday
        // gives 5.5 * 0.5711987, about pi, and so 1.
        season_value = std::sin((float(clock.month) + day_part) * 0.5711987f - pi * 0.5f) * 0.5f + 0.5f;
        // 0 at the start of the day, 1 at its middle, 0.5 a quarter of the way through.
        day_value = std::sin(day_part * 2.0f * pi - pi * 0.5f) * 0.5f + 0.5f;
    }

    if (game_settings_get_game_mode_settings().override_weather)
    {
        // Each update closes a hundredth of the remaining gap: from 0 toward 1 it goes 0.01,
        // 0.0199, and is about half way after 69 updates. With the setting off, the factors keep
        // their last values.
        fog_factor += (override_fog_factor - fog_factor) * 0.01f;
        rain_factor += (override_rain_factor - rain_factor) * 0.01f;
        wind_factor += (override_wind_factor - wind_factor) * 0.01f;
    }

    // The index moves on only when a record is kept, because erase brings the next one into the
    // same place.
    for (uint32_t i = 0; i < tornados.size();)
    {
        tornado& record = tornados.get(i);
        if (args.resources != nullptr && record.render_geometry.empty())
            create_tornado_geometry(*args.resources, record);
        c_weather_sample sample;
        // Sampled without tornadoes, so that neither its own wind nor a neighbour's pushes the
        // funnel along.
        sample_at_position(sample, record.top_pos, false);
        // Metres per second into metres per tick, at 60 ticks a second: a wind of 6 moves it 0.1 a
        // tick.
        record.update(args, sample.wind_velocity.x / 60.0f, sample.wind_velocity.z / 60.0f);
        // An inactive tornado stays until its strength has faded to 0. Its geometry and sound are
        // let go before erase, while the record still exists.
        if (!record.is_active && record.active_factor <= 0.0f)
        {
            weather_release_tornado(record);
            tornados.erase(i);
            continue;
        }
        ++i;
    }
}

// A tornado that is fading out no longer counts, though it is still in the list.
bool c_scene_weather::has_active_tornado() const
{
    for (const tornado& record : tornados)
    {
        if (record.is_active)
            return true;
    }
    return false;
}

void c_scene_weather::set_parameters(const mm_queue<c_network_peer*>& peers, float fog, float rain, float wind)
{
    // Only values that are not finite are replaced; finite ones are stored without a range limit.
    // The current factors do not jump, as update eases them.
    override_fog_factor = weather_finite_or_zero(fog);
    override_rain_factor = weather_finite_or_zero(rain);
    override_wind_factor = weather_finite_or_zero(wind);
    weather_send_parameters(peers, *this);
}

void c_scene_weather::set_wind_direction(const mm_queue<c_network_peer*>& peers, float direction)
{
    override_wind_dir = weather_finite_or_zero(direction);
    weather_send_parameters(peers, *this);
}

void c_scene_weather::add_tornado(c_resource_manager_deferred& resources, double x, double ground_height, double z)
{
    // Positions come from peers' events; one that is not finite would reach every body's wind.
    if (!std::isfinite(x) || !std::isfinite(ground_height) || !std::isfinite(z))
        return;
    tornado* record = tornados.emplace_back();
    // The top is 750 above the ground but kept within 750 to 3000: ground at -100 gives 750,
    // ground at 2600 gives 3000. The base starts one metre below it.
    const double height = std::clamp(ground_height + 750.0, 750.0, 3000.0);
    record->top_pos = {x, height, z};
    record->base_pos = {x, height - 1.0, z};
    record->lifespan = 180.0f;
    record->intensity = 1.0f;
    create_tornado_geometry(resources, *record);
}

void c_scene_weather::create_tornado_geometry(c_resource_manager_deferred& resources, tornado& record)
{
    // Makes repeated calls harmless, so a geometry that exists is neither replaced nor leaked.
    if (!record.render_geometry.empty())
        return;
    resources.create_object_geometry(record.render_geometry);
    mm_geometry_data<sizeof(tornado_debris_vertex)> data(debris_quad_room * 4, debris_quad_room * 6);
    // The index pattern is the same for any debris, so it is written once for all 1024 quads: 4096
    // vertices and 6144 indices.
    data.write_quad_indices(debris_quad_room);
    resources.update_object_geometry(record.render_geometry, data);
}

void c_scene_weather::release_tornado_resources()
{
    for (tornado& record : tornados)
        weather_release_tornado(record);
}

mm_vec3 c_scene_weather::sample_wind(const mm_vec3_f64& position) const
{
    c_weather_sample sample;
    // Tornado wind is included here, unlike in the drift sample in update.
    sample_at_position(sample, position, true);
    return sample.wind_velocity;
}

void c_scene_weather::sample_rain_and_humidity(const mm_vec3_f64& position, float& out_rain, float& out_humidity) const
{
    c_weather_sample sample;
    sample_at_position(sample, position, true);
    out_rain = sample.rain;
    // The humidity handed out is the sample's fog value.
    out_humidity = sample.fog;
}
