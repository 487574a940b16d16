#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "support/document_text.h"
#include "support/host_flag.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// The appliers' routing on the start island with the test boat afloat in real physics: an
// event whose target this peer lacks changes nothing, and the rest of its list still applies,
// on the host as on a client.

namespace
{

// Far out at sea: its spawn record stays asleep, so no peer has it loaded.
constexpr double routing_asleep_x = 6000.0;
constexpr double routing_asleep_z = 6000.0;

std::vector<uint8_t> routing_boat_state(c_scene& world, c_scene_vehicle_group& group)
{
    vehicle_serialise_context context;
    context.definition_library = &world.components;
    context.physics_scene = &world.physics;
    context.flags = vehicle_serialise_context::flag_runtime_state;
    mm_document document(mm_document_binary, 1);
    group.serialise_state(context, document, nullptr);
    mm_byte_buffer bytes;
    document.to_buffer(bytes);
    return std::vector<uint8_t>(bytes.data, bytes.data + bytes.size);
}

// The list as a client has it: written by the host, read back from the bytes.
void routing_read_back(c_server_to_client_event_list& from, c_server_to_client_event_list& to)
{
    stream_reading reading(stream_written([&](mm_stream& stream) { from.serialise(stream); }));
    to.serialise(reading.stream);
    EXPECT_FALSE(reading.stream.failed);
}

class server_event_routing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
    }

    // Every event of the list through the routing; whether each was routed.
    std::vector<bool> apply(c_game_state_logic& logic, const c_server_to_client_event_list& list)
    {
        server_event_applier_context context;
        context.session = session->journey->session.get();
        context.logic_to_game = &logic_to_game;
        context.game_state_switch = &game_state_switch;
        context.resources = &session->journey->resources;
        std::vector<bool> routed;
        for (const c_server_to_client_event* event : list.events)
            routed.push_back(logic.apply_routed_event(*event, context));
        return routed;
    }

    c_scene_vehicle_group& boat() const { return *session->journey->boat_entry()->group; }

    c_vehicle_electric_slot& battery_port() const
    {
        c_scene_vehicle_component_base* block =
            session->journey->boat_body()->find_component_at_voxel(journey_boat_layout::battery_at);
        return *block->as_electric()->get_electric_slot(0);
    }

    test_session_world* session = nullptr;
    c_event_logic_to_game_queue logic_to_game;
    c_game_state_switch game_state_switch;
};

} // namespace

TEST_F(server_event_routing, events_for_missing_targets_change_nothing_and_the_rest_of_the_list_applies)
{
    c_scene& world = session->world();
    const uint32_t boat_id = session->journey->boat_id;
    mm_mat4_f64 far_out;
    math_mat4_f64_translation(far_out) = {routing_asleep_x, 0.5, routing_asleep_z};
    const c_vehicle_spawn_record* asleep = world.vehicle_spawns.add_from_file(
        session->platform.file_system, mm_string(journey_boat_path().c_str()), mm_file_root_absolute, far_out);
    ASSERT_NE(asleep, nullptr);
    ASSERT_EQ(world.vehicles.find_entry(asleep->id), nullptr) << "the far vehicle is not loaded";
    const uint32_t body_count = boat().bodies.size();
    ASSERT_EQ(body_count, 1u);
    c_scene_vehicle_component_base* engine =
        session->journey->boat_body()->find_component_at_voxel(journey_boat_layout::engine_at);
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->as_electric(), nullptr) << "the engine block is of another kind";

    c_server_to_client_event_list list;
    const float charge = battery_port().charge == 0.25f ? 0.5f : 0.25f;
    list.push_set_vehicle_battery_level(0, asleep->id, 0, journey_boat_layout::battery_at, charge);
    list.push_set_vehicle_battery_level(0, boat_id, body_count, journey_boat_layout::battery_at, charge);
    list.push_set_vehicle_battery_level(0, boat_id, 0, {300, 1, 1}, charge);
    list.push_set_vehicle_battery_level(0, boat_id, 0, journey_boat_layout::engine_at, charge);
    list.push_set_currency(world.career.currency + 1234, world.career.research_points + 7);

    const int32_t currency = world.career.currency;
    const int32_t research_points = world.career.research_points;
    const std::vector<uint8_t> boat_before = routing_boat_state(world, boat());
    c_game_state_logic logic(&world);

    // The host applies the list it queued for its own player.
    {
        host_flag host(true);
        EXPECT_EQ(apply(logic, list), std::vector<bool>(5, true));
    }
    const std::vector<uint8_t> boat_on_host = routing_boat_state(world, boat());
    EXPECT_EQ(boat_on_host, boat_before) << "an event for a missing target changed the boat";
    EXPECT_EQ(world.career.currency, currency + 1234);
    EXPECT_EQ(world.career.research_points, research_points + 7);

    // A client applies the same list as it arrives; it reaches the same state.
    world.career.currency = currency;
    world.career.research_points = research_points;
    c_server_to_client_event_list received;
    routing_read_back(list, received);
    ASSERT_EQ(received.events.size(), list.events.size());
    {
        host_flag client(false);
        EXPECT_EQ(apply(logic, received), std::vector<bool>(5, true));
    }
    EXPECT_EQ(routing_boat_state(world, boat()), boat_on_host);
    EXPECT_EQ(world.career.currency, currency + 1234);
    EXPECT_EQ(world.career.research_points, research_points + 7);

    // The same event with the battery's own address does reach it; a charge that is not a
    // number does not.
    c_server_to_client_event_list direct;
    direct.push_set_vehicle_battery_level(0, boat_id, 0, journey_boat_layout::battery_at, charge);
    direct.push_set_vehicle_battery_level(0, boat_id, 0, journey_boat_layout::battery_at,
                                          std::numeric_limits<float>::quiet_NaN());
    apply(logic, direct);
    EXPECT_EQ(battery_port().charge, charge);
    world.career.currency = currency;
    world.career.research_points = research_points;
}

TEST_F(server_event_routing, only_the_appliers_kinds_are_routed)
{
    c_game_state_logic logic(&session->world());
    c_server_to_client_event_list list;
    // The application state applies chat itself.
    list.push_chat_message(mm_string("hello"), mm_string("pilot"));
    // An applier's kind, whatever this peer holds of its target.
    list.push_kill_character(0xfffffff0u);
    EXPECT_EQ(apply(logic, list), (std::vector<bool>{false, true}));
    c_event_logic_to_game* raised = nullptr;
    EXPECT_FALSE(logic_to_game.try_pop(raised)) << "an applier told the main thread of nothing it did";
}
