/*
 * Runs short Lua scripts against the server functions for waves, whirlpools, meteors, tornados,
 * volcanos, clock and weather, and checks the effect in three places: the scene state, the events
 * waiting in the players' update lists and the script callbacks recorded in operators.calls.
 * Script results come back as text through global(), and run() gives an empty string when the
 * script raised no error. Recorded callbacks build up over a test, so a count covers the calls
 * before it too. Event lists are kept per player, the host's own first.
 */
#include "support/world_script_api_rig.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/requests/client_to_server_requests_world.h"

#include <cmath>
#include <vector>

namespace
{

using natural_events_script_api = world_script_api_test;

// Open sea from x = 3500 m on and from z = -5500 m down, land-locked water elsewhere: the
// blend of the cells makes x = 3000 and z = -5000 the first spots deep enough.
std::vector<uint8_t> natural_events_sea_map()
{
    // Rows run along z and columns along x, with the world's origin at the corner of cell (128,
    // 128). At 1000 m a cell, column 131 is centred on (131.5 - 128) * 1000 = 3500 and row 122 on
    // (122.5 - 128) * 1000 = -5500.
    std::vector<uint8_t> map(256 * 256, 0);
    for (uint32_t row = 0; row < 256; ++row)
        for (uint32_t column = 0; column < 256; ++column)
            if (column >= 131 || row <= 122)
                map[row * 256 + column] = 255;
    return map;
}

// Leaves a falling wave of magnitude 0, so that the next spawn is not refused because of an event
// from an earlier step.
void natural_events_calm(c_scene_ocean& ocean)
{
    ocean.set_rogue_wave(0.0f, 0.0f, 0, rogue_wave_state_falling, 0.0f, 1.0f, 0, rogue_wave_type_tsunami);
}

double natural_events_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

} // namespace

TEST_F(natural_events_script_api, a_tsunami_replaces_only_a_weaker_one_and_starts_at_level_zero)
{
    c_scene_ocean& ocean = scene->ocean;
    // Any time but 0 would do: it shows that rogue_wave_base_time is taken from the ocean's clock.
    ocean.ocean_time = 500;
    // Magnitude 0 is raised to 0.03, and the callback is given the raised value too, not the 0 the
    // script passed.
    ASSERT_EQ(run("calm = server.spawnTsunami(matrix.translation(100, 0, 200), 0)"), "");
    EXPECT_EQ(global("calm"), "true");
    EXPECT_FLOAT_EQ(ocean.rogue_wave_target_magnitude, 0.03f);
    EXPECT_EQ(ocean.rogue_wave_lifetime_left, 18000u);
    EXPECT_EQ(ocean.rogue_wave_base_time, 500u);

    natural_events_calm(ocean);
    ASSERT_EQ(run("first = server.spawnTsunami(matrix.translation(100, 0, 200), 0.5)"), "");
    // Puts the wave part of the way up, 0.2 of a target of 0.5. The repeated 0.5 is still refused,
    // so strength is compared with the target and not with the level reached; 0.6 wins and starts
    // again from level 0.
    ocean.rogue_wave_magnitude = 0.2f;
    ASSERT_EQ(run("same = server.spawnTsunami(matrix.translation(100, 0, 200), 0.5)\n"
                  "stronger = server.spawnTsunami(matrix.translation(300, 0, 400), 0.6)"),
              "");
    EXPECT_EQ(global("first") + global("same") + global("stronger"), "truefalsetrue");
    EXPECT_EQ(ocean.rogue_wave_magnitude, 0.0f);
    EXPECT_FLOAT_EQ(ocean.rogue_wave_target_magnitude, 0.6f);
    EXPECT_EQ(ocean.rogue_wave_origin_x, 300.0f);
    EXPECT_EQ(ocean.rogue_wave_state, rogue_wave_state_rising);
    // Three entries for four calls: the refused repeat of 0.5 runs no callback.
    EXPECT_EQ(operators.calls, (std::vector<std::string>{"onTsunami 100 0 200 0.03", "onTsunami 100 0 200 0.5",
                                                         "onTsunami 300 0 400 0.6"}));
    // A wave replaces the players' one whole: their update keeps the last.
    for (const auto& list : received<c_server_to_client_event_spawn_rogue_wave>())
    {
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->epicentre_z, 400.0f);
        EXPECT_FLOAT_EQ(list[0]->magnitude, 0.6f);
        EXPECT_EQ(list[0]->wave_level, 0.0f);
        EXPECT_EQ(list[0]->event_type, 0u);
    }
}

TEST_F(natural_events_script_api, a_whirlpool_searches_away_from_the_middle_line_for_deep_water)
{
    std::vector<uint8_t> map = natural_events_sea_map();
    c_scene_ocean& ocean = scene->ocean;
    // The ocean keeps a bare pointer into this local vector. It is cleared at the end of the test
    // because the scene outlives the vector.
    ocean.sea_map = map.data();
    // One over the map's width in metres: 256 cells of 1000 m.
    ocean.sea_map_scale = 1.0f / 256000.0f;
    struct search_case
    {
        const char* from;
        bool found;
        float x;
        float z;
    };
    // From the origin the search ends at x = 3000, from z = -2000 at z = -5000, each 3000 m from
    // its start along one axis. 0/0 is NaN in Lua, and as an x it gives the same spot as 0 does.
    const search_case cases[] = {
        {"0, 0, 0", true, 3000.0f, 0.0f},
        {"0, 0, -2000", true, 0.0f, -5000.0f},
        // Into land-locked water along +z: 15 tries and no spot.
        {"0, 0, 2000", false, 0.0f, 0.0f},
        {"0/0, 0, 0", true, 3000.0f, 0.0f},
    };
    for (const search_case& c : cases)
    {
        SCOPED_TRACE(c.from);
        natural_events_calm(ocean);
        ASSERT_EQ(run(std::string("r = server.spawnWhirlpool(matrix.translation(") + c.from + "), 2)"), "");
        EXPECT_EQ(global("r"), c.found ? "true" : "false");
        if (!c.found)
            continue;
        EXPECT_EQ(ocean.rogue_wave_type, rogue_wave_type_whirlpool);
        EXPECT_EQ(ocean.rogue_wave_origin_x, c.x);
        EXPECT_EQ(ocean.rogue_wave_origin_z, c.z);
        // The magnitude of 2 asked for is cut to 1.
        EXPECT_EQ(ocean.rogue_wave_target_magnitude, 1.0f);
    }
    // A stronger event already running is not replaced.
    ASSERT_EQ(run("r = server.spawnWhirlpool(matrix.translation(0, 0, 0), 0.5)"), "");
    EXPECT_EQ(global("r"), "false");
    // Three whirlpools leave one event per player, since a newer wave takes the place of the one
    // still waiting. Callbacks are not merged: the three found cases give three, and neither the
    // failed search nor the refused 0.5 adds one.
    EXPECT_EQ(counts<c_server_to_client_event_spawn_rogue_wave>(), (std::vector<size_t>{1, 1}));
    EXPECT_EQ(operators.calls.size(), 3u);
    ocean.sea_map = nullptr;
}

TEST_F(natural_events_script_api, a_meteor_comes_from_thirty_kilometres_away_and_high_above)
{
    // A fixed seed makes the random directions, and so the height check, repeat from run to run.
    mm_srand(4242);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(run("server.spawnMeteor(matrix.translation(100, 5, -200), 2, true)\n"
                      "server.spawnMeteor(matrix.translation(100, 5, -200), 0, false)"),
                  "");
    for (const auto& list : received<c_server_to_client_event_spawn_meteor>())
    {
        // Two calls in each of 20 rounds; unlike rogue waves, meteors add up in the list. Even
        // entries come from magnitude 2, odd ones from magnitude 0, which still has a size of 1.
        ASSERT_EQ(list.size(), 40u);
        for (size_t i = 0; i < list.size(); ++i)
        {
            const c_server_to_client_event_spawn_meteor& meteor = *list[i];
            EXPECT_EQ(meteor.size, i % 2 == 0 ? 20.0f : 1.0f);
            EXPECT_EQ(meteor.raises_tsunami, i % 2 == 0);
            EXPECT_NEAR(natural_events_distance(meteor.position, {100.0, 5.0, -200.0}), 30000.0, 0.01);
            // 30000 * sin(18 degrees) is about 9270.5, so this bound asks for an approach at least
            // about 18 degrees above the horizon.
            EXPECT_GE(meteor.position.y - 5.0, 9270.0);
            EXPECT_NEAR(std::sqrt(meteor.velocity.x * meteor.velocity.x + meteor.velocity.y * meteor.velocity.y +
                                  meteor.velocity.z * meteor.velocity.z),
                        20.0, 1e-3);
        }
    }
    // The callback gets the script's own 2, not the size of 20 sent to the players.
    EXPECT_EQ(operators.calls.front(), "onMeteor 100 5 -200 2");
}

TEST_F(natural_events_script_api, a_shower_sends_each_player_the_same_followers_with_its_own_sizes)
{
    mm_srand(77);
    // At 0.05 the shower is its lead meteor alone.
    ASSERT_EQ(run("server.spawnMeteorShower(matrix.translation(0, 0, 0), 0.05, true)"), "");
    EXPECT_EQ(counts<c_server_to_client_event_spawn_meteor>(), (std::vector<size_t>{1, 1}));

    // Fresh lists keep the first shower's meteor out of the six counted below.
    open_updates();
    ASSERT_EQ(run("server.spawnMeteorShower(matrix.multiply(matrix.translation(10, 0, 20), matrix.rotationY(2)), "
                  "0.5, true)"),
              "");
    const auto lists = received<c_server_to_client_event_spawn_meteor>();
    ASSERT_EQ(lists[0].size(), 6u);
    ASSERT_EQ(lists[1].size(), 6u);
    EXPECT_EQ(lists[0][0]->size, 10.0f);
    EXPECT_TRUE(lists[0][0]->raises_tsunami);
    // Entries 1 to 5 are the followers. Their places must agree between the players while the
    // sizes are drawn for each, and one differing pair is enough, as two draws may happen to
    // match.
    bool sizes_differ = false;
    for (size_t i = 1; i < 6; ++i)
    {
        EXPECT_EQ(lists[0][i]->position.x, lists[1][i]->position.x);
        EXPECT_FALSE(lists[0][i]->raises_tsunami);
        EXPECT_GE(lists[0][i]->size, 1.0f);
        sizes_differ = sizes_differ || lists[0][i]->size != lists[1][i]->size;
    }
    EXPECT_TRUE(sizes_differ);
    EXPECT_EQ(operators.calls.back(), "onMeteor 10 0 20 0.5");
}

TEST_F(natural_events_script_api, clock_calendar_weather_and_tornado)
{
    c_world_clock& clock = scene->clock;
    clock.ticks_per_day = 240000;
    clock.time_of_day = 120000;
    // 120000 of 240000 ticks is half a day, hence hour 12 and percent 0.5.
    ASSERT_EQ(run("t = server.getTime()\n"
                  "noon = string.format('%g %g %g %g', t.hour, t.minute, t.percent, t.daylight_factor)\n"
                  "first_day = server.getDateValue()\n"
                  "d, m, y = server.getDate()"),
              "");
    EXPECT_EQ(global("noon"), "12 0 0.5 1");
    EXPECT_EQ(global("first_day"), "0");
    EXPECT_EQ(global("d") + " " + global("m") + " " + global("y"), "0 5 2032");

    clock.time_of_day = 0;
    clock.set_date(3, 6, 2032);
    ASSERT_EQ(run("t = server.getTime()\n"
                  "midnight = string.format('%g %g', t.percent, t.daylight_factor)\n"
                  "later = server.getDateValue()"),
              "");
    EXPECT_EQ(global("midnight"), "0 0");
    // 31 days of month 5 and 3 more into month 6, counted from the start date 0 5 2032.
    EXPECT_EQ(global("later"), "34");

    // The number 0 is true in Lua, so this chain gives 'missing' for an absent field but not for a
    // factor of 0.
    ASSERT_EQ(run("w = server.getWeather(matrix.identity())\n"
                  "keys = (w.fog and w.rain and w.snow and w.wind and w.temp) and 'all' or 'missing'\n"
                  "server.setWeather(0.25, 0.5, 0.75)\n"
                  "r = server.spawnTornado(matrix.translation(1, 2, 3))\n"
                  "server.cancelGerstner()"),
              "");
    EXPECT_EQ(global("keys"), "all");
    EXPECT_FLOAT_EQ(scene->weather.override_rain_factor, 0.5f);
    EXPECT_EQ(global("r"), "true");
    EXPECT_EQ(counts<c_server_to_client_event_spawn_tornado>(), (std::vector<size_t>{1, 1}));
    EXPECT_EQ(operators.calls, (std::vector<std::string>{"onTornado 1 2 3 0"}));
    // cancelGerstner goes into the host's own request queue, and it is the only one of the calls
    // above to put anything there.
    ASSERT_EQ(session.host_api.outgoing_requests.requests.size(), 1u);
    EXPECT_NE(dynamic_cast<c_client_to_server_request_cancel_rogue_wave*>(
                  session.host_api.outgoing_requests.requests.get(0)),
              nullptr);
    session.host_api.outgoing_requests.requests.clear();
}

TEST_F(natural_events_script_api, a_volcano_erupts_only_on_a_loaded_tile)
{
    ASSERT_EQ(run("r = server.spawnVolcano(matrix.identity())\n"
                  "count = 0\nfor _ in pairs(server.getVolcanos()) do count = count + 1 end"),
              "");
    EXPECT_EQ(global("r") + global("count"), "false0");

    volcano_state& volcano = *scene->volcanoes.states.emplace_back();
    volcano.tile_pos = {3, -2};
    volcano.position = {3500.0, 120.0, -1500.0};
    c_pseudo_data_tile* cell = scene->tile_layout.create_cell(3, -2);
    ASSERT_NE(cell, nullptr);
    cell->tile_file_name.assign_c_string("data/tiles/island_volcano.xml");

    // The spot is 500 m off the volcano on both x and z and still reaches it. Only the tile's
    // state stands in the way: once it is live, the same call succeeds.
    ASSERT_EQ(run("parked = server.spawnVolcano(matrix.translation(3000, 0, -1000))\n"
                  "v = server.getVolcanos()['data/tiles/island_volcano.xml']\n"
                  "listed = string.format('%g %g %g %d %d', v.x, v.y, v.z, v.tile_x, v.tile_z)"),
              "");
    EXPECT_EQ(global("parked"), "false");
    EXPECT_EQ(global("listed"), "3500 120 -1500 3 -2");
    EXPECT_FALSE(volcano.is_eruption_triggered);

    cell->state = tile_live;
    ASSERT_EQ(run("loaded = server.spawnVolcano(matrix.translation(3000, 0, -1000))"), "");
    EXPECT_EQ(global("loaded"), "true");
    EXPECT_TRUE(volcano.is_eruption_triggered);
    EXPECT_EQ(operators.calls, (std::vector<std::string>{"onVolcano 3000 0 -1000 0"}));
    const auto lists = received<c_server_to_client_event_spawn_volcanic_eruption>();
    // The host's volcano is triggered directly in the scene, so its own list stays empty and only
    // the joined player is told.
    EXPECT_EQ(lists[0].size(), 0u);
    ASSERT_EQ(lists[1].size(), 1u);
    EXPECT_EQ(lists[1][0]->volcano[0], 3u);
    // Tile coordinates travel as unsigned numbers, so -2 has to be cast back.
    EXPECT_EQ(int32_t(lists[1][0]->volcano[1]), -2);
    // The tile was marked live by hand, so the mark is taken back before the scene is torn down.
    cell->state = tile_parked;
}
