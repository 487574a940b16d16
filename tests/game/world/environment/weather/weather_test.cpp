/*
 * Tests the weather object piece by piece: noise sampling, overrides, clock inputs, wind,
 * temperature, shelter zones, tornado removal and the messages to peers. Noise comes from small
 * texture files that the helpers build in memory and the fixture writes where load_noise_textures
 * looks for them. Tests that do not load noise drive the object through its setters and fields.
 * The game mode is global state, so the fixture turns the overrides off at the start and restores
 * the saved mode at the end.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/network_messages.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_texture_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/environment/clock/c_world_clock.h"

#include "support/data_folder.h"
#include "support/host_flag.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace
{
// A texel's red, green, blue and alpha from its x and y.
using weather_texel_fn = std::function<uint32_t(uint32_t x, uint32_t y)>;

// A one-level ".txtr" of `kind`; RGBA8 texels come from `texel`, other kinds are zero bytes.
std::string weather_txtr(uint32_t kind, uint16_t width, const weather_texel_fn& texel)
{
    // The width is written twice because the picture is square, and the last value is the single
    // level. A byte count and that level's data follow.
    test_bytes b;
    b.tag("TXTR").u32(mm_texture_file_version).u32(kind).u8(0).u16(width).u16(width).u16(1);
    if (kind == mm_texture_kind_rgba8)
    {
        b.u32(uint32_t(width) * width * 4);
        for (uint32_t y = 0; y < width; ++y)
            for (uint32_t x = 0; x < width; ++x)
                b.u32(texel(x, y));
    }
    else
    {
        // Block formats store 4 x 4 texels in 16 bytes, with sizes rounded up: width 4 gives 1
        // block, width 5 would give 2 x 2.
        const uint32_t blocks = (uint32_t(width) + 3) / 4;
        b.u32(blocks * blocks * 16).fill(blocks * blocks * 16, 0);
    }
    return b.bytes;
}

uint32_t weather_rgba(uint8_t r, uint8_t g, uint8_t b)
{
    // Red is the lowest byte and alpha is fixed at 255, so (200, 220, 240) becomes 0xfff0dcc8.
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xff000000u;
}

class weather_test : public test_data_files
{
protected:
    weather_test()
    {
        game_settings::game_mode& mode = game_settings_get_game_mode_settings();
        mode.override_weather = false;
        mode.override_wind = false;
    }
    ~weather_test() override
    {
        // Tests that add tornados leave their geometry in the weather object; it is released here
        // while the resource manager member still exists.
        weather.release_tornado_resources();
        game_settings_get_game_mode_settings() = kept_mode;
    }

    void put_noise(const std::string& first, const std::string& second)
    {
        // Both files are written before the load, since the two pictures are used as a pair.
        // Calling this again replaces the earlier noise, which the table of bad pairs relies on.
        put("rom/graphics/noise/weather_1.txtr", first);
        put("rom/graphics/noise/weather_2.txtr", second);
        weather.load_noise_textures(m_files);
    }

    // Both textures of a width whose texels vary across the whole picture.
    void put_varied_noise(uint16_t width)
    {
        // Red rises with x and green with y from 0 to 255, in steps of 17 at width 16, and blue
        // mixes the two. The width must be at least 2, because width - 1 is the divisor.
        const weather_texel_fn varied = [width](uint32_t x, uint32_t y) {
            return weather_rgba(uint8_t(x * 255 / (width - 1u)), uint8_t(y * 255 / (width - 1u)),
                                uint8_t((x * 7 + y * 13) % 256));
        };
        put_noise(weather_txtr(mm_texture_kind_rgba8, width, varied), weather_txtr(mm_texture_kind_rgba8, width, varied));
    }

    // Copied before the constructor body runs, so it holds the mode from before the overrides were
    // switched off.
    const game_settings::game_mode kept_mode = game_settings_get_game_mode_settings();
    c_resource_manager_deferred resources;
    c_scene_weather weather;
    mm_queue<c_network_peer*> no_peers;
};

TEST_F(weather_test, unusable_noise_gives_all_zero_samples)
{
    // Every channel is well above zero, so a zero sample can't have come from the picture itself.
    const weather_texel_fn bright = [](uint32_t, uint32_t) { return weather_rgba(200, 220, 240); };
    struct case_t
    {
        const char* name;
        std::string first, second;
    };
    // Each row breaks one condition: too small a width, two different widths, a format other than
    // RGBA8, and a second file that ends after its tag.
    const case_t cases[] = {
        {"width 1", weather_txtr(mm_texture_kind_rgba8, 1, bright), weather_txtr(mm_texture_kind_rgba8, 1, bright)},
        {"widths 4 and 8", weather_txtr(mm_texture_kind_rgba8, 4, bright), weather_txtr(mm_texture_kind_rgba8, 8, bright)},
        {"DXT5", weather_txtr(mm_texture_kind_dxt5, 4, bright), weather_txtr(mm_texture_kind_rgba8, 4, bright)},
        {"missing", weather_txtr(mm_texture_kind_rgba8, 4, bright), "TXTR"},
    };
    for (const case_t& c : cases)
    {
        put_noise(c.first, c.second);
        EXPECT_EQ(weather.noise_width(), 0u) << c.name;
        for (float x : {-70000.0f, 0.0f, 3000.0f})
        {
            c_weather_sample sample;
            // A value left over from earlier use: the sampler must write the zero and not just
            // skip the field.
            sample.rain = 5.0f;
            weather.sample_noise_field(sample, x, x * 0.5f, 0.7f, 0.3f, 0.25f);
            EXPECT_EQ(sample.warmth, 0.0f) << c.name;
            EXPECT_EQ(sample.rain, 0.0f) << c.name;
            EXPECT_EQ(sample.fog, 0.0f) << c.name;
            EXPECT_EQ(sample.wind_direction, 0.0f) << c.name;
            EXPECT_EQ(sample.wind_factor, 0.0f) << c.name;
        }
    }
}

TEST_F(weather_test, the_noise_grid_wraps_every_128_km)
{
    put_varied_noise(16);
    ASSERT_EQ(weather.noise_width(), 16u);
    for (float z : {0.0f, 41000.0f})
    {
        c_weather_sample west;
        c_weather_sample east;
        weather.sample_noise_field(west, -1.0f, z, 0.5f, 0.5f, 0.0f);
        // 127999 is -1 + 128000, the same point one period to the east. The negative x also checks
        // that the wrap works below zero.
        weather.sample_noise_field(east, 127999.0f, z, 0.5f, 0.5f, 0.0f);
        EXPECT_NEAR(west.rain, east.rain, 1e-3f) << z;
        EXPECT_NEAR(west.fog, east.fog, 1e-3f) << z;
        EXPECT_NEAR(west.wind_direction, east.wind_direction, 1e-3f) << z;
        EXPECT_NEAR(west.wind_factor, east.wind_factor, 1e-3f) << z;
    }
    // Far positions, and ones that are not numbers, still read texels inside the picture.
    c_weather_sample far;
    // These positions are far outside the range of an integer texel index. There is no value to
    // expect; the calls have to return.
    weather.sample_noise_field(far, 3.0e38f, -3.0e38f, 0.5f, 0.5f, 0.9f);
    weather.sample_noise_field(far, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.5f, 0.5f, 0.9f);
}

TEST_F(weather_test, overrides_follow_their_targets_and_hide_tornadoes)
{
    put_varied_noise(16);
    game_settings_get_game_mode_settings().override_weather = true;
    // The arguments are fog, rain and wind, in that order.
    weather.set_parameters(no_peers, 1.0f, 0.0f, 0.5f);
    c_world_clock clock;
    weather_update_args args;
    args.clock = &clock;
    // Each update closes a hundredth of the gap to the target. Fog goes from 0 toward 1, so after
    // 100 updates it is 1 - 0.99^100, about 0.634, while rain is already at its target of 0 and
    // stays there.
    for (int i = 0; i < 100; ++i)
        weather.update(args);
    EXPECT_NEAR(weather.fog_factor, 1.0f - std::pow(0.99f, 100.0f), 1e-4f);
    EXPECT_NEAR(weather.fog_factor, 0.634f, 1e-3f);
    EXPECT_EQ(weather.rain_factor, 0.0f);

    weather.add_tornado(resources, 500.0, 0.0, 0.0);
    // Full strength set by hand, so the sample 20 m away would show the tornado clearly if the
    // override did not hide it.
    weather.tornados.get(0).active_factor = 1.0f;
    c_weather_sample beside;
    weather.sample_at_position(beside, {520.0, 5.0, 0.0}, true);
    EXPECT_EQ(beside.fog, weather.fog_factor);
    EXPECT_EQ(beside.rain, weather.rain_factor);
    EXPECT_EQ(beside.wind_factor, weather.wind_factor);

    // Without the override the tornado raises them.
    game_settings_get_game_mode_settings().override_weather = false;
    // No update runs between the two samples, so the setting alone makes the difference.
    weather.sample_at_position(beside, {520.0, 5.0, 0.0}, true);
    EXPECT_GT(beside.rain, 0.99f);
    EXPECT_GT(beside.wind_factor, 0.99f);
}

TEST_F(weather_test, noise_inputs_follow_the_clock)
{
    c_world_clock clock;
    clock.reset(0);
    weather_update_args args;
    args.clock = &clock;
    struct case_t
    {
        int32_t seed;
        uint32_t total;
        int32_t month;
        float day_share;
        float time, season, day;
    };
    // The factor is 2 pi / 11, so month 0 gives the lowest value, 0, and month 5 gives about
    // 0.980. The share of the day is added to the month, which is why noon in month 0 is slightly
    // above 0.
    const float june_midnight = std::sin(5.0f * 0.5711987f - 1.5707964f) * 0.5f + 0.5f;
    // One step of the seed moves the time by 4746 ticks. Seed 1 with 311,035,254 ticks lands on a
    // full period and reads 0, seed 2 at tick 0 reads 9492 / 311,040,000, and seed -1 is cancelled
    // out by 4746 ticks.
    const case_t cases[] = {
        {0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {0, 0, 0, 0.5f, 0.0f, std::sin(0.5f * 0.5711987f - 1.5707964f) * 0.5f + 0.5f, 1.0f},
        {0, 0, 5, 0.0f, 0.0f, june_midnight, 0.0f},
        // The seed moves each world's start; the time repeats after 311,040,000 ticks and the
        // sum wraps at 2^32.
        {1, 311040000u - 4746u, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {2, 0, 0, 0.0f, 9492.0f / 311040000.0f, 0.0f, 0.0f},
        {-1, 4746u, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {0, 155520000u, 0, 0.0f, 0.5f, 0.0f, 0.0f},
    };
    for (const case_t& c : cases)
    {
        clock.seed = c.seed;
        clock.total_ticks = c.total;
        clock.month = c.month;
        clock.time_of_day = int32_t(c.day_share * float(clock.ticks_per_day));
        // The same weather object serves all the rows: these three values are worked out from the
        // clock at each update and carry nothing over.
        weather.update(args);
        EXPECT_NEAR(weather.noise_time, c.time, 1e-7f) << c.seed << " " << c.total;
        EXPECT_NEAR(weather.season_value, c.season, 1e-5f) << c.month << " " << c.day_share;
        EXPECT_NEAR(weather.day_value, c.day, 1e-5f) << c.day_share;
    }
}

TEST_F(weather_test, calm_wind_still_blows_a_hundredth_along_its_direction)
{
    game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    mode.override_weather = true;
    mode.override_wind = true;
    for (float direction : {0.0f, 1.0f, -2.5f})
    {
        // Read by the next sample directly; no update is needed in between.
        weather.set_wind_direction(no_peers, direction);
        c_weather_sample sample;
        weather.sample_at_position(sample, {100.0, 0.0, 100.0}, true);
        // Direction 0 blows toward +z, and a positive angle turns it toward -x. For 1.0 the
        // velocity is about (-0.0084, 0, 0.0054).
        EXPECT_NEAR(sample.wind_velocity.x, -std::sin(direction) * 0.01f, 1e-6f) << direction;
        EXPECT_EQ(sample.wind_velocity.y, 0.0f);
        EXPECT_NEAR(sample.wind_velocity.z, std::cos(direction) * 0.01f, 1e-6f) << direction;
    }
}

TEST_F(weather_test, air_cools_with_height_and_frost_follows_it)
{
    put_varied_noise(16);
    const mm_vec3_f64 at{12000.0, 0.0, -3000.0};
    const float ground = weather.get_air_temperature(at, false);
    // Air loses 6.5 degrees per 1000 m, so 2000 m costs 13. Heights below 0 count as 0 and get no
    // warmer.
    EXPECT_NEAR(weather.get_air_temperature({at.x, 2000.0, at.z}, false), ground - 13.0f, 1e-3f);
    EXPECT_EQ(weather.get_air_temperature({at.x, -800.0, at.z}, false), ground);
    EXPECT_EQ(weather.get_air_temperature({at.x, 0.0, at.z}), ground);

    // The heights at which the air is 0 and -5 degrees.
    ASSERT_GT(ground, 0.0f);
    // Solves the same 6.5 degrees per km for height. Ground air of 13 degrees would freeze at 2000
    // m and reach -5 at about 2769 m.
    const double freezing = double(ground) / 6.5 * 1000.0;
    const double five_below = (double(ground) + 5.0) / 6.5 * 1000.0;
    // Frost rises from 0 at freezing to 1 at five below, and holds those values outside that
    // range.
    EXPECT_NEAR(weather.get_frost_factor({at.x, freezing, at.z}), 0.0f, 1e-3f);
    EXPECT_NEAR(weather.get_frost_factor({at.x, five_below, at.z}), 1.0f, 1e-3f);
    EXPECT_EQ(weather.get_frost_factor({at.x, five_below + 3000.0, at.z}), 1.0f);
    EXPECT_EQ(weather.get_frost_factor(at), 0.0f);
}

TEST_F(weather_test, shelter_zones_hold_fully_inside_and_ramp_to_their_outer_box)
{
    // A zone turned a quarter about y and moved to (100, 0, 50).
    mm_mat4_f64 place;
    // Local x points to world -z and local z to world +x, so a local point (x, y, z) lands at (100
    // + z, y, 50 - x).
    place.m[0] = 0.0;
    place.m[2] = -1.0;
    place.m[8] = 1.0;
    place.m[10] = 0.0;
    place.m[12] = 100.0;
    place.m[14] = 50.0;
    // The zone belongs to tile (3, -2). The inner box comes first, then the outer one. They share
    // their y limits and the +z face, so there is no ramp on those sides.
    weather.add_shelter_zone(3, -2, place, {-10, -5, -10}, {10, 5, 10}, {-20, -5, -30}, {20, 5, 10});
    auto influence = [&](const mm_vec3_f64& local) {
        const mm_vec3_f64 world = math_mat4_f64_transform_point(place, local);
        return tile_zone_get_influence(weather, world.x, world.y, world.z);
    };
    // Points exactly on the inner box still count as fully inside.
    EXPECT_EQ(influence({10.0, 5.0, 0.0}), 1.0f);
    EXPECT_EQ(influence({-10.0, -5.0, -10.0}), 1.0f);
    struct case_t
    {
        mm_vec3_f64 local;
        float expected;
    };
    // The ramp is linear between the boxes: at x = 12.5 it is (20 - 12.5) / (20 - 10) = 0.75, and
    // at z = -20 it is (30 - 20) / (30 - 10) = 0.5. The point that is halfway out on both axes
    // gives 0.5, so the smaller share counts and not their product. At y = 6 it drops straight to
    // 0.
    for (const case_t& c : {case_t{{12.5, 0, 0}, 0.75f}, case_t{{15, 0, 0}, 0.5f}, case_t{{-17.5, 0, 0}, 0.25f},
                            case_t{{0, 0, -20}, 0.5f}, case_t{{15, 0, -20}, 0.5f}, case_t{{21, 0, 0}, 0.0f},
                            case_t{{0, 6, 0}, 0.0f}})
        EXPECT_NEAR(influence(c.local), c.expected, 1e-6f) << c.local.x << " " << c.local.y << " " << c.local.z;

    // Another tile's key must leave the zone in place; both numbers have to match.
    weather.remove_shelter_zones(3, -1);
    EXPECT_EQ(influence({0.0, 0.0, 0.0}), 1.0f);
    weather.remove_shelter_zones(3, -2);
    EXPECT_EQ(influence({0.0, 0.0, 0.0}), 0.0f);
}

TEST_F(weather_test, a_fading_tornado_stays_until_its_strength_is_gone)
{
    weather.add_tornado(resources, 0.0, 40.0, 0.0);
    weather.add_tornado(resources, 9000.0, 40.0, 0.0);
    ASSERT_EQ(weather.tornados.size(), 2u);
    // The top starts 750 m above the given ground height of 40, and the base 1 m below the top.
    EXPECT_EQ(weather.tornados.get(0).top_pos.y, 790.0);
    EXPECT_EQ(weather.tornados.get(0).base_pos.y, 789.0);
    EXPECT_FALSE(weather.tornados.get(0).render_geometry.empty());
    EXPECT_TRUE(weather.has_active_tornado());

    weather.tornados.get(0).is_active = false;
    weather.tornados.get(0).active_factor = 0.5f;
    weather_update_args args;
    weather.update(args);
    ASSERT_EQ(weather.tornados.size(), 2u);
    EXPECT_FALSE(weather.tornados.get(0).is_active);

    // Less than one tick of fading, about 0.0005, so the next update uses it up and removes the
    // record.
    weather.tornados.get(0).active_factor = 0.0004f;
    weather.update(args);
    ASSERT_EQ(weather.tornados.size(), 1u);
    // The survivor has moved up to index 0, so an index kept from before a removal may name
    // another tornado.
    EXPECT_EQ(weather.tornados.get(0).top_pos.x, 9000.0);

    // Positions that are not numbers make no tornado.
    weather.add_tornado(resources, std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0);
    weather.add_tornado(resources, 0.0, std::numeric_limits<double>::infinity(), 0.0);
    EXPECT_EQ(weather.tornados.size(), 1u);
}

TEST_F(weather_test, the_host_tells_every_peer_in_the_game)
{
    // This queue frees the peers; the one passed to the weather merely lists them.
    mm_queue_owned<c_network_peer> owned;
    c_network_message_server_to_client_update updates[3];
    mm_queue<c_network_peer*> peers;
    for (int i = 0; i < 3; ++i)
    {
        c_network_peer* peer = new c_network_peer;
        owned.push_back_owned(peer);
        peer->state = network_peer_state_joined;
        peer->current_update = &updates[i];
        peers.push_back(peer);
    }
    // The local peer is joined as well and gets the same events as a remote one; the loop below
    // covers both.
    peers.get(0)->is_local = true;
    // Still joining: not in the game yet.
    peers.get(2)->state = network_peer_state_accepted;

    {
        // A client stores the values for itself but sends nothing. The flag lasts to the end of
        // this block, before the host's part starts.
        host_flag host(false);
        weather.set_parameters(peers, 0.25f, 0.5f, 0.75f);
        EXPECT_EQ(weather.override_fog_factor, 0.25f);
        for (auto& update : updates)
            EXPECT_TRUE(update.events.events.empty());
    }

    host_flag host(true);
    weather.set_wind_direction(peers, 1.5f);
    // Values that are not finite are stored and sent as 0, so a NaN or infinity can't spread into
    // the simulation of the peers.
    weather.set_parameters(peers, std::nanf(""), 0.5f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(weather.override_fog_factor, 0.0f);
    EXPECT_EQ(weather.override_rain_factor, 0.5f);
    EXPECT_EQ(weather.override_wind_factor, 0.0f);
    weather.set_wind_direction(peers, std::nanf(""));
    EXPECT_EQ(weather.override_wind_dir, 0.0f);
    for (int i = 0; i < 2; ++i)
    {
        const auto& events = updates[i].events.events;
        // Three setter calls on the host, three events. The peer that is still joining gets none.
        ASSERT_EQ(events.size(), 3u) << i;
        for (uint32_t k = 0; k < 3; ++k)
            EXPECT_EQ(events.get(k)->kind, 87u);
        auto* parameters = static_cast<const c_server_to_client_event_set_weather_parameters*>(events.get(1));
        EXPECT_EQ(parameters->rain, 0.5f);
        EXPECT_EQ(parameters->fog, 0.0f);
        EXPECT_EQ(parameters->wind, 0.0f);
        // The middle event came from set_parameters, yet it carries the wind direction set before
        // it, since an event sends all four values. It still says 1.5 after the later call reset
        // the direction to 0, so the values are fixed when the event is made.
        EXPECT_EQ(parameters->value, 1.5f);
    }
    EXPECT_TRUE(updates[2].events.events.empty());
}
} // namespace
