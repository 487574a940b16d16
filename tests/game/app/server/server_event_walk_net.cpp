/*
 * Runs lists of server events through server_event_walk_apply over a shared test session and
 * checks what reaches the world, the session's players, the queue to the main thread and the
 * requests sent back. The rig owns the game members a walk points at and builds a new walk for
 * each list, so state carries over between lists in the rig and the world, not in the walk. A test
 * makes an event, applies it alone or in a list, then reads the changed state or drains posted().
 * As the world is shared, tests that alter lasting state such as settings, money or input put it
 * back at the end.
 */
#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/transport/c_network_player.h"
#include "engine/platform/mm_platform.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/events/server_to_client_event_catalogue.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "game/app/game/game_state_set.h"
#include "game/services/game_rules/creative_menu_settings_current.h"
#include "game/services/game_rules/game_settings.h"
#include "game/app/server/server_event_walk.h"
#include "game/app/server/welcome_world_blobs.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_peer_name.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_chat_message.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_creative_settings_synced.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_camera_orientation.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/session/map/c_event_logic_to_game_remove_map_label_render_data.h"
#include "game/session/map/c_event_logic_to_game_set_map_label_render_data.h"
#include "game/session/map/c_event_logic_to_game_set_map_render_data.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_map_vehicle_popup.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/pause_menu_codes.h"
#include "game/session/events/simulation_logic_events.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/tile_library_entry.h"

#include "support/document_text.h"
#include "support/filled_world_events.h"
#include "support/host_flag.h"
#include "support/kept_log.h"
#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// The running game's members a walk reaches, over the session's shared world: the targets'
// own player, another player on peer 41, a survivor, an animal and a creature.
class event_walk_rig : public session_applier_rig
{
public:
    // The walk borrows pointers to the rig's members, so it must not outlive the rig. It is
    // rebuilt for every list, which lets a test create the pause menu or the simulation halfway
    // through and have the next list see it.
    server_event_walk walk()
    {
        test_session_world& shared = targets.session;
        server_event_walk made{shared.platform, *shared.journey->session, shared.journey->resources,
                               shared.journey->application};
        made.scene = &shared.world();
        made.logic = &logic;
        made.game_states = &states;
        made.logic_to_game = &logic_to_game;
        // Null until a test makes one, as is the simulation below; the walk has to cope with
        // either being absent.
        made.pause_menu = pause_menu.get();
        made.tick_rate_setting = &tick_rate;
        made.tick_rate_lock = &tick_rate_lock;
        made.unlocked_research = &research;
        made.audio_mood = &mood;
        made.audio_mood_timer = &mood_timer;
        made.simulation = simulation.get();
        return made;
    }

    void apply(c_server_to_client_event_list& list)
    {
        server_event_walk made = walk();
        server_event_walk_apply(made, list);
    }

    // A list of one event.
    template <typename T>
    void apply_one(T* event)
    {
        // This list ends with the call, so the event should not be read afterwards. A test that
        // wants to look at its event again keeps a list of its own, as the mood test does.
        c_server_to_client_event_list list;
        list.push(event);
        apply(list);
    }

    mm_network_api& session() { return *targets.session.journey->session; }

    game_state_set states;
    std::unique_ptr<c_ui_pause_menu_interface> pause_menu;
    // Differs from the rates the tests send, 30 and 20, so both an ignored and an accepted rate
    // can be seen.
    uint32_t tick_rate = 60;
    mm_ticket_lock tick_rate_lock;
    mm_queue<uint32_t> research;
    uint32_t mood = 0;
    // Starts above zero so that a reset by a new mood shows.
    uint32_t mood_timer = 9;
    // The main thread's state, for the rules that read what it shows; made by a test.
    mm_resource_manager resource_manager;
    c_resource_manager_deferred deferred_resources;
    // Declared after the two resource managers it is built from, so it is destroyed before them.
    std::unique_ptr<c_game_state_simulation> simulation;
    void make_simulation()
    {
        simulation = std::make_unique<c_game_state_simulation>(deferred_resources, resource_manager,
                                                               targets.session.world());
    }
};

// The host's list, or the same list as a client reads it from the bytes the host wrote.
void apply_as(event_walk_rig& rig, c_server_to_client_event_list& list, bool as_host)
{
    // The flag covers both the reading and the applying, and goes back when the helper returns.
    host_flag flag(as_host);
    if (as_host)
    {
        rig.apply(list);
        return;
    }
    c_server_to_client_event_list received;
    // The lambda writes the whole list with the same serialise that reads it below, so a field
    // written and read differently shows up here or in the test's own checks.
    stream_reading reading(stream_written([&](mm_stream& stream) { list.serialise(stream); }));
    received.serialise(reading.stream);
    // These assertions leave this helper and not the calling test, which goes on without the list
    // having been applied.
    ASSERT_FALSE(reading.stream.failed);
    ASSERT_EQ(received.events.size(), list.events.size());
    rig.apply(received);
}

// The caller gives the pointer to a list through push; no test deletes an event itself.
template <typename T>
T* make_event()
{
    return new T();
}

} // namespace

TEST(server_event_walk, every_kind_applies_without_a_fault_as_host_and_as_client)
{
    event_walk_rig rig;
    ASSERT_TRUE(rig.targets.live());
    // The list is built anew for each pass, since the first one has already been walked. The
    // client pass also sends every kind through its serialiser.
    for (bool as_host : {true, false})
    {
        c_server_to_client_event_list list;
        for (uint32_t kind = 1; kind <= 173; ++kind)
            list.push(make_filled_event(kind));
        apply_as(rig, list, as_host);
        // Both queues are emptied so that the client pass does not start with what the host pass
        // left. Their contents do not matter here: the test asks just that all 173 kinds get
        // through.
        rig.posted();
        rig.sent().clear();
    }
    // Kinds outside 1..173 are passed over: a creature record made live, then kinds
    // beyond the table and its events.
    c_server_to_client_event_list odd;
    auto* creature = make_event<c_server_to_client_event_sync_creature_state>();
    // Both odd events name the live creature, so the lookup by id succeeds and the value of 200 is
    // what gets tried.
    creature->object_id = rig.targets.creature()->id;
    creature->value_a = 200;
    odd.push(creature);
    auto* sound = make_event<c_server_to_client_event_play_creature_sfx>();
    sound->object_id = rig.targets.creature()->id;
    sound->sound_group = 200;
    odd.push(sound);
    apply_as(rig, odd, false);
}

TEST(server_event_walk, ignored_kinds_change_nothing_and_a_missing_target_skips_only_its_event)
{
    event_walk_rig rig;
    c_server_to_client_event_list ignored;
    // Filled events, so their fields hold something that could have had an effect; still nothing
    // may be posted to the main thread or requested from the host.
    for (uint32_t kind : {4u, 8u, 88u, 149u})
        ignored.push(make_filled_event(kind));
    rig.apply(ignored);
    EXPECT_TRUE(rig.posted().empty());
    EXPECT_TRUE(rig.sent_kinds().empty());

    // A grenade that is gone, a remove for a vehicle nobody has, then a chat line.
    c_server_to_client_event_list list;
    auto* grenade = make_event<c_server_to_client_event_detonate_grenade>();
    grenade->object_id = 0x7fff0001u;
    list.push(grenade);
    auto* vehicle = make_event<c_server_to_client_event_remove_vehicle>();
    vehicle->vehicle_id = 0x7fff0002u;
    list.push(vehicle);
    // Placed last on purpose of order: its post proves that the walk went on past both events
    // whose targets were not found.
    auto* chat = make_event<c_server_to_client_event_chat_message>();
    chat->text = mm_string("still here");
    list.push(chat);
    // Counted before the walk, because a grenade that cannot be found must not leave a hit behind.
    const uint32_t hits = rig.world().projectiles.hits.size();
    rig.apply(list);
    EXPECT_EQ(rig.world().projectiles.hits.size(), hits);
    EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_chat_message::event_kind});
}

TEST(server_event_walk, chat_reveals_the_overlay_only_where_the_player_is_free)
{
    event_walk_rig rig;
    // The countdown that shows the chat overlay lives in the pause menu, so this test needs one;
    // the rig has none by default.
    rig.pause_menu = std::make_unique<c_ui_pause_menu_interface>(100.0f, 100.0f, pause_menu_codes{}, nullptr);
    // The three editors and a paused simulation leave the countdown at 0. A running simulation and
    // the spawning state start it at 300.
    const struct
    {
        int32_t current;
        uint8_t paused;
        uint32_t countdown;
    } cases[] = {{game_state_index_vehicle_editor, 0, 0},
                 {game_state_index_character_editor, 0, 0},
                 {game_state_index_mission_editor, 0, 0},
                 {game_state_index_simulation, 1, 0},
                 {game_state_index_simulation, 0, 300},
                 {game_state_index_spawning, 0, 300}};
    for (const auto& c : cases)
    {
        rig.states.shared.current = c.current;
        rig.logic.simulation_paused = c.paused;
        // Cleared for each row, or a 300 from an earlier row would pass for a new one.
        rig.pause_menu->chat_countdown = 0;
        auto* chat = make_event<c_server_to_client_event_chat_message>();
        chat->sender = mm_string("[Server]");
        chat->text = mm_string("hello");
        rig.apply_one(chat);
        // The message itself is posted in every row; the game state decides just whether the
        // overlay comes up.
        EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_chat_message::event_kind}) << c.current;
        EXPECT_EQ(rig.pause_menu->chat_countdown, c.countdown) << c.current << " " << int(c.paused);
    }
    // The map open, the player list shown, the pause menu's first page: no overlay.
    rig.make_simulation();
    rig.states.shared.current = game_state_index_simulation;
    // Sends a chat line and returns the countdown it leaves. The posted messages pile up meanwhile
    // and are drained at the end of the test.
    const auto countdown_after_chat = [&] {
        rig.pause_menu->chat_countdown = 0;
        rig.apply_one(make_event<c_server_to_client_event_chat_message>());
        return rig.pause_menu->chat_countdown;
    };
    // The last row left the game unpaused, and the state is a running simulation, so from here on
    // a 0 can come just from the one thing that was changed.
    rig.logic.map_minimised = 0;
    EXPECT_EQ(countdown_after_chat(), 0u);
    rig.logic.map_minimised = 1;
    rig.simulation->player_list_shown = true;
    EXPECT_EQ(countdown_after_chat(), 0u);
    rig.simulation->player_list_shown = false;
    // With the map minimised and the player list hidden again the overlay returns, which shows
    // that the zeros above came from those two.
    EXPECT_EQ(countdown_after_chat(), 300u);
    rig.pause_menu->current_view = pause_menu_view_main;
    EXPECT_EQ(countdown_after_chat(), 0u);
    rig.posted();
}

TEST(server_event_walk, net_stats_reach_known_players_and_only_a_client_takes_the_tick_rate)
{
    event_walk_rig rig;
    const uint16_t other = session_applier_targets::other_peer_id;
    // The rate and the peer vary, while the two statistics stay at 1 and 6 so that they can be
    // told apart when read back.
    auto stats = [&](uint16_t peer, uint32_t rate) {
        auto* event = make_event<c_server_to_client_event_set_net_stats>();
        event->network_rate = rate;
        event->peer_id = peer;
        event->client_rate = 1;
        event->round_trip_ms = 6;
        return event;
    };
    {
        host_flag host(true);
        rig.apply_one(stats(other, 30));
        // The host keeps its own rate of 60 although the event says 30; the player's figures are
        // taken all the same.
        EXPECT_EQ(rig.tick_rate, 60u);
        c_network_player* player = rig.session().find_player(other);
        ASSERT_NE(player, nullptr);
        // The client rate lands in the first statistic and the round trip in the sixth, and the
        // round trip is also kept as the ping.
        EXPECT_EQ(player->network_statistics[0], 1u);
        EXPECT_EQ(player->network_statistics[5], 6u);
        EXPECT_EQ(player->ping_ms, 6u);
    }
    {
        host_flag client(false);
        // Nobody has this peer id. The tick rate is still taken, as it does not depend on the
        // player, and no record is made for the stranger.
        rig.apply_one(stats(0x5151, 20));
        EXPECT_EQ(rig.tick_rate, 20u);
        EXPECT_EQ(rig.session().find_player(0x5151), nullptr);
    }
}

TEST(server_event_walk, a_second_announcement_keeps_the_record_and_replaces_only_the_emitter)
{
    event_walk_rig rig;
    const uint16_t peer = 0x2961;
    auto announce = [&](const char* name, bool admin) {
        auto* event = make_event<c_server_to_client_event_player_connected>();
        event->peer_id = peer;
        event->name = mm_string(name);
        event->admin = admin;
        rig.apply_one(event);
    };
    announce("first", true);
    c_network_player* player = rig.session().find_player(peer);
    ASSERT_NE(player, nullptr);
    // May be null where no emitter could be made, in which case the comparison further down is
    // skipped.
    const mm_sound_emitter* first_emitter = player->voice_emitter.get();
    announce("second", false);
    // The same address means the record was kept and not made again, so pointers to it held
    // elsewhere stay good.
    EXPECT_EQ(rig.session().find_player(peer), player);
    // Name and admin flag are still those of the first announcement. A change of rights goes
    // through the peer data event below.
    EXPECT_STREQ(player->name.c_str(), "first");
    EXPECT_TRUE(player->is_admin);
    if (first_emitter != nullptr)
    {
        EXPECT_NE(player->voice_emitter.get(), first_emitter);
    }

    // Rights: an unknown peer changes nothing; a known one takes both flags.
    auto* unknown = make_event<c_server_to_client_event_update_peer_data>();
    unknown->peer_id = 0x2962;
    unknown->admin = true;
    rig.apply_one(unknown);
    EXPECT_EQ(rig.session().find_player(0x2962), nullptr);
    // Leaves admin at its default, so this one event takes the admin flag away and grants the
    // authorised one.
    auto* rights = make_event<c_server_to_client_event_update_peer_data>();
    rights->peer_id = peer;
    rights->authorised = true;
    rig.apply_one(rights);
    EXPECT_FALSE(player->is_admin);
    EXPECT_TRUE(player->is_authorised);
    // Removes the record by position. This relies on it being the last player, which holds because
    // the unknown peer above added none.
    rig.session().players.remove_at(rig.session().players.size() - 1);
}

TEST(server_event_walk, input_reaches_a_remote_character_but_not_the_walking_local_one)
{
    event_walk_rig rig;
    ASSERT_TRUE(rig.targets.live());
    c_scene_object_character& other = *rig.targets.other()->instance->character;
    c_scene_object_character& own = *rig.targets.own()->instance->character;
    // The local player has to be on foot: in a seat or on a ladder the same event would be taken,
    // and the checks at the end would fail.
    ASSERT_EQ(own.seat, nullptr);
    ASSERT_EQ(own.ladder, nullptr);

    auto axis = [&](uint16_t peer, uint8_t index, float value) {
        auto* event = make_event<c_server_to_client_event_set_input_axis>();
        event->peer_id = peer;
        event->axis_index = index;
        event->axis_value = value;
        rig.apply_one(event);
    };
    // All eight axes are copied first, so a write that lands on a wrong axis is noticed as well.
    const float kept[8] = {other.input.axis_values[0], other.input.axis_values[1], other.input.axis_values[2],
                           other.input.axis_values[3], other.input.axis_values[4], other.input.axis_values[5],
                           other.input.axis_values[6], other.input.axis_values[7]};
    // The axes run from 0 to 7, so 8 is the first index past the end and must be dropped, while 7
    // just below is the last one accepted.
    axis(session_applier_targets::other_peer_id, 8, 0.75f);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(other.input.axis_values[i], kept[i]) << i;
    axis(session_applier_targets::other_peer_id, 7, 0.75f);
    EXPECT_EQ(other.input.axis_values[7], 0.75f);

    // The local player's own input comes back from the host only while a seat or ladder
    // takes it.
    const float own_yaw = own.look_yaw;
    auto* input = make_event<c_server_to_client_event_set_input>();
    input->peer_id = rig.session().own_peer_id;
    input->input.view_angles = {own_yaw + 1.0f, 0.25f};
    input->input.axis_values[0] = 0.5f;
    rig.apply_one(input);
    EXPECT_EQ(own.look_yaw, own_yaw);
    EXPECT_NE(own.input.axis_values[0], 0.5f);
    // Axis 7 is the one value this test changed on the other character.
    other.input.axis_values[7] = kept[7];
}

TEST(server_event_walk, add_vehicle_asks_once_for_its_data_and_vehicle_records_take_their_flags)
{
    event_walk_rig rig;
    const uint32_t id = 0x61000001u;
    auto* add = make_event<c_server_to_client_event_add_vehicle>();
    add->vehicle_id = id;
    rig.apply_one(add);
    // One request for one added vehicle; a second would ask the host for the same data twice.
    ASSERT_EQ(rig.sent_kinds().size(), 1u);
    EXPECT_EQ(rig.sent().get(0)->kind, c_client_to_server_request_get_vehicle_data::request_kind);
    // The entry is there as soon as the vehicle is announced, before its data has arrived, so
    // later records have somewhere to go.
    c_vehicle_local_container_entry* entry = rig.world().vehicles.find_entry(id);
    ASSERT_NE(entry, nullptr);

    const struct
    {
        uint32_t data_type;
        bool value;
    } cases[] = {{1, true}, {0, false}, {2, true}, {3, false}};
    // Each row goes out as an event of its own to the same vehicle. The flags are read after the
    // loop, so a record that overwrote another's flag would show.
    for (const auto& c : cases)
    {
        auto* data = make_event<c_server_to_client_event_set_vehicle_data>();
        data->vehicle_id = id;
        data->data_type = c.data_type;
        data->value = c.value;
        rig.apply_one(data);
    }
    EXPECT_EQ(entry->map_mode, 1);
    EXPECT_EQ(entry->is_editable, 0);
    EXPECT_EQ(entry->is_invulnerable, 1);

    auto* remove = make_event<c_server_to_client_event_remove_vehicle>();
    remove->vehicle_id = id;
    rig.apply_one(remove);
    // The entry is gone after the remove, so the pointer taken above is not used again.
    EXPECT_EQ(rig.world().vehicles.find_entry(id), nullptr);
}

TEST(server_event_walk, world_records_mood_rewards_and_a_bad_drill_rod_matrix)
{
    event_walk_rig rig;
    auto* mood = make_event<c_server_to_client_event_set_audio_mood>();
    mood->mood = 7;
    // The list is kept in the test because the event is read after the walk.
    c_server_to_client_event_list moods;
    moods.push(mood);
    rig.apply(moods);
    // The mood sent was 7 and 4 is what arrives: the value is limited before it is stored, the
    // timer starts again from 0, and the event itself is changed to 4 as well.
    EXPECT_EQ(rig.mood, 4u);
    EXPECT_EQ(rig.mood_timer, 0u);
    EXPECT_EQ(mood->mood, 4u);

    c_game_data& career = rig.world().career;
    const int32_t money = career.currency;
    auto* rewards = make_event<c_server_to_client_event_give_rewards>();
    c_reward paid;
    paid.kind = c_reward::kind_money;
    paid.amount = 250;
    rewards->rewards.push_back(paid);
    // No component has this name. The entry must be passed over without costing the player the
    // money that comes before it.
    c_reward unknown;
    unknown.kind = c_reward::kind_component;
    unknown.name = mm_string("no_such_block_anywhere");
    rewards->rewards.push_back(unknown);
    rewards->flag = true;
    rig.apply_one(rewards);
    EXPECT_EQ(career.currency, money + 250);
    const std::vector<int32_t> posted = rig.posted();
    // Two rewards in the event, yet a single post to the main thread.
    EXPECT_EQ(posted.size(), 1u);
    // The career belongs to the shared world, so the 250 is taken back.
    career.currency = money;

    // A drill rod told to take a matrix that is not a number stays where it is.
    dynamic_object_data* rod = rig.world().dynamic_objects.add_object_without_notify(
        math_mat4_f64_make_identity(), dynamic_object_type_drill_rod);
    ASSERT_NE(rod, nullptr);
    // A copy, since the rod's own matrix is what the event would write to.
    const mm_mat4_f64 before = rod->transform;
    auto* place = make_event<c_server_to_client_event_update_drill_rod_constraints>();
    place->object_id = rod->id;
    // One bad element among sixteen is enough. All sixteen are compared afterwards, so a matrix
    // taken in part would be noticed too.
    place->transform.m[12] = std::numeric_limits<double>::quiet_NaN();
    rig.apply_one(place);
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(rod->transform.m[i], before.m[i]) << i;
    rig.world().dynamic_objects.remove_object(nullptr, &rig.world().physics, nullptr, rod->id);

    // A workbench's stock takes every value of the event.
    auto* stock = make_event<c_server_to_client_event_update_workbench_inventory>();
    // A negative cell coordinate has to find the same store when it is looked up below.
    stock->tile_cell = {-7, 3};
    stock->coal = 11;
    stock->uranium = 2;
    stock->diesel = 40.5f;
    stock->jet_fuel = 7.25f;
    rig.apply_one(stock);
    // get_or_create would also return a store the event never touched, so it is the four amounts
    // that prove the event arrived.
    const tile_inventory& store = rig.world().tile_layout.workbench_inventories.get_or_create(-7, 3);
    EXPECT_EQ(store.coal, 11u);
    EXPECT_EQ(store.uranium, 2u);
    EXPECT_EQ(store.diesel, 40.5f);
    EXPECT_EQ(store.jet_fuel, 7.25f);
}

TEST(server_event_walk, tile_instance_files_are_named_beside_the_tile)
{
    EXPECT_STREQ(tile_instances_path(mm_string("data/tiles/island12.xml")).c_str(),
                 "data/tiles/island12_instances.xml");
    // Just the last extension is cut off; an earlier dot stays part of the name.
    EXPECT_STREQ(tile_instances_path(mm_string("a.b.xml")).c_str(), "a.b_instances.xml");
}

TEST(server_event_walk, map_data_boxes_each_tile_cell_and_hands_the_record_over)
{
    event_walk_rig rig;
    auto* map = make_event<c_server_to_client_event_initialise_map_data>();
    map_data_record tile;
    tile.name = mm_string("data/tiles/island12.xml");
    // The cell is (2, -1). The fields are unsigned, so -1 travels as its wrapped value and is
    // turned back into a signed cell on arrival, as find(2, -1) shows further down.
    tile.value_a = uint32_t(2);
    tile.value_b = uint32_t(-1);
    tile.value_c = 2500;
    map_data_point* station = tile.markers.emplace_back();
    station->position = {2030.0, 1.0, -970.0};
    station->type = 2;
    station->flag = true;
    // The field is an unsigned integer that carries the bits of a float: 1.5 is stored as
    // 0x3FC00000, not converted to 1. The fuel price read back below is 1.5 again.
    station->value = std::bit_cast<uint32_t>(1.5f);
    // A named place with a picture (8) and one without (0).
    for (const auto& [kind, name, x] : {std::tuple{8u, "Harbour", 2100.0}, std::tuple{0u, "Bay", 2200.0}})
    {
        map_data_label* place = tile.labels.emplace_back();
        place->position = {x, 7.0, -900.0};
        place->text = mm_string(name);
        place->type = kind;
    }
    map->records.push_back(std::move(tile));
    rig.apply_one(map);

    c_event_logic_to_game* event = nullptr;
    // try_pop hands over the raw pointer, and the unique_ptr takes it at once so that an early
    // return from an assertion does not leak it.
    ASSERT_TRUE(rig.logic_to_game.try_pop(event));
    std::unique_ptr<c_event_logic_to_game> owned(event);
    ASSERT_EQ(event->get_type(), c_event_logic_to_game_set_map_render_data::event_kind);
    const c_map_render_data* data = static_cast<c_event_logic_to_game_set_map_render_data*>(event)->data;
    ASSERT_NE(data, nullptr);
    mm_queue<mm_aabb_quadtree_item*> items;
    mm_aabb_quadtree_core::collect_all(items, data->tile_records.root());
    ASSERT_EQ(items.size(), 1u);
    // The cell is a thousand wide and centred on its index times a thousand: x = 2000 and z =
    // -1000, five hundred either way. The tree is flat, so its y holds the world's z.
    EXPECT_EQ(items.get(0)->min.x, 1500.0f);
    EXPECT_EQ(items.get(0)->max.x, 2500.0f);
    EXPECT_EQ(items.get(0)->min.y, -1500.0f);
    EXPECT_EQ(items.get(0)->max.y, -500.0f);
    // Every place gets its name on the ground at its point; only a kind with a picture an icon.
    items.clear();
    mm_aabb_quadtree_core::collect_all(items, data->location_labels.root());
    ASSERT_EQ(items.size(), 2u);
    for (mm_aabb_quadtree_item* item : items)
    {
        const map_label_text& name = *mm_aabb_quadtree<map_label_text>::payload_of(item);
        const bool harbour = name.text.equals_c_string("Harbour");
        EXPECT_TRUE(harbour || name.text.equals_c_string("Bay"));
        EXPECT_EQ(name.transform.m[12], harbour ? 2100.0f : 2200.0f);
        // The label was placed at a height of 7, but the map is flat and the height becomes 0.
        EXPECT_EQ(name.transform.m[13], 0.0f);
        EXPECT_EQ(name.transform.m[14], -900.0f);
        EXPECT_EQ(name.values[1], harbour ? 8u : 0u);
    }
    items.clear();
    mm_aabb_quadtree_core::collect_all(items, data->location_icons.root());
    ASSERT_EQ(items.size(), 1u);
    // The icon's sprite is the label's kind, so the single icon belongs to the harbour.
    EXPECT_EQ(mm_aabb_quadtree<map_icon_record>::payload_of(items.get(0))->sprite, 8u);
    // The world keeps its own record of the tile besides the one sent to the main thread; this is
    // what the logic uses later.
    const map_tile_record* kept = rig.world().map_tiles.find(2, -1);
    ASSERT_NE(kept, nullptr);
    // The price of the island, and its fuel station with its price of a litre.
    EXPECT_EQ(kept->threshold, 2500);
    ASSERT_EQ(kept->fuel_points.size(), 1u);
    const map_tile_fuel_point& fuel = *kept->fuel_points.at(0);
    EXPECT_EQ(fuel.position.x, 2030.0);
    // The station's flag says that it sells, and its type names the fluid.
    EXPECT_EQ(fuel.sells, 1);
    EXPECT_EQ(fuel.fluid_type, 2);
    EXPECT_EQ(fuel.price, 1.5f);
    // Bought: the map offers its points for travel.
    EXPECT_EQ(kept->flag, 0);
    auto* purchase = make_event<c_server_to_client_event_purchase_island>();
    purchase->cell_x = 2;
    purchase->cell_z = -1;
    rig.apply_one(purchase);
    // Read through the pointer taken before the purchase, so the record is changed in place and
    // not replaced.
    EXPECT_EQ(kept->flag, 1);
    rig.posted();
}

// A script's labels reach the main thread's map as texts with markers at their places, one
// marker per label, so removing one label by its id takes its own marker and no other.
TEST(server_event_walk, script_labels_reach_the_map_each_with_its_marker_and_go_with_it)
{
    event_walk_rig rig;
    rig.make_simulation();
    mm_platform platform;
    // Plays the main thread's part: takes the next event, checks its kind and applies it to the
    // simulation. The assertions inside leave the lambda, not the test.
    const auto hand_over = [&](int32_t kind) {
        c_event_logic_to_game* event = nullptr;
        ASSERT_TRUE(rig.logic_to_game.try_pop(event));
        std::unique_ptr<c_event_logic_to_game> owned(event);
        ASSERT_EQ(event->get_type(), kind);
        EXPECT_TRUE(simulation_apply_map_and_popup_event(*rig.simulation, platform, *event));
    };
    auto* add = make_event<c_server_to_client_event_set_map_label>();
    // Kind 20 has no picture; its marker draws nothing but keeps its place in the list.
    for (const auto& [id, kind, name] : {std::tuple{5u, 8u, "Rescue"}, std::tuple{6u, 20u, "Note"},
                                         std::tuple{7u, 0u, "Drop"}})
    {
        map_label* label = add->labels.emplace_back();
        // The x coordinate follows from the id: 500, 600 and 700 for ids 5, 6 and 7.
        label->position = {100.0 * id, 50.0, -30.0};
        label->name = mm_string(name);
        label->label_type = kind;
        label->ui_id = id;
    }
    rig.apply_one(add);
    hand_over(c_event_logic_to_game_set_map_label_render_data::event_kind);
    ASSERT_NE(rig.simulation->map_render_data, nullptr);
    // A reference, so the lists read after the removal are the same ones, changed in place.
    const map_label_lists& lists = rig.simulation->map_render_data->labels;
    // The note has no picture and still counts. Texts and markers are paired by index, so a
    // missing marker would shift all those after it.
    ASSERT_EQ(lists.markers.size(), 3u);
    ASSERT_EQ(lists.label_texts.size(), 3u);
    const map_label_text& first = *lists.label_texts.get(0);
    EXPECT_STREQ(first.text.c_str(), "Rescue");
    // A text carries its id first and its kind second, while a marker holds the kind first and no
    // id is checked there.
    EXPECT_EQ(first.values[0], 5u);
    EXPECT_EQ(first.values[1], 8u);
    // 100 times id 5; the height of 50 is flattened to 0.
    EXPECT_EQ(first.transform.m[12], 500.0f);
    EXPECT_EQ(first.transform.m[13], 0.0f);
    EXPECT_EQ(lists.markers.get(0)->values[0], 8u);
    EXPECT_EQ(lists.markers.get(0)->transform.m[14], -30.0f);

    auto* remove = make_event<c_server_to_client_event_remove_map_label>();
    // The middle label goes, so a removal that took the first or the last marker instead could not
    // pass for the right one.
    remove->ui_id = 6;
    rig.apply_one(remove);
    hand_over(c_event_logic_to_game_remove_map_label_render_data::event_kind);
    ASSERT_EQ(lists.label_texts.size(), 2u);
    ASSERT_EQ(lists.markers.size(), 2u);
    // The label with id 7 has moved up from index 2 to index 1, and the markers left are those of
    // kinds 8 and 0.
    EXPECT_EQ(lists.label_texts.get(1)->values[0], 7u);
    EXPECT_EQ(lists.markers.get(0)->values[0], 8u);
    EXPECT_EQ(lists.markers.get(1)->values[0], 0u) << "the removed label's marker went, not the next one's";
}

TEST(server_event_walk, a_vehicle_popup_answer_goes_to_the_main_threads_map)
{
    event_walk_rig rig;
    uint32_t value = 0;
    // posted() returns kinds and no contents, so this callback picks out the value. The kind is
    // checked before the cast, which would be undefined for another event class.
    rig.on_posted = [&](const c_event_logic_to_game& event) {
        if (event.get_type() == c_event_logic_to_game_set_map_vehicle_popup::event_kind)
            value = static_cast<const c_event_logic_to_game_set_map_vehicle_popup&>(event).value;
    };
    auto* popup = make_event<c_server_to_client_event_set_map_vehicle_popup>();
    popup->vehicle_id = 2;
    rig.apply_one(popup);
    // The value is compared after this call, once the posted events have been gone through.
    EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_set_map_vehicle_popup::event_kind});
    EXPECT_EQ(value, 2u);
}

TEST(server_event_walk, map_data_places_each_tiles_map_geometry_layers_and_contours_at_its_cell)
{
    event_walk_rig rig;
    const mm_string name("data/tiles/island_2.xml");
    // This test needs a tile that is in the library, since the map's shapes come from there and
    // not from the event. The event gives just the name and the cell.
    const tile_library_entry* library = rig.world().tile_layout.find_library_entry(name);
    ASSERT_NE(library, nullptr);
    // Without a filled first layer the loop below could pass while checking nothing but empty
    // trees.
    ASSERT_FALSE(library->fill_geometry[0].empty()) << "the island has land";
    auto* map = make_event<c_server_to_client_event_initialise_map_data>();
    map_data_record tile;
    tile.name = name;
    tile.value_a = uint32_t(2);
    tile.value_b = uint32_t(-1);
    map->records.push_back(std::move(tile));
    rig.apply_one(map);

    c_event_logic_to_game* event = nullptr;
    ASSERT_TRUE(rig.logic_to_game.try_pop(event));
    std::unique_ptr<c_event_logic_to_game> owned(event);
    const c_map_render_data* data = static_cast<c_event_logic_to_game_set_map_render_data*>(event)->data;
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < c_tile_map_geometry::layer_count; ++i)
    {
        mm_queue<mm_aabb_quadtree_item*> items;
        mm_aabb_quadtree_core::collect_all(items, data->geometry_layers[i].root());
        // A layer with no geometry in the library adds no item at all, so the count is 0 or 1.
        ASSERT_EQ(items.size(), library->fill_geometry[i].empty() ? 0u : 1u) << i;
        if (items.empty())
            continue;
        const auto* layer = mm_aabb_quadtree<map_geometry_layer_record>::payload_of(items.get(0));
        // The record refers to the library's own geometry object, and the transform alone puts it
        // in its cell: 2 and -1 times a thousand.
        EXPECT_EQ(layer->geometry, library->fill_geometry[i].object) << i;
        EXPECT_EQ(layer->transform.m[12], 2000.0f);
        EXPECT_EQ(layer->transform.m[14], -1000.0f);
        EXPECT_EQ(items.get(0)->min.x, 1500.0f);
        EXPECT_EQ(items.get(0)->max.y, -500.0f);
    }
    // The contour strips, each with its own index as the line texture's choice.
    mm_queue<mm_aabb_quadtree_item*> strips;
    // The contour strips share the tree of the marker icons, where the sprite field holds the
    // index of the contour.
    mm_aabb_quadtree_core::collect_all(strips, data->marker_icons.root());
    uint32_t contours = 0;
    for (int i = 0; i < c_tile_map_geometry::contour_count; ++i)
        contours += library->contour_geometry[i].empty() ? 0 : 1;
    // Guards against a tile with no contours, for which both counts would be 0 and agree.
    EXPECT_GT(contours, 0u) << "the island has contour lines";
    ASSERT_EQ(strips.size(), contours);
    for (mm_aabb_quadtree_item* item : strips)
    {
        const auto* strip = mm_aabb_quadtree<map_icon_record>::payload_of(item);
        // Checked first because the sprite indexes the library's array in the next line.
        ASSERT_LT(strip->sprite, uint32_t(c_tile_map_geometry::contour_count));
        EXPECT_EQ(strip->source, library->contour_geometry[strip->sprite].object);
        EXPECT_EQ(strip->transform.m[12], 2000.0f);
        EXPECT_EQ(strip->transform.m[14], -1000.0f);
    }
}

TEST(server_event_walk, a_stale_motion_state_ends_the_walk_and_an_empty_queue_takes_any_tick)
{
    event_walk_rig rig;
    ASSERT_TRUE(rig.targets.live());
    dynamic_object_data& animal = *rig.targets.animal();
    motion_state_buffer& queue = animal.instance->animal->motion_record.snapshots;
    // What is already queued for the animal could make the first tick look old, so the queue
    // starts empty.
    queue.snapshots.clear();
    auto state = [&](uint32_t tick) {
        auto* event = make_event<c_server_to_client_event_set_dynamic_motion_state>();
        event->object_id = animal.id;
        event->stamp = tick;
        // The animal's present place, so the states differ in nothing but their tick.
        event->position = math_mat4_f64_translation(animal.transform);
        event->rotation = {0.0f, 0.0f, 0.0f, 1.0f};
        return event;
    };
    c_server_to_client_event_list list;
    // The first 5 is taken. The second is not newer, so the walk stops there and the chat line
    // behind it is never posted, unlike a missing target, which costs just its own event.
    list.push(state(5));
    list.push(state(5));
    list.push(make_event<c_server_to_client_event_chat_message>());
    rig.apply(list);
    EXPECT_EQ(queue.snapshots.size(), 1u);
    EXPECT_TRUE(rig.posted().empty());

    // 9 is newer than the queued 5, so the refusal above has no effect on later lists.
    rig.apply_one(state(9));
    EXPECT_EQ(queue.snapshots.size(), 2u);
    queue.snapshots.clear();
    // 1 is older than the 9 taken before, yet it is accepted: ticks are compared with what the
    // queue holds, and an emptied queue remembers nothing.
    rig.apply_one(state(1));
    EXPECT_EQ(queue.snapshots.size(), 1u);
    queue.snapshots.clear();
}

TEST(server_event_walk, spawn_player_places_the_local_player_and_names_the_others)
{
    event_walk_rig rig;
    ASSERT_TRUE(rig.targets.live());
    const uint16_t own_peer = rig.session().own_peer_id;
    // On the host the local player's record is the hosting peer's own: no name plate.
    c_network_player* own_record = rig.session().find_player(own_peer);
    ASSERT_NE(own_record, nullptr);
    own_record->is_host = true;
    auto* own = make_event<c_server_to_client_event_spawn_player>();
    own->peer_id = own_peer;
    own->object_id = rig.targets.own()->id;
    rig.apply_one(own);
    // Spawning the local player asks for the spawning state, turns the camera and refreshes the
    // inventory, in that order, and posts no peer name.
    EXPECT_EQ(rig.states.shared.requested, game_state_index_spawning);
    EXPECT_EQ(rig.posted(), (std::vector<int32_t>{c_event_logic_to_game_set_camera_orientation::event_kind,
                                                  c_event_logic_to_game_update_inventory_ui::event_kind}));

    // Set to a different state, so that a request made by the other player's spawn would be seen.
    rig.states.shared.requested = game_state_index_simulation;
    auto* other = make_event<c_server_to_client_event_spawn_player>();
    other->peer_id = session_applier_targets::other_peer_id;
    other->object_id = rig.targets.other()->id;
    rig.apply_one(other);
    EXPECT_EQ(rig.states.shared.requested, game_state_index_simulation);
    EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_add_peer_name::event_kind});
    // The flag was set for this test alone, and the player record stays in the session.
    own_record->is_host = false;
}

TEST(server_event_walk, the_local_players_own_nearby_voice_only_marks_the_emitter)
{
    event_walk_rig rig;
    const uint16_t own_peer = rig.session().own_peer_id;
    ASSERT_NE(rig.session().find_player(own_peer), nullptr);
    c_network_player& own = *rig.session().find_player(own_peer);
    // The checks need an emitter to look at, so one is made for the local player's record.
    rig.targets.session.platform.audio.create_emitter(own.voice_emitter);
    ASSERT_NE(own.voice_emitter.get(), nullptr);
    // The two messages differ in the radio flag alone, so that flag accounts for every difference
    // checked below.
    auto voice = [&](bool radio) {
        auto* event = make_event<c_server_to_client_event_voice_message>();
        event->voice_data.resize(12);
        event->voice_data.data[0] = 8;
        event->voice_data.data[1] = event->voice_data.data[2] = event->voice_data.data[3] = 0;
        event->sample_rate = 24000;
        event->speaker = own_peer;
        event->signal = std::numeric_limits<float>::quiet_NaN();
        event->range = 40.0f;
        event->position = {1.0f, 2.0f, 3.0f};
        event->is_radio = radio;
        rig.apply_one(event);
    };
    voice(false);
    mm_sound_emitter& emitter = *own.voice_emitter.get();
    EXPECT_EQ(emitter.radio, 0);
    // The signal sent is not a number, and such a value would fail a comparison with 0, so it has
    // not reached the distortion.
    EXPECT_EQ(emitter.distortion, 0.0f);
    // The position is recorded even though no sound is queued: players do not hear their own
    // nearby voice.
    EXPECT_EQ(own.voice_offset.z, 3.0f);
    EXPECT_TRUE(emitter.pending.empty());
    voice(true);
    EXPECT_EQ(emitter.radio, 1);
    EXPECT_EQ(emitter.range, 40.0f);
    // Over the radio the same speaker's voice is queued, and the emitter takes the range from the
    // event.
    EXPECT_EQ(emitter.pending.size(), 1u);
    // The audio lock is held while the emitter is released, and given back when the test ends.
    std::lock_guard<mm_ticket_lock> lock(rig.targets.session.platform.audio.lock);
    own.voice_emitter.release();
}

TEST(server_event_walk, creative_switches_become_the_rules_and_take_a_walker_out_of_third_person)
{
    event_walk_rig rig;
    ASSERT_TRUE(rig.targets.live());
    // The settings are global and not part of the rig, so a full copy is taken here and put back
    // at the end.
    const game_settings kept = game_settings_get();
    c_scene_object_character& own = *rig.targets.own()->instance->character;
    ASSERT_EQ(own.seat, nullptr);
    // The character is on foot, so permission for third person in vehicles does not help it: the
    // first row keeps the view, the second ends it.
    const struct
    {
        bool third_person;
        bool third_person_vehicle;
        bool stays;
    } cases[] = {{true, false, true}, {false, true, false}};
    for (const auto& c : cases)
    {
        // Set again for each row, since a row that ends the view would leave nothing for the next
        // one to end.
        own.third_person_view = true;
        auto* sync = make_event<c_server_to_client_event_sync_creative_menu_settings>();
        // Starts from the present settings, so that nothing but the three switches below changes.
        sync->settings = creative_menu_settings_current(kept);
        sync->settings.third_person = c.third_person;
        sync->settings.third_person_vehicle = c.third_person_vehicle;
        sync->settings.override_time = true;
        rig.apply_one(sync);
        EXPECT_EQ(own.third_person_view, c.stays) << c.third_person;
        EXPECT_EQ(game_settings_get().difficulty_settings.third_person, c.third_person);
        EXPECT_TRUE(game_settings_get().game_mode_settings.override_time);
        // The menu, map and overrides are the main thread's: told, not touched.
        EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_creative_settings_synced::event_kind});
    }

    // Looking in first person ends a third-person view the rules would allow.
    rig.make_simulation();
    // The rules sent next do allow third person, so it is this flag that ends the view.
    rig.simulation->first_person_look = 1;
    own.third_person_view = true;
    auto* sync = make_event<c_server_to_client_event_sync_creative_menu_settings>();
    sync->settings = creative_menu_settings_current(kept);
    sync->settings.third_person = true;
    rig.apply_one(sync);
    EXPECT_FALSE(own.third_person_view);
    rig.posted();

    auto* hours = make_event<c_server_to_client_event_set_daylight_hours>();
    hours->sunrise = 0.2f;
    hours->sunset = 0.9f;
    hours->day_night_length = 45;
    rig.apply_one(hours);
    EXPECT_EQ(game_settings_get().game_mode_settings.sunrise, 0.2f);
    EXPECT_EQ(game_settings_get().game_mode_settings.day_night_length, 45u);
    // Goes through the logic, which puts back the hours as well as the creative switches.
    rig.logic.set_game_settings(kept);
    own.third_person_view = false;
}

TEST(server_event_walk, world_state_blobs_read_whole_or_not_at_all)
{
    event_walk_rig rig;
    c_scene& world = rig.world();
    // Writes one part of the world into a binary document and returns its bytes, the form in which
    // the event carries it.
    auto written = [](auto&& write) {
        mm_document document(mm_document_binary, 1);
        write(document);
        mm_byte_buffer bytes;
        document.to_buffer(bytes);
        return bytes;
    };
    const uint32_t fish = world.wildlife.fish.size();
    const uint32_t fish_uid = world.wildlife.fish_uid;
    const uint32_t volcanoes = world.volcanoes.states.size();
    // With no volcanoes, a count that stays the same would prove nothing.
    ASSERT_GT(volcanoes, 0u);

    // Cut short, every part keeps what it had.
    auto* cut = make_event<c_server_to_client_event_load_env_state>();
    cut->fish = written([&](mm_document& d) { world.wildlife.serialise(d, nullptr); });
    // Shortens the size alone and never lengthens it: two bytes are kept, or none if there were no
    // more than two.
    cut->fish.size = cut->fish.size > 2 ? 2 : 0;
    cut->volcanoes = written([&](mm_document& d) { world.volcanoes.serialise(d, nullptr); });
    cut->volcanoes.size = 1;
    rig.apply_one(cut);
    EXPECT_EQ(world.wildlife.fish.size(), fish);
    EXPECT_EQ(world.volcanoes.states.size(), volcanoes);

    // The host's own state, as its welcome writes it, read back whole by a client is the
    // state it had: trees, oil cells and the environment's parts.
    const std::vector<uint8_t> trees_before =
        stream_written([&](mm_stream& stream) { world.trees.write_tree_states(stream); });
    // The welcome's own code builds these events, so the test follows that format if it changes.
    // The names fix both their number and their order.
    c_server_to_client_event_list blobs;
    welcome_push_world_blobs(world, blobs);
    std::vector<std::string> names;
    for (const c_server_to_client_event* event : blobs.events)
        names.push_back(server_to_client_event_logger_name(event->kind));
    EXPECT_EQ(names, (std::vector<std::string>{"load_tree_states", "load_oil_spill_states", "load_env_state"}));
    {
        test_kept_log log;
        apply_as(rig, blobs, false);
        // A part that fails to read keeps what it had, so the unchanged counts below would hold
        // even then. The log tells a real reading from a refused one.
        EXPECT_EQ(log.count("did not read whole"), 0u);
    }
    EXPECT_EQ(world.wildlife.fish.size(), fish);
    EXPECT_EQ(world.wildlife.fish_uid, fish_uid);
    EXPECT_EQ(world.volcanoes.states.size(), volcanoes);
    EXPECT_EQ(stream_written([&](mm_stream& stream) { world.trees.write_tree_states(stream); }), trees_before);

    // A stream of oil cells too short for a buffer moves none.
    const float oil = world.oil_spill.cell_amount(3, 4);
    auto* cells = make_event<c_server_to_client_event_load_oil_spill_states>();
    // Five bytes cannot hold the cells. One cell stands for the rest and must keep exactly the
    // amount it had.
    cells->oil_spill_states.resize(5);
    rig.apply_one(cells);
    EXPECT_EQ(world.oil_spill.cell_amount(3, 4), oil);
}

TEST(server_event_walk, host_effects_clear_the_fallout_and_refuse_unknown_bursts)
{
    event_walk_rig rig;
    c_scene& world = rig.world();
    // Puts something there to clear, and the assertion makes sure of it before the event is
    // applied.
    world.sources.add_to_accumulation_point({10.0, 0.0, 10.0}, 5.0f);
    ASSERT_FALSE(world.sources.fallout.empty());
    rig.apply_one(make_event<c_server_to_client_event_clear_radiation>());
    EXPECT_TRUE(world.sources.fallout.empty());

    // Neither an unknown effect nor a position that is not a number may add an emitter to this
    // count.
    const uint32_t emitters = world.particles.emitters.size();
    auto* unknown = make_event<c_server_to_client_event_pfx_play_once>();
    unknown->effect_type = 9999;
    rig.apply_one(unknown);
    auto* nowhere = make_event<c_server_to_client_event_pfx_play_once>();
    nowhere->position.x = std::numeric_limits<double>::quiet_NaN();
    rig.apply_one(nowhere);
    EXPECT_EQ(world.particles.emitters.size(), emitters);
    // A known effect at a real place adds exactly one emitter, which shows that the two before it
    // were refused and that bursts are counted here at all.
    auto* burst = make_event<c_server_to_client_event_pfx_play_once>();
    burst->effect_type = 14;
    burst->position = {5.0, 1.0, 5.0};
    burst->value_a = 0.5f;
    rig.apply_one(burst);
    EXPECT_EQ(world.particles.emitters.size(), emitters + 1);
}
