/*
 * Checks how the container carries physics results back into a spawned vehicle: the vehicle takes
 * its pose from its first body's physics object, and each body gets a local transform relative to
 * that pose. The fixture builds a two-body vehicle, moves the physics objects directly and then
 * runs the sync. The test syncs first with one body's physics object taken away, then with it
 * back, so the same moves are first ignored and then picked up.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

namespace
{

class vehicle_local_container_sync : public vehicle_lifecycle_test
{
protected:
    void SetUp() override { load_definitions({"01_block"}); }

    // A spawned vehicle of two bodies, each a small row of blocks off its origin.
    c_vehicle_local_container_entry* spawn(uint32_t id)
    {
        c_scene_vehicle_group source;
        place(*source.add_body(1), "01_block", {0, 0, 0});
        place(*source.bodies.get(0), "01_block", {2, 0, 0});
        place(*source.add_body(2), "01_block", {0, 0, 8});
        source.bodies_id = 2;
        // The source group above is only a template: its contents are loaded into the group the
        // entry owns, and the state is set by hand because no load task runs here.
        c_vehicle_local_container_entry* entry = container.create_entry(
            id, mm_mat4_f64{}, mm_string(""), {}, false, 0, false, false, mm_string(""), false, false);
        load_and_add(source, *entry->group, scene, &container.couplers);
        entry->state = c_vehicle_local_container_entry::state_spawned;
        return entry;
    }

    void move(c_scene_vehicle_body& body, double angle, const mm_vec3_f64& position)
    {
        mm_mat4_f64 m;
        math_mat4_f64_set_rotation_y(m, angle);
        math_mat4_f64_translation(m) = position;
        scene.set_transform(body.physics_object, m);
        scene.apply_queued_events();
    }

    void sync()
    {
        vehicle_container_tick_args args;
        args.scene = &scene;
        args.resources = &resources;
        container.sync_transforms(args);
    }

    // The body's frame as its physics object holds it: the object sits at the centre of mass.
    static mm_mat4_f64 physics_frame(const c_scene_vehicle_body& body)
    {
        mm_mat4_f64 m = body.physics_object->get_transform();
        const mm_vec3& c = body.center_of_mass;
        // The centre of mass is in body space, so it is turned by the object's rotation before
        // being subtracted. With no rotation, a centre of (1, 0, 0) and an object at (10, 2, -3)
        // give a body origin of (9, 2, -3).
        const mm_vec3_f64 shift = math_mat4_f64_rotate_vec3(m, {c.x, c.y, c.z});
        math_mat4_f64_translation(m) = {m.m[12] - shift.x, m.m[13] - shift.y, m.m[14] - shift.z};
        return m;
    }

    static void expect_near(const mm_mat4_f64& a, const mm_mat4_f64& b, double tolerance)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(a.m[i], b.m[i], tolerance) << i;
    }

    // Declared before the container, so it is destroyed after it.
    world_scene scene;
    c_vehicle_local_container container;
};

} // namespace

// After the physics step the vehicle follows its first body and every body takes its new
// place in the vehicle; a vehicle still missing a body's physics is left as it was.
TEST_F(vehicle_local_container_sync, the_vehicle_follows_its_first_body_only_when_every_body_has_physics)
{
    c_vehicle_local_container_entry* entry = spawn(3);
    c_scene_vehicle_group& vehicle = *entry->group;
    ASSERT_EQ(vehicle.bodies.size(), 2u);
    c_scene_vehicle_body& first = *vehicle.bodies.get(0);
    c_scene_vehicle_body& second = *vehicle.bodies.get(1);
    move(first, 0.5, {10.0, 2.0, -3.0});
    move(second, -1.0, {14.0, 1.0, 5.0});
    // An entry that is not spawned is not touched.
    c_vehicle_local_container_entry* loading =
        container.create_entry(4, mm_mat4_f64{}, mm_string(""), {}, false, 0, false, false, mm_string(""), false, false);
    loading->state = c_vehicle_local_container_entry::state_loading;

    // Only the pointer is hidden; the object stays in the scene and must be put back before the
    // second sync and the removal.
    mm_physics_scene_object* held = second.physics_object;
    second.physics_object = nullptr;
    const mm_mat4 local_before = first.local_transform;
    sync();
    // Still the creation transform, although the first body's object is already at (10, 2, -3).
    expect_near(vehicle.transform, mm_mat4_f64{}, 0.0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(first.local_transform.m[i], local_before.m[i]);
    second.physics_object = held;

    sync();
    // Exact match with the object's pose, which sits at the centre of mass, so even the first
    // body's local transform carries an offset.
    expect_near(vehicle.transform, first.physics_object->get_transform(), 0.0);
    for (c_scene_vehicle_body* body : vehicle.bodies)
        expect_near(math_mat4_f64_mul(vehicle.transform, math_mat4_f64_from_mat4(body->local_transform)),
                    physics_frame(*body), 1e-4);
    expect_near(loading->group->transform, mm_mat4_f64{}, 0.0);

    vehicle_remove_from_world_args remove;
    remove.resources = &resources;
    remove.scene = &scene;
    container.remove_vehicle(3, remove);
    container.remove_vehicle(4, remove);
    scene.apply_queued_events();
}
