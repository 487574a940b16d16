/*
 * Tests that a charge stays loose until the vehicle named in its record exists, and is then fixed
 * to the named body by a single constraint. The fixture ticks a dynamic object store against the
 * physics scene of its base fixture. The charge goes live before the vehicle is spawned, so the
 * first ticks find nothing to attach to and a later one does.
 */
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/dynamic/dynamic_object_store.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

namespace
{
// A charge record naming a vehicle of generated blocks, in the fixture's Bullet scene.
class dynamic_object_charge : public spawned_vehicle_test
{
protected:
    static constexpr uint32_t charge_vehicle_id = 6;

    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block"});
    }

    void TearDown() override
    {
        // Live objects are detached while the scene and resources still exist, then the records
        // are destroyed and the queued events applied. The base fixture is torn down last because
        // all these steps use its members.
        for (dynamic_object_data* record : store.live_records)
            record->detach_live_objects(scene, {&resources, nullptr}, true);
        store.destroy_all(&resources, scene, nullptr);
        scene.apply_queued_events();
        spawned_vehicle_test::TearDown();
    }

    void tick_store()
    {
        dynamic_object_tick_context context;
        context.physics = &scene;
        context.vehicles = &container;
        // The store updates before the step and syncs after it, so the records take up the poses
        // that this tick produced.
        store.update(context);
        scene.step();
        store.sync_from_physics(scene);
    }

    host_flag host{true};
    dynamic_object_store store;
};
} // namespace

TEST_F(dynamic_object_charge, a_charge_waits_for_its_vehicle_and_is_then_fixed_to_its_body)
{
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {0.0, 30.0, 0.0};
    dynamic_object_data* record = store.add_object_without_notify(at, dynamic_object_type_c4);
    record->bomb_vehicle_id = charge_vehicle_id;
    record->bomb_body_id = 1;
    record->bomb_body_offset = {0.0f, 0.5f, 0.0f};
    dynamic_object_instantiation_context made;
    made.physics = &scene;
    store.make_live(record, made);
    scene.apply_queued_events();
    c_scene_object_movable& charge = *record->instance->object;

    for (int i = 0; i < 3; ++i)
        tick_store();
    EXPECT_EQ(charge.attach_constraint, nullptr);

    c_scene_vehicle_group* vehicle =
        spawn(charge_vehicle_id, {5.0, 10.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& b) {
            place(b, "01_block", {0, 0, 0});
        });
    ASSERT_NE(vehicle, nullptr);
    c_scene_vehicle_body& body = *vehicle->bodies.get(0);
    // The body's id is known only after the spawn, so the record is pointed at it here.
    record->bomb_body_id = body.unique_id;
    tick_store();
    ASSERT_NE(charge.attach_constraint, nullptr);
    EXPECT_EQ(charge.attached_vehicle, vehicle);
    EXPECT_EQ(charge.attached_body_id, body.unique_id);
    // Moved onto the body at its offset.
    const mm_vec3_f64 expected = math_mat4_f64_transform_point(body.physics_object->get_transform(), {0.0, 0.5, 0.0});
    // The charge started at y = 30 and the body near 10, so only a real move passes.
    EXPECT_NEAR(math_mat4_f64_translation(charge.transform).x, expected.x, 0.05);
    EXPECT_NEAR(math_mat4_f64_translation(charge.transform).y, expected.y, 0.05);

    // Fixed once: no second constraint.
    mm_physics_constraint* fixed = charge.attach_constraint;
    tick_store();
    EXPECT_EQ(charge.attach_constraint, fixed);
}
