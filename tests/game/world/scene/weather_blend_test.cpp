/*
 * Runs the weather blend on a world assembled by hand and checks what one update writes into the
 * sky, sea, clouds, particles, audio and fog. A rig holds one of each weather member and stores
 * their addresses in the update arguments, so a test sets inputs on the rig, calls the update and
 * reads the results from the same members. Lightning comes out as events instead, through a sink
 * with two peers whose lists are read by event type and cleared between rounds. The last suite
 * adds spawned vehicles to see which of them a strike pulses.
 */
#include "engine/audio/c_audio_environment_manager.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/render/mm_texture_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/scene/c_scene_weather_blend.h"
#include "game/world/environment/weather/c_wind_particles.h"
#include "game/world/environment/weather/c_ambient_particle_field.h"
#include "game/world/environment/weather/c_scene_clouds.h"
#include "game/world/environment/weather/c_scene_lightning.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/weather/c_scene_sky.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/volcanoes/volcano_manager.h"

#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Height (m) at which the warm test weather is at `celsius`: 30 °C at sea level, 6.5 °C
// colder per kilometre.
double weather_blend_height_for(double celsius)
{
    // Solves the temperature fall for height: -2.5 °C gives 32.5 / 6.5 × 1000 = 5000 m, and 20 °C
    // gives about 1538 m.
    return (30.0 - celsius) / 6.5 * 1000.0;
}

// The host's peers: one client and the host's own player, both taking events.
struct weather_blend_peers
{
    c_server_to_client_event_list client;
    c_server_to_client_event_list local;
    c_network_message_sink sink;

    weather_blend_peers()
    {
        // The sink keeps the addresses of the two lists, so this struct must stay where it was
        // built: a copy's sink would still point at the first one's lists.
        sink.peers.push_back({&client, 0, false});
        sink.peers.push_back({&local, 0, true});
    }

    template <class event_t>
    std::vector<const event_t*> of(const c_server_to_client_event_list& list) const
    {
        // Picks events by their dynamic type and keeps list order. The result holds the list's own
        // pointers, not copies, so the tests read them before they call clear().
        std::vector<const event_t*> found;
        for (const c_server_to_client_event* event : list.events)
            if (auto* typed = dynamic_cast<const event_t*>(event))
                found.push_back(typed);
        return found;
    }

    void clear()
    {
        client.events.clear();
        local.events.clear();
    }
};

// The world's weather members, standing alone, with the weather held at the values the test
// sets (the settings' overrides) over warm noise, and the game settings put back after.
struct weather_blend_rig
{
    weather_blend_rig()
    {
        // Each texture is 2 × 2 pixels of four bytes, 16 in all, and every pixel is 255, 0, 0,
        // 255. With equal pixels the noise reads the same wherever it is sampled, so position
        // changes the temperature by height alone.
        for (mm_texture_data& texture : weather.noise_textures)
        {
            texture.kind = mm_texture_kind_rgba8;
            texture.width = 2;
            texture.height = 2;
            mm_byte_buffer& level = *texture.levels.emplace_back();
            level.resize(16);
            for (uint32_t i = 0; i < 16; ++i)
                level.data[i] = i % 4 == 1 || i % 4 == 2 ? 0 : 255;
        }
        game_settings_get_game_mode_settings().override_weather = true;
        game_settings_get_game_mode_settings().override_wind = true;
        game_settings_get_difficulty_settings().lightning = true;
        // Winter is switched off here so that only a test that sets the season flag gets snow in
        // warm air. The old flags were already saved, because member initialisers run before this
        // body.
        game_settings_get().season_flags = 0;
        clock.reset(1);

        // The arguments hold plain pointers to the rig's own members, so the rig must not be
        // copied or moved. Vehicles, volcanoes and sources are not set here; the tests that need
        // them add their own.
        args.clock = &clock;
        args.audio_environment = &audio_environment;
        args.weather = &weather;
        args.sky = &sky;
        args.ocean = &ocean;
        args.ambient_particles = &ambient;
        args.wind_particles = &wind;
        args.clouds = &clouds;
        args.lightning = &lightning;
        args.peers = &peers.sink;
        args.host = true;
    }

    ~weather_blend_rig() { game_settings_get().season_flags = kept_season; }

    void set_weather(float precipitation, float fog, float wind_factor, float direction = 0.0f)
    {
        weather.rain_factor = precipitation;
        weather.fog_factor = fog;
        weather.wind_factor = wind_factor;
        weather.override_wind_dir = direction;
    }

    void add_cloud(const mm_vec3_f64& at)
    {
        clouds.clouds.emplace_back()->position = at;
    }

    // Declared first, so it exists before the constructor body changes a setting and is destroyed
    // after the other members.
    scoped_game_settings kept_settings;
    const uint8_t kept_season = game_settings_get().season_flags;
    c_scene_weather weather;
    c_world_clock clock;
    c_audio_environment_manager audio_environment;
    c_scene_sky sky;
    c_scene_ocean ocean;
    c_ambient_particle_field ambient;
    c_wind_particles wind;
    c_scene_clouds clouds;
    c_scene_lightning lightning;
    weather_blend_peers peers;
    weather_blend_update_args args;
    c_scene_weather_blend blend;
};

} // namespace

TEST(weather_blend, the_day_keys_follow_sunrise_and_sunset)
{
    struct key_case
    {
        float sunrise, sunset;
        float times[9];
    };
    // Keys 0 and 8 stay at the ends of the day and key 4 at noon. Keys 1 to 3 start at sunrise in
    // steps of 0.0625, and keys 5 to 7 end at sunset the same way: 0.791 gives 0.666, 0.7285 and
    // 0.791. The third row swaps the second row's times and expects the same keys. In the last row
    // 0.9 + 0.25 is 1.15, so both times move back by 0.15 to 0.75 and 1.0.
    const key_case cases[] = {
        {0.25f, 0.791f, {0.0f, 0.25f, 0.3125f, 0.375f, 0.5f, 0.666f, 0.7285f, 0.791f, 1.0f}},
        // A day shorter than dawn and dusk together is lengthened to a quarter.
        {0.5f, 0.6f, {0.0f, 0.5f, 0.5625f, 0.625f, 0.5f, 0.625f, 0.6875f, 0.75f, 1.0f}},
        {0.6f, 0.5f, {0.0f, 0.5f, 0.5625f, 0.625f, 0.5f, 0.625f, 0.6875f, 0.75f, 1.0f}},
        // Past the day's end both move back.
        {0.9f, 0.95f, {0.0f, 0.75f, 0.8125f, 0.875f, 0.5f, 0.875f, 0.9375f, 1.0f, 1.0f}},
    };
    c_scene_weather_blend blend;
    for (const key_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sunrise << " to " << c.sunset);
        blend.build_sky_keys(c.sunrise, c.sunset);
        // An assertion that stops the test, since the loop below indexes nine keys.
        ASSERT_EQ(blend.sky_keys.size(), 9u);
        for (uint32_t i = 0; i < 9; ++i)
            EXPECT_NEAR(blend.sky_keys.get(i).time, c.times[i], 1e-6f) << "key " << i;
    }
    // Colours are kept in linear light: the day's second sky colour, and night's water.
    blend.build_sky_keys(0.25f, 0.791f);
    // The power of 2.2 turns a display value into linear light: 0.73 becomes about 0.50 and 0.07
    // about 0.003.
    EXPECT_NEAR(blend.sky_keys.get(3).sky_b.x, std::pow(0.73f, 2.2f), 1e-6f);
    EXPECT_NEAR(blend.sky_keys.get(8).water_b.z, std::pow(0.07f, 2.2f), 1e-6f);
    EXPECT_EQ(blend.sky_keys.get(8).water_a.y, blend.sky_keys.get(8).water_b.y);
}

TEST(weather_blend, snow_fraction_comes_from_the_air_temperature_or_the_winter_season)
{
    weather_blend_rig rig;
    rig.set_weather(0.5f, 0.0f, 0.0f);
    struct snow_case
    {
        const char* what;
        double celsius;
        bool winter;
        float snow;
    };
    // The share of snow rises evenly from 0 at freezing to 1 at -5 °C and stays there in colder
    // air, so -2.5 °C gives one half. Winter gives 1 whatever the temperature.
    const snow_case cases[] = {
        {"0 °C", 0.0, false, 0.0f},         {"-2.5 °C", -2.5, false, 0.5f}, {"-5 °C", -5.0, false, 1.0f},
        {"-20 °C", -20.0, false, 1.0f},     {"20 °C", 20.0, false, 0.0f},   {"20 °C in winter", 20.0, true, 1.0f},
    };
    for (const snow_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Written for every row, zero included, because the flags are global and would otherwise
        // carry over from the row before.
        game_settings_get().season_flags = c.winter ? game_settings::season_christmas : 0;
        const mm_vec3_f64 at{0.0, weather_blend_height_for(c.celsius), 0.0};
        // Checks the height helper against the weather's own temperature first, so that a wrong
        // snow share below cannot come from a wrong height.
        ASSERT_NEAR(rig.weather.get_air_temperature(at, false), float(c.celsius), 1e-3f);
        c_environment_values values;
        sample_environment_values(values, rig.weather, at);
        EXPECT_NEAR(values.snow_fraction, c.snow, 1e-3f);
        // Rain is what the snow leaves of the precipitation, and only rain darkens. At -2.5 °C
        // rain is 0.25 and brightness 1 - 0.5 × 0.5 × 0.8 = 0.8; with no snow they are 0.5 and
        // 0.6.
        EXPECT_NEAR(values.rain, 0.5f * (1.0f - c.snow), 1e-3f);
        EXPECT_NEAR(values.brightness, 1.0f - (1.0f - c.snow) * 0.5f * 0.8f, 1e-3f);
    }
}

TEST(weather_blend, one_tick_hands_the_weather_to_the_world)
{
    weather_blend_rig rig;
    rig.set_weather(0.5f, 0.25f, 0.0f);
    // Rain and snow are given their full storage so that the active counts below can rise. The
    // specks are left empty on purpose, and their count must then stay 0.
    rig.ambient.rain.particles.resize(c_ambient_particle_field::rain_capacity);
    rig.ambient.snow.particles.resize(c_ambient_particle_field::snow_capacity);
    rig.args.view_distance = 100.0f;
    rig.blend.update(rig.args);

    // A calm wind still gives the sea a breeze of 0.07 m per tick: 4.2 m/s.
    EXPECT_NEAR(std::hypot(rig.ocean.target_wind_x, rig.ocean.target_wind_z), 4.2f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.ocean.target_amplitude, 0.00005f);
    EXPECT_GE(rig.blend.fog_density, 0.048f) << "100 m of view";
    EXPECT_NEAR(std::hypot(rig.wind.wind_x, rig.wind.wind_z), 0.0001f, 1e-9f);
    // Precipitation of 0.5 gives 112 + 32 = 144 clouds; the range runs from 32 in dry weather to
    // 256 in the heaviest.
    EXPECT_EQ(rig.clouds.target_count, uint32_t(0.5f * 224.0f + 32.0f));
    EXPECT_EQ(rig.ambient.rain.active_count, 2000u);
    EXPECT_EQ(rig.ambient.snow.active_count, 0u);
    EXPECT_EQ(rig.ambient.specks.active_count, 0u) << "the field holds none";
    EXPECT_EQ(rig.ambient.point_group_rate, 500u);
    EXPECT_FLOAT_EQ(rig.ambient.flake_size, 0.15f);
    EXPECT_NEAR(rig.audio_environment.wind.weather_intensity, 0.1f, 1e-6f);
    EXPECT_NEAR(rig.audio_environment.rain.weather_intensity, 0.5f, 1e-6f);
    EXPECT_NEAR(rig.audio_environment.ocean.weather_intensity, 0.2f, 1e-6f);
    // 11:55 of a new game: full day, the sun high and the water the day's colour.
    EXPECT_GT(rig.sky.sun_position.y, 10000.0);
    EXPECT_LT(rig.sky.moon_position.y, 0.0);
    EXPECT_NEAR(math_vec3_f64_length(rig.sky.sun_position), 18000.0, 1e-6);
    // At dawn the sun stands on the horizon, the moon opposite it.
    rig.blend.update_sun_and_moon(0.25f, 0, &rig.sky);
    EXPECT_NEAR(rig.sky.sun_position.y / 18000.0, 0.0, 0.05);
    // With both bodies 18000 m out, a dot product below -0.9 × 18000² puts them more than 154°
    // apart.
    EXPECT_LT(math_vec3_f64_dot(rig.sky.sun_position, rig.sky.moon_position), -0.9 * 18000.0 * 18000.0);
    EXPECT_EQ(rig.blend.water_colour.z, rig.ocean.water_colors[1].z);
    EXPECT_GT(rig.blend.light_strength, 0.99f);

    // Under water the light takes the sea's colour by the tint factor.
    const mm_vec3 dry = rig.blend.light_colour;
    rig.blend.underwater = 1;
    rig.blend.underwater_tint = 0.5f;
    rig.blend.update(rig.args);
    EXPECT_NEAR(rig.blend.light_colour.y, (dry.y + rig.blend.water_colour.y) / 2.0f, 1e-6f);
    rig.blend.underwater = 0;

    // Haze: half way into an eruption's plume, and a haze source's field thickening the fog.
    volcano_manager volcanoes;
    volcano_state& erupting = *volcanoes.states.emplace_back();
    erupting.is_erupting = true;
    erupting.eruption_radius = 1000.0f;
    erupting.position = {500.0, 0.0, 0.0};
    c_world_source_registry sources;
    sources.field_sources.push_back({{0.0, 0.0, 0.0}, 1.0f, 1.0f});
    // Both objects are locals that die before the rig does, so no update may run with these
    // pointers once the test body ends.
    rig.args.volcanoes = &volcanoes;
    rig.args.sources = &sources;
    // Zero switches off the fog floor that a short view sets. With 100 m still in force, the 0.048
    // floor would hide the thin haze fog of 0.2 × 0.01476 + 0.00024 = 0.003192 checked below.
    rig.args.view_distance = 0.0f;
    rig.blend.update(rig.args);
    // The tenth power keeps the haze close to the volcano: half way in it is only about 0.001.
    EXPECT_NEAR(rig.blend.volcano_haze, std::pow(0.5f, 10.0f), 1e-6f);
    EXPECT_EQ(rig.blend.source_haze, 1.0f);
    EXPECT_NEAR(rig.blend.fog_density, 0.2f * 0.01476f + 0.00024f, 1e-7f) << "no view distance, no fog floor";

    // A storm cell at full strength quadruples the clouds, up to 256.
    rig.weather.tornados.emplace_back()->intensity = 1.0f;
    rig.blend.update(rig.args);
    EXPECT_EQ(rig.clouds.target_count, 256u);
    rig.weather.release_tornado_resources();
}

TEST(weather_blend, lightning_strikes_only_in_heavy_rain_far_clouds_and_on_the_host)
{
    struct strike_case
    {
        const char* what;
        float precipitation;
        double celsius;
        double cloud_distance;
        bool host;
        bool setting;
        bool strikes;
        bool sets_countdown;
    };
    // The limits are strict: precipitation of exactly 0.8 gives no strike, and -4.001 °C makes the
    // snow share 0.8002, just too much. In the row with near clouds the countdown restarts
    // although nothing strikes, so it does not depend on finding a cloud.
    const strike_case cases[] = {
        {"a heavy storm", 1.0f, 20.0, 2000.0, true, true, true, true},
        {"precipitation 0.8 exactly", 0.8f, 20.0, 2000.0, true, true, false, false},
        {"snow fraction 0.8", 1.0f, -4.001, 2000.0, true, true, false, false},
        {"clouds within 500 m", 1.0f, 20.0, 499.0, true, true, false, true},
        {"a peer that does not host", 1.0f, 20.0, 2000.0, false, true, false, false},
        {"lightning switched off", 1.0f, 20.0, 2000.0, true, false, false, false},
    };
    for (const strike_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        weather_blend_rig rig;
        rig.set_weather(c.precipitation, 0.0f, 0.5f);
        // Must follow the rig's construction, which turns lightning on.
        game_settings_get_difficulty_settings().lightning = c.setting;
        rig.args.host = c.host;
        rig.args.position = {0.0, weather_blend_height_for(c.celsius), 0.0};
        // Both clouds are level with the viewer and equally far away on different axes, so
        // whichever one is picked, a strike has the same horizontal distance.
        rig.add_cloud({c.cloud_distance, rig.args.position.y, 0.0});
        rig.add_cloud({0.0, rig.args.position.y, -c.cloud_distance});

        uint32_t strikes = 0;
        for (uint32_t round = 0; round < 200; ++round)
        {
            // Cleared before each update so that every round may strike; otherwise the first
            // strike would silence the hundreds of updates after it.
            rig.blend.lightning_countdown = 0;
            rig.blend.update(rig.args);
            const auto seen = rig.peers.of<c_server_to_client_event_strike_lightning>(rig.peers.client);
            const auto own = rig.peers.of<c_server_to_client_event_strike_lightning>(rig.peers.local);
            ASSERT_EQ(seen.size(), own.size()) << "the host shows its own strikes too";
            if (!seen.empty())
            {
                ++strikes;
                const double d = std::hypot(seen[0]->position.x, seen[0]->position.z);
                EXPECT_NEAR(d, c.cloud_distance, 1e-9) << "a strike lands on a cloud";
                // One to four minutes at the threshold, a fifth in the heaviest rain.
                EXPECT_GE(rig.blend.lightning_countdown, 720u);
                EXPECT_LE(rig.blend.lightning_countdown, 2880u);
            }
            if (c.sets_countdown)
            {
                EXPECT_GE(rig.blend.lightning_countdown, 720u);
            }
            else
            {
                // The zero written above has to survive the update, neither redrawn nor wrapped
                // below zero.
                EXPECT_EQ(rig.blend.lightning_countdown, 0u);
            }
            rig.peers.clear();
        }
        EXPECT_EQ(strikes, c.strikes ? 200u : 0u);
    }
}

TEST(weather_blend, the_countdown_holds_strikes_back_until_it_runs_out)
{
    weather_blend_rig rig;
    rig.set_weather(1.0f, 0.0f, 0.5f);
    rig.add_cloud({3000.0, 0.0, 0.0});
    // A fresh blend may strike on its first update, which also draws the countdown that the rest
    // of the test runs down.
    rig.blend.update(rig.args);
    ASSERT_EQ(rig.peers.client.events.size(), 1u);
    const uint32_t countdown = rig.blend.lightning_countdown;
    rig.peers.clear();
    // A countdown of 720 means 720 quiet updates, including the one that brings it to zero; the
    // strike comes on the 721st.
    for (uint32_t i = 0; i < countdown; ++i)
        rig.blend.update(rig.args);
    EXPECT_TRUE(rig.peers.client.events.empty());
    EXPECT_EQ(rig.blend.lightning_countdown, 0u);
    rig.blend.update(rig.args);
    EXPECT_EQ(rig.peers.client.events.size(), 1u);
}

class weather_blend_vehicles : public spawned_vehicle_test
{
};

TEST_F(weather_blend_vehicles, a_strike_pulses_a_vehicle_flying_above_120_m)
{
    load_definitions({"01_block"});
    auto block = [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) { place(body, "01_block", {0, 0, 0}); };
    spawn(1, {0.0, 150.0, 0.0}, block);
    spawn(2, {400.0, 100.0, 0.0}, block);

    weather_blend_rig rig;
    rig.set_weather(1.0f, 0.0f, 0.5f);
    rig.args.vehicles = &container;
    // The third cloud is the nearest to the vehicle at 150 m, 600 m away across the ground against
    // 900 m. The vehicle at 100 m is nearest to the second cloud, so a bolt at z = 600 also tells
    // which vehicle was chosen.
    rig.add_cloud({-900.0, 800.0, 0.0});
    rig.add_cloud({900.0, 800.0, 0.0});
    rig.add_cloud({0.0, 800.0, 600.0});

    std::vector<mm_vec3_f64> pulsed;
    for (uint32_t round = 0; round < 400; ++round)
    {
        rig.blend.lightning_countdown = 0;
        rig.blend.update(rig.args);
        for (const c_server_to_client_event_list* list : {&rig.peers.client, &rig.peers.local})
        {
            const auto pulses = rig.peers.of<c_server_to_client_event_spawn_emp>(*list);
            const auto strikes = rig.peers.of<c_server_to_client_event_strike_lightning>(*list);
            // Each round strikes exactly once for each peer, whether or not a vehicle is pulsed.
            ASSERT_EQ(strikes.size(), 1u);
            for (const c_server_to_client_event_spawn_emp* pulse : pulses)
            {
                EXPECT_EQ(pulse->strength, 800u);
                EXPECT_EQ(pulse->inner_radius, 100.0f);
                EXPECT_EQ(pulse->outer_radius, 300.0f);
                // The bolt comes down from the cloud nearest the vehicle.
                EXPECT_EQ(strikes[0]->position.z, 600.0);
                // Only the client's pulses are collected, since the host's list repeats them and
                // would double the count.
                if (list == &rig.peers.client)
                    pulsed.push_back(pulse->position);
            }
        }
        rig.peers.clear();
    }
    // At one in four, 400 rounds give about 100 pulses, so the bounds of 1 and 199 leave wide room
    // for chance.
    ASSERT_FALSE(pulsed.empty()) << "one strike in four looks for high vehicles";
    EXPECT_LT(pulsed.size(), 200u);
    for (const mm_vec3_f64& at : pulsed)
    {
        EXPECT_NEAR(at.x, 0.0, 1e-6) << "the vehicle at 100 m is never chosen";
        EXPECT_NEAR(at.y, 150.0, 1e-6);
    }
}
