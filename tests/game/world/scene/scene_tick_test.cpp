#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/net/transport/network_messages.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/world/scene/c_scene.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_anim_state.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/effects/c_jet_strip_list.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include "support/host_flag.h"
#include "support/loopback_game_session.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

// What the scripts heard from the world tick; the oil handler may add oil as it is told.
struct tick_script_log final : c_script_operators_base
{
    void dispatch_on_destroy() override {}
    void on_oil_spill(int32_t cell_x, int32_t cell_z, float added, float amount, int64_t source_id) override
    {
        oil.push_back({cell_x, cell_z, added, amount, source_id});
        if (oil_map != nullptr)
            oil_map->add_oil(-1, 0.0, 0.0, 0.0, 1.0f);
    }
    void dispatch_on_fire_extinguished(const world_fire_source& fire) override { extinguished.push_back(fire.fire_id); }
    void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id) override
    {
        despawned.push_back({vehicle_id, peer_id});
    }

    void on_vehicle_damaged(uint32_t vehicle_id, int32_t amount, const mm_vec3_s32& voxel,
                            uint32_t body_index) override
    {
        damaged.push_component_damaged(vehicle_id, voxel, amount, body_index);
    }

    std::vector<oil_spill_change> oil;
    // What "onVehicleDamaged" was told, as notices.
    c_network_message_sink damaged;
    // Set: every notice adds oil from inside the callback.
    c_oil_spill_map* oil_map = nullptr;
    std::vector<int32_t> extinguished;
    std::vector<std::pair<uint32_t, uint16_t>> despawned;
};

// The events of the newest server update a peer received.
const c_server_to_client_event_list* scene_tick_newest_update(c_network_peer* receiver)
{
    const c_server_to_client_event_list* newest = nullptr;
    for (c_network_message* message : receiver->incoming.messages)
        if (auto* update = dynamic_cast<c_network_message_server_to_client_update*>(message))
            newest = &update->events;
    return newest;
}

template <class event_t>
std::vector<const event_t*> scene_tick_events(const c_server_to_client_event_list* events)
{
    std::vector<const event_t*> found;
    if (events != nullptr)
        for (const c_server_to_client_event* event : events->events)
            if (auto* typed = dynamic_cast<const event_t*>(event))
                found.push_back(typed);
    return found;
}

} // namespace

// A host and a client joined over the loopback network, each with its own world (real
// physics and sea), ticked as the session does: the host's tick with every peer's update
// open, the updates sent, then the client's tick.
class scene_tick_session : public vehicle_lifecycle_test
{
protected:
    static constexpr uint64_t host_id = 7310;
    static constexpr uint64_t client_id = 7411;

    void SetUp() override
    {
        load_definitions({"01_block"});
        game_settings_get_difficulty_settings().vehicle_damage = true;
        session = std::make_unique<test_loopback_game_session>(host_id, client_id);
        ASSERT_TRUE(session->join());
        host = make_world();
        client = make_world();
    }

    void TearDown() override
    {
        for (c_scene* world : {host.get(), client.get()})
        {
            if (world != nullptr)
                world->release_resources(resources);
        }
        client.reset();
        host.reset();
        session.reset();
    }

    std::unique_ptr<c_scene> make_world()
    {
        auto world = std::make_unique<c_scene>();
        world->create_physics_world();
        uint32_t random = 99;
        world->ocean.init(nullptr, resources, random);
        world->physics.apply_queued_events();
        world->start_settings.wildlife = false;
        return world;
    }

    // One server tick of both worlds and the physics step after it.
    void server_tick()
    {
        for (c_network_peer* peer : {session->loopback, session->remote})
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick_number, 0);
        session->host_api.network_tick = tick_number;
        {
            host_flag as_host(true);
            host->tick(nullptr, nullptr, resources, session->host_api, camera, 1000.0f, tick_number - 1,
                       &host_scripts);
            host->start_physics_step(180.0f, nullptr);
            host->wait_physics_step();
            host->read_back_physics(resources, &host_scripts);
        }
        session->host_api.flush_peers();
        for (c_network_peer* peer : {session->loopback, session->remote})
            peer->current_update = nullptr;
        ASSERT_TRUE(session->run_until([&] { return received(session->client_api.local_peer) >= tick_number; }));
        {
            host_flag as_client(false);
            session->client_api.network_tick = tick_number;
            client->apply_motion_states(tick_number);
            client->tick(nullptr, nullptr, resources, session->client_api, camera, 1000.0f, tick_number - 1,
                         &client_scripts);
            client->start_physics_step(180.0f, nullptr);
            client->wait_physics_step();
            client->read_back_physics(resources, &client_scripts);
        }
        ++tick_number;
    }

    static uint32_t received(c_network_peer* peer)
    {
        uint32_t n = 0;
        for (c_network_message* message : peer->incoming.messages)
            n += dynamic_cast<c_network_message_server_to_client_update*>(message) != nullptr;
        return n;
    }

    // This tick's events as the host's own player and the client received them.
    const c_server_to_client_event_list* host_player_events()
    {
        return scene_tick_newest_update(session->host_api.local_peer);
    }
    const c_server_to_client_event_list* client_events()
    {
        return scene_tick_newest_update(session->client_api.local_peer);
    }

    // Both players got exactly `count` events of the kind this tick.
    template <class event_t>
    void expect_both_players_got(size_t count)
    {
        EXPECT_EQ(scene_tick_events<event_t>(host_player_events()).size(), count);
        EXPECT_EQ(scene_tick_events<event_t>(client_events()).size(), count);
    }

    // A vehicle of `blocks` cubes in a row along x, spawned into the host's container.
    c_scene_vehicle_group* spawn(uint32_t id, const mm_vec3_f64& at, int32_t blocks)
    {
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        for (int32_t x = 0; x < blocks; ++x)
            place(body, "01_block", {x, 0, 0});
        mm_mat4_f64 place_at;
        math_mat4_f64_translation(place_at) = at;
        return spawn_source(id, place_at, source);
    }

    // The source vehicle's file loaded and spawned into the host's container at `place_at`,
    // its bodies made as the host makes them.
    c_scene_vehicle_group* spawn_source(uint32_t id, const mm_mat4_f64& place_at, c_scene_vehicle_group& source)
    {
        host_flag as_host(true);
        c_vehicle_local_container_entry* entry = host->vehicles.create_entry(
            id, place_at, mm_string(""), {}, true, 0, false, false, mm_string(""), true, false);
        entry->state = c_vehicle_local_container_entry::state_spawned;
        vehicle_load_args load;
        load.scene = &host->physics;
        load.library = &library;
        mm_queue_owned<vehicle_body_build> builds;
        entry->group->load_from_buffer(load, file_bytes(source), builds);
        EXPECT_FALSE(entry->group->load_failed);
        vehicle_add_to_world_args add = host->add_to_world_args();
        add.resources = &resources;
        add.builds = &builds;
        entry->group->add_to_world(add);
        host->physics.apply_queued_events();
        return entry->group.get();
    }

    scoped_game_settings kept_settings;
    std::unique_ptr<test_loopback_game_session> session;
    std::unique_ptr<c_scene> host;
    std::unique_ptr<c_scene> client;
    tick_script_log host_scripts;
    tick_script_log client_scripts;
    mm_vec3_f64 camera{0.0, 20.0, 0.0};
    uint32_t tick_number = 1;
};

TEST_F(scene_tick_session, what_the_host_decides_reaches_every_player_once_and_a_client_sends_nothing)
{
    // A meteor already under the sea lands on its first tick, on both peers.
    for (c_scene* peer : {host.get(), client.get()})
    {
        meteor_state& meteor = *peer->sources.meteors.emplace_back();
        meteor.pos = {100.0, -40.0, 100.0};
        meteor.vel = {0.0, -1.0, 0.0};
        meteor.scale = 7.0f;
        meteor.tsunami_impact = true;
    }

    // What the physics step left: one record of each kind, and two queued explosions.
    vehicle_contact_record contact;
    contact.vehicle_id = 4;
    contact.body_index = 1;
    contact.damage = 2.5f;
    host->contact_damage_records.push_back(contact);
    impact_record impact;
    impact.object_id = 12;
    impact.strength = 30.0f;
    host->character_impact_records.push_back(impact);
    effect_request effect;
    effect.position = {1.0, 2.0, 3.0};
    host->effect_requests.push_back(effect);
    {
        host_flag as_host(true);
        host->particles.queue_explosion({5.0, 0.0, 5.0}, 0.0f, 500.0f, 3600);
        host->particles.queue_explosion({6.0, 0.0, 6.0}, 3.0f, 1.0f, 0);
    }

    // A queued spawn of the physics items becomes a live object.
    physics_item_spawn_request request;
    math_mat4_f64_translation(request.transform) = {0.0, 30.0, 0.0};
    request.type = dynamic_object_type_coal;
    host->physics_items.spawn_requests.push_back(request);

    // Deposits below the cap gain one on the regrowth tick.
    for (uint32_t count : {98u, 99u, 100u})
        host->minerals.rocks.emplace_back()->count = count;
    host->minerals.refill_countdown = 1;

    server_tick();

    EXPECT_TRUE(host->sources.meteors.empty());
    EXPECT_TRUE(client->sources.meteors.empty());
    for (const c_server_to_client_event_list* events : {host_player_events(), client_events()})
    {
        const auto impacts = scene_tick_events<c_server_to_client_event_meteor_impact>(events);
        ASSERT_EQ(impacts.size(), 1u);
        EXPECT_EQ(impacts[0]->position.y, -40.0);
        EXPECT_EQ(impacts[0]->magnitude, 7.0f);
        EXPECT_TRUE(impacts[0]->flag);
    }

    expect_both_players_got<c_server_to_client_event_add_vehicle_physics_contact>(1);
    expect_both_players_got<c_server_to_client_event_damage_character>(1);
    expect_both_players_got<c_server_to_client_event_pfx_play_once>(1);
    const auto pulses = scene_tick_events<c_server_to_client_event_spawn_emp>(client_events());
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]->strength, 3600u);
    EXPECT_EQ(pulses[0]->inner_radius, 250.0f);
    EXPECT_EQ(pulses[0]->outer_radius, 500.0f);
    const auto blasts = scene_tick_events<c_server_to_client_event_spawn_explosion>(client_events());
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->magnitude, 3.0f);
    EXPECT_TRUE(host->contact_damage_records.empty());
    EXPECT_TRUE(host->character_impact_records.empty());
    EXPECT_TRUE(host->effect_requests.empty());
    EXPECT_TRUE(host->particles.explosions.empty());

    EXPECT_TRUE(host->physics_items.spawn_requests.empty());
    ASSERT_EQ(host->dynamic_objects.live_records.size(), 1u);
    const dynamic_object_data* spawned = host->dynamic_objects.live_records.get(0);
    EXPECT_EQ(spawned->type, dynamic_object_type_coal);
    ASSERT_NE(spawned->instance, nullptr);
    EXPECT_NE(spawned->instance->object, nullptr);
    const auto added = scene_tick_events<c_server_to_client_event_add_object>(client_events());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->object_id, spawned->id);

    const auto deposits = scene_tick_events<c_server_to_client_event_sync_mineral_deposit>(client_events());
    ASSERT_EQ(deposits.size(), 2u);
    EXPECT_EQ(deposits[0]->deposit_index, 0u);
    EXPECT_EQ(deposits[0]->amount, 99u);
    EXPECT_EQ(deposits[1]->deposit_index, 1u);
    EXPECT_EQ(deposits[1]->amount, 100u);
    EXPECT_EQ(host->minerals.refill_countdown, c_mineral_manager::refill_interval);

    // A client decides none of it and tells nobody.
    EXPECT_TRUE(client->tick_players.peers.empty());
    EXPECT_TRUE(client->dynamic_objects.live_records.empty());
    EXPECT_EQ(client->minerals.rocks.size(), 0u);

    // Sent once: the next tick carries none of it; the last deposit below the cap fills.
    host->minerals.refill_countdown = 1;
    server_tick();
    for (const c_server_to_client_event_list* events : {host_player_events(), client_events()})
    {
        EXPECT_TRUE(scene_tick_events<c_server_to_client_event_meteor_impact>(events).empty());
        EXPECT_TRUE(scene_tick_events<c_server_to_client_event_add_vehicle_physics_contact>(events).empty());
        EXPECT_TRUE(scene_tick_events<c_server_to_client_event_damage_character>(events).empty());
        EXPECT_TRUE(scene_tick_events<c_server_to_client_event_pfx_play_once>(events).empty());
        EXPECT_TRUE(scene_tick_events<c_server_to_client_event_spawn_explosion>(events).empty());
        EXPECT_TRUE(scene_tick_events<c_server_to_client_event_add_object>(events).empty());
        EXPECT_EQ(scene_tick_events<c_server_to_client_event_sync_mineral_deposit>(events).size(), 1u);
    }
    for (const c_mineral_rock& rock : host->minerals.rocks)
        EXPECT_EQ(rock.count, 100u);
    host->minerals.refill_countdown = 1;
    server_tick();
    EXPECT_TRUE(scene_tick_events<c_server_to_client_event_sync_mineral_deposit>(client_events()).empty());
}

TEST_F(scene_tick_session, the_tsunami_floor_comes_from_the_sea_map_over_a_cell_without_a_tile)
{
    // Columns 127 and 128 of rows 127 and 128 hold 76 and 77: the origin samples 76.5 / 255.
    std::vector<uint8_t> sea(256 * 256, 255);
    for (uint32_t row : {127u, 128u})
    {
        sea[row * 256 + 127] = 76;
        sea[row * 256 + 128] = 77;
    }
    host->ocean.sea_map = sea.data();
    host->ocean.sea_map_scale = 1.0f / 65536.0f;
    host->ocean.rogue_wave_origin_x = 0.0f;
    host->ocean.rogue_wave_origin_z = 0.0f;
    ASSERT_EQ(host->get_terrain_height({0.0, 0.0, 0.0}), 0.0f);
    server_tick();
    EXPECT_NEAR(host->ocean.rogue_wave_depth, -50.0f, 1e-3f);
    host->ocean.sea_map = nullptr;

    // Over a loaded tile the ground is the tile's; a cell with no tile loaded reads 0.
    c_pseudo_data_tile* cell = host->tile_layout.create_cell(3, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(host->get_terrain_height({3000.0, 0.0, 3000.0}), 0.0f);
    cell->tile = std::make_unique<c_world_tile>(3, 3);
    for (c_terrain_physics_mesh& quarter : cell->tile->terrain)
        quarter.transform.m[13] = -40.0;
    EXPECT_EQ(host->get_terrain_height({3000.0, 0.0, 3000.0}), -40.0f);
    cell->tile.reset();
}

TEST_F(scene_tick_session, an_erupting_volcano_throws_its_first_bomb_at_once_and_the_next_after_its_countdown)
{
    volcano_state& volcano = *host->volcanoes.states.emplace_back();
    volcano.position = {300.0, 10.0, 300.0};
    volcano.radius = 40.0f;
    volcano.eruption_radius = 200.0f;
    volcano.is_erupting = true;

    server_tick();
    ASSERT_EQ(host->dynamic_objects.live_records.size(), 1u);
    const dynamic_object_data* bomb = host->dynamic_objects.live_records.get(0);
    EXPECT_EQ(bomb->type, dynamic_object_type_meteorite);
    // d = 15 at the start of an eruption: the countdown is 15 + (random mod 30).
    EXPECT_GE(volcano.ejecta_countdown, 15u);
    EXPECT_LT(volcano.ejecta_countdown, 45u);
    // Thrown from the rim, never further out than 0.8 of the radius.
    const mm_vec3_f64 at = math_mat4_f64_translation(bomb->transform);
    EXPECT_LE(std::hypot(at.x - 300.0, at.z - 300.0), 0.8 * 40.0 + 1e-9);
    EXPECT_GE(bomb->movable_scale, 0.25f);
    const auto added = scene_tick_events<c_server_to_client_event_add_object>(client_events());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->object_id, bomb->id);

    const uint32_t wait = volcano.ejecta_countdown;
    for (uint32_t i = 0; i < wait; ++i)
    {
        EXPECT_EQ(host->dynamic_objects.live_records.size(), 1u) << i;
        server_tick();
    }
    EXPECT_EQ(host->dynamic_objects.live_records.size(), 2u);
}

TEST_F(scene_tick_session, oil_notices_reach_the_scripts_with_the_lock_let_go)
{
    host->oil_spill.add_oil(42, 500.0, 0.0, 500.0, 8.0f);
    // Every notice adds oil again from inside the callback, which takes the map's lock.
    host_scripts.oil_map = &host->oil_spill;
    server_tick();
    ASSERT_FALSE(host_scripts.oil.empty());
    float added = 0.0f;
    for (const oil_spill_change& notice : host_scripts.oil)
    {
        EXPECT_EQ(notice.source, 42);
        EXPECT_GE(notice.x, 0);
        EXPECT_LE(notice.x, 1);
        EXPECT_GT(notice.amount, 0.0f);
        added += notice.change;
    }
    EXPECT_NEAR(added, 8.0f, 1e-4f);
    // What the handlers added is told the next tick, with no source.
    const size_t first = host_scripts.oil.size();
    host_scripts.oil_map = nullptr;
    server_tick();
    ASSERT_GT(host_scripts.oil.size(), first);
    EXPECT_EQ(host_scripts.oil[first].source, -1);
}

TEST_F(scene_tick_session, a_fire_is_synced_while_it_changes_and_the_scripts_hear_when_it_goes_out)
{
    mm_shared_data<world_fire_source> fire = host->sources.add_fire(host->particles, 2.0f);
    fire.get()->fire_id = 9;
    fire.get()->position = {0.0, 500.0, 0.0};
    fire.get()->magnitude = 0.5f;

    server_tick();
    auto synced = scene_tick_events<c_server_to_client_event_sync_fire_magnitude>(client_events());
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_EQ(synced[0]->object_id, 9u);
    EXPECT_TRUE(synced[0]->is_lit);

    // Unchanged within 0.01: nothing is sent.
    fire.get()->magnitude = synced[0]->magnitude + 0.005f;
    server_tick();
    EXPECT_TRUE(scene_tick_events<c_server_to_client_event_sync_fire_magnitude>(client_events()).empty());

    fire.get()->magnitude = 0.0f;
    server_tick();
    synced = scene_tick_events<c_server_to_client_event_sync_fire_magnitude>(client_events());
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_FALSE(synced[0]->is_lit);
    EXPECT_EQ(host_scripts.extinguished, std::vector<int32_t>{9});
    server_tick();
    EXPECT_EQ(host_scripts.extinguished.size(), 1u);
    EXPECT_TRUE(client_scripts.extinguished.empty());
}

TEST_F(scene_tick_session, a_vehicle_ticks_through_the_container_and_a_world_fire_burns_its_blocks)
{
    c_scene_vehicle_group* vehicle = spawn(3, {0.0, 40.0, 0.0}, 3);
    ASSERT_NE(vehicle->bodies.get(0)->physics_object, nullptr);

    // What blocks report afresh each tick is gone by the next.
    host->sources.laser_points.emplace_back();
    host->sources.sonar_jammers.emplace_back();
    server_tick();
    EXPECT_TRUE(host->sources.laser_points.empty());
    EXPECT_TRUE(host->sources.sonar_jammers.empty());

    // A world fire beside the first block sets it alight; after the spread time the fire
    // damages it, and the notice waits in the sink the session sends from.
    mm_shared_data<world_fire_source> fire = host->sources.add_fire(host->particles, 2.0f);
    fire.get()->fire_id = 1;
    fire.get()->magnitude = 1.0f;
    fire.get()->spreads = 0;
    fire.get()->position = math_mat4_f64_transform_point(vehicle->bodies.get(0)->physics_object->transform,
                                                         {-0.5, 0.0, 0.0});
    server_tick();
    mm_queue<vehicle_burning_block> burning;
    host->vehicles.collect_burning_blocks(burning);
    ASSERT_FALSE(burning.empty());
    EXPECT_EQ(burning.get(0).vehicle_id, 3u);

    // The damage notice reaches the host's scripts once, and the sink is emptied.
    const mm_queue<component_damage_notice>& heard = host_scripts.damaged.component_damage_notices;
    for (uint32_t i = 0; i < c_vehicle_body_fires::spread_ticks + 10 && heard.empty(); ++i)
        server_tick();
    ASSERT_FALSE(heard.empty());
    const component_damage_notice notice = heard.get(0);
    EXPECT_EQ(notice.vehicle_id, 3u);
    EXPECT_EQ(notice.damage_change, 1);
    EXPECT_EQ(notice.body_index, 0u);
    EXPECT_EQ(notice.voxel_position.y, 0);
    EXPECT_TRUE(host->tick_players.component_damage_notices.empty());
    const mm_vec3_s32 voxel = notice.voxel_position;
    server_tick();
    size_t told = 0;
    for (const component_damage_notice& told_once : heard)
        told += told_once.voxel_position.x == voxel.x && told_once.voxel_position.y == voxel.y &&
                told_once.voxel_position.z == voxel.z;
    EXPECT_EQ(told, 1u);
    EXPECT_TRUE(client_scripts.damaged.component_damage_notices.empty());
}

TEST_F(scene_tick_session, an_effect_record_lights_the_block_of_its_body_under_its_point)
{
    c_scene_vehicle_group* vehicle = spawn(5, {0.0, 40.0, 0.0}, 3);
    const c_scene_vehicle_body& body = *vehicle->bodies.get(0);
    ASSERT_NE(body.physics_object, nullptr);
    // The world point of a voxel of the body, nudged off the voxel's centre by `offset`.
    auto world_point = [&](const mm_vec3_s32& voxel, double offset) {
        const mm_vec3& o = body.center_of_mass;
        return math_mat4_f64_transform_point(body.physics_object->transform,
                                             {voxel.x * 0.25 - o.x + offset, voxel.y * 0.25 - o.y - offset,
                                              voxel.z * 0.25 - o.z + offset});
    };
    auto burning_voxels = [&] {
        mm_queue<vehicle_burning_block> burning;
        host->vehicles.collect_burning_blocks(burning);
        std::vector<mm_vec3_s32> voxels;
        for (const vehicle_burning_block& block : burning)
            voxels.push_back(block.voxel);
        return voxels;
    };

    // Records that find no block: another vehicle, a body past the last, empty air.
    host->effect_batch.records.push_back({99, 0, world_point({1, 0, 0}, 0.0)});
    host->effect_batch.records.push_back({5, 1, world_point({1, 0, 0}, 0.0)});
    host->effect_batch.records.push_back({5, 0, world_point({1, 3, 0}, 0.0)});
    server_tick();
    EXPECT_TRUE(burning_voxels().empty());
    EXPECT_TRUE(host->effect_batch.records.empty());

    // A point within half a voxel of the middle block's centre lights that block: its own
    // faces and their backs in the voxels either side, never the far side of an end block.
    host->effect_batch.records.push_back({5, 0, world_point({1, 0, 0}, 0.1)});
    server_tick();
    const std::vector<mm_vec3_s32> lit = burning_voxels();
    bool own = false;
    for (const mm_vec3_s32& voxel : lit)
    {
        EXPECT_GE(voxel.x, 0);
        EXPECT_LE(voxel.x, 2);
        own = own || (voxel.x == 1 && voxel.y == 0 && voxel.z == 0);
    }
    EXPECT_TRUE(own);
    EXPECT_TRUE(host->effect_batch.records.empty());
}

TEST_F(scene_tick_session, the_focus_character_gives_the_career_its_place_and_state_and_its_headgear_muffles)
{
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {12.0, 3.0, -7.0};
    dynamic_object_data record(1, at, dynamic_object_type_character);
    record.instance = new dynamic_object_instance;
    record.instance->character = new c_scene_object_character(&record, 12.0, 3.0, -7.0, 0);
    record.state = 4;
    host->focus_object = &record;
    c_scene_object_character& character = *record.instance->character;

    character.attachment_state = character_attachment_seated;
    character.wears_seat_headgear = true;
    server_tick();
    EXPECT_EQ(host->career.player_pos.x, 12.0);
    EXPECT_EQ(host->career.player_pos.z, -7.0);
    EXPECT_EQ(host->career.character_state, int32_t(character_attachment_seated));
    EXPECT_TRUE(host->positional_audio.effects.muffle_character);

    character.attachment_state = character_attachment_none;
    character.wears_seat_headgear = false;
    server_tick();
    EXPECT_EQ(host->career.character_state, int32_t(character_attachment_none));
    EXPECT_FALSE(host->positional_audio.effects.muffle_character);

    // A record that is not live leaves the career as it was.
    character.attachment_state = character_attachment_following;
    record.state = 0;
    server_tick();
    EXPECT_EQ(host->career.character_state, int32_t(character_attachment_none));
    host->focus_object = nullptr;
}

// A save stores the career's date, so the tick keeps it with the clock: a resumed world
// starts at the time it was left, not at the new game's 11:55.
TEST_F(scene_tick_session, the_world_tick_keeps_the_careers_date_with_the_clock)
{
    host->clock.set_date(3, 7, 2033);
    host->clock.set_time_of_day(30, 14);
    server_tick();
    EXPECT_EQ(host->career.hour, 14);
    EXPECT_EQ(host->career.minute, 30);
    EXPECT_EQ(host->career.day, 3);
    EXPECT_EQ(host->career.month, 7);
    EXPECT_EQ(host->career.year, 2033u);
}

TEST_F(scene_tick_session, a_clients_replicated_object_follows_its_motion_buffer)
{
    mm_mat4_f64 start;
    math_mat4_f64_translation(start) = {0.0, 50.0, 0.0};
    // A drill rod: on a client its body is moved by the host's states only.
    dynamic_object_data* record =
        client->dynamic_objects.add_object_without_notify(start, dynamic_object_type_drill_rod);
    dynamic_object_instantiation_context context;
    context.resources = &resources;
    context.physics = &client->physics;
    context.registry = &client->sources;
    context.particles = &client->particles;
    {
        host_flag as_client(false);
        client->dynamic_objects.make_live(record, context);
    }
    client->physics.apply_queued_events();
    ASSERT_NE(record->instance, nullptr);
    c_scene_object_movable* object = record->instance->object;
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->body, nullptr);

    // The host's states move the object 1 m a tick along x at a height it cannot fall from.
    for (uint32_t tick = 1; tick <= 8; ++tick)
    {
        motion_state_snapshot state;
        state.tick = tick;
        math_mat4_f64_translation(state.transform) = {double(tick), 50.0, 0.0};
        ASSERT_TRUE(object->motion_record.snapshots.push(state));
    }
    for (int i = 0; i < 4; ++i)
        server_tick();
    const mm_vec3_f64 at = math_mat4_f64_translation(object->body->get_transform());
    EXPECT_GT(at.x, 1.0);
    EXPECT_LT(at.x, 8.0);
    EXPECT_NEAR(at.y, 50.0, 0.01);
    EXPECT_NEAR(at.z, 0.0, 1e-6);
}

// A gun of a vehicle fires into the world's projectile list, and the world tick flies the
// shell: 15 m a tick at 900 m/s until it strikes a wall of blocks 20 m ahead, which the
// players hear of. A second gun fires down at the sea: its shell splashes in and, slowed
// by the water, is gone.
TEST_F(scene_tick_session, a_fired_shell_flies_with_the_world_tick_and_strikes_what_it_reaches)
{
    load_definitions({"weapon_gun_heavy"});
    // A gun on a block, turned about z so that its barrel (its +y) points the given way.
    auto gun_at = [&](uint32_t id, const mm_vec3_f64& at, double turn) {
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        place(body, "01_block", {0, -1, 0});
        place(body, "weapon_gun_heavy", {0, 0, 0});
        mm_mat4_f64 place_at = math_mat4_f64_make_rotation_z(turn);
        math_mat4_f64_translation(place_at) = at;
        auto* gun = block_at<c_scene_vehicle_component_weapon>(*spawn_source(id, place_at, source), {0, 0, 0});
        EXPECT_NE(gun, nullptr);
        return gun;
    };
    c_scene_vehicle_component_weapon* ahead = gun_at(1, {100.0, 20.0, 100.0}, -0.5 * 3.14159265358979);
    c_scene_vehicle_component_weapon* down = gun_at(2, {100.0, 20.0, 150.0}, 3.14159265358979);
    ASSERT_TRUE(ahead != nullptr && down != nullptr);
    // The wall: 9 by 9 blocks across the x axis, 20 m beyond the first gun.
    c_scene_vehicle_group wall_source;
    c_scene_vehicle_body& wall_body = *wall_source.add_body(1);
    for (int32_t y = -4; y <= 4; ++y)
        for (int32_t z = -4; z <= 4; ++z)
            place(wall_body, "01_block", {0, y, z});
    spawn_source(3, math_mat4_f64_make_translation(120.0, 20.0, 100.0), wall_source);

    for (c_scene_vehicle_component_weapon* gun : {ahead, down})
    {
        gun->ammo_loaded = 1;
        gun->spin_up_counter = 0;
        gun->input_bool_0.value = true;
    }
    server_tick();
    ahead->input_bool_0.value = false;
    down->input_bool_0.value = false;
    ASSERT_EQ(host->projectiles.projectiles.size(), 2u) << "both guns fired into the world's list";
    const projectile_record first = host->projectiles.projectiles.get(0);
    EXPECT_GT(first.velocity.x, 850.0);
    EXPECT_LT(host->projectiles.projectiles.get(1).velocity.y, -850.0);

    server_tick();
    ASSERT_EQ(host->projectiles.projectiles.size(), 2u);
    const projectile_record& flown = host->projectiles.projectiles.get(0);
    EXPECT_EQ(flown.age, 1u);
    EXPECT_NEAR(flown.position.x - first.position.x, first.velocity.x / 60.0, 0.01);

    // The next step reaches the wall: the shell is gone and the hit on the wall's body is
    // sent once to every player.
    server_tick();
    std::vector<const c_server_to_client_event_add_vehicle_physics_contact*> struck;
    for (const auto* contact : scene_tick_events<c_server_to_client_event_add_vehicle_physics_contact>(client_events()))
        if (contact->vehicle_id == 3)
            struck.push_back(contact);
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_GT(struck[0]->value_a, 140.0f) << "the contact damage of a heavy shell";
    EXPECT_TRUE(host->projectiles.hits.empty());
    ASSERT_EQ(host->projectiles.projectiles.size(), 1u);
    EXPECT_LT(host->projectiles.projectiles.get(0).velocity.y, 0.0) << "only the shell fired at the sea flies on";

    // Into the sea: a splash, then the water slows the shell until it is dropped.
    bool splashed = false;
    for (uint32_t i = 0; i < 60 && !host->projectiles.projectiles.empty(); ++i)
    {
        server_tick();
        for (const projectile_record& shot : host->projectiles.projectiles)
            splashed = splashed || shot.splash.get() != nullptr;
    }
    EXPECT_TRUE(splashed);
    EXPECT_TRUE(host->projectiles.projectiles.empty());
}

// A generated dog dropped into the sea of a real world is buoyed by it, splashes on falling
// in and swims, all from the world tick's object phase.
TEST_F(scene_tick_session, a_creature_dropped_into_the_sea_floats_and_swims)
{
    dynamic_object_data* record =
        host->dynamic_objects.add_object_without_notify(math_mat4_f64_make_translation(60.0, 2.0, 60.0),
                                                        dynamic_object_type_creature);
    record->creature_type = 28;
    {
        host_flag as_host(true);
        host->dynamic_objects.make_live(record, host->object_instantiation_context(nullptr, &resources, nullptr));
    }
    host->physics.apply_queued_events();
    ASSERT_NE(record->instance, nullptr);
    c_scene_object_creature* dog = record->instance->creature;
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(dog->body, nullptr);

    // It falls for about 40 ticks, then bobs at the surface.
    bool splashed = false;
    bool swam = false;
    double farthest = 0.0;
    for (uint32_t i = 0; i < 240; ++i)
    {
        server_tick();
        splashed = splashed || dog->splash != nullptr;
        swam = swam || dog->anim.current == creature_anim_swim || dog->anim.current == creature_anim_swim_idle;
        if (i >= 60)
            farthest = std::max(farthest, std::fabs(math_mat4_f64_translation(dog->transform).y -
                                                    double(dog->water_surface_y)));
    }
    EXPECT_TRUE(splashed);
    EXPECT_TRUE(swam);
    EXPECT_LT(farthest, 1.5) << "afloat, neither sunk nor thrown out";
}

// Lava burns the characters near an erupting volcano, each damage naming the character's own
// record, but not one sheltered in a vehicle's compartment, as its own tick in the world
// found it to be.
TEST_F(scene_tick_session, lava_spares_a_character_inside_a_vehicle_compartment)
{
    // A closed box of 12 blocks a side: its inside is one dry compartment.
    c_scene_vehicle_group source;
    c_scene_vehicle_body& hull = *source.add_body(1);
    for (int32_t x = 0; x < 12; ++x)
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t z = 0; z < 12; ++z)
                if (x % 11 == 0 || y % 11 == 0 || z % 11 == 0)
                    place(hull, "01_block", {x, y, z});
    const c_scene_vehicle_body& body =
        *spawn_source(7, math_mat4_f64_make_translation(400.0, 1.0, 420.0), source)->bodies.get(0);
    ASSERT_EQ(body.hull.get_compartment_count(), 1u);

    auto survivor_at = [&](const mm_vec3& voxel) {
        const mm_vec3_f64 at = body_voxel_world_point(&body, {voxel.x, voxel.y, voxel.z});
        dynamic_object_data* record =
            host->dynamic_objects.add_object_without_notify(math_mat4_f64_make_translation(at),
                                                            dynamic_object_type_character);
        record->char_type = 1;
        host_flag as_host(true);
        host->dynamic_objects.make_live(record, host->object_instantiation_context(nullptr, &resources, nullptr));
        EXPECT_TRUE(record->instance != nullptr && record->instance->character != nullptr);
        return record;
    };
    dynamic_object_data* inside = survivor_at({5.5f, 5.0f, 5.5f});
    dynamic_object_data* outside = survivor_at({-8.0f, 5.0f, 5.5f});
    host->physics.apply_queued_events();
    for (uint32_t i = 0; i < 30; ++i)
        server_tick();
    ASSERT_TRUE(inside->instance->character->in_compartment);
    ASSERT_FALSE(outside->instance->character->in_compartment);

    volcano_state& volcano = *host->volcanoes.states.emplace_back();
    volcano.position = {400.0, 0.0, 400.0};
    volcano.radius = 20.0f;
    volcano.eruption_radius = 1000.0f;
    volcano.is_erupting = true;
    volcano.eruption_anim_next = 0.05f;
    server_tick();
    std::vector<uint32_t> burnt;
    for (const auto* damage : scene_tick_events<c_server_to_client_event_damage_character>(client_events()))
        burnt.push_back(damage->character_id);
    EXPECT_GT(std::count(burnt.begin(), burnt.end(), outside->id), 0);
    EXPECT_EQ(std::count(burnt.begin(), burnt.end(), inside->id), 0);
}

// The world's short-lived effects run their course with its tick: a flash of three ticks
// is gone after them, a flare and a glow light that nobody holds any more leave the
// register, and water sprayed onto a small world fire puts it out.
TEST_F(scene_tick_session, flashes_unheld_flares_and_doused_fires_run_their_course)
{
    const mm_vec3_f64 at{300.0, 30.0, 300.0};
    mm_shared_data<world_fire_source> fire = host->sources.add_fire(host->particles, 1.0f);
    fire.get()->fire_id = 4;
    fire.get()->position = at;
    fire.get()->magnitude = 0.05f;
    server_tick();
    ASSERT_TRUE(host_scripts.extinguished.empty());

    const mm_shared_data<c_flash_light> flash = host->particles.add_flash_light(at, {1.0f, 1.0f, 1.0f}, 10.0f, 3);
    c_flare_record_handle flare = host->flares.add_flare(host->particles, at, {}, 0, 0, 0, 0, false);
    mm_shared_data<flare_glow_light> glow = host->flares.add_light(at, {});
    flare.release();
    glow.release();
    mm_shared_data<c_jet_strip> jet = host->jet_effects.add_strip(0);
    jet_strip_add_point(*jet.get(), 0.1f, at, {0.0f, 0.0f, 0.0f}, 0, {});

    server_tick();
    EXPECT_TRUE(host->flares.flares.empty());
    EXPECT_TRUE(host->flares.lights.empty());
    EXPECT_EQ(fire.get()->lit, 0u);
    EXPECT_EQ(host_scripts.extinguished, std::vector<int32_t>{4});
    for (uint32_t i = 0; i < 3; ++i)
        server_tick();
    EXPECT_TRUE(host->particles.flash_lights.empty());
    EXPECT_EQ(flash.get()->expired, 1u);
}
