/*
 * Runs the wildlife tick against a small physics world and checks spawning, despawning, stranding
 * and syncing, mostly through the events left in each player record. The fixture joins one world
 * to three records, and every step gives them new updates before the tick, so that a check sees
 * the events of that tick alone. The viewer positions in the world's player list drive spawning
 * and despawning, while the records' own positions decide who gets sync events. Tests that need a
 * fixed set of fish set the player count to zero and place the fish themselves. The last test uses
 * a joined host and client instead.
 */
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/world/creatures/fish_types.h"

#include "support/wildlife_world.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace
{

// Player records of a host without a network: its own player and two others, each with
// this tick's update.
struct fish_host_peers
{
    c_network_peer own;
    c_network_peer near;
    c_network_peer far;
    uint32_t tick = 1;

    // The others far from every fish unless a test brings them near.
    fish_host_peers()
    {
        // The local record gets spawn events like the others, but the tests expect no despawn or
        // sync events in it.
        own.is_local = true;
        near.position = {0.0, 0.0, 9000.0};
        far.position = {0.0, 0.0, 9000.0};
    }

    // New updates for the next tick.
    void next_tick()
    {
        // The three records share one tick number, and the counter moves on only after all have
        // their update.
        for (c_network_peer* peer : {&own, &near, &far})
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick, 0);
        ++tick;
    }

    // Kinds in the order they were sent, or an empty list for a record without an update. In these
    // tests 101 is a spawn, 102 a despawn and 103 a sync.
    static std::vector<uint32_t> kinds(const c_network_peer& peer)
    {
        std::vector<uint32_t> out;
        if (peer.current_update != nullptr)
            for (const c_server_to_client_event* event : peer.current_update->events.events)
                out.push_back(event->kind);
        return out;
    }
};

// A spawn event as the host sends it, applied by each manager in turn.
void fish_spawn(std::initializer_list<c_wildlife_manager*> managers, uint32_t species, const mm_vec3_f64& at)
{
    // The event carries no fish id. Each manager names the fish from its own counter, so in a new
    // manager the first fish gets uid 0, the next 1, and so on.
    c_server_to_client_event_spawn_fish event;
    event.fish_type = species;
    event.position = at;
    event.vector = {0.0f, 0.0f, -1.0f};
    event.value = 1.0f;
    for (c_wildlife_manager* manager : managers)
        manager->apply_spawn_fish(event);
}

// Repeats the steps of the fish generator, wrapping at 32 bits, so a test can tell from the state
// how many numbers were drawn. One step from 1 gives 214013 + 2531011 = 2745024.
uint32_t fish_lcg(uint32_t s, int steps)
{
    for (int i = 0; i < steps; ++i)
        s = s * 214013u + 2531011u;
    return s;
}

// Members are built in this order, so the host flag is set before the world exists and is dropped
// only after the world is gone.
struct wildlife_fish_host : testing::Test
{
    host_flag as_host{true};
    wildlife_world world;
    fish_host_peers peers;

    // Every record a player; the own one's viewer at `viewer`.
    void view_from(const mm_vec3_f64& viewer, bool has_viewer = true)
    {
        // The two other records have no viewer, so the local one alone can become a spawn centre.
        world.players = {{&peers.own, has_viewer, viewer}, {&peers.near, false, {}}, {&peers.far, false, {}}};
    }

    void tick(uint32_t ticks = 1)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            peers.next_tick();
            world.run();
        }
    }
};

} // namespace

TEST_F(wildlife_fish_host, only_viewers_low_over_open_sea_or_deep_water_are_spawn_centres)
{
    // Cell 0 is plain sea, which counts at its default depth. The two cells with a tile name must
    // qualify by depth instead: -19 is too shallow and -20 is just deep enough.
    world.sea_cell(0, 0);
    c_pseudo_data_tile* shallow = world.sea_cell(5, 0, -19.0f);
    shallow->tile_file_name = mm_string("island12");
    c_pseudo_data_tile* deep = world.sea_cell(6, 0, -20.0f);
    deep->tile_file_name = mm_string("island12");
    struct row
    {
        mm_vec3_f64 viewer;
        bool has_viewer;
        bool spawns;
    };
    // The rows sit on both sides of each limit: height 99 spawns and 100 doesn't, x 5000 lies over
    // the shallow cell and 6000 over the deep one. The last viewer is where no cell was made.
    const row rows[] = {
        {{0.0, 99.0, 0.0}, true, true},     {{0.0, 100.0, 0.0}, true, false}, {{0.0, 0.0, 0.0}, false, false},
        {{5000.0, 0.0, 0.0}, true, false},  {{6000.0, 0.0, 0.0}, true, true}, {{-90000.0, 0.0, 0.0}, true, false},
    };
    for (const row& r : rows)
    {
        view_from(r.viewer, r.has_viewer);
        const uint32_t state = world.wildlife.fish_random_state;
        tick();
        const bool spawned = fish_host_peers::kinds(peers.own) == std::vector<uint32_t>{101};
        EXPECT_EQ(spawned, r.spawns) << r.viewer.x << " " << r.viewer.y;
        // Every player record is told, the own one too.
        EXPECT_EQ(fish_host_peers::kinds(peers.far), fish_host_peers::kinds(peers.own));
        // A tick without a centre must not draw at all, so the generator's state stays as it was.
        EXPECT_EQ(world.wildlife.fish_random_state != state, r.spawns);
    }
}

TEST_F(wildlife_fish_host, without_any_centre_no_fish_spawns_and_the_fish_go_one_per_tick)
{
    world.sea_cell(0, 0);
    for (uint32_t i = 0; i < 3; ++i)
        fish_spawn({&world.wildlife}, i, {10.0 * i, -20.0, 0.0});
    // At 150 the viewer is above the height limit of 100, so there is no spawn centre although the
    // sea cell is there.
    view_from({0.0, 150.0, 0.0});
    const uint32_t state = world.wildlife.fish_random_state;
    // Uids 0, 1 and 2 match the list order, so the number of fish left is also the uid of the one
    // just removed: 2, then 1, then 0. The loop ends from inside, before the unsigned count could
    // go below zero.
    for (uint32_t left = 2;; --left)
    {
        tick();
        ASSERT_EQ(world.wildlife.fish.size(), left);
        // The last fish goes; the others hear of it, the host's own player does not.
        ASSERT_EQ(peers.near.current_update->events.events.size(), 1u);
        const auto* event =
            dynamic_cast<const c_server_to_client_event_despawn_fish*>(peers.near.current_update->events.events.get(0));
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->fish_id, left);
        EXPECT_TRUE(fish_host_peers::kinds(peers.own).empty());
        if (left == 0)
            break;
    }
    // With the list already empty, one more tick must send nothing.
    tick();
    EXPECT_TRUE(fish_host_peers::kinds(peers.near).empty());
    EXPECT_EQ(world.wildlife.fish_random_state, state);
}

TEST_F(wildlife_fish_host, a_fish_away_from_every_player_for_301_ticks_in_all_goes)
{
    world.sea_cell(0, 0);
    fish_spawn({&world.wildlife}, 9, {0.0, -20.0, 400.0});
    view_from({0.0, 0.0, 0.0});
    // No room for new fish.
    auto args = [&] {
        wildlife_tick_args a = world.args();
        a.player_count = 0;
        return a;
    };
    auto run = [&](uint32_t ticks) {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            peers.next_tick();
            world.wildlife.tick(args());
            world.physics.step();
        }
    };
    run(150);
    EXPECT_EQ(world.wildlife.fish.get(0)->despawn_ticks, 150u);
    // A player comes near for a while: the count holds but never resets.
    world.players[0].viewer_position = world.wildlife.fish.get(0)->position();
    // The world's player list is changed in place, so the viewer's new position counts from the
    // next tick on.
    run(50);
    EXPECT_EQ(world.wildlife.fish.get(0)->despawn_ticks, 150u);
    world.players[0].viewer_position = {0.0, 0.0, 0.0};
    run(150);
    // 150 + 150 = 300 ticks away are still allowed; the next one makes 301 and removes the fish.
    ASSERT_EQ(world.wildlife.fish.size(), 1u);
    EXPECT_EQ(world.wildlife.fish.get(0)->despawn_ticks, 300u);
    run(1);
    EXPECT_TRUE(world.wildlife.fish.empty());
    EXPECT_EQ(fish_host_peers::kinds(peers.near), std::vector<uint32_t>{102});
    EXPECT_TRUE(fish_host_peers::kinds(peers.own).empty());
}

TEST_F(wildlife_fish_host, a_spawn_draws_from_the_fish_generator_and_an_empty_habitat_block_makes_no_fish)
{
    world.sea_cell(0, 0);
    view_from({0.0, 0.0, 0.0});
    // A known start state lets the number of draws be checked exactly.
    world.wildlife.fish_random_state = 1234;
    tick();
    // Four draws for the place and one for the species.
    EXPECT_EQ(world.wildlife.fish_random_state, fish_lcg(1234, 5));
    ASSERT_EQ(peers.own.current_update->events.events.size(), 1u);
    const auto* spawn =
        dynamic_cast<const c_server_to_client_event_spawn_fish*>(peers.own.current_update->events.events.get(0));
    ASSERT_NE(spawn, nullptr);
    // 50 to 140 m away at up to 54 degrees up or down, then held 10 m under the surface.
    const double across = std::hypot(spawn->position.x, spawn->position.z);
    // The shortest distance across comes from the nearest and steepest spawn: 50 m * cos 54
    // degrees is about 29.4 m. A level spawn at 140 m gives the upper end, and both limits leave a
    // little slack.
    EXPECT_GE(across, 29.0);
    EXPECT_LE(across, 141.0);
    EXPECT_LE(spawn->position.y, -10.0);
    EXPECT_LT(spawn->fish_type, fish_type_count);
    EXPECT_EQ(spawn->value, 1.0f);
    // Band and depth of the spawn point: its species lives in one of the four cells.
    const double band_fraction = std::clamp((spawn->position.z + 25000.0) / 50000.0, 0.0, 1.0);
    const double depth_fraction = 1.0 - std::clamp((spawn->position.y + 500.0) / 500.0, 0.0, 1.0);
    // A spawn at z 100 and y -10 has a band fraction of 0.502 and a depth fraction of 0.02, so
    // band 5 and depth 0, and the cells checked are bands 5 and 6 at depths 0 and 1. The cap at 8
    // keeps the + 1 below inside the ten cells.
    const uint32_t band = std::min(uint32_t(std::floor(10.0 * band_fraction)), 8u);
    const uint32_t depth = std::min(uint32_t(10.0 * depth_fraction), 8u);
    const uint64_t bit = uint64_t(1) << spawn->fish_type;
    EXPECT_NE((g_fish_habitat_grid[band][depth] | g_fish_habitat_grid[band][depth + 1] |
               g_fish_habitat_grid[band + 1][depth] | g_fish_habitat_grid[band + 1][depth + 1]) & bit,
              0u);

    // The same with every cell empty: four draws, and nothing to spawn.
    uint64_t kept[fish_habitat_cells][fish_habitat_cells];
    // The grid is global, so it is copied first and put back right after the one tick that needs
    // it empty; otherwise later tests would run without habitats.
    std::memcpy(kept, g_fish_habitat_grid, sizeof(kept));
    std::memset(g_fish_habitat_grid, 0, sizeof(g_fish_habitat_grid));
    world.wildlife.fish_random_state = 1234;
    tick();
    std::memcpy(g_fish_habitat_grid, kept, sizeof(kept));
    EXPECT_EQ(world.wildlife.fish_random_state, fish_lcg(1234, 4));
    EXPECT_TRUE(fish_host_peers::kinds(peers.own).empty());
}

TEST_F(wildlife_fish_host, the_habitat_grid_counts_its_species)
{
    for (uint32_t band = 0; band < fish_habitat_cells; ++band)
        for (uint32_t depth = 0; depth < fish_habitat_cells; ++depth)
        {
            // The low 43 bits of a cell hold one flag per species and the top six bits hold how
            // many are set. A cell with flags 0 and 5 must therefore have 2 in its top bits.
            const uint64_t cell = g_fish_habitat_grid[band][depth];
            EXPECT_EQ(cell >> 58, uint64_t(std::popcount(cell & ((uint64_t(1) << 43) - 1))));
        }
    // Anchovies (band 0.3, depth 1.0) live in the deepest cells of the first bands only.
    EXPECT_NE(g_fish_habitat_grid[0][9] & 1u, 0u);
    EXPECT_EQ(g_fish_habitat_grid[0][7] & 1u, 0u);
    EXPECT_EQ(g_fish_habitat_grid[9][9] & 1u, 0u);
}

TEST_F(wildlife_fish_host, a_stranded_fish_jumps_only_from_a_surface_within_half_a_metre_and_dies_when_dry_too_long)
{
    world.sea_cell(0, 0);
    view_from({0.0, 0.0, 0.0});
    // A ledge 20 m above the sea; one fish lies on it, one falls through the air beside it.
    world.physics.create_box({0.0, 19.5, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f, 1, 0xFFFFFFFFu, false, false);
    // The box is centred at 19.5 and reaches 0.5 up, so its top is at 20 and a fish at 20.3 lies
    // close above it. The queue is applied now so that the ledge is in the scene before the fish
    // arrive.
    world.physics.apply_queued_events();
    fish_spawn({&world.wildlife}, 9, {0.0, 20.3, 0.0});
    fish_spawn({&world.wildlife}, 9, {50.0, 60.0, 0.0});
    auto run = [&](uint32_t ticks) {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            peers.next_tick();
            wildlife_tick_args a = world.args();
            a.player_count = 0;
            world.wildlife.tick(a);
            world.physics.step();
        }
    };
    run(2);
    wildlife_fish& on_ledge = *world.wildlife.fish.get(0);
    wildlife_fish& in_air = *world.wildlife.fish.get(1);
    ASSERT_NE(on_ledge.capsule, nullptr);
    EXPECT_EQ(on_ledge.capsule->user_data, &on_ledge.contact_record);
    EXPECT_EQ(on_ledge.contact_record.kind, wildlife_fish::contact_kind);
    EXPECT_EQ(on_ledge.state, fish_state_stranded);
    EXPECT_EQ(in_air.state, fish_state_stranded);
    EXPECT_EQ(on_ledge.submersion, 0.0f);

    // A timer of 1 runs out on the next tick, so both fish come due together and only the surface
    // under them differs.
    on_ledge.jump_timer = 1;
    in_air.jump_timer = 1;
    const float air_before = in_air.capsule->linear_velocity.y;
    run(1);
    // Both timers start again at 180 whether or not the fish could push off, so only the
    // velocities below tell a jump from none.
    EXPECT_EQ(on_ledge.jump_timer, 180);
    EXPECT_EQ(in_air.jump_timer, 180);
    // The push is queued for the next physics step.
    run(1);
    EXPECT_GT(on_ledge.capsule->linear_velocity.y, 1.0f);
    // The fish in the air only goes on falling, so its upward speed must be lower than before; a
    // push would have raised it.
    EXPECT_LT(in_air.capsule->linear_velocity.y, air_before);

    // The timer counts down once per tick: after two ticks 1 is left and the fish still lives, and
    // the third tick kills it.
    on_ledge.out_of_water_timer = 3;
    run(2);
    EXPECT_EQ(on_ledge.state, fish_state_stranded);
    run(1);
    EXPECT_EQ(on_ledge.state, fish_state_dead);
    EXPECT_EQ(on_ledge.swim_power, 0.0f);
    EXPECT_EQ(on_ledge.swim_power_blend.target, 0.0f);
    // For a stranded fish this would mean a jump on the next tick. A dead fish's timer doesn't
    // run, so it still reads 1 after 30 ticks.
    on_ledge.jump_timer = 1;
    run(30);
    EXPECT_EQ(on_ledge.state, fish_state_dead);
    EXPECT_EQ(on_ledge.jump_timer, 1);
}

TEST_F(wildlife_fish_host, sync_events_reach_only_the_other_players_within_50_m_one_fish_per_tick)
{
    world.sea_cell(0, 0);
    view_from({0.0, 0.0, 0.0});
    // The second world gets the same three spawns and never ticks, so its fish can change only
    // through the sync events applied below.
    wildlife_world client;
    for (uint32_t i = 0; i < 3; ++i)
    {
        fish_spawn({&world.wildlife, &client.wildlife}, 5, {5.0 * i, -20.0, 0.0});
    }
    peers.own.position = {0.0, -20.0, 0.0};
    // The farthest fish, at x 10, is about 31.6 m from this record, within the 50 m. The local
    // record sits right at the fish and must still get nothing.
    peers.near.position = {0.0, -20.0, 30.0};
    peers.far.position = {0.0, -20.0, 200.0};
    // Four ticks for three fish send 0, 1, 2 and then 0 again, which shows that the turn wraps
    // round.
    for (uint32_t t = 0; t < 4; ++t)
    {
        world.wildlife.fish.get(t % 3)->turn_factor = 0.25f;
        peers.next_tick();
        wildlife_tick_args a = world.args();
        a.player_count = 0;
        world.wildlife.tick(a);
        world.physics.step();
        ASSERT_EQ(fish_host_peers::kinds(peers.near), std::vector<uint32_t>{103}) << t;
        EXPECT_TRUE(fish_host_peers::kinds(peers.far).empty());
        EXPECT_TRUE(fish_host_peers::kinds(peers.own).empty());
        const auto& sync =
            *dynamic_cast<const c_server_to_client_event_sync_fish*>(peers.near.current_update->events.events.get(0));
        // The tick may change the fish before it is sent, so the client is compared with the
        // host's fish after the tick and not with the 0.25 set above.
        const wildlife_fish& sent = *world.wildlife.fish.get(t % 3);
        EXPECT_EQ(sync.fish_id, sent.uid);
        client.apply(peers.near.current_update->events);
        const wildlife_fish& got = *client.wildlife.fish.get(t % 3);
        EXPECT_EQ(got.turn_factor, sent.turn_factor);
        EXPECT_EQ(got.door_stuck, sent.door_stuck);
        EXPECT_EQ(got.target_heading.x, sent.target_heading.x);
        EXPECT_EQ(got.state, sent.state);
        EXPECT_EQ(got.out_of_water_timer, sent.out_of_water_timer);
    }
}

TEST(wildlife_fish_session, spawn_events_give_every_peer_the_same_fish_ids)
{
    wildlife_session session;
    ASSERT_TRUE(session.join());
    session.host.sea_cell(0, 0);
    session.loopback->position = {0.0, 0.0, 0.0};
    session.remote->position = {0.0, 0.0, 0.0};
    session.set_players(true, true);
    // Not every tick has to bring a fish; three from six ticks are enough for the comparison.
    for (int i = 0; i < 6; ++i)
        session.server_tick();
    const c_wildlife_manager& host = session.host.wildlife;
    const c_wildlife_manager& client = session.client.wildlife;
    ASSERT_GE(host.fish.size(), 3u);
    ASSERT_EQ(client.fish.size(), host.fish.size());
    // Equal counters matter as much as equal fish, because the next spawn takes its id from them
    // on either side.
    EXPECT_EQ(client.fish_uid, host.fish_uid);
    for (uint32_t i = 0; i < host.fish.size(); ++i)
    {
        EXPECT_EQ(client.fish.get(i)->uid, host.fish.get(i)->uid);
        EXPECT_EQ(client.fish.get(i)->species, host.fish.get(i)->species);
        EXPECT_NE(client.fish.get(i)->capsule, nullptr);
    }

    // A client whose counter is elsewhere names the fish by its own counter; a species the
    // table lacks makes no fish and uses no id.
    c_wildlife_manager other;
    other.fish_uid = 40;
    fish_spawn({&other}, 43, {0.0, -20.0, 0.0});
    EXPECT_TRUE(other.fish.empty());
    // The refused species came first, so an id spent on it would show here as 41 in place of 40.
    fish_spawn({&other}, 2, {0.0, -20.0, 0.0});
    ASSERT_EQ(other.fish.size(), 1u);
    EXPECT_EQ(other.fish.get(0)->uid, 40u);
    EXPECT_EQ(other.fish_uid, 41u);
}
