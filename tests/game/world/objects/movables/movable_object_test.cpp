/*
 * Puts props into a real Bullet scene over a flat sea and checks how they float, sink, splash,
 * collide, resize and can be held or picked. The fixture owns the scene, the sea, the splash list
 * and the props. make constructs a prop and flushes the scene's queue so that its body can be
 * inspected at once; tick then repeats update, step and copying the transform back. At the end the
 * bodies are destroyed and the queue is flushed before the props are freed, because the bodies
 * point into them.
 */
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/physics/mm_physics_world.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "tests/support/flat_world.h"
#include "tests/support/host_flag.h"
#include "tests/support/world_scene.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{

// Away from the world's anchor box at the origin.
constexpr double away = 50.0;

// Props in real Bullet over a flat sea at height 0, ticked as the owner record ticks them:
// the movable's update, the step, then the body's place copied back into the object.
class movable_object : public testing::Test
{
protected:
    c_scene_object_movable& make(e_movable_kind kind, float scale = 1.0f, const mm_vec3_f64& at = {away, 10.0, away},
                                 uint32_t amount = 1)
    {
        movable_construct_params params;
        params.owner_record = &record;
        params.object_id = 7;
        params.physics = &scene;
        math_mat4_f64_translation(params.transform) = at;
        params.kind = kind;
        params.size_scale = scale;
        params.amount = amount;
        params.name = mm_string("prop");
        // The props are held by pointer, so references returned by earlier calls stay valid when
        // the vector grows.
        auto& made = *movables.emplace_back(std::make_unique<c_scene_object_movable>());
        made.construct(params);
        scene.apply_queued_events();
        return made;
    }

    void tick(c_scene_object_movable& movable, uint32_t ticks = 1)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            // The empty list means there are no vehicle hulls, so the sea is the water that
            // counts.
            movable.update(&scene, nullptr, &ocean, splashes, {});
            scene.step();
            // The tests read a prop's height from its own transform, which follows the body only
            // through this copy.
            movable.transform = movable.body->transform;
        }
    }

    // As the owner record does: the body goes before the object.
    void TearDown() override
    {
        for (auto& movable : movables)
        {
            if (movable->box_body != nullptr)
                scene.destroy_box(movable->box_body);
            if (movable->cylinder_body != nullptr)
                scene.destroy_cylinder(movable->cylinder_body);
        }
        // The destroy calls are queued. The body's user data is the address of a member of the
        // prop, so the bodies must be gone before clear frees the props.
        scene.apply_queued_events();
        movables.clear();
    }

    world_scene scene;
    flat_world_ocean ocean;
    c_water_splash_list splashes;
    dynamic_object_data record;
    std::vector<std::unique_ptr<c_scene_object_movable>> movables;
};

TEST_F(movable_object, a_crate_at_scale_two_is_larger_heavier_and_floats_partly_submerged)
{
    c_scene_object_movable& crate = make(0, 2.0f, {away, 3.0, away});
    EXPECT_FLOAT_EQ(crate.size.x, 1.9f);
    EXPECT_FLOAT_EQ(crate.size.z, 1.9f);
    // The mass grows with the volume: 40 x 2 x 2 x 2 = 320.
    EXPECT_FLOAT_EQ(crate.mass, 320.0f);
    ASSERT_NE(crate.box_body, nullptr);
    EXPECT_EQ(crate.body, crate.box_body);
    EXPECT_EQ(crate.cylinder_body, nullptr);
    EXPECT_FLOAT_EQ(crate.box_body->mass, 320.0f);
    EXPECT_NEAR(crate.box_body->shape->getHalfExtentsWithMargin().x(), 0.95, 1e-6);
    // The body names its prop: kind 3, owned by the record.
    EXPECT_EQ(physics_owner_of(crate.body->user_data).kind, physics_owner_scene_object);
    EXPECT_EQ(static_cast<physics_user_record*>(crate.body->user_data)->owner, &record);

    tick(crate, 60 * 20);
    // Half the crate's height is 0.95, so a centre between -0.95 and 0.95 means that the surface
    // cuts through an upright crate.
    const double y = math_mat4_f64_translation(crate.transform).y;
    // Neither above the water nor under it.
    EXPECT_LT(y, 0.95);
    EXPECT_GT(y, -0.95);
    EXPECT_LT(std::fabs(crate.body->linear_velocity.y), 0.5f);
    // From a height of 3 the underside falls 2.05 m, which takes nearly 40 ticks and ends at about
    // 6 m/s, beyond the limits of 30 dry ticks and 2 m/s. Later bobbing must not count as another
    // fall.
    EXPECT_EQ(splashes.size(), 1u) << "it fell in from above once";
}

TEST_F(movable_object, a_loot_chest_sinks_slowly_and_a_drill_rod_drags_without_lift)
{
    // Without hosting, the rod's body would be created as target driven.
    host_flag host(true);
    c_scene_object_movable& chest = make(55, 1.0f, {away - 20.0, 0.0, away});
    c_scene_object_movable& rod = make(163, 1.0f, {away + 20.0, 0.0, away});
    c_scene_object_movable& crate = make(0, 1.0f, {away, 0.0, away});
    // All three props are updated before one shared step. Calling tick for each would step the
    // scene three times per round and move the other two without their water forces.
    for (uint32_t i = 0; i < 60 * 10; ++i)
    {
        for (c_scene_object_movable* movable : {&chest, &rod, &crate})
            movable->update(&scene, nullptr, &ocean, splashes, {});
        scene.step();
        for (c_scene_object_movable* movable : {&chest, &rod, &crate})
            movable->transform = movable->body->transform;
    }
    // The sign is turned so that sinking gives a positive speed.
    const float chest_speed = -chest.body->linear_velocity.y;
    const float rod_speed = -rod.body->linear_velocity.y;
    // Both under water and sinking at a steady pace the water's drag holds (a free fall
    // would reach 100 m/s); the chest's tenth of a crate's lift slows it below the rod.
    EXPECT_LT(math_mat4_f64_translation(chest.transform).y, -2.0);
    EXPECT_LT(math_mat4_f64_translation(rod.transform).y, -2.0);
    EXPECT_GT(chest_speed, 0.3f);
    EXPECT_LT(chest_speed, rod_speed);
    EXPECT_LT(rod_speed, 1.5f);
    // The crate stays up.
    EXPECT_GT(math_mat4_f64_translation(crate.transform).y, -0.5);
}

// The damping runs from 0.05 when dry to 0.85 when fully under, in proportion to the part below
// the surface. The mug is 0.25 high, so at y = 0 half is under: 0.05 + 0.8 x 0.5 = 0.45. Beyond
// either end the value is held.
TEST_F(movable_object, submersion_sets_the_angular_damping)
{
    struct row
    {
        double y;
        float damping;
    } rows[] = {
        {5.0, 0.05f},            // above the water
        {0.125, 0.05f},          // the lowest point just at the surface
        {0.0, 0.45f},            // half under
        {-0.125, 0.85f},         // the highest point at the surface
        {-5.0, 0.85f},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.y);
        // The mugs of all rows stay in the scene on one vertical line; they can't push each other
        // because this test never steps.
        c_scene_object_movable& mug = make(11, 1.0f, {away, r.y, away});
        mug.update(&scene, nullptr, &ocean, splashes, {});
        EXPECT_NEAR(mug.body->angular_damping, r.damping, 1e-6f);
        EXPECT_NEAR(mug.body->linear_damping, 0.0f, 1e-6f);
    }
}

TEST_F(movable_object, falling_fast_into_the_water_after_a_dry_spell_splashes_once)
{
    struct row
    {
        uint32_t dry_ticks;
        float fall_speed;
        bool splash;
    } rows[] = {
        {31, 5.0f, true},
        {30, 5.0f, false}, // wet within the last 30 ticks
        {31, 2.0f, false}, // not faster than 2 m/s
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.dry_ticks);
        splashes.clear();
        c_scene_object_movable& crate = make(0, 1.0f, {away, 0.0, away});
        // The speed goes through the queue and copy_results brings it back into the body, so the
        // update sees a falling crate that has not moved.
        scene.set_linear_velocity(crate.body, {0.0f, -r.fall_speed, 0.0f});
        scene.apply_queued_events();
        scene.copy_results();
        crate.ticks_out_of_water = r.dry_ticks;
        crate.update(&scene, nullptr, &ocean, splashes, {});
        ASSERT_EQ(splashes.size(), r.splash ? 1u : 0u);
        // A wet tick resets the count whether or not it made a splash.
        EXPECT_EQ(crate.ticks_out_of_water, 0u);
        if (r.splash)
        {
            // The strength is the speed above the limit: 5 - 2 = 3.
            EXPECT_NEAR(splashes.get(0)->strength, r.fall_speed - 2.0f, 1e-5f);
            EXPECT_TRUE(splashes.get(0)->released);
            EXPECT_DOUBLE_EQ(splashes.get(0)->position.x, away);
        }
    }
    // Dry ticks count up out of the water.
    c_scene_object_movable& high = make(0, 1.0f, {away, 50.0, away});
    high.update(&scene, nullptr, &ocean, splashes, {});
    high.update(&scene, nullptr, &ocean, splashes, {});
    EXPECT_EQ(high.ticks_out_of_water, 2u);
}

TEST_F(movable_object, a_drill_rod_is_a_long_cylinder_held_only_at_its_ends)
{
    for (const bool hosting : {true, false})
    {
        SCOPED_TRACE(hosting);
        host_flag host(hosting);
        // The amount of 3 lengthens the rod along z, 3 x 10 = 30, and triples the mass. The radius
        // stays at half of 0.25.
        c_scene_object_movable& rod = make(163, 1.0f, {away, 10.0, away}, 3);
        EXPECT_FLOAT_EQ(rod.size.z, 30.0f);
        EXPECT_FLOAT_EQ(rod.mass, 300.0f);
        ASSERT_NE(rod.cylinder_body, nullptr);
        EXPECT_EQ(rod.box_body, nullptr);
        EXPECT_EQ(rod.body, rod.cylinder_body);
        EXPECT_FLOAT_EQ(rod.cylinder_body->radius, 0.125f);
        EXPECT_FLOAT_EQ(rod.cylinder_body->height, 30.0f);
        EXPECT_EQ(rod.cylinder_body->axis, physics_axis_z);
        EXPECT_NEAR(rod.cylinder_body->shape->getHalfExtentsWithMargin().z(), 15.0, 1e-5);
        // 161 is 33 with bit 128 added, so the group differs by one bit when not hosting.
        EXPECT_EQ(rod.body->collision_group, hosting ? 33u : 161u);
        EXPECT_EQ(rod.body->collision_mask, UINT32_MAX);
        EXPECT_EQ((rod.body->body->getCollisionFlags() & physics_collision_flag_target_driven) != 0, !hosting);
    }

    c_scene_object_movable& rod = make(163, 1.0f, {away, 10.0, away}, 3);
    // The rod reaches to 15 and its last 0.25 m at each end can be held, so z must lie beyond
    // 14.75; exactly 14.75 is refused. The grab point is the middle of that piece, 14.875. It is
    // also returned for some refused places, so it does not tell whether a grab is allowed.
    struct row
    {
        float z;
        bool grabbable;
        float grab_z;
    } rows[] = {
        {0.0f, false, 0.0f},   {14.75f, false, 14.875f}, {-14.75f, false, -14.875f},
        {14.8f, true, 14.875f}, {-14.8f, true, -14.875f}, {15.0f, true, 14.875f},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.z);
        // The point lies 0.3 from the axis, outside the radius of 0.125: the place along the rod
        // decides, and the grab point is moved onto the axis.
        EXPECT_EQ(rod.can_grab_at({0.3f, 0.0f, r.z}), r.grabbable);
        const mm_vec3 grab = rod.get_grab_point({0.3f, 0.0f, r.z});
        EXPECT_FLOAT_EQ(grab.x, 0.0f);
        EXPECT_FLOAT_EQ(grab.z, r.grab_z);
    }
    // Any other kind is held anywhere, at its middle.
    c_scene_object_movable& crate = make(0);
    EXPECT_TRUE(crate.can_grab_at({0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(crate.get_grab_point({0.4f, 0.4f, 0.4f}).z, 0.0f);
}

TEST_F(movable_object, small_props_get_continuous_collision_and_the_small_flare_its_own_mask)
{
    // This is the full edge of the mug at scale 0.5 (0.25 x 0.5). The diagonal of that cube is
    // sqrt(3) x 0.125, about 0.217, and 0.1 more gives a swept radius of about 0.317.
    const float half_mug = 0.125f;
    struct row
    {
        e_movable_kind kind;
        float scale;
        float radius; // 0: no continuous collision
    } rows[] = {
        {11, 0.5f, std::sqrt(3.0f) * half_mug + 0.1f},
        {11, 1.0f, 0.0f}, // 0.25 m is not below 0.25
        {0, 1.0f, 0.0f},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.scale);
        c_scene_object_movable& prop = make(r.kind, r.scale);
        // A motion threshold of zero turns continuous collision off in Bullet.
        EXPECT_NEAR(prop.body->body->getCcdMotionThreshold(), r.radius > 0.0f ? 0.08 : 0.0, 1e-7);
        EXPECT_NEAR(prop.body->body->getCcdSweptSphereRadius(), r.radius, 1e-6);
        EXPECT_EQ(prop.body->collision_group, 33u);
        EXPECT_EQ(prop.body->collision_mask, UINT32_MAX);
    }
    c_scene_object_movable& flare = make(52);
    EXPECT_EQ(flare.body->collision_group, 33u);
    EXPECT_EQ(flare.body->collision_mask & 0x120u, 0u);
    // Together with the line before, this fixes the whole mask: the bits of 0x120 are clear and
    // all others are set.
    EXPECT_EQ(flare.body->collision_mask | 0x120u, UINT32_MAX);
}

TEST_F(movable_object, moving_turning_and_resizing_reach_the_body)
{
    c_scene_object_movable& crate = make(0, 2.0f);
    crate.set_position(&scene, 3.0, 4.0, 5.0);
    EXPECT_DOUBLE_EQ(crate.body->transform.m[12], 3.0);
    EXPECT_DOUBLE_EQ(crate.body->transform.m[14], 5.0);
    // The matrix is stored by columns: x turns to y, y to minus x, and z stays, a quarter turn
    // about z.
    mm_mat3 quarter{};
    quarter.m[1] = 1.0f; // x to y
    quarter.m[3] = -1.0f;
    quarter.m[8] = 1.0f;
    crate.set_rotation(&scene, quarter);
    EXPECT_DOUBLE_EQ(crate.body->transform.m[1], 1.0);
    // Turning must keep the place set before it.
    EXPECT_DOUBLE_EQ(crate.body->transform.m[12], 3.0);

    // Scaled by the prop's scale, written into the built shape; the mass stays.
    crate.set_size(1.0f, 2.0f, 3.0f);
    // The size given is multiplied by the scale of 2, so (1, 2, 3) becomes (2, 4, 6), with half
    // extents of 1, 2 and 3.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    crate.get_size(x, y, z);
    EXPECT_FLOAT_EQ(y, 4.0f);
    btVector3 half = crate.box_body->shape->getHalfExtentsWithMargin();
    EXPECT_NEAR(half.x(), 1.0, 1e-5);
    EXPECT_NEAR(half.y(), 2.0, 1e-5);
    EXPECT_NEAR(half.z(), 3.0, 1e-5);
    EXPECT_FLOAT_EQ(crate.mass, 320.0f);
    // A size that is not finite changes nothing.
    crate.set_size(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f);
    crate.get_size(x, y, z);
    // One bad component refuses the whole call: the finite y of 1 is not taken over either.
    EXPECT_FLOAT_EQ(y, 4.0f);
    EXPECT_NEAR(crate.box_body->shape->getHalfExtentsWithMargin().y(), 2.0, 1e-5);

    c_scene_object_movable& rod = make(163, 1.0f, {away, 10.0, away}, 2);
    rod.set_size(0.5f, 0.5f, 8.0f);
    // The length given is the whole rod's: 8 gives a half length of 4, so the amount of 2 is not
    // multiplied in again.
    half = rod.cylinder_body->shape->getHalfExtentsWithMargin();
    EXPECT_NEAR(half.x(), 0.25, 1e-5);
    EXPECT_NEAR(half.z(), 4.0, 1e-5);
}

TEST_F(movable_object, the_pick_hits_the_scaled_box_under_the_transform)
{
    // The ray starts at the origin and meets the near face at 10 - 0.95 = 9.05. The anchor box
    // there does not matter, since the prop itself is asked and not the scene.
    c_scene_object_movable& crate = make(0, 2.0f, {0.0, 0.0, 10.0});
    mm_queue<scene_object_hit> hits;
    EXPECT_TRUE(crate.pick(hits, {{0.0, 0.0, 0.0}, {0.0f, 0.0f, 1.0f}}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.get(0).object, &crate);
    EXPECT_NEAR(hits.get(0).distance, 10.0f - 0.95f, 1e-4f);
    // x = 1 passes 0.05 beside the box; a miss must leave the queue as it was.
    EXPECT_FALSE(crate.pick(hits, {{1.0, 0.0, 0.0}, {0.0f, 0.0f, 1.0f}}));
    EXPECT_EQ(hits.size(), 1u);
}

// A scale of 1e30 overflows the mass to infinity when cubed, though the size stays finite; NaN
// spoils both, and 0 gives finite zeros. A body must exist in each case, since the other code uses
// it without asking.
TEST_F(movable_object, forged_scales_leave_every_kind_a_body_and_no_leak)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float scale : {0.0f, 1e30f, nan})
        for (e_movable_kind kind = 0; kind < movable_kind_count; ++kind)
        {
            SCOPED_TRACE(kind);
            c_scene_object_movable& prop = make(kind, scale);
            ASSERT_NE(prop.body, nullptr);
            EXPECT_EQ(prop.body->user_data, &prop.physics_user);
            // A mass or size the scene refuses gives its static stand-in.
            if (!std::isfinite(prop.mass) || !std::isfinite(prop.size.x))
            {
                // Bullet treats a body of mass 0 as static, so it does not fall.
                EXPECT_EQ(prop.body->mass, 0.0f);
                const btVector3 before = prop.box_body != nullptr ? prop.box_body->shape->getHalfExtentsWithMargin()
                                                                  : prop.cylinder_body->shape->getHalfExtentsWithMargin();
                prop.set_size(nan, nan, nan);
                const btVector3 after = prop.box_body != nullptr ? prop.box_body->shape->getHalfExtentsWithMargin()
                                                                 : prop.cylinder_body->shape->getHalfExtentsWithMargin();
                EXPECT_EQ(before, after);
                // The update has to cope with such a prop, and the check after the loops shows
                // that it adds no splash.
                prop.update(&scene, nullptr, &ocean, splashes, {});
            }
        }
    EXPECT_TRUE(splashes.empty());
}

} // namespace
