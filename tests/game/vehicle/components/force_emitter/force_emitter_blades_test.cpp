/*
 * Tests the bladed rotor of the force emitter: its per-blade ghost sensors, the compound blade
 * body, the hinge to the hull and the contacts reported against other bodies. An emitter_rig puts
 * one emitter on a body in a physics scene; tests then tick it, or set its spin and call the
 * physics steps by hand. Sensors, body and hinge are checked separately because a rotor can have
 * sensors without a body, and a body without a hinge on a client. Expected positions are worked
 * out from blade length, height and angle.
 */
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/emitter_rig.h"
#include "support/generated_definitions.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

namespace
{

using force_emitter_blades = test_generated_definitions;

// Child origins are relative to the compound's own origin, which is the blade centre. Sorting by
// x, then z, frees callers from the order in which children were added. The x comparison is exact,
// so the order is dependable only where x values clearly differ, as in the three-blade check.
std::vector<mm_vec3_f64> box_origins(const mm_physics_scene_object_compound_shape& body)
{
    std::vector<mm_vec3_f64> origins;
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i)
    {
        const btVector3& o = body.compound->getChildTransform(i).getOrigin();
        origins.push_back({o.x(), o.y(), o.z()});
    }
    std::sort(origins.begin(), origins.end(),
              [](const mm_vec3_f64& a, const mm_vec3_f64& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    return origins;
}

void expect_near(const mm_vec3_f64& a, const mm_vec3_f64& b, double tolerance = 1e-5)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(force_emitter_blades, four_blades_make_a_hinged_body_centred_on_blades_and_hub)
{
    auto definition = load("rotor_bladed");
    const float h = definition->force_emitter_blade_height;
    for (bool host : {true, false})
    {
        emitter_rig rig(*definition, host);
        rig.enter({0.0, 5.0, 0.0}, true);
        c_scene_vehicle_component_force_emitter& e = *rig.emitter;
        EXPECT_EQ(e.blade_ghosts.size(), 4u);
        ASSERT_NE(e.blade_body, nullptr);
        EXPECT_EQ(e.blade_body->compound->getNumChildShapes(), 4);
        EXPECT_NEAR(e.blade_centre.x, 0.0f, 1e-5f);
        // The centre is the plain mean of four blades at height h and the hub at height 0, hence
        // 4h / 5. Opposite blades cancel in x and z.
        EXPECT_NEAR(e.blade_centre.y, 4.0f * h / 5.0f, 1e-5f);
        EXPECT_NEAR(e.blade_centre.z, 0.0f, 1e-5f);
        // Only the host joins the blades to the hull.
        EXPECT_EQ(e.hinge != nullptr, host);
        // The tags are members of the emitter, so the blade body and ghosts must not be used after
        // it is gone.
        EXPECT_EQ(e.blade_body->user_data, &e.blade_body_user_data);
        EXPECT_EQ(e.blade_body_user_data.kind, 5);
        EXPECT_EQ(e.blade_ghost_user_data.owner, &e);
        EXPECT_EQ(e.blade_ghosts.get(0)->user_data, &e.blade_ghost_user_data);
    }
}

TEST_F(force_emitter_blades, blades_without_a_body_still_have_their_sensors)
{
    auto definition = load("rotor_bladed_sensor");
    emitter_rig rig(*definition);
    rig.enter({0.0, 5.0, 0.0}, true);
    EXPECT_EQ(rig.emitter->blade_ghosts.size(), 4u);
    EXPECT_EQ(rig.emitter->blade_body, nullptr);
    EXPECT_EQ(rig.emitter->hinge, nullptr);
    // An explicit rebuild must not create a body for a definition that has none.
    rig.emitter->rebuild_blade_body(rig.scene, rig.body.physics_object, rig.body.center_of_mass);
    EXPECT_EQ(rig.emitter->blade_body, nullptr);
}

TEST_F(force_emitter_blades, a_broken_blade_leaves_the_others_where_they_turned)
{
    auto definition = load("rotor_bladed");
    emitter_rig rig(*definition);
    rig.enter({0.0, 5.0, 0.0}, true);
    c_scene_vehicle_component_force_emitter& e = *rig.emitter;
    e.blade_pitch = 0;
    for (int i = 0; i < 20; ++i)
        rig.tick(6.0f);
    ASSERT_NE(e.hinge, nullptr);
    // The rotor has to have turned noticeably, or a rebuild that starts at angle zero would pass
    // the orientation check below.
    ASSERT_GT(std::fabs(e.hinge->get_value()), 0.05f);
    // Taken as a copy, because the rebuild replaces the body this transform belongs to.
    const mm_mat4_f64 before = e.blade_body->get_transform();

    // Bit i stands for blade i, so clearing 0b10 drops blade 1 and keeps 0, 2 and 3. The rebuild
    // that follows brings the body in line with the mask.
    e.active_rotors &= ~0b10u;
    e.rebuild_blade_body(rig.scene, rig.body.physics_object, rig.body.center_of_mass);
    ASSERT_NE(e.blade_body, nullptr);
    ASSERT_NE(e.hinge, nullptr);
    // The new body starts turned as the old one was.
    const mm_mat4_f64& after = e.blade_body->get_transform();
    // Compares only the 3x3 rotation, stored by columns; the position is left out because the
    // centre moves. The tolerance of 0.02 stays below the sine of the smallest accepted turn,
    // about 0.05, so an unturned body would fail.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(after.m[column * 4 + row], before.m[column * 4 + row], 2e-2) << column << row;

    // Blades 0, 2 and 3 at (-2.25, h, 0) turned by 0, pi and 3 pi / 2; the hub is the fourth
    // member of the centre, which moves away from the missing blade at (0, h, 2.25).
    const double h = definition->force_emitter_blade_height;
    const mm_vec3_f64 centre = {0.0, 3.0 * h / 4.0, -2.25 / 4.0};
    expect_near({e.blade_centre.x, e.blade_centre.y, e.blade_centre.z}, centre);
    const std::vector<mm_vec3_f64> boxes = box_origins(*e.blade_body);
    ASSERT_EQ(boxes.size(), 3u);
    // In sorted order these are blades 0, 3 and 2. With the centre at z = -0.5625, blade 3 lies at
    // z = -2.25 + 0.5625 = -1.6875 and the other two at 0.5625, all h / 4 above the centre.
    expect_near(boxes[0], {-2.25 - centre.x, h - centre.y, 0.0 - centre.z});
    expect_near(boxes[1], {0.0 - centre.x, h - centre.y, -2.25 - centre.z});
    expect_near(boxes[2], {2.25 - centre.x, h - centre.y, 0.0 - centre.z});
}

TEST_F(force_emitter_blades, a_body_in_the_disc_is_felt_only_while_the_blades_turn)
{
    auto definition = load("rotor_bladed_sensor");
    emitter_rig rig(*definition);
    rig.enter({0.0, 5.0, 0.0}, true);
    c_scene_vehicle_component_force_emitter& e = *rig.emitter;
    e.torque_value.island = nullptr;
    // Where blade 0 sits: half a blade and the hub's reach out along -x, at blade height.
    const double reach = (0.5 * 0.4 + 0.8) * definition->force_emitter_blade_physics_length * 0.5 + 0.25;
    mm_physics_scene_object_box* box =
        rig.scene.create_box({-reach, 5.0 + definition->force_emitter_blade_height, 0.0}, {0.1f, 0.1f, 0.1f}, 0.0f,
                             0x100, 1, false, false);
    // The new box is put through the event queue before the first step, so that the sensors can
    // overlap it.
    rig.scene.apply_queued_events();

    // The sign of the spin does not matter, only its size: 0.0001 is still too slow and 0.0002 is
    // enough. Folding silences the sensors even at full spin.
    const struct
    {
        float spin;
        bool folded;
        bool felt;
    } cases[] = {{1.0f, false, true}, {-1.0f, false, true}, {1.0f, true, false}, {0.0001f, false, false},
                 {0.0f, false, false}, {0.0002f, false, true}};
    for (const auto& c : cases)
    {
        e.render_rotation_vel = c.spin;
        e.folded = c.folded;
        // Stepping first brings the ghosts' overlaps up to date; apply_physics then turns them
        // into contacts.
        rig.scene.step();
        e.apply_physics(rig.scene, rig.body.physics_object, rig.body.center_of_mass);
        bool felt = false;
        for (const force_emitter_blade_contact& contact : e.blade_contacts)
        {
            EXPECT_EQ(contact.blade_index, 0);
            felt = felt || contact.other == box;
        }
        EXPECT_EQ(felt, c.felt) << c.spin << " folded " << c.folded;
        // Rows that feel the box come before rows that must not, so contacts left over from an
        // earlier pass would show up here.
        EXPECT_EQ(!e.blade_contacts.empty(), c.felt);
    }
}

TEST_F(force_emitter_blades, leaving_the_world_frees_sensors_hinge_and_blades)
{
    auto definition = load("rotor_bladed");
    emitter_rig rig(*definition);
    rig.enter({0.0, 5.0, 0.0});
    for (int i = 0; i < 5; ++i)
        rig.tick(5.0f);
    // Confirms that there is something to free, so the zero counts after leave() mean that it was
    // removed.
    ASSERT_EQ(rig.scene.ghosts.size(), 4u);
    ASSERT_EQ(rig.scene.hinge_constraints.size(), 1u);
    rig.leave();
    EXPECT_EQ(rig.scene.ghosts.size(), 0u);
    EXPECT_EQ(rig.scene.hinge_constraints.size(), 0u);
    EXPECT_EQ(rig.scene.compound_shapes.size(), 0u);
    EXPECT_EQ(rig.emitter->blade_ghosts.size(), 0u);
    EXPECT_EQ(rig.emitter->blade_body, nullptr);
    EXPECT_EQ(rig.emitter->hinge, nullptr);
}

TEST_F(force_emitter_blades, a_contact_carries_the_blade_speed_at_its_point)
{
    auto definition = load("rotor_bladed");
    emitter_rig rig(*definition);
    rig.enter({0.0, 5.0, 0.0}, true);
    c_scene_vehicle_component_force_emitter& e = *rig.emitter;
    const double reach = (0.5 * 0.4 + 0.8) * definition->force_emitter_blade_physics_length * 0.5 + 0.25;
    rig.scene.create_box({-reach, 5.0 + definition->force_emitter_blade_height, 0.0}, {0.1f, 0.1f, 0.1f}, 0.0f,
                         0x100, 1, false, false);
    rig.scene.apply_queued_events();
    e.render_rotation_vel = 1.0f;
    rig.scene.step();
    // The blade body turned a quarter about the rotor axis and spinning about it: the arm
    // to the point and the spin are both in world axes.
    mm_physics_scene_object& blades = *e.blade_body;
    // The overlap was gathered by the step above and no further step follows, so this pose affects
    // only the velocity calculation. After a quarter turn, an arm taken in the body's own axes
    // would exchange x and z and fail the checks.
    mm_mat4_f64 turned = blades.transform;
    math_mat4_f64_set_rotation_y(turned, std::numbers::pi / 2);
    blades.transform = turned;
    blades.linear_velocity = {0.5f, 0.0f, 0.0f};
    blades.angular_velocity = {0.0f, 2.0f, 0.0f};
    e.apply_physics(rig.scene, rig.body.physics_object, rig.body.center_of_mass);
    ASSERT_FALSE(e.blade_contacts.empty());
    for (const force_emitter_blade_contact& contact : e.blade_contacts)
    {
        // The arm starts at the body's origin, its centre of mass. An arm with az = 1 gives x
        // velocity 0.5 + 2 = 2.5, the linear part plus the spin.
        const mm_vec3_f64& origin = math_mat4_f64_translation(blades.transform);
        const double ax = contact.point.x - origin.x;
        const double az = contact.point.z - origin.z;
        // (0, 2, 0) x (ax, ay, az) = (2 az, 0, -2 ax)
        EXPECT_NEAR(contact.velocity.x, 0.5 + 2.0 * az, 1e-4);
        EXPECT_NEAR(contact.velocity.y, 0.0, 1e-4);
        EXPECT_NEAR(contact.velocity.z, -2.0 * ax, 1e-4);
    }
}
