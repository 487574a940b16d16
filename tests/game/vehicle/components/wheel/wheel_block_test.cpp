#include "engine/audio/c_audio_positional_manager.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/wheel/c_scene_vehicle_component_wheel.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"
#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

using wheel_block = c_scene_vehicle_component_wheel;

// Axle along body x, component z up: the way a car carries the x-axle wheels.
constexpr int32_t z_up_rotation[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};

TEST(wheel_block_types, flips_follow_the_mirror_bits_across_the_axle)
{
    struct
    {
        int32_t axis;
        uint8_t mirror;
        bool drive_flip, steer_flip;
    } rows[] = {
        {0, 0, false, false}, {0, 1, false, true}, {0, 3, true, false}, {0, 4, true, false},
        {1, 5, false, true},  {1, 2, false, true}, {2, 1, true, true},  {2, 6, true, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "axis " << row.axis << " mirror " << int(row.mirror));
        component_definition definition;
        definition.type = vehicle_component_type_wheel;
        definition.constraint_axis = row.axis;
        definition.mirror_flags = row.mirror;
        wheel_block wheel;
        wheel.set_definition(&definition);
        wheel.bind_logic_nodes();
        EXPECT_EQ(wheel.drive_flip, row.drive_flip);
        EXPECT_EQ(wheel.steer_flip, row.steer_flip);
    }
}

// Wheels of the generated definitions on one body in real Bullet: the sphere, sensor and
// hinge made by create_physics, the body and a ground box in the same scene.
class wheel_in_scene : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        definition = load("wheel_medium");
        ASSERT_NE(definition, nullptr);
        wheel = rig.add<wheel_block>(*definition, {0, 0, 0}, z_up_rotation);
        ASSERT_NE(wheel, nullptr);
        // The body makes the wheel's physics as it enters (definition flag 1).
        wheel->gravity = 10.0f;
        rig.enter({0.0, 20.0, 0.0});
        ASSERT_NE(wheel->sphere, nullptr);
        ground = rig.scene.create_box({0.0, 19.0, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f, 0, 0, false, false);
        rig.scene.apply_queued_events();
        rig.update_args.vehicle_id = 1;
        rig.update_args.island_mass = 10.0f;
        rig.body.user_record.kind = physics_owner_vehicle;
        rig.body.user_record.id = 1;
    }

    void TearDown() override
    {
        wheel->destroy_physics(rig.scene);
        rig.scene.destroy_box(ground);
        rig.scene.apply_queued_events();
    }

    // What the sensor reports this tick, as the scene leaves it after a step.
    void touch(std::initializer_list<mm_physics_ghost_contact> records)
    {
        wheel->contact_sensor->contacts.clear();
        for (const mm_physics_ghost_contact& record : records)
            wheel->contact_sensor->contacts.push_back(record);
    }

    // The wheel's centre, where the sensor measures from.
    mm_vec3_f64 centre() const { return math_mat4_f64_translation(wheel->sphere->get_transform()); }

    mm_vec3_f64 below(double depth, double along_x = 0.0) const
    {
        const mm_vec3_f64 c = centre();
        return {c.x + along_x, c.y - depth, c.z};
    }

    btHingeConstraint& hinge() const { return *static_cast<btHingeConstraint*>(wheel->hinge->constraint); }

    host_flag host{true};
    std::unique_ptr<component_definition> definition;
    vehicle_block_rig rig;
    wheel_block* wheel = nullptr;
    mm_physics_scene_object_box* ground = nullptr;
};

TEST_F(wheel_in_scene, physics_objects_take_the_definition_and_the_balanced_values)
{
    EXPECT_FLOAT_EQ(wheel->sphere->radius, 0.65f * definition->wheel_radius);
    EXPECT_EQ(wheel->sphere->mass, definition->mass);
    EXPECT_EQ(wheel->sphere->body->getGravity().y(), -10.0);
    EXPECT_EQ(wheel->contact_sensor->ghost->getBroadphaseHandle()->m_collisionFilterGroup, 0x220);
    EXPECT_EQ(wheel->sphere->get_user_data(), rig.body.physics_object->get_user_data());
    // The hinge turns about the component's x axis, which the upright placement keeps on x.
    const mm_vec3_f64 axis = math_mat4_f64_rotate_vec3(wheel->hinge_frames.get().body, {0.0, 0.0, 1.0});
    EXPECT_NEAR(std::fabs(axis.x), 1.0, 1e-6);
    EXPECT_EQ(wheel->prev_rotation, 0.0f);

    // A peer that does not host gets a sphere that collides with nothing.
    wheel->destroy_physics(rig.scene);
    host_flag client(false);
    wheel->create_physics(rig.scene, rig.body.physics_object, &rig.body.center_of_mass);
    rig.scene.apply_queued_events();
    EXPECT_EQ(wheel->sphere->collision_group, 1u);
    EXPECT_EQ(wheel->sphere->collision_mask, 0u);
}

TEST_F(wheel_in_scene, hinge_motor_follows_brake_and_network_torque)
{
    torque_network network;
    struct
    {
        bool networked, handbrake;
        float brake, flow, torque;
        float target, max_impulse;
    } rows[] = {
        // Free: nothing holds the wheel.
        {false, false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        // Full brake with network torque 3.
        {true, false, 1.0f, 7.0f, 3.0f, 0.0f, 10000.0f},
        {true, true, 0.0f, 7.0f, 3.0f, 0.0f, 10000.0f},
        // Driven: the network's speed at 1000 per unit of torque.
        {true, false, 0.0f, 7.0f, 3.0f, 7.0f, 3000.0f},
        // Half brake: half the speed, halfway to the full brake's impulse.
        {true, false, 0.5f, 7.0f, 3.0f, 3.5f, 6500.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.brake << " " << row.handbrake << " " << row.networked);
        wheel->input_torque.island = row.networked ? &network : nullptr;
        wheel->input_torque.flow = row.flow;
        wheel->input_torque.island_mass = row.torque;
        wheel->input_bool.value = row.handbrake;
        wheel->input_float.value = row.brake;
        wheel->post_update(rig.post_args);
        rig.scene.apply_queued_events();
        EXPECT_FLOAT_EQ(float(hinge().getMotorTargetVelocity()), row.target);
        EXPECT_FLOAT_EQ(float(hinge().getMaxMotorImpulse()), row.max_impulse);
        EXPECT_TRUE(hinge().getEnableAngularMotor());
        if (row.networked)
        {
            // The wheel offers its own turn and a share of its mass to the network.
            EXPECT_FLOAT_EQ(wheel->input_torque.mass, definition->mass * 0.175f);
        }
    }
}

TEST_F(wheel_in_scene, a_turn_past_the_seam_counts_the_short_way)
{
    wheel->prev_rotation = 3.1f;
    wheel->hinge->value = -3.1f;
    wheel->post_update(rig.post_args);
    const float delta = -6.2f + 2.0f * 3.14159265f;
    EXPECT_NEAR(wheel->rotation_speed, delta * 60.0f, 1e-3f);
    EXPECT_NEAR(delta, 0.083f, 1e-3f);
    EXPECT_EQ(wheel->prev_rotation, -3.1f);
}

TEST_F(wheel_in_scene, steering_is_clamped_flipped_and_held_while_damaged)
{
    wheel->input_float_2.value = 2.0f;
    wheel->update(rig.update_args);
    EXPECT_EQ(wheel->steering_rotation, 1.0f);
    // The hinge frame on the body turns about the component's z axis (body y here).
    rig.scene.apply_queued_events();
    const btVector3 axis = hinge().getAFrame().getBasis().getColumn(2);
    EXPECT_NEAR(std::fabs(axis.x()), std::cos(1.0), 1e-5);
    EXPECT_NEAR(std::fabs(axis.z()), std::sin(1.0), 1e-5);

    wheel->steer_flip = true;
    wheel->input_float_2.value = 0.5f;
    wheel->update(rig.update_args);
    EXPECT_EQ(wheel->steering_rotation, -0.5f);

    // Damaged: the steering stays, the handbrake no longer latches but still brakes fully.
    wheel->damage = 1;
    wheel->input_float_2.value = 1.0f;
    wheel->input_bool.value = true;
    wheel->update(rig.update_args);
    wheel->post_update(rig.post_args);
    rig.scene.apply_queued_events();
    EXPECT_EQ(wheel->steering_rotation, -0.5f);
    EXPECT_FALSE(wheel->is_on);
    EXPECT_FLOAT_EQ(float(hinge().getMaxMotorImpulse()), 10000.0f);
}

TEST_F(wheel_in_scene, records_of_one_object_make_one_contact)
{
    // Two records of the ground: normals summed, the shallower depth kept. A record far
    // from the tyre's mid-plane counts for neither.
    const mm_vec3 up{0.0f, 1.0f, 0.0f};
    const mm_vec3 tilted{0.6f, 0.8f, 0.0f};
    touch({{below(0.2), up, ground}, {below(0.1), tilted, ground}, {below(0.05, 0.5), up, ground}});
    wheel->update_contacts(rig.update_args);
    ASSERT_EQ(wheel->contacts.size(), 1u);
    const wheel_block::contact& contact = wheel->contacts.get(0);
    EXPECT_EQ(contact.object, ground);
    const float length = std::sqrt(0.6f * 0.6f + 1.8f * 1.8f);
    EXPECT_NEAR(contact.normal.x, 0.6f / length, 1e-5f);
    EXPECT_NEAR(contact.normal.y, 1.8f / length, 1e-5f);
    // Depth min(0.2, 0.08): the point lies 0.08 from the centre along the normal.
    EXPECT_NEAR(contact.point.y, centre().y - 0.08 * (1.8 / length), 1e-5);
    // The later records of the object are taken out of the tick's list.
    EXPECT_EQ(wheel->overlaps.size(), 1u);

    // Beyond the radius, or an object of the wheel's own vehicle: no contact, and the
    // entry of the ground goes.
    touch({{below(0.3), up, ground}, {below(0.1), up, rig.body.physics_object}});
    wheel->update_contacts(rig.update_args);
    EXPECT_EQ(wheel->contacts.size(), 0u);
}

TEST_F(wheel_in_scene, the_handbrake_holds_the_anchor_within_a_metre)
{
    const mm_vec3 up{0.0f, 1.0f, 0.0f};
    wheel->is_on = true;
    touch({{below(0.2), up, ground}});
    wheel->update_contacts(rig.update_args);
    ASSERT_EQ(wheel->contacts.size(), 1u);
    // A new contact is anchored where it touches: nothing pulls yet.
    EXPECT_EQ(wheel->contacts.get(0).force.x, 0.0f);

    // The ground moves under the held wheel: the anchor moves with it and pulls.
    struct
    {
        double moved, anchor_x;
    } rows[] = {{0.5, 0.5}, {1.0, 1.0}, {1.5, 1.0}, {1.75, 1.0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.moved);
        mm_mat4_f64 at = ground->get_transform();
        math_mat4_f64_translation(at).x = row.moved;
        rig.scene.set_transform(ground, at);
        touch({{below(0.2), up, ground}});
        wheel->update_contacts(rig.update_args);
        const wheel_block::contact& contact = wheel->contacts.get(0);
        EXPECT_TRUE(contact.held);
        EXPECT_NEAR(contact.anchor.x - contact.point.x, row.anchor_x, 1e-5);
        // Revision 1: 100 x pull x 0.6.
        EXPECT_NEAR(contact.force.x, float(row.anchor_x) * 60.0f, 1e-3f);
    }
    // Dragged: a step back of a quarter metre is a quarter metre short of the metre.
    mm_mat4_f64 back = ground->get_transform();
    math_mat4_f64_translation(back).x = 1.5;
    rig.scene.set_transform(ground, back);
    touch({{below(0.2), up, ground}});
    wheel->update_contacts(rig.update_args);
    EXPECT_NEAR(wheel->contacts.get(0).anchor.x - wheel->contacts.get(0).point.x, 0.75, 1e-5);

    // Released: the anchor is the contact point again.
    wheel->is_on = false;
    touch({{below(0.2), up, ground}});
    wheel->update_contacts(rig.update_args);
    EXPECT_FALSE(wheel->contacts.get(0).held);
    EXPECT_EQ(wheel->contacts.get(0).anchor.x, wheel->contacts.get(0).point.x);
    EXPECT_EQ(wheel->contacts.get(0).force.x, 0.0f);
}

TEST_F(wheel_in_scene, sliding_above_the_threshold_skids_with_sound_and_smoke)
{
    c_audio_positional_manager pool;
    pool.init(audio);
    wheel->attach_runtime(&pool);
    ASSERT_NE(wheel->sound.get().definition, nullptr);
    struct
    {
        float slide;
        bool skids;
    } rows[] = {{3.8f, false}, {4.0f, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.slide);
        flat_world_particles particles;
        rig.world.services.particles = &particles;
        // The ground slides under the still wheel; its sliding velocity is the tyre's slide.
        ground->linear_velocity = {row.slide, 0.0f, 0.0f};
        touch({{below(0.2), {0.0f, 1.0f, 0.0f}, ground}});
        wheel->update(rig.update_args);
        EXPECT_NEAR(math_vec3_length(wheel->contacts.get(0).slide), row.slide, 1e-4f);
        EXPECT_EQ(wheel->sound.get().state != looped_state_idle, row.skids);
        ASSERT_EQ(particles.emitters.size(), row.skids ? 1u : 0u);
        if (row.skids)
        {
            EXPECT_EQ(particles.emitters[0].get()->effect_index, 6u);
            EXPECT_EQ(static_cast<flat_world_emitter*>(particles.emitters[0].get())->emit_count, 1u);
        }
        rig.world.services.particles = nullptr;
    }
    wheel->detach_runtime();
}

TEST_F(wheel_in_scene, saved_record_round_trips_with_grip_only_when_changed)
{
    EXPECT_EQ(component_xml(*wheel).find("grip_factor"), std::string::npos);
    wheel->grip_factor = 0.5f;
    wheel->is_on = true;
    wheel->steering_rotation = -0.25f;
    wheel->prev_rotation = 1.5f;
    wheel->rotation_speed = 12.0f;
    wheel->input_float.value = 0.75f;
    EXPECT_NE(component_xml(*wheel).find("grip_factor=\"0.5\""), std::string::npos);
    expect_record_round_trip(*wheel, [&] { return make_component<wheel_block>(*definition); });

    // The sphere's motion goes with the physics state while the sphere exists.
    const auto with_body = [&](wheel_block& w) {
        mm_document document(mm_document_xml, 1);
        vehicle_serialise_context context;
        context.flags = vehicle_serialise_context::flag_physics_state;
        context.physics_scene = &rig.scene;
        document.serialise_child_with(document.xml_archive(), "c", false, [&](mm_document& doc, mm_xml_node* node) {
            w.serialise(context, doc, node);
        });
        return xml_of(document);
    };
    EXPECT_NE(with_body(*wheel).find("<body"), std::string::npos);
    auto loose = make_component<wheel_block>(*definition);
    EXPECT_EQ(with_body(*loose).find("body"), std::string::npos);
}

TEST_F(wheel_in_scene, the_balance_raises_a_light_wheel_and_keeps_its_weight)
{
    // A 1200 body (the wheel's own mass in it) and a wheel of raw mass 4: the wheel's floor
    // is 1200 / 120, and the group's ratio scales both.
    auto heavy = load("01_block");
    heavy->mass = 1196.0f;
    c_scene_vehicle_group group;
    c_scene_vehicle_body& body = *group.add_body(1);
    definition->mass = 4.0f;
    place_test_component(body, *heavy, {0, 1, 0});
    auto* light = place_test_component<wheel_block>(body, *definition, {0, 0, 0});
    ASSERT_NE(light, nullptr);
    group.balance_body_masses();
    const float ratio = 1204.0f / 1210.0f;
    EXPECT_FLOAT_EQ(light->mass, 10.0f * ratio);
    EXPECT_FLOAT_EQ(light->gravity, 4.0f / (10.0f * ratio) * 10.0f);
    EXPECT_FLOAT_EQ(body.mass, 1200.0f * ratio);
}

TEST_F(wheel_in_scene, the_tyre_is_drawn_where_the_sphere_is_turned)
{
    // The sphere spun a quarter turn about its axle: the tyre shows the turn.
    mm_mat4_f64 spun = wheel->sphere->get_transform();
    math_mat4_f64_set_rotation_x(spun, 1.5707963267948966);
    rig.scene.set_transform(wheel->sphere, spun);
    mm_mat4_f64 world;
    math_mat4_f64_translation(world) = {1.0, 2.0, 3.0};
    c_mesh_render_list list;
    wheel->draw(list, world, world, false, vehicle_component_draw_args{});
    ASSERT_GT(list.meshes.size(), 0u);
    const mm_mat4_f64& drawn = list.meshes.get(0).world;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(drawn.m[column * 4 + row], spun.m[column * 4 + row], 1e-9) << column << row;
    EXPECT_NEAR(drawn.m[12], 1.0, 1e-9);
    EXPECT_NEAR(drawn.m[14], 3.0, 1e-9);
}

} // namespace
