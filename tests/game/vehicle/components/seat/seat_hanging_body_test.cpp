/*
 * Checks the loose box that a hanging seat adds to the physics scene, held by a hinge at the
 * seat's cell. The fixture builds a static body from a seat and a block, and entering the world
 * creates the body's physics and with it the seat's box and hinge. Removing the body takes those
 * away but keeps the components, so a test can still inspect the seat before the final release.
 * The cases cover the box's setup on host and client, its swing, and how drawing, picking and
 * moving follow it.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"
#include "support/vehicle_body_fixtures.h"
#include "support/host_flag.h"
#include "support/world_scene.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

double distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// A static body with a block at the origin and a seat at (1, 2, 3) turned so that its own
// y axis is the body's +x, standing in the world turned a quarter about y.
class seat_hanging_body : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        harness = load("seat_harness");
        block = load("01_block");
    }

    // The body takes over both components, so the unique pointers let go once they are added and
    // the returned seat is only borrowed. Each call replaces the fixture's body, so the earlier
    // one must have left the scene by then.
    c_scene_vehicle_component_seat* build(const component_definition& seat_definition)
    {
        body = std::make_unique<c_scene_vehicle_body>();
        auto seat = make_component<c_scene_vehicle_component_seat>(seat_definition, {1, 2, 3});
        // Read three at a time, these are the seat's axes in the body: x points to -y, y to +x,
        // and z is unchanged.
        const int32_t turned[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
        std::copy(std::begin(turned), std::end(turned), seat->rotation);
        EXPECT_TRUE(body->add_component(seat.get()));
        auto cube = make_test_component(*block, {0, 0, 0});
        EXPECT_TRUE(body->add_component(cube.get()));
        cube.release();
        body->compute_center_of_mass(body->center_of_mass, body->mass);
        // The line above fills in the real mass, so it is zeroed only afterwards. Bullet treats a
        // body of zero mass as static, which keeps the hinge's anchor still.
        body->mass = 0.0f;
        return seat.release();
    }

    void enter()
    {
        // The voxels are gathered from the finished body and merged into regions before its
        // physics is created from them.
        collision_voxel_set set;
        body->collect_collision_voxels(set);
        set.merge_regions();
        mm_mat4_f64 at;
        // A quarter turn about y: body x becomes world -z.
        at.m[0] = 0.0, at.m[2] = -1.0, at.m[8] = 1.0, at.m[10] = 0.0;
        math_mat4_f64_translation(at) = {10.0, 50.0, -20.0};
        body->create_physics(scene, set, at);
        // Creation goes through the scene's event queue, so it is applied here and the tests can
        // use the objects at once.
        scene.apply_queued_events();
    }

    // The body's physics goes; its components stay until release.
    void remove()
    {
        body->remove_from_world(resources, scene, nullptr);
        scene.apply_queued_events();
    }
    // Physics goes first, while the components it refers to still exist, and only then are they
    // released.
    void leave()
    {
        remove();
        body->release(resources);
    }

    // The seat's cell centre in the world.
    mm_vec3_f64 cell_centre(const c_scene_vehicle_component_seat& seat) const
    {
        // A voxel is 0.25 wide and the physics transform sits at the centre of mass. Cell (1, 2,
        // 3) is therefore (0.25, 0.5, 0.75) minus that centre, before the body's own transform is
        // applied.
        const mm_vec3_f64 local{seat.voxel_position.x * 0.25 - body->center_of_mass.x,
                                seat.voxel_position.y * 0.25 - body->center_of_mass.y,
                                seat.voxel_position.z * 0.25 - body->center_of_mass.z};
        return math_mat4_f64_transform_point(body->physics_object->get_transform(), local);
    }

    std::unique_ptr<component_definition> harness;
    std::unique_ptr<component_definition> block;
    world_scene scene;
    c_resource_manager_deferred resources;
    std::unique_ptr<c_scene_vehicle_body> body;
};

TEST_F(seat_hanging_body, hangs_a_box_from_a_hinge_at_the_seat_cell_with_the_peers_filter)
{
    // Only a peer that is not the host gives the box a group and mask of its own and keeps it
    // awake; on the host these are all zero.
    struct
    {
        bool host;
        uint32_t group, mask;
        uint8_t target_driven, keep_awake;
    } cases[] = {{true, 0, 0, 0, 0}, {false, 0x80, 0xA0, 0, 1}};
    for (const auto& c : cases)
    {
        host_flag peer(c.host);
        c_scene_vehicle_component_seat* seat = build(*harness);
        // Without this the null checks below would fail for the wrong reason, namely a definition
        // that does not hang at all.
        ASSERT_TRUE(seat->is_hanging());
        enter();
        mm_physics_scene_object_box* box = seat->hanging_body;
        ASSERT_NE(box, nullptr);
        ASSERT_NE(seat->hanging_hinge, nullptr);
        EXPECT_EQ(box->collision_group, c.group);
        EXPECT_EQ(box->collision_mask, c.mask);
        EXPECT_EQ(box->target_driven, c.target_driven);
        EXPECT_EQ(box->keep_awake, c.keep_awake);
        EXPECT_EQ(box->mass, 10.0f);
        EXPECT_EQ(box->half_extents.y, 0.5f);
        EXPECT_EQ(box->linear_damping, 0.2f);
        EXPECT_EQ(box->angular_damping, 0.9f);
        // The box points at data stored inside the seat, so the seat has to outlive its box.
        EXPECT_EQ(box->get_user_data(), &seat->hanging_user_data);
        EXPECT_EQ(seat->hanging_user_data.owner, seat);

        // The seat's y axis is body +x, which the quarter turn makes world -z.
        const mm_vec3_f64 cell = cell_centre(*seat);
        const mm_vec3_f64 centre = math_mat4_f64_translation(box->get_transform());
        EXPECT_NEAR(centre.x - cell.x, 0.0, 1e-9) << c.host;
        EXPECT_NEAR(centre.y - cell.y, 0.0, 1e-9) << c.host;
        EXPECT_NEAR(centre.z - cell.z, -0.375, 1e-9) << c.host;

        auto* hinge = dynamic_cast<btHingeConstraint*>(seat->hanging_hinge->constraint);
        ASSERT_NE(hinge, nullptr);
        const btVector3 in_body = hinge->getAFrame().getOrigin();
        // The hinge's first frame belongs to the body and is measured from its centre of mass,
        // which is why the cell's offsets have that centre taken off.
        EXPECT_NEAR(in_body.x(), 0.25 - body->center_of_mass.x, 1e-6);
        EXPECT_NEAR(in_body.y(), 0.5 - body->center_of_mass.y, 1e-6);
        EXPECT_NEAR(in_body.z(), 0.75 - body->center_of_mass.z, 1e-6);
        // In the box's own frame the anchor is 0.375 back along y, the same distance by which its
        // centre hangs from the cell, so both frames meet there.
        EXPECT_NEAR(hinge->getBFrame().getOrigin().y(), -0.375, 1e-9);

        // It swings under gravity about the hinge, which stays at the cell.
        for (int i = 0; i < 90; ++i)
            scene.step();
        const mm_vec3_f64 swung = math_mat4_f64_translation(box->get_transform());
        // The distance must hold during the swing, with a centimetre allowed for the solver's
        // drift.
        EXPECT_NEAR(distance(swung, cell), 0.375, 0.01) << c.host;
        // The box starts level with the cell because the seat's y axis lies flat in the world, so
        // it has up to 0.375 to fall.
        EXPECT_LT(swung.y, centre.y - 0.1) << "it has swung down";

        remove();
        // The seat is still alive here, so these checks prove that it drops its pointers itself
        // when the body leaves the world.
        EXPECT_EQ(seat->hanging_body, nullptr);
        EXPECT_EQ(seat->hanging_hinge, nullptr);
        EXPECT_EQ(seat->hanging_user_data.owner, nullptr);
        body->release(resources);
    }
}

TEST_F(seat_hanging_body, moves_with_the_body_and_other_seats_have_none)
{
    host_flag peer(true);
    c_scene_vehicle_component_seat* seat = build(*harness);
    // Both draws are recognised by this geometry pointer, so it must not be null or the comparison
    // would mean nothing.
    const void* hanging_mesh = harness->mesh_sets[3].geometry.object;
    ASSERT_NE(hanging_mesh, nullptr);
    mm_mat4_f64 world;
    math_mat4_f64_translation(world) = {1.0, 2.0, 3.0};
    const vehicle_component_draw_args args;
    {
        // In the editor, without its box: hanging along the seat's y from the seat's matrix.
        c_mesh_render_list list;
        seat->draw(list, world, world, false, args);
        ASSERT_FALSE(list.meshes.empty());
        EXPECT_EQ(list.meshes.get(0).geometry.object, hanging_mesh);
        // The matrix passed in is not turned, so the seat's y is the world's y here: 2 + 0.375.
        EXPECT_EQ(math_mat4_f64_translation(list.meshes.get(0).world).y, 2.375);
    }
    enter();
    {
        c_mesh_render_list list;
        seat->draw(list, world, world, false, args);
        ASSERT_FALSE(list.meshes.empty());
        // The same matrix as before is passed to this draw, yet the mesh now has to appear at the
        // box, which the physics placed elsewhere.
        const mm_vec3_f64 drawn = math_mat4_f64_translation(list.meshes.get(0).world);
        const mm_vec3_f64 box = math_mat4_f64_translation(seat->hanging_body->get_transform());
        EXPECT_EQ(drawn.x, box.x);
        EXPECT_EQ(drawn.z, box.z);

        // Picking tests the hanging mesh where the box is.
        mm_ray down;
        down.origin = {box.x, box.y + 5.0, box.z};
        down.direction = {0.0f, -1.0f, 0.0f};
        EXPECT_TRUE(seat->pick_moving_part(down));
        down.origin.x += 2.0;
        EXPECT_FALSE(seat->pick_moving_part(down));
    }
    ASSERT_NE(seat->hanging_body, nullptr);
    const mm_vec3_f64 before = math_mat4_f64_translation(seat->hanging_body->get_transform());
    // Only a translation, so the box must rise by exactly 3. No step is run in between, which
    // means the move takes effect at once.
    mm_mat4_f64 lift;
    math_mat4_f64_translation(lift) = {0.0, 3.0, 0.0};
    seat->move_attached_physics(scene, lift);
    EXPECT_EQ(math_mat4_f64_translation(seat->hanging_body->get_transform()).y, before.y + 3.0);

    auto plain = load("seat");
    auto other = make_component<c_scene_vehicle_component_seat>(*plain);
    // This seat is never added to the body; it is merely handed the body's physics object, to show
    // that an ordinary seat creates no box even then.
    other->create_physics(scene, body->physics_object, &body->center_of_mass);
    EXPECT_EQ(other->hanging_body, nullptr);
    // With no box there is nothing to hit, so even a default ray has to be answered with false.
    EXPECT_FALSE(other->pick_moving_part(mm_ray{}));
    leave();
}

} // namespace
