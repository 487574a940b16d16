#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/sources/world_fire_follow_vehicle.h"

#include "support/spawned_vehicle_fixture.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

namespace
{
// A column of four generated blocks spawned into the container, with a world fire placed on it.
class world_fire_follow : public spawned_vehicle_test
{
protected:
    static constexpr uint32_t fire_follow_vehicle_id = 5;
    static constexpr uint32_t fire_follow_flag = 1u << 4;

    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block"});
        c_scene_vehicle_group* group =
            spawn(fire_follow_vehicle_id, {10.0, 20.0, -4.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& b) {
                for (int32_t y = 0; y < 4; ++y)
                    place(b, "01_block", {0, y, 0});
            });
        ASSERT_NE(group, nullptr);
        vehicle = group;
        body = group->bodies.get(0);
        fire = sources.add_fire(particles, 1.0f);
        fire.get()->vehicle_id = fire_follow_vehicle_id;
        fire.get()->lit = 0;
        // Half a metre above the centre of the column (voxel height 1.5 of 0 to 3).
        math_mat4_identity(fire.get()->transform);
        math_mat4_translation(fire.get()->transform) = {0.0f, 0.5f, 0.0f};
    }

    mm_vec3_f64 fire_spot() const { return body_voxel_world_point(body, {0.0, 3.5, 0.0}); }

    c_scene_vehicle_group* vehicle = nullptr;
    c_scene_vehicle_body* body = nullptr;
    c_particle_system particles;
    c_world_source_registry sources;
    mm_shared_data<world_fire_source> fire;
};
} // namespace

// The fire keeps its place on the vehicle as the vehicle moves and turns.
TEST_F(world_fire_follow, a_fire_rides_on_its_vehicle)
{
    world_fire_follow_vehicle(*fire.get(), container);
    expect_near(fire.get()->position, fire_spot(), 1e-4);

    mm_mat4_f64 turned;
    math_mat4_f64_set_rotation_y(turned, 1.2);
    math_mat4_f64_translation(turned) = {-30.0, 25.0, 12.0};
    vehicle->set_transform(scene, turned);
    scene.apply_queued_events();
    world_fire_follow_vehicle(*fire.get(), container);
    expect_near(fire.get()->position, fire_spot(), 1e-4);
    EXPECT_NEAR(fire.get()->position.x, -30.0, 1.0);
    EXPECT_TRUE(body->voxel_marks.empty()) << "not lit: no mark";

    // A vehicle the store does not hold leaves the fire where it is.
    const mm_vec3_f64 kept = fire.get()->position;
    fire.get()->vehicle_id = 99;
    world_fire_follow_vehicle(*fire.get(), container);
    expect_near(fire.get()->position, kept, 0.0);
}

// Once lit, the first flagged voxel at most 8 below the fire gets one mark of kind 2.
TEST_F(world_fire_follow, a_lit_fire_marks_the_first_flagged_voxel_below_once)
{
    for (int32_t y : {0, 1})
    {
        c_vehicle_voxel_entry* entry = body->voxel_map.find({0, y, 0});
        entry->set_flags(entry->get_flags() | fire_follow_flag);
    }
    fire.get()->lit = 1;
    world_fire_follow_vehicle(*fire.get(), container);
    EXPECT_EQ(fire.get()->marked, 1);
    ASSERT_EQ(body->voxel_marks.size(), 1u);
    EXPECT_EQ(body->voxel_marks.get(0).kind, vehicle_body_voxel_mark::kind_fire);
    EXPECT_EQ(body->voxel_marks.get(0).voxel.y, 1);
    world_fire_follow_vehicle(*fire.get(), container);
    EXPECT_EQ(body->voxel_marks.size(), 1u);

    // The body takes each kind once per voxel.
    EXPECT_FALSE(body->mark_voxel({0, 1, 0}, vehicle_body_voxel_mark::kind_fire));
    EXPECT_TRUE(body->mark_voxel({0, 1, 0}, 3));
    EXPECT_FALSE(body->mark_voxel({0, 9, 0}, 3)) << "a voxel the body does not fill";
}

// Beyond 8 voxels below, nothing is marked, but the fire counts as marked.
TEST_F(world_fire_follow, a_flagged_voxel_too_far_below_stays_unmarked)
{
    c_vehicle_voxel_entry* entry = body->voxel_map.find({0, 0, 0});
    entry->set_flags(entry->get_flags() | fire_follow_flag);
    math_mat4_translation(fire.get()->transform) = {0.0f, 2.0f, 0.0f};
    fire.get()->lit = 1;
    world_fire_follow_vehicle(*fire.get(), container);
    EXPECT_EQ(fire.get()->marked, 1);
    EXPECT_TRUE(body->voxel_marks.empty());
}
