#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_apply_settings.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_physics_snapshot.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_scene_step.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_set_is_scene_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_vehicle.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_give_equipment.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_map_get_hover_data.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_audio_volumes.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_camera_controller_status.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_lod.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_tree_quality.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_megalodon.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_meteor.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_tornado.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_whirlpool.h"
#include "game/session/map/c_event_logic_to_game_map_update_hover_data.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/vehicles/workbench_vehicle_block.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include "support/host_flag.h"
#include "support/joined_host_player.h"
#include "support/journey_boat.h"
#include "support/map_camera_looking_down.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace
{

// This file's own remote peer in the shared world.
constexpr uint16_t game_to_logic_remote_peer = 19;

// The shared world with a session logic on it, the world's session and queues to post into
// and read from; the requests a test leaves are dropped with the fixture.
struct game_to_logic_fixture
{
    test_session_world& shared = test_session_world::shared();
    c_scene& world = shared.world();
    mm_network_api& session = *shared.journey->session;
    c_game_state_logic logic{&world};
    c_event_game_to_logic_queue game_to_logic;
    c_event_logic_to_game_queue logic_to_game;

    game_to_logic_fixture() { session.outgoing_requests.requests.clear(); }
    ~game_to_logic_fixture()
    {
        session.outgoing_requests.requests.clear();
        session.pending_single_messages.messages.clear();
    }

    void post(c_event_game_to_logic* event) { game_to_logic.push(event); }
    void drain()
    {
        server_event_applier_context context;
        context.session = &session;
        context.logic_to_game = &logic_to_game;
        context.resources = &shared.journey->resources;
        context.files = &shared.platform.file_system;
        logic.apply_game_to_logic_events(game_to_logic, context, &shared.platform);
    }
    // The requests of one kind in the outgoing queue.
    template <class request_t>
    std::vector<const request_t*> requests() const
    {
        std::vector<const request_t*> found;
        for (uint32_t i = 0; i < session.outgoing_requests.requests.size(); ++i)
        {
            const c_client_to_server_request* request = session.outgoing_requests.requests.get(i);
            if (request->kind == request_t::request_kind)
                found.push_back(static_cast<const request_t*>(request));
        }
        return found;
    }
    // The camera at a point, looking along a direction (the rotation's third column).
    void camera_at(const mm_vec3_f64& at, const mm_vec3& forward)
    {
        logic.camera_position = at;
        logic.camera_rotation = mm_mat3{};
        math_mat3_column(logic.camera_rotation, 2) = forward;
    }
    mm_vec3_f64 character_position() const
    {
        return math_mat4_f64_translation(world.get_focus_character()->transform);
    }
};

c_event_game_to_logic_set_map_lod* map_lod(float distance)
{
    auto* event = new c_event_game_to_logic_set_map_lod;
    event->view_distance = distance;
    return event;
}

c_event_game_to_logic_set_tree_quality* tree_quality(int32_t quality)
{
    auto* event = new c_event_game_to_logic_set_tree_quality;
    event->quality = quality;
    return event;
}

c_event_game_to_logic_set_audio_volumes* volumes(float master, float effects, float ambience)
{
    auto* event = new c_event_game_to_logic_set_audio_volumes;
    event->master = master;
    event->effects = effects;
    event->ambience = ambience;
    event->music = 0.5f;
    return event;
}

} // namespace

// The settings' thresholds: the map's detail flags switch below 60 km and 15 km; any tree
// quality but 1 and 3 is the medium one.
TEST(game_to_logic_events, map_detail_and_tree_quality_by_value)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    const double saved[2] = {f.world.trees.lod_distances[0], f.world.trees.lod_distances[1]};
    const struct
    {
        float distance;
        uint8_t near;
        uint8_t close;
    } lods[] = {{60000.0f, 0, 0}, {59999.0f, 1, 0}, {15000.0f, 1, 0}, {14999.0f, 1, 1}};
    for (const auto& row : lods)
    {
        f.post(map_lod(row.distance));
        f.drain();
        EXPECT_EQ(f.logic.map_icons.map_detail_near, row.near) << row.distance;
        EXPECT_EQ(f.logic.map_icons.map_detail_close, row.close) << row.distance;
    }
    const struct
    {
        int32_t quality;
        double low;
        double high;
    } trees[] = {{1, -1.0, 500.0}, {3, 1000.0, 1500.0}, {2, 500.0, 1000.0}, {0, 500.0, 1000.0}, {7, 500.0, 1000.0}};
    for (const auto& row : trees)
    {
        f.post(tree_quality(row.quality));
        f.drain();
        EXPECT_EQ(f.world.trees.lod_distances[0], row.low) << row.quality;
        EXPECT_EQ(f.world.trees.lod_distances[1], row.high) << row.quality;
    }
    f.world.trees.lod_distances[0] = saved[0];
    f.world.trees.lod_distances[1] = saved[1];
}

// A whirlpool over the start island's shallows finds no candidate and asks for nothing; one
// whose first candidate lies over open sea is asked for there at once.
TEST(game_to_logic_events, a_whirlpool_needs_deep_or_open_water)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    const mm_vec3_f64 island = f.character_position();
    ASSERT_GE(f.world.get_terrain_height(island), -50.0f);
    ASSERT_LE(f.world.ocean.sample_sea_map(island), 0.275f);
    // Looking straight down, every candidate is the point below the camera.
    f.camera_at({island.x, island.y + 250.0, island.z}, {0.0f, -1.0f, 0.0f});
    f.post(new c_event_game_to_logic_spawn_whirlpool);
    f.drain();
    EXPECT_TRUE(f.requests<c_client_to_server_request_spawn_whirlpool>().empty());

    // A point of open sea or deep ground, found along a line away from the island.
    mm_vec3_f64 sea = island;
    bool found = false;
    for (double d = 500.0; d <= 20000.0 && !found; d += 500.0)
    {
        sea = {island.x + d, 0.0, island.z};
        found = f.world.get_terrain_height(sea) < -50.0f || f.world.ocean.sample_sea_map(sea) > 0.275f;
    }
    ASSERT_TRUE(found);
    f.camera_at({sea.x - 250.0, 0.0, sea.z}, {1.0f, 0.0f, 0.0f});
    f.post(new c_event_game_to_logic_spawn_whirlpool);
    f.drain();
    const auto whirlpools = f.requests<c_client_to_server_request_spawn_whirlpool>();
    ASSERT_EQ(whirlpools.size(), 1u);
    EXPECT_DOUBLE_EQ(whirlpools[0]->position.x, sea.x);
    EXPECT_DOUBLE_EQ(whirlpools[0]->position.z, sea.z);
    EXPECT_EQ(whirlpools[0]->magnitude, 1.0f);
}

// A tornado or a meteor aimed at the empty sky lands at the end of the 1000 m view ray.
TEST(game_to_logic_events, tornado_and_meteor_at_the_sky_land_1000_m_along_the_view)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    const mm_vec3_f64 island = f.character_position();
    f.camera_at({island.x, island.y + 500.0, island.z}, {0.0f, 1.0f, 0.0f});
    f.post(new c_event_game_to_logic_spawn_tornado);
    f.post(new c_event_game_to_logic_spawn_meteor);
    f.drain();
    const auto tornadoes = f.requests<c_client_to_server_request_spawn_tornado>();
    const auto meteors = f.requests<c_client_to_server_request_spawn_meteor>();
    ASSERT_EQ(tornadoes.size(), 1u);
    ASSERT_EQ(meteors.size(), 1u);
    EXPECT_NEAR(tornadoes[0]->position.y, island.y + 1500.0, 1e-6);
    EXPECT_NEAR(meteors[0]->target_position.y, island.y + 1500.0, 1e-6);
    EXPECT_DOUBLE_EQ(meteors[0]->target_position.x, island.x);
    EXPECT_EQ(meteors[0]->magnitude, 1.0f);
}

// The host tells every joined peer its wildlife setting, its own player too; a client tells
// nobody.
TEST(game_to_logic_events, apply_settings_reaches_every_peer_only_from_the_host)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    joined_host_player own(f.session, *f.shared.journey->player_peer);
    c_network_peer* remote = f.session.add_peer(game_to_logic_remote_peer, 0x0110000100000c53ull);
    remote->state = network_peer_state_joined;
    f.session.joined_peers.push_back(remote);
    for (c_network_peer* peer : f.session.joined_peers)
        peer->current_update = peer->outgoing_batched.push_server_to_client_update(3000000, 0);
    auto settings = [] {
        auto* event = new c_event_game_to_logic_apply_settings;
        event->wildlife_enabled = 1;
        return event;
    };
    auto count = [&] {
        std::vector<uint32_t> counts;
        for (c_network_peer* peer : f.session.joined_peers)
            counts.push_back(peer->current_update->events.events.size());
        return counts;
    };
    const std::vector<uint32_t> before = count();
    {
        host_flag client(false);
        f.post(settings());
        f.drain();
    }
    EXPECT_EQ(count(), before);
    {
        host_flag host(true);
        f.post(settings());
        f.drain();
    }
    std::vector<uint32_t> expected = before;
    for (uint32_t& n : expected)
        ++n;
    EXPECT_EQ(count(), expected);
    for (c_network_peer* peer : f.session.joined_peers)
        peer->current_update = nullptr;
    f.session.joined_peers.remove_value(remote);
    f.session.remove_peer(game_to_logic_remote_peer);
}

// Volumes of one tick: the last event's values stay.
TEST(game_to_logic_events, the_last_volumes_of_a_tick_stay)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    const float saved[3] = {f.world.audio.master_gain, f.world.positional_audio.sound_volume,
                            f.world.audio_environment.environment_volume};
    f.post(volumes(0.2f, 0.3f, 0.4f));
    f.post(volumes(0.7f, 0.6f, 0.5f));
    f.drain();
    EXPECT_EQ(f.world.audio.master_gain, 0.7f);
    EXPECT_EQ(f.world.positional_audio.sound_volume, 0.6f);
    EXPECT_EQ(f.world.audio_environment.environment_volume, 0.5f);
    EXPECT_EQ(f.world.audio_environment.ocean.environment_volume, 0.5f);
    f.post(volumes(saved[0], saved[1], saved[2]));
    f.drain();
}

// An empty hand takes the creative menu's item into slot 0 whatever slot is selected, and
// the inventory bar is told of slot 0.
TEST(game_to_logic_events, give_equipment_with_an_empty_hand_fills_slot_0)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    c_character_inventory& inventory = f.world.focus_object->inventory_data;
    const c_character_inventory saved = inventory;
    inventory.empty_hand = true;
    inventory.selected_slot = 3;
    auto* give = new c_event_game_to_logic_give_equipment;
    give->item_type = 15;
    give->value = 0.75f;
    give->data = 4;
    f.post(give);
    f.drain();
    EXPECT_EQ(inventory.slots[0].item, 15u);
    EXPECT_EQ(inventory.slots[0].oxygen, 0.75f);
    EXPECT_EQ(inventory.slots[0].uses, 4);
    EXPECT_EQ(inventory.slots[3].item, saved.slots[3].item);
    c_event_logic_to_game* holder = nullptr;
    int32_t selected = -1;
    while (f.logic_to_game.try_pop(holder))
        if (holder->get_type() == c_event_logic_to_game_update_inventory_ui::event_kind)
            selected = static_cast<c_event_logic_to_game_update_inventory_ui*>(holder)->selected_slot;
    delete holder;
    EXPECT_EQ(selected, 0);
    inventory = saved;
}

// The camera's look angles reach the local character only outside photo mode.
TEST(game_to_logic_events, camera_status_turns_the_character_outside_photo_mode)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    c_scene_object_character& character = *f.world.get_focus_character();
    const float saved[4] = {character.look_yaw, character.look_pitch, character.seat_look_yaw,
                            character.seat_look_pitch};
    auto status = [](float yaw, float pitch) {
        auto* event = new c_event_game_to_logic_set_camera_controller_status;
        event->position = {1.0, 2.0, 3.0};
        event->yaw = yaw;
        event->pitch = pitch;
        event->distance = 0.25f;
        return event;
    };
    f.post(status(0.5f, -0.25f));
    f.drain();
    EXPECT_EQ(character.look_yaw, 0.5f);
    EXPECT_EQ(character.look_pitch, -0.25f);
    EXPECT_EQ(character.seat_look_yaw, 0.5f);
    EXPECT_EQ(character.seat_look_pitch, -0.25f);
    EXPECT_EQ(f.logic.camera_position.y, 2.0);
    EXPECT_EQ(f.logic.camera_extra.x, 0.25f);

    f.logic.photo_mode = 1;
    f.post(status(1.0f, 0.125f));
    f.drain();
    EXPECT_EQ(f.logic.camera_look_yaw, 1.0f);
    EXPECT_EQ(character.look_yaw, 0.5f);
    EXPECT_EQ(character.look_pitch, -0.25f);
    EXPECT_EQ(character.seat_look_yaw, 0.5f);
    character.look_yaw = saved[0];
    character.look_pitch = saved[1];
    character.seat_look_yaw = saved[2];
    character.seat_look_pitch = saved[3];
}

// After the camera turns, W walks where it looks (across the ground, whatever its pitch), and a
// swimmer turned back swims back: S does nothing in the water, the view turns the swim.
TEST(game_to_logic_events, after_the_camera_turns_w_walks_and_swims_where_it_looks)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    c_scene_object_character& character = *f.world.get_focus_character();
    ASSERT_TRUE(character.is_local);
    const float saved_look[4] = {character.look_yaw, character.look_pitch, character.seat_look_yaw,
                                 character.seat_look_pitch};
    const float saved_submersion = character.submersion;
    // The direction W adds to the move for the view the event gives, across the ground.
    const auto walked = [&](float submersion, float back) {
        character.submersion = submersion;
        character.move_vector = {0.0f, 0.0f, 0.0f};
        character.add_move_input(0.0f, back);
        return character.move_vector;
    };
    for (const float yaw : {0.5f, 1.5707964f, 3.1415927f, -1.5707964f, -2.5f})
    {
        SCOPED_TRACE(yaw);
        auto* status = new c_event_game_to_logic_set_camera_controller_status;
        status->yaw = yaw;
        status->pitch = -0.25f;
        f.post(status);
        f.drain();
        for (const float submersion : {0.0f, 0.5f})
        {
            const mm_vec3 w = walked(submersion, -1.0f);
            EXPECT_NEAR(std::hypot(w.x, w.z), std::cos(0.25f), 1e-5f) << submersion;
            EXPECT_NEAR(std::remainder(std::atan2(w.x, w.z) - yaw, 6.2831855f), 0.0f, 1e-4f) << submersion;
        }
        const mm_vec3 back = walked(0.5f, 1.0f);
        EXPECT_EQ(back.x * back.x + back.z * back.z, 0.0f) << "S in the water";
    }
    character.submersion = saved_submersion;
    character.move_vector = {0.0f, 0.0f, 0.0f};
    character.look_yaw = saved_look[0];
    character.look_pitch = saved_look[1];
    character.seat_look_yaw = saved_look[2];
    character.seat_look_pitch = saved_look[3];
}

// A megalodon comes 20 m down within 400 m of the centre of a cell without a tile.
TEST(game_to_logic_events, a_megalodon_comes_near_an_empty_cell_centre)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    for (int i = 0; i < 8; ++i)
        f.post(new c_event_game_to_logic_spawn_megalodon);
    f.drain();
    const auto animals = f.requests<c_client_to_server_request_debug_spawn_animal>();
    ASSERT_EQ(animals.size(), 8u);
    for (const c_client_to_server_request_debug_spawn_animal* animal : animals)
    {
        const mm_vec3_f64& at = math_mat4_f64_translation(animal->transform);
        const double cell_x = std::round(at.x / 1000.0);
        const double cell_z = std::round(at.z / 1000.0);
        EXPECT_EQ(at.y, -20.0);
        EXPECT_LE(std::abs(at.x - cell_x * 1000.0), 400.0);
        EXPECT_LE(std::abs(at.z - cell_z * 1000.0), 400.0);
        const c_pseudo_data_tile* tile = f.world.tile_layout.find_tile_at_cell(int32_t(cell_x), int32_t(cell_z));
        EXPECT_TRUE(tile == nullptr || tile->tile_file_name.empty());
        EXPECT_EQ(animal->animal_kind, 0u);
        EXPECT_EQ(animal->scale, 11.0f);
    }
}

// The developer's vehicle file arrives as one spawn message of the local peer, with the
// vehicle's own name; a file that does not read, or lies outside the data folder, sends
// nothing.
TEST(game_to_logic_events, a_vehicle_file_of_the_players_own_spawns_as_one_message)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    auto spawn = [](const char* path) {
        auto* event = new c_event_game_to_logic_debug_spawn_vehicle;
        event->text = mm_string(path);
        event->mode = 1;
        return event;
    };
    // The player's vehicles are in the user folder, as the editor saves them.
    const std::filesystem::path own = std::filesystem::path(f.shared.journey->user_folder()) / "data/vehicles";
    std::filesystem::create_directories(own);
    std::filesystem::copy_file(journey_boat_path(), own / "journey_boat.xml",
                               std::filesystem::copy_options::overwrite_existing);
    struct removed_after
    {
        std::filesystem::path file;
        ~removed_after() { std::filesystem::remove(file); }
    } kept_until_the_end{own / "journey_boat.xml"};

    const uint32_t before = f.session.pending_single_messages.messages.size();
    // Missing, outside the user folder, or only in the game's data folder: nothing is sent.
    for (const char* path : {"data/vehicles/missing.xml", "../user/data/vehicles/journey_boat.xml",
                             "test_data/vehicles/journey_boat.xml"})
        f.post(spawn(path));
    f.drain();
    EXPECT_EQ(f.session.pending_single_messages.messages.size(), before);

    f.post(spawn("data/vehicles/journey_boat.xml"));
    f.drain();
    ASSERT_EQ(f.session.pending_single_messages.messages.size(), before + 1);
    const c_network_message* message = f.session.pending_single_messages.messages.get(before);
    ASSERT_EQ(message->kind, 14u);
    const auto& request = *static_cast<const c_network_message_client_to_server_request_spawn_vehicle*>(message);
    EXPECT_GT(request.vehicle.size, 0u);
    EXPECT_EQ(request.requesting_peer_id, f.session.local_peer->peer_id);
    // The host reads the packed vehicle as it reads an editor's spawn: the boat's bodies are
    // all there.
    c_scene_vehicle_group vehicle;
    ASSERT_TRUE(workbench_read_vehicle_block(f.world, request.vehicle, vehicle));
    EXPECT_EQ(vehicle.bodies.size(), f.shared.journey->boat_entry()->group->bodies.size());
}

// The developer panel's switches: each event raises its own flag.
TEST(game_to_logic_events, developer_switches_raise_their_flags)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    auto* pause = new c_event_game_to_logic_debug_set_is_scene_paused;
    pause->paused = 1;
    const struct
    {
        const char* name;
        c_event_game_to_logic* event;
        const uint8_t* flag;
    } rows[] = {
        {"scene pause", pause, &f.logic.debug_scene_paused},
        {"scene step", new c_event_game_to_logic_debug_scene_step, &f.logic.debug_scene_step},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(*row.flag, 0) << row.name;
        f.post(row.event);
        f.drain();
        EXPECT_EQ(*row.flag, 1) << row.name;
    }
}

// The map answers its hover query with the local player where its record is, and at the
// origin while the record has no object in the world.
TEST(game_to_logic_events, the_map_finds_a_player_without_its_object_at_the_origin)
{
    game_to_logic_fixture f;
    ASSERT_TRUE(f.shared.awake);
    game_settings::difficulty& rules = game_settings_get_difficulty_settings();
    const game_settings::difficulty kept_rules = rules;
    rules.map_show_players = true;
    rules.map_show_vehicles = false;
    dynamic_object_data* const kept_focus = f.world.focus_object;
    const mm_vec3_f64 place = f.character_position();
    ASSERT_GT(std::abs(place.x) + std::abs(place.z), 10.0);
    // Straight down, 20 m to a screen unit: the cursor finds what lies within 0.8 m.
    auto hover_over = [&](const mm_vec3_f64& centre) {
        auto* query = new c_event_game_to_logic_map_get_hover_data;
        query->view_projection = map_camera_looking_down(centre, 20.0);
        f.post(query);
        f.drain();
        c_map_hover_data answer;
        answer.kind = -1;
        c_event_logic_to_game* holder = nullptr;
        while (f.logic_to_game.try_pop(holder))
            if (holder->get_type() == c_event_logic_to_game_map_update_hover_data::event_kind)
                answer = static_cast<c_event_logic_to_game_map_update_hover_data*>(holder)->data;
        delete holder;
        return answer;
    };
    const c_map_hover_data live = hover_over(place);
    EXPECT_EQ(live.kind, 4);
    EXPECT_DOUBLE_EQ(live.position.x, place.x);

    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = place;
    dynamic_object_data* record = f.world.dynamic_objects.add_character(at, 0, 0, 0, 0.0f, 0.0f);
    ASSERT_EQ(record->instance, nullptr);
    f.world.focus_object = record;
    const c_map_hover_data without = hover_over({0.0, 0.0, 0.0});
    EXPECT_EQ(without.kind, 4);
    EXPECT_EQ(without.position.x, 0.0);
    EXPECT_EQ(without.position.z, 0.0);
    f.world.focus_object = kept_focus;
    f.world.dynamic_objects.remove_object(&f.shared.journey->resources, &f.world.physics, &f.world.radios, record->id);
    rules = kept_rules;
}
