#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_key_action.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/addons/addon_vehicle_spawn.h"
#include "game/world/characters/character_input_bits.h"

#include "support/host_flag.h"
#include "support/joined_host_player.h"
#include "support/open_peer_updates.h"
#include "support/session_seated_world.h"
#include "support/test_files.h"
#include "tools/open_boat_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

// The boats a player sails, read from the files the build writes and spawned in the sea
// beside the start island of the session's shared world: the player's character stands
// beside the seat, looks at it and presses the seat key, and the host's own request goes the
// way the game sends it (admitted, relayed to every player as the seat event, applied from
// the host's own update); seated, the player holds forward and the boat makes way.

namespace
{

namespace boarding_layout = open_boat_layout;

// The key action of the seat key, and its press.
constexpr int32_t boarding_action_use_seat = 26;
constexpr int32_t boarding_key_pressed = 1;
constexpr uint16_t boarding_host_peer = 0;

class boat_boarding : public session_seated_world_test
{
protected:
    struct boat_case
    {
        const char* file;
        mm_vec3_s32 seat;
        // Where the character stands to board, beside the seat on the deck, in voxels.
        mm_vec3_s32 stand;
        // Moored as the rescue mission moors its boat: static, with the tag.
        bool moored;
    };

    void SetUp() override
    {
        session_seated_world_test::SetUp();
        if (HasFatalFailure())
            return;
        load_definitions({"01_block", "seat", "seat_passenger", "motor_small", "battery_small",
                          "trans_block_straight", "propeller_marine", "rudder", "ladder_small"});
        game_settings_get_game_mode_settings().infinite_fuel = false;
        game_settings_get_game_mode_settings().infinite_batteries = false;
        c_scene& world = session->world();
        world.wait_physics_step();
        simulation = std::make_unique<c_game_state_simulation>(state.resource_events_b, state.resource_manager, world);
        simulation->logic.scene = &world;
        state.simulation = simulation.get();
        kept_focus = world.focus_object;
        player = &live_character(0, 0.0, true);
        player->first_person = true;
        player->owner_record->is_local_player = true;
        world.focus_object = player->owner_record;
        ASSERT_EQ(world.get_focus_character(), player);
    }

    void TearDown() override
    {
        leave_boat();
        c_scene& world = session->world();
        world.focus_object = kept_focus;
        state.simulation = nullptr;
        simulation.reset();
        drop_record();
        session_seated_world_test::TearDown();
    }

    static std::string data_file(const std::string& name)
    {
        const char* data = std::getenv("TIDEHOLLOW_DATA");
        return std::string(data != nullptr ? data : "") + "/rom/data/" + name;
    }

    // The boat spawned in open water east of the test boat, bow along +z: a free one with its
    // keel at the surface, a moored one static at the height it floats at, with its record.
    void spawn_boat(const boat_case& c)
    {
        const std::string text = test_read_file(data_file(c.file));
        ASSERT_FALSE(text.empty()) << c.file;
        c_scene& world = session->world();
        mm_mat4_f64 place_at;
        math_mat4_f64_translation(place_at) = {deck.x + 14.0,
                                               c.moored ? double(boarding_layout::boat_afloat_origin_y) : 0.5,
                                               deck.z - 10.0};
        spawn_static = c.moored;
        vehicle = spawn_file(bytes_of_text(text), vehicle_id, place_at);
        spawn_static = false;
        ASSERT_NE(vehicle, nullptr);
        ASSERT_FALSE(vehicle->bodies.empty());
        seat = block_at<c_scene_vehicle_component_seat>(*vehicle, c.seat);
        ASSERT_NE(seat, nullptr);
        if (c.moored)
        {
            record = world.vehicle_spawns.add(vehicle->transform);
            record->id = vehicle_id;
            record->is_static = true;
            // Tagged as the world generator tags the mission's boat.
            record->addon_tags.assign_c_string((std::string("rescue_boat,") + addon_vehicle_moored_tag).c_str());
        }
    }

    mm_vec3_f64 boat_at(const mm_vec3_s32& voxel) const
    {
        return body_voxel_world_point(vehicle->bodies.get(0), {double(voxel.x), double(voxel.y), double(voxel.z)});
    }

    // The host's ticks, the last one's physics step joined: the test then moves the character,
    // spawns, boards and removes boats as the logic thread does between two steps, never under
    // a step still running on its worker.
    void ticks(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            session->journey->tick();
        session->world().wait_physics_step();
    }

    // The character set down beside the seat and given a moment to stand on the deck.
    void stand_beside_seat(const boat_case& c)
    {
        const mm_vec3_f64 stand = boat_at(c.stand);
        player->set_position(&session->world().physics, stand.x, stand.y + 1.0, stand.z);
        session->world().physics.apply_queued_events();
        ticks(60);
    }

    // The view turned to the seat, the interaction's aim taken from it, the seat key pressed
    // and the host's own request handled as the game handles it: the relayed seat event is
    // applied from the host's own update, as the host applies every event it sends.
    void press_seat_key_at(const mm_vec3_s32& voxel)
    {
        c_game_state_logic& logic = simulation->logic;
        const mm_vec3_f64 eyes = player->get_view_position(player->first_person, true);
        const mm_vec3_f64 target = boat_at(voxel);
        const mm_vec3_f64 to{target.x - eyes.x, target.y - eyes.y, target.z - eyes.z};
        const double length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        math_mat3_column(logic.camera_rotation, 2) = {float(to.x / length), float(to.y / length),
                                                      float(to.z / length)};
        logic.update_interactable_tooltip(&network(), events, nullptr, 1, nullptr);
        aimed_at_seat = logic.hovered_component == seat;

        auto* key = new c_event_game_to_logic_key_action;
        key->action = boarding_action_use_seat;
        key->state = boarding_key_pressed;
        c_event_game_to_logic_queue queue;
        queue.push(key);
        server_event_applier_context context;
        context.session = &network();
        context.logic_to_game = &events;
        logic.apply_game_to_logic_events(queue, context);

        mm_network_api& host_session = network();
        c_network_peer& host = *session->journey->player_peer;
        const joined_host_player listed(host_session, host);
        ++host_session.network_tick;
        const open_peer_updates updates(host_session, host_session.network_tick);
        c_network_message_client_to_server_request message;
        message.sender_peer_id = boarding_host_peer;
        host_session.outgoing_requests.take_all(message.requests.requests);
        state.server_process_client_requests(platform, host_session, message, data);
        if (host.current_update != nullptr)
            state.apply_server_events(platform, host_session, state.resource_events_a, host.current_update->events,
                                      data);
        drain_events();
    }

    void leave_boat()
    {
        if (player != nullptr && player->seat != nullptr)
            simulation->logic.session_leave_seat(&network(), *player, &events);
        player = nullptr;
    }

    void drop_record()
    {
        if (record == nullptr)
            return;
        c_vehicle_spawn_list& spawns = session->world().vehicle_spawns;
        for (uint32_t i = 0; i < spawns.records.size(); ++i)
            if (spawns.records.get(i) == record)
                spawns.records.remove_at(i);
        record = nullptr;
    }

    mm_platform platform;
    c_application_data data;
    c_application_state_game state;
    std::unique_ptr<c_game_state_simulation> simulation;
    dynamic_object_data* kept_focus = nullptr;
    c_scene_object_character* player = nullptr;
    c_scene_vehicle_component_seat* seat = nullptr;
    c_vehicle_spawn_record* record = nullptr;
    bool aimed_at_seat = false;
};

} // namespace

// Each boat, the moored rescue boat too, is boarded by looking at its seat and pressing the
// seat key from its deck: the character sits, a moored boat is let go and its record forgets
// the mooring, and forward held from the seat drives the boat ahead under the Career rules.
TEST_F(boat_boarding, each_boat_is_boarded_by_its_seat_key_and_driven_ahead_from_the_seat)
{
    host_flag host(true);
    const boat_case cases[] = {
        {"preset_vehicles_advanced/small_motor_boat.xml", boarding_layout::boat_helm_at,
         {boarding_layout::boat_helm_at.x - 2, boarding_layout::boat_helm_at.y, boarding_layout::boat_helm_at.z}, false},
        {"missions/rescue_at_sea/vehicle_1.xml", boarding_layout::boat_helm_at,
         {boarding_layout::boat_helm_at.x - 2, boarding_layout::boat_helm_at.y, boarding_layout::boat_helm_at.z}, true},
        {"preset_vehicles_advanced/simple_raft.xml", boarding_layout::raft_seat_at,
         {boarding_layout::raft_seat_at.x - 2, boarding_layout::raft_seat_at.y, boarding_layout::raft_seat_at.z}, false},
    };
    for (const boat_case& c : cases)
    {
        SCOPED_TRACE(c.file);
        spawn_boat(c);
        if (HasFatalFailure())
            return;
        ticks(2 * 60);
        const mm_vec3_f64 moored_at = boat_at(c.seat);
        stand_beside_seat(c);
        ASSERT_EQ(player->seat, nullptr);
        if (c.moored)
        {
            EXPECT_TRUE(vehicle->is_static) << "moored until boarded";
            EXPECT_LT(math_vec3_f64_distance(boat_at(c.seat), moored_at), 0.01) << "a character aboard moves nothing";
        }

        press_seat_key_at(c.seat);
        EXPECT_TRUE(aimed_at_seat) << "the interaction aims at the seat from beside it";
        ASSERT_EQ(player->seat, seat) << "seated by the seat key";
        EXPECT_FALSE(vehicle->is_static) << "a boarded boat floats free";
        if (c.moored)
        {
            ASSERT_NE(record, nullptr);
            EXPECT_FALSE(record->is_static) << "it wakes free after a save";
            EXPECT_EQ(std::string(record->addon_tags.c_str()), "rescue_boat");
        }

        ticks(60);
        const mm_vec3_f64 start = boat_at(c.seat);
        if (c.moored)
        {
            EXPECT_NEAR(start.y, moored_at.y, 0.2) << "let go, it floats where it was moored";
        }
        const mm_vec3_f64 bow = math_mat4_f64_rotate_vec3(vehicle->bodies.get(0)->physics_object->get_transform(),
                                                          {0.0, 0.0, 1.0});
        math_bits128_set(player->input.action_bits, character_bit_forward, true);
        double lowest_up = 1.0;
        for (uint32_t i = 0; i < 10 * 60; ++i)
        {
            ticks(1);
            lowest_up = std::min(lowest_up, vehicle->bodies.get(0)->physics_object->get_transform().m[5]);
        }
        math_bits128_set(player->input.action_bits, character_bit_forward, false);
        const mm_vec3_f64 end = boat_at(c.seat);
        EXPECT_EQ(player->seat, seat) << "still at the helm";
        EXPECT_GT((end.x - start.x) * bow.x + (end.z - start.z) * bow.z, 15.0) << "under way from the seat";
        EXPECT_LT(std::abs(end.y - start.y), 0.5) << "on the water";
        EXPECT_GT(lowest_up, 0.95) << "upright under way";

        simulation->logic.session_leave_seat(&network(), *player, &events);
        drain_events();
        remove_vehicle(vehicle_id);
        vehicle = nullptr;
        drop_record();
    }
}
