/*
 * Builds a vehicle with one drill grabber and a live drill rod beside it, then routes link, update
 * and release events to the game state logic as host and as client. The rod exists as a world
 * record, a string with its list of holders, and a movable object with a physics body; the checks
 * follow an event through these and the grabber. Physics changes are queued, so the queue is run
 * after construction, after each routed event and in teardown.
 */
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/objects/movables/movable_kind.h"
#include "game/world/scene/c_scene.h"

#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <memory>

// The drill rod appliers where both the rig block and the rod are live here: a link takes
// hold at once, a release lets go at once, and an update re-joins the rigs holding the rod.

namespace
{

constexpr uint32_t live_rod_vehicle_id = 11;
// One voxel used three times: to place the block, to find its component and to address it in link
// events. They must agree.
constexpr mm_vec3_s32 live_rod_grabber_at{0, 0, 0};

// The world's list holds the rod record, but the instance and its object are made here and must be
// taken apart here.
class drill_rod_live_appliers : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"oil_rig_drill_grabber"});
        vehicle = spawn(live_rod_vehicle_id, {0.0, 20.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "oil_rig_drill_grabber", live_rod_grabber_at);
        });
        ASSERT_NE(vehicle, nullptr);
        body = world->vehicles.get_body(live_rod_vehicle_id, 0);
        ASSERT_NE(body, nullptr);
        c_scene_vehicle_component_base* block = body->find_component_at_voxel(live_rod_grabber_at);
        grabber = block != nullptr ? block->as_oil_rig() : nullptr;
        ASSERT_NE(grabber, nullptr);

        // The rod stands in the grabber, live, with its string in the world's list.
        mm_mat4_f64 at;
        // Half a unit above the vehicle's own position at height 20.
        math_mat4_f64_translation(at) = {0.0, 20.5, 0.0};
        rod = world->dynamic_objects.add_object_without_notify(at, dynamic_object_type_drill_rod);
        rod->drill_rod_data = world->sources.add_drill_rod();
        rod->drill_rod_data->string_id = rod->id;
        rod->drill_rod_data->rod_count = 1;
        movable_construct_params params;
        params.owner_record = rod;
        params.object_id = rod->id;
        params.physics = &world->physics;
        params.transform = at;
        params.kind = movable_kind_drill_rod;
        params.name = mm_string("drill rod");
        rod->instance = new dynamic_object_instance;
        rod->instance->object = new c_scene_object_movable;
        rod->instance->object->construct(params);
        // The queue is run before the body is read, since the string needs a pointer to the
        // finished body.
        world->physics.apply_queued_events();
        rod->drill_rod_data->body = rod->instance->object->body;
        ASSERT_NE(rod->drill_rod_data->body, nullptr);
    }

    // Order matters: the joint goes before the bodies it may connect, the bodies before the
    // instance whose object points to them, and the base teardown last because the steps before it
    // use the world's physics.
    void TearDown() override
    {
        grabber->destroy_constraints(world->physics);
        grabber->forget_held_string();
        c_scene_object_movable* movable = rod->instance->object;
        if (movable->box_body != nullptr)
            world->physics.destroy_box(movable->box_body);
        if (movable->cylinder_body != nullptr)
            world->physics.destroy_cylinder(movable->cylinder_body);
        world->physics.apply_queued_events();
        // The string only borrowed this pointer from the movable, and that body has just been
        // destroyed.
        rod->drill_rod_data->body = nullptr;
        delete rod->instance;
        rod->instance = nullptr;
        session_vehicle_test::TearDown();
    }

    // The role holds only for the scope of this call. The queue is run before returning, so
    // callers can check joints and bodies straight away.
    void route(const c_server_to_client_event& event, bool host)
    {
        scoped_host hosting{host};
        server_event_applier_context context;
        EXPECT_TRUE(logic->apply_routed_event(event, context));
        world->physics.apply_queued_events();
    }

    // Kind 1 takes hold and kind 2 lets go. The rod is named by its record id, the grabber by
    // vehicle id, body id and voxel.
    void link(uint32_t kind, bool host)
    {
        c_server_to_client_event_component_drill_rod_constraint event;
        event.value_a = kind;
        event.value_b = rod->id;
        event.value_c = live_rod_vehicle_id;
        event.value_d = body->unique_id;
        event.voxel_position = live_rod_grabber_at;
        event.flag = false;
        route(event, host);
    }

    c_scene_vehicle_group* vehicle = nullptr;
    c_scene_vehicle_body* body = nullptr;
    c_scene_vehicle_component_oil_rig* grabber = nullptr;
    dynamic_object_data* rod = nullptr;
};

} // namespace

// Both roles record the holder and the held string, but only the host gets a slider joint. The
// client's joint stays null through link, update and release.
TEST_F(drill_rod_live_appliers, a_live_rod_is_taken_hold_of_let_go_and_rejoined_at_once)
{
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(testing::Message() << "host " << host);
        const std::shared_ptr<vehicle_drill_rod_string> string = rod->drill_rod_data;
        // A link another rig keeps stays through this rig's release.
        vehicle_drill_rod_holder& elsewhere = *string->holders.emplace_back();
        elsewhere.vehicle_id = live_rod_vehicle_id + 1;

        link(1, host);
        EXPECT_EQ(grabber->held_string, string);
        EXPECT_EQ(grabber->slider_joint != nullptr, host) << "only the host joins the bodies";
        // The other rig's link at index 0 and the grabber's new one at index 1.
        ASSERT_EQ(string->holders.size(), 2u);
        EXPECT_EQ(string->holders.get(1).rig, grabber);

        // The rod grown to three segments: the record's amount reaches the string and the
        // live rod, and the host's joint is made again.
        rod->drill_segments = 3;
        // The event carries only the rod's id. The amount of 3 comes from the record, which is why
        // it is written there first.
        c_server_to_client_event_update_drill_rod_constraints update;
        update.object_id = rod->id;
        route(update, host);
        EXPECT_EQ(string->rod_count, 3u);
        EXPECT_EQ(rod->instance->object->amount, 3u);
        EXPECT_EQ(grabber->slider_joint != nullptr, host);

        link(2, host);
        EXPECT_EQ(grabber->held_string, nullptr);
        EXPECT_EQ(grabber->slider_joint, nullptr);
        // Release removes the link of this grabber only; the one left belongs to vehicle 12.
        ASSERT_EQ(string->holders.size(), 1u);
        EXPECT_EQ(string->holders.get(0).vehicle_id, live_rod_vehicle_id + 1);
        // Takes off the remaining link and returns the rod to one segment, so the client pass
        // begins with no holders and an amount that the update has to change.
        string->holders.clear();
        rod->set_amount(&world->physics, 1);
    }
}
