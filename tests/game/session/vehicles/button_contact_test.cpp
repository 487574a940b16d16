/*
 * Tests the tick in which the host turns contacts, short probes with a pressed flag, into requests
 * to vehicles. The fixture spawns a presser and a target with a push button, a sliding door and a
 * plain block, and registers one contact for the presser. A test aims the contact's segment, sets
 * pressed and calls tick, which runs one host tick and returns what was queued. The contact
 * remembers the previous tick's state and the component it holds down, so the order of ticks
 * matters.
 */
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/vehicles/button_contact_tick.h"
#include "game/session/vehicles/vehicle_hit_pick.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/world/c_button_contact.h"

#include "support/host_flag.h"
#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr uint32_t contact_presser_id = 601;
constexpr uint32_t contact_target_id = 602;
// The parts stand 12 voxels apart. With voxels of 0.25 m that is 3 m, out of reach of a probe
// aimed at a neighbour.
constexpr mm_vec3_s32 contact_button_at{0, 0, 0};
constexpr mm_vec3_s32 contact_door_at{0, 0, 12};
constexpr mm_vec3_s32 contact_block_at{0, 0, 24};

// One vehicle's part presses the blocks of a second vehicle 10 m away.
class button_contact_test : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        // The definitions must be loaded before the spawn callbacks place blocks by these names.
        load_definitions({"01_block", "button_push", "door_manual_sliding_small"});
        presser = spawn(contact_presser_id, {10.0, 20.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "01_block", {0, 0, 0});
        });
        target = spawn(contact_target_id, {0.0, 20.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "button_push", contact_button_at);
            place(body, "door_manual_sliding_small", contact_door_at);
            place(body, "01_block", contact_block_at);
        });
        ASSERT_NE(presser, nullptr);
        ASSERT_NE(target, nullptr);
        // The components are looked up in the spawned body by the voxel they were placed at, so
        // the tests compare against the very pointers the tick works with.
        c_scene_vehicle_body* body = world->vehicles.get_body(contact_target_id, 0);
        ASSERT_NE(body, nullptr);
        button = body->find_component_at_voxel(contact_button_at);
        door = body->find_component_at_voxel(contact_door_at);
        block = body->find_component_at_voxel(contact_block_at);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(door, nullptr);
        ASSERT_NE(block, nullptr);
        // The world's list and the fixture share this contact. It is marked as coming from the
        // presser's body, so the target's parts belong to another vehicle.
        contact = world->sources.add_button_contact();
        contact.get()->source_vehicle_id = contact_presser_id;
        contact.get()->source_body_id = world->vehicles.get_body(contact_presser_id, 0)->unique_id;
    }

    void TearDown() override
    {
        // The fixture's share and the world's list are emptied before the base takes the world
        // down.
        contact.reset(nullptr);
        world->sources.button_contacts.clear();
        session_vehicle_test::TearDown();
    }

    // The probe along -x, starting `gap` metres beyond the +x face of the block's voxel.
    void probe_at(const c_scene_vehicle_component_base& at, double gap)
    {
        mm_vec3_f64 centre;
        // A failed ASSERT leaves just this helper and not the calling test, which goes on with the
        // segment unchanged.
        ASSERT_TRUE(vehicle_component_voxel_centre(at, centre));
        // The voxel's face is 0.125 from its centre. A gap of 0.05 starts the probe 0.175 out, and
        // it runs to 0.5 beyond the centre, so it passes through the voxel.
        contact.get()->segment.start = {centre.x + 0.125 + gap, centre.y, centre.z};
        contact.get()->segment.end = {centre.x - 0.5, centre.y, centre.z};
    }
    // The same from above, onto the push button's cap.
    void probe_from_above(const c_scene_vehicle_component_base& at, double gap)
    {
        mm_vec3_f64 centre;
        ASSERT_TRUE(vehicle_component_voxel_centre(at, centre));
        contact.get()->segment.start = {centre.x, centre.y + 0.125 + gap, centre.z};
        contact.get()->segment.end = {centre.x, centre.y - 0.5, centre.z};
    }

    // What one host tick asked for.
    struct sent_request
    {
        uint32_t kind = 0;
        uint32_t vehicle_id = 0;
        bool pressed = false;
        bool out_of_reach = false;
    };
    std::vector<sent_request> tick()
    {
        // The tick acts on the host alone, so the flag is raised for the length of this call.
        host_flag hosting{true};
        button_contact_tick(*logic, network);
        std::vector<sent_request> sent;
        for (const c_client_to_server_request* request : network.outgoing_requests.requests)
        {
            sent_request& out = sent.emplace_back();
            out.kind = request->kind;
            // A request of another kind keeps the defaults and reports just its kind, which is
            // enough for the door test.
            if (const auto* press = dynamic_cast<const c_client_to_server_request_use_vehicle_button*>(request))
            {
                out.vehicle_id = press->vehicle_id;
                out.pressed = press->is_pressed;
                out.out_of_reach = press->is_release;
            }
        }
        // Emptied so that the next call returns new requests only; the held press test relies on
        // this.
        network.outgoing_requests.requests.clear();
        return sent;
    }

    static constexpr uint32_t kind_button = 10;
    static constexpr uint32_t kind_door = 83;

    mm_network_api network;
    c_scene_vehicle_group* presser = nullptr;
    c_scene_vehicle_group* target = nullptr;
    c_scene_vehicle_component_base* button = nullptr;
    c_scene_vehicle_component_base* door = nullptr;
    c_scene_vehicle_component_base* block = nullptr;
    // Keeping this handle is what keeps the contact alive: a tick drops a contact that nothing but
    // the world's list refers to.
    mm_shared_data<c_button_contact> contact;
};

TEST_F(button_contact_test, a_bound_button_is_let_go_just_beyond_its_reach)
{
    struct row
    {
        double distance;
        bool released;
    } rows[] = {{0.81, false}, {0.82, true}};
    // Brackets the reach between 0.81 and 0.82 m from the centre of the button's voxel.
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.distance);
        mm_vec3_f64 centre;
        ASSERT_TRUE(vehicle_component_voxel_centre(*button, centre));
        // Bound by hand, so the tick meets a button that is already held and no press has to be
        // sent first. It is set again for each row because a release clears it.
        contact.get()->bound_component = button;
        contact.get()->segment.start = {centre.x, centre.y + r.distance, centre.z};
        // The segment points away from the button, so its start is the nearest point and lies
        // exactly r.distance from the centre.
        contact.get()->segment.end = {centre.x, centre.y + r.distance + 0.1, centre.z};
        const std::vector<sent_request> sent = tick();
        if (!r.released)
        {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(contact.get()->bound_component, button);
        }
        else
        {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].kind, kind_button);
            EXPECT_EQ(sent[0].vehicle_id, contact_target_id);
            EXPECT_FALSE(sent[0].pressed);
            // This flag separates a button left behind from one let go on purpose, where it is
            // false.
            EXPECT_TRUE(sent[0].out_of_reach);
            EXPECT_EQ(contact.get()->bound_component, nullptr);
        }
    }
}

TEST_F(button_contact_test, a_voxel_is_touched_within_three_quarters_of_a_metre)
{
    mm_vec3_f64 world_point;
    // The reach is counted from the probe's start to the voxel's face: 0.8 is too far and 0.7 is
    // near enough, although that start is 0.825 from the centre. The search is called directly, so
    // no request is involved.
    probe_at(*block, 0.8);
    EXPECT_EQ(find_contact_component(*logic, *contact.get(), world_point), nullptr);
    probe_at(*block, 0.7);
    EXPECT_EQ(find_contact_component(*logic, *contact.get(), world_point), block);
}

TEST_F(button_contact_test, a_held_press_sends_one_press_and_its_end_one_release)
{
    probe_from_above(*button, 0.05);
    contact.get()->pressed = 1;
    std::vector<sent_request> sent = tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, kind_button);
    EXPECT_TRUE(sent[0].pressed);
    EXPECT_EQ(contact.get()->bound_component, button);
    // The contact stays pressed through 30 more ticks. The press is sent on the change from the
    // previous tick, so holding adds nothing.
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(tick().empty());
    contact.get()->pressed = 0;
    sent = tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, kind_button);
    EXPECT_FALSE(sent[0].pressed);
    EXPECT_FALSE(sent[0].out_of_reach);
    EXPECT_EQ(contact.get()->bound_component, nullptr);
}

TEST_F(button_contact_test, a_locked_shut_sliding_door_ignores_a_press_and_an_open_one_closes)
{
    auto* sliding = door->as_door_manual_sliding();
    ASSERT_NE(sliding, nullptr);
    probe_at(*door, 0.05);
    // is_on stands for the lock and is_open for the position, so this is a door locked shut.
    sliding->is_on = 1;
    sliding->is_open = 0;
    contact.get()->pressed = 1;
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(sliding->is_open, 0);

    sliding->is_open = 1;
    // A tick with the contact let go comes first. Without it the next press would count as still
    // held, and nothing would be sent.
    contact.get()->pressed = 0;
    tick();
    contact.get()->pressed = 1;
    const std::vector<sent_request> sent = tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, kind_door);
    // The door is shut as soon as the tick returns, before the request has been handled. It is
    // still locked, so the lock stops opening but not closing.
    EXPECT_EQ(sliding->is_open, 0);
}

TEST_F(button_contact_test, a_repair_contact_asks_to_mend_the_touched_block_where_it_touches)
{
    mm_vec3_f64 centre;
    ASSERT_TRUE(vehicle_component_voxel_centre(*block, centre));
    probe_at(*block, 0.05);
    contact.get()->contact_kind = c_button_contact::kind_repair;
    contact.get()->pressed = 1;
    {
        // Runs the tick directly because the tick() helper keeps a summary and clears the queue,
        // while this test needs the fields of the repair request itself.
        host_flag hosting{true};
        button_contact_tick(*logic, network);
    }
    ASSERT_EQ(network.outgoing_requests.requests.size(), 1u);
    const auto* repair =
        dynamic_cast<const c_client_to_server_request_repair_vehicle*>(network.outgoing_requests.requests.get(0));
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(repair->vehicle_id, contact_target_id);
    EXPECT_EQ(repair->body_index, 0u);
    EXPECT_EQ(repair->voxel_position.z, contact_block_at.z);
    EXPECT_NEAR(repair->repair_position.x, centre.x + 0.125, 1e-3) << "on the face the probe meets";
    EXPECT_NEAR(repair->repair_position.z, centre.z, 1e-3);
    EXPECT_EQ(contact.get()->bound_component, nullptr) << "a repair holds nothing down";
    // Cleared by hand, since the next tick() would otherwise report this request again.
    network.outgoing_requests.requests.clear();
    EXPECT_TRUE(tick().empty()) << "a held contact asks once";
}

TEST_F(button_contact_test, a_client_does_nothing_and_a_contact_nobody_holds_goes)
{
    probe_from_above(*button, 0.05);
    contact.get()->pressed = 1;
    {
        host_flag client{false};
        button_contact_tick(*logic, network);
    }
    EXPECT_TRUE(network.outgoing_requests.requests.empty());
    // The client leaves even the remembered state alone, so the contact is not processed at all
    // and no press is marked as seen.
    EXPECT_EQ(contact.get()->pressed_previous, 0);

    // The world's list now holds the last share. The contact is still marked pressed, yet the host
    // tick must drop it without sending a press.
    contact.reset(nullptr);
    EXPECT_TRUE(tick().empty());
    EXPECT_TRUE(world->sources.button_contacts.empty());
}

} // namespace
