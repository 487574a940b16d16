/*
 * Builds vehicle bodies from voxel components and checks the compound rigid body they get in a
 * physics scene. The data goes from components to a voxel set, from there to merged regions, and
 * create_physics turns the regions into box or hull children and debug mesh parts. The centre of
 * mass has to be computed before voxels are collected, and regions merged before physics is
 * created. Scene changes are queued, so the tests apply the queue before they look at the Bullet
 * body and again after removing it.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_world.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "tests/support/vehicle_body_fixtures.h"
#include "tests/support/host_flag.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A body of unit cubes over the inclusive voxel box, with its centre of mass and mass.
struct cube_body
{
    // Runs the whole preparation, so a test can go straight to create_physics. Failures are
    // recorded with EXPECT_TRUE because GoogleTest's fatal assertions cannot be used in a
    // constructor.
    cube_body(const mm_vec3_s32& min, const mm_vec3_s32& max)
    {
        for (int32_t z = min.z; z <= max.z; ++z)
            for (int32_t y = min.y; y <= max.y; ++y)
                for (int32_t x = min.x; x <= max.x; ++x)
                {
                    auto component = make_test_component(*cube, {x, y, z});
                    EXPECT_TRUE(body.add_component(component.get()));
                    component.release();
                }
        // Fills in both values from the added components. Collection reads the centre of mass, so
        // this comes first.
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        body.collect_collision_voxels(set);
        set.merge_regions();
    }

    // Declared before the body so that it is destroyed after it, as the body's components are made
    // from this definition.
    std::unique_ptr<component_definition> cube = make_test_cube();
    c_scene_vehicle_body body;
    collision_voxel_set set;
};

constexpr double away = 50.0;
// Resting contacts keep the world's linear slop of penetration.
constexpr double allowed_penetration = 0.05;

// A scene with ground ready for use. The queue is applied after the world is made and again after
// the box, so the ground is in place before a test adds its body. It reaches from 30 to 70 on x
// and z.
struct ground_scene : mm_physics_scene
{
    ground_scene()
    {
        create_world(nullptr, nullptr);
        apply_queued_events();
        // The ground, away from the world's anchor box at the origin: its top face at y = 0.
        create_box({away, -0.5, away}, {20.0f, 0.5f, 20.0f}, 0.0f, 0, 0, false, false);
        apply_queued_events();
    }
};

// A placement above the middle of the ground, with y as the height of the body's origin.
mm_mat4_f64 lifted(double y)
{
    mm_mat4_f64 m;
    m.m[12] = away;
    m.m[13] = y;
    m.m[14] = away;
    return m;
}

} // namespace

TEST(vehicle_body_physics, cube_and_plate_bodies_come_to_rest_on_their_boxes)
{
    host_flag host(true);
    struct
    {
        mm_vec3_s32 min, max;
        // Height of the centre above the ground without penetration: half the body's height less
        // 0.002. One layer gives 0.125 - 0.002 = 0.123, two layers give 0.25 - 0.002 = 0.248.
        double rest;
    } cases[] = {{{0, 0, 0}, {0, 0, 0}, 0.123}, {{0, 0, 0}, {5, 0, 3}, 0.123}, {{-1, -2, 0}, {1, -1, 0}, 0.248}};
    for (const auto& c : cases)
    {
        ground_scene scene;
        cube_body made(c.min, c.max);
        made.body.create_physics(scene, made.set, lifted(1.0));
        auto* compound = static_cast<mm_physics_scene_object_compound_shape*>(made.body.physics_object);
        ASSERT_NE(compound, nullptr);
        // The cells form a full cuboid, so they merge into a single box however many cubes there
        // are.
        ASSERT_EQ(compound->boxes.size(), 1u);
        for (int i = 0; i < 300; ++i)
            scene.step();
        const mm_vec3_f64 at = math_mat4_f64_translation(compound->transform);
        // The rigid body sits at the centre of mass, the box around it.
        EXPECT_NEAR(at.y, c.rest - allowed_penetration, 0.01) << c.max.x;
        // For the plate, cells 0 to 5 on x average 2.5 cells, or 0.625, so the rigid body should
        // rest near x = 50.625.
        EXPECT_NEAR(at.x, away + made.body.center_of_mass.x, 0.01);
        EXPECT_NEAR(at.z, away + made.body.center_of_mass.z, 0.01);
        c_resource_manager_deferred resources;
        made.body.remove_from_world(resources, scene, nullptr);
        EXPECT_EQ(made.body.physics_object, nullptr);
        // Removal clears the body's pointer at once. The queue is applied here while the body and
        // the scene both still exist.
        scene.apply_queued_events();
    }
}

TEST(vehicle_body_physics, box_child_filter_damping_friction_and_debug_mesh)
{
    for (bool host : {true, false})
    {
        // Set before physics is created, since the collision filter and the target-driven flag
        // depend on the network role.
        host_flag flag(host);
        ground_scene scene;
        cube_body made({0, 0, 0}, {0, 0, 0});
        // A positive value pulls downwards, which is why the rigid body reports -4 on y.
        made.body.gravity = 4.0f;
        made.body.create_physics(scene, made.set, lifted(3.0));
        auto* compound = static_cast<mm_physics_scene_object_compound_shape*>(made.body.physics_object);
        EXPECT_EQ(compound->collision_group, host ? 0u : 128u);
        EXPECT_EQ(compound->collision_mask, host ? 0u : 32u);
        // The physics object points into the vehicle body, so it has to be removed from the scene
        // before the body is destroyed.
        EXPECT_EQ(compound->get_user_data(), &made.body.user_record);
        // The group, mask and user data are readable straight away, but the Bullet body is checked
        // once the queued creation has been applied.
        scene.apply_queued_events();
        ASSERT_NE(compound->body, nullptr);
        EXPECT_EQ((compound->body->getCollisionFlags() & physics_collision_flag_target_driven) != 0, !host);
        EXPECT_NEAR(compound->body->getFriction(), 0.8, 1e-6);
        EXPECT_NEAR(compound->body->getLinearDamping(), 0.1, 1e-6);
        EXPECT_NEAR(compound->body->getAngularDamping(), 0.1, 1e-6);
        EXPECT_NEAR(compound->body->getGravity().y(), -4.0, 1e-6);

        ASSERT_EQ(compound->compound->getNumChildShapes(), 1);
        const auto* box = static_cast<const btBoxShape*>(compound->compound->getChildShape(0));
        // Bullet keeps a box's size with the margin taken off. This call adds it back and gives
        // the outer half size, 0.125 - 0.002.
        const btVector3 half = box->getHalfExtentsWithMargin();
        EXPECT_NEAR(half.x(), 0.123, 1e-6);
        EXPECT_NEAR(half.y(), 0.123, 1e-6);

        ASSERT_EQ(made.body.debug_mesh_parts.size(), 1u);
        const collision_debug_mesh_part& part = *made.body.debug_mesh_parts.get(0);
        // Six faces with four vertices of their own make 24, and two triangles per face make 6 * 2
        // * 3 = 36 indices.
        EXPECT_EQ(part.vertices.size(), 24u);
        EXPECT_EQ(part.indices.size(), 36u);
        mm_color8 one;
        EXPECT_EQ(part.vertices.get(0).color, math_color8_to_u32(math_color8_from_palette(one, 1)));
        c_resource_manager_deferred resources;
        made.body.upload_debug_mesh(resources);
        made.body.remove_from_world(resources, scene, nullptr);
        made.body.release(resources);
        scene.apply_queued_events();
    }
}

TEST(vehicle_body_physics, plate_box_and_wedge_hull_children)
{
    host_flag host(true);
    ground_scene scene;
    auto cube = make_test_cube();
    auto wedge = make_test_definition({{0, 0, 0}});
    // Set before the component is made from the definition. Shape 1 is the wedge, whose slanted
    // plane calls for a hull and not a box.
    wedge->voxels.get(0).physics_shape = 1;
    c_scene_vehicle_body body;
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 2; ++y)
        {
            auto component = make_test_component(*cube, {x, y, 0});
            ASSERT_TRUE(body.add_component(component.get()));
            component.release();
        }
    // Cells 3 and 4 stay empty, so the wedge cannot join the plate's region.
    auto slope = make_test_component(*wedge, {5, 0, 0});
    ASSERT_TRUE(body.add_component(slope.get()));
    slope.release();
    body.compute_center_of_mass(body.center_of_mass, body.mass);
    collision_voxel_set set;
    body.collect_collision_voxels(set);
    set.merge_regions();
    ASSERT_EQ(set.regions.size(), 2u);
    body.create_physics(scene, set, lifted(0.0));
    // The region no longer holds its hull after create_physics; the compound now lists the shape
    // among its children.
    EXPECT_EQ(set.regions.get(1)->hull, nullptr);
    auto* compound = static_cast<mm_physics_scene_object_compound_shape*>(body.physics_object);
    ASSERT_EQ(compound->compound->getNumChildShapes(), 2);
    const btVector3 half = static_cast<const btBoxShape*>(compound->compound->getChildShape(0))->getHalfExtentsWithMargin();
    // Three, two and one cells give 0.375, 0.25 and 0.125, each less 0.002.
    EXPECT_NEAR(half.x(), 0.373, 1e-6);
    EXPECT_NEAR(half.y(), 0.248, 1e-6);
    EXPECT_NEAR(half.z(), 0.123, 1e-6);
    const btVector3 offset = compound->compound->getChildTransform(0).getOrigin();
    // The box is centred on cells 0 to 2, at 0.25 on x, and on cells 0 to 1, at 0.125 on y.
    // Children are placed relative to the centre of mass, so it is subtracted.
    EXPECT_NEAR(offset.x(), 0.25 - body.center_of_mass.x, 1e-6);
    EXPECT_NEAR(offset.y(), 0.125 - body.center_of_mass.y, 1e-6);
    // One entry for two children: the hull is listed here, while the box is not.
    EXPECT_EQ(compound->child_shapes.size(), 1u);
    EXPECT_EQ(body.debug_mesh_parts.size(), 2u);
    c_resource_manager_deferred resources;
    body.remove_from_world(resources, scene, nullptr);
    // Comes after removal from the world and takes the same deferred resource manager.
    body.release(resources);
    scene.apply_queued_events();
}
