/*
 * Checks the wheel's saved settings, its tread rules and its suspension, first on a bare component
 * and then on a body above a box of ground. The ground fixture builds body, wheel and ground in a
 * real physics scene, and tick() calls the wheel's update directly without stepping the scene. The
 * body therefore stays where it was placed, and the distance to the ground is exactly the one a
 * test asked for. Forces are read from the scene's event queue before they are applied, and the
 * host flag decides whether the wheel pushes at all.
 */
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/framework/tick/vehicle_motion_head_list.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include "support/component_records.h"
#include "support/flat_world.h"
#include "support/generated_definitions.h"
#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using wheel_advanced = c_scene_vehicle_component_wheel_advanced;

class wheel_advanced_test : public test_generated_definitions
{
protected:
    std::unique_ptr<wheel_advanced> make(const component_definition& definition)
    {
        auto wheel = make_component<wheel_advanced>(definition);
        EXPECT_NE(wheel, nullptr);
        return wheel;
    }
};

// The component's y axis (its axle) laid along the body's x axis, as a wheel on a car's side.
void lay_axle_sideways(wheel_advanced& wheel)
{
    const int32_t sideways[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    std::copy(std::begin(sideways), std::end(sideways), wheel.rotation);
    // The rotation was written straight into the field; axle_horizontal is only worked out from it
    // by this call.
    wheel.bind_logic_nodes();
}

} // namespace

TEST_F(wheel_advanced_test, revision_one_clamps_saved_settings_and_revision_zero_keeps_them)
{
    // Both values lie above the limits of 8 and 1, so one text shows the clamp on
    // wheel_advanced_7_sus and its absence on wheel_advanced_3_sus.
    const std::string saved = "<c wheel_size=\"9\" tyre_pressure=\"1.5\"/>";
    struct
    {
        const char* name;
        float size;
        float pressure;
    } cases[] = {{"wheel_advanced_7_sus", 8.0f, 1.0f}, {"wheel_advanced_3_sus", 9.0f, 1.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto definition = load(c.name);
        auto wheel = make(*definition);
        ASSERT_TRUE(read_component_xml(*wheel, saved));
        EXPECT_EQ(wheel->wheel_size, c.size);
        EXPECT_EQ(wheel->tyre_pressure, c.pressure);
    }
}

TEST_F(wheel_advanced_test, tread_is_all_round_without_the_key_and_always_in_the_binary_record)
{
    auto definition = load("wheel_advanced_3_sus");
    auto wheel = make(*definition);
    // Starts from another tread, so all round can only come from reading the element without the
    // key.
    wheel->tire_type = wheel_advanced::tire_type_high_speed;
    ASSERT_TRUE(read_component_xml(*wheel, "<c/>"));
    EXPECT_EQ(wheel->tire_type, wheel_advanced::tire_type_all_round);
    EXPECT_FLOAT_EQ(wheel->get_tread_factor(), 0.1875f);
    // All round is what a missing key means, so the XML leaves it out; the binary record below
    // still carries it.
    EXPECT_EQ(component_xml(*wheel).find("tire_type"), std::string::npos);

    std::vector<uint8_t> bytes = component_bytes(*wheel);
    auto full = make(*definition);
    ASSERT_TRUE(read_component_bytes(*full, bytes));
    EXPECT_EQ(full->tire_type, wheel_advanced::tire_type_all_round);
    // The binary record ends with tread, size and pressure: cut before the tread, it reads 0.
    bytes.resize(bytes.size() - 12);
    auto cut = make(*definition);
    // The 12 bytes cut off are three four-byte values. Starting from a different tread shows that
    // the short read really sets the field to 0.
    cut->tire_type = wheel_advanced::tire_type_high_speed;
    read_component_bytes(*cut, bytes);
    EXPECT_EQ(cut->tire_type, wheel_advanced::tire_type_high_grip);
}

TEST_F(wheel_advanced_test, tread_and_decay_follow_the_tread_and_the_track_link)
{
    // An unknown tread takes its two values from different ends: 7 gets the factor of tread 0,
    // 0.25, but the decay of tread 2, 1.0. On wheel_tank_1 a track link doubles the factor from
    // 0.5 to 1 and raises the decay from 0.7 to 0.975.
    struct
    {
        const char* name;
        int32_t tread;
        bool linked;
        float factor;
        float decay;
    } cases[] = {
        {"wheel_advanced_3_sus", 0, false, 0.25f, 0.99f},   {"wheel_advanced_3_sus", 1, false, 0.1875f, 0.995f},
        {"wheel_advanced_3_sus", 2, false, 0.125f, 1.0f},   {"wheel_advanced_3_sus", 7, false, 0.25f, 1.0f},
        {"wheel_tank_1", 1, false, 0.5f, 0.7f},             {"wheel_tank_1", 1, true, 1.0f, 0.975f},
        {"wheel_tank_7", 1, true, 2.0f, 0.975f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.tread));
        auto definition = load(c.name);
        auto wheel = make(*definition);
        wheel->tire_type = wheel_advanced::e_tire_type(c.tread);
        wheel->track_linked = c.linked;
        EXPECT_FLOAT_EQ(wheel->get_tread_factor(), c.factor);
        EXPECT_FLOAT_EQ(wheel->get_rolling_decay(), c.decay);
    }
}

TEST_F(wheel_advanced_test, tyre_mesh_index_stays_inside_the_three_treads)
{
    auto tyre_definition = load("wheel_advanced_3_sus");
    auto track_definition = load("wheel_tank_1");
    auto tyre = make(*tyre_definition);
    auto track = make(*track_definition);
    // The index is unsigned, so a tread of -1 passed through unchecked would become 4294967295.
    // Treads outside 0 to 2 give 0 instead, and a track wheel gives 0 for each of them.
    const struct
    {
        int32_t tread;
        uint32_t tyre_index;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        tyre->tire_type = wheel_advanced::e_tire_type(c.tread);
        track->tire_type = wheel_advanced::e_tire_type(c.tread);
        EXPECT_EQ(tyre->get_tread_mesh_index(), c.tyre_index) << c.tread;
        EXPECT_EQ(track->get_tread_mesh_index(), 0u) << c.tread;
    }
}

TEST_F(wheel_advanced_test, axle_along_the_body_y_axis_is_not_horizontal)
{
    auto definition = load("wheel_advanced_3_sus");
    auto wheel = make(*definition);
    // As made, the component's y axis is the body's y axis, so the axle stands upright.
    EXPECT_FALSE(wheel->axle_horizontal);
    lay_axle_sideways(*wheel);
    EXPECT_TRUE(wheel->axle_horizontal);
}

// One body with the wheel at its origin voxel over a static ground box in real Bullet.
class wheel_advanced_ground : public wheel_advanced_test
{
protected:
    // Leaves the wheel's mount exactly ground_below_mount above the top of the ground. The order
    // matters: the host flag is set before the wheel creates its physics, the axle is laid before
    // the wheel joins the body, and the mass is known before the body's physics is made. Physics
    // calls are queued, so the events are applied before the next step relies on their result.
    void build(const char* name, float ground_below_mount, bool as_host = true)
    {
        network_set_is_server(as_host);
        definition = load(name);
        scene.create_world(nullptr, nullptr);
        scene.apply_queued_events();
        auto made = make(*definition);
        wheel = made.get();
        lay_axle_sideways(*wheel);
        // The body takes ownership here; the wheel pointer kept by the fixture is only a view.
        ASSERT_TRUE(body.add_component(made.release()));
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        collision_voxel_set set;
        body.collect_collision_voxels(set);
        set.merge_regions();
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {0.0, 10.0, 0.0};
        body.create_physics(scene, set, at);
        // Without gravity the body has no pull that could move it away from the measured height.
        scene.set_gravity(body.physics_object, 0.0f);
        scene.apply_queued_events();
        wheel->create_physics(scene, body.physics_object, &body.center_of_mass);
        scene.apply_queued_events();
        // The physics object's origin is the centre of mass, so the origin voxel, where the wheel
        // is mounted, lies at minus that offset in its space.
        const mm_vec3_f64 mount = math_mat4_f64_transform_point(
            body.physics_object->get_transform(),
            {-body.center_of_mass.x, -body.center_of_mass.y, -body.center_of_mass.z});
        // The box is given by half extents. For 0.3 its centre is 1.3 below the mount and its top,
        // 1 higher, is 0.3 below. Mass 0 makes it static.
        ground = scene.create_box({mount.x, mount.y - double(ground_below_mount) - 1.0, mount.z}, {5.0f, 1.0f, 5.0f},
                                  0.0f, 1, 0xFFFFFFFFu, false, false);
        scene.apply_queued_events();
    }

    // The wheel's physics goes before the body it is attached to. The null checks cover a build
    // that stopped at a failed assertion, and the last call carries out the queued removals while
    // the scene still exists.
    void TearDown() override
    {
        if (wheel != nullptr)
            wheel->destroy_physics(scene);
        if (body.physics_object != nullptr)
            body.remove_from_world(resources, scene, nullptr);
        if (ground != nullptr)
            scene.destroy_box(ground);
        scene.apply_queued_events();
    }

    // Fills in by hand what the wheel needs for one update. The body is alone, so its own mass
    // serves as the island's.
    void tick()
    {
        vehicle_component_update_args args;
        args.world = &world.services;
        args.physics_object = body.physics_object;
        args.center_of_mass = body.center_of_mass;
        args.island_mass = body.mass;
        args.scene = &scene;
        wheel->update(args);
    }

    // The forces of the impulses queued on `object` since the queue held `from` events.
    std::vector<mm_vec3> impulses_on(const mm_physics_scene_object* object, uint32_t from) const
    {
        std::vector<mm_vec3> forces;
        // Starting at from skips what was queued earlier. Queue order is kept, so callers can tell
        // the pushes apart by position; the queue must not be applied in between, or the index
        // loses its meaning.
        for (uint32_t i = from; i < scene.events.size(); ++i)
        {
            const mm_physics_scene::event* e = scene.events.get(i);
            if (auto* threshold = dynamic_cast<const mm_physics_scene::event_set_impulse_threshold*>(e))
            {
                if (threshold->object.get() == object)
                    forces.push_back(threshold->force);
            }
            else if (auto* plain = dynamic_cast<const mm_physics_scene::event_set_impulse*>(e))
            {
                if (plain->object.get() == object)
                    forces.push_back(plain->force);
            }
        }
        return forces;
    }

    host_flag host{true};
    std::unique_ptr<component_definition> definition;
    mm_physics_scene scene;
    c_resource_manager_deferred resources;
    flat_world world;
    c_scene_vehicle_body body;
    wheel_advanced* wheel = nullptr;
    mm_physics_scene_object_box* ground = nullptr;
};

TEST_F(wheel_advanced_ground, ground_three_tenths_below_the_mount_compresses_the_zones)
{
    build("wheel_advanced_3_sus", 0.3f);
    // The same distance as the one about to be measured, so the wheel sees no movement and damping
    // adds nothing.
    wheel->prev_ground_distance = 0.3f;
    tick();
    EXPECT_NEAR(wheel->prev_ground_distance, 0.3f, 1e-4f);
    // Distance less tyre radius: 0.3 - 0.5 = -0.2. Negative means the wheel is pushed up from its
    // rest position.
    EXPECT_NEAR(wheel->suspension_drop, -0.2f, 1e-4f);
    EXPECT_NEAR(wheel->bump_compression, 0.5f, 1e-3f);
    EXPECT_NEAR(wheel->spring_compression, 0.9f, 1e-3f);
    EXPECT_EQ(wheel->ground_object, ground);
}

TEST_F(wheel_advanced_ground, leaving_the_ground_damps_against_the_spring_length_next_time)
{
    build("wheel_advanced_3_sus", 5.0f);
    wheel->prev_ground_distance = 0.3f;
    tick();
    // Neither the old 0.3 nor the 5.0 to the distant ground is kept. The next contact is compared
    // with the tyre radius, which avoids a huge damping force from a false jump in distance.
    EXPECT_FLOAT_EQ(wheel->prev_ground_distance, wheel->get_tire_radius());
    EXPECT_EQ(wheel->ground_object, nullptr);
    EXPECT_EQ(wheel->spring_compression, 0.0f);
}

TEST_F(wheel_advanced_ground, full_brake_stops_the_wheel_every_tick_and_damage_lets_it_roll)
{
    build("wheel_advanced_3_sus", 0.3f);
    wheel->input_bool.value = true;
    wheel->rotation_speed = 5.0f;
    tick();
    EXPECT_EQ(wheel->rotation_speed, 0.0f);
    EXPECT_TRUE(wheel->is_on);
    wheel->damage = 1;
    // The first tick left the speed at 0, so it is set again; otherwise the check could not tell a
    // released brake from a held one. The brake input is still on, and only the damage switches it
    // off.
    wheel->rotation_speed = 5.0f;
    tick();
    EXPECT_FALSE(wheel->is_on);
    EXPECT_NE(wheel->rotation_speed, 0.0f);
}

TEST_F(wheel_advanced_ground, a_rigid_mount_is_placed_without_drop)
{
    build("wheel_advanced_3", 0.3f);
    tick();
    // The same ground gives a sprung wheel a drop of -0.2.
    EXPECT_EQ(wheel->suspension_drop, 0.0f);
}

// A save of the moving vehicle carries the sphere's motion; a wheel without one has none to
// write and must not try.
TEST_F(wheel_advanced_ground, the_physics_state_holds_the_sphere_only_while_there_is_one)
{
    build("wheel_advanced_3_sus", 0.3f);
    ASSERT_NE(wheel->sphere, nullptr);
    const auto physics_xml = [&](wheel_advanced& w) {
        mm_document document(mm_document_xml, 1);
        vehicle_serialise_context context;
        context.flags = vehicle_serialise_context::flag_physics_state;
        context.physics_scene = &scene;
        document.serialise_child_with(document.xml_archive(), "c", false, [&](mm_document& doc, mm_xml_node* node) {
            w.serialise(context, doc, node);
        });
        return xml_of(document);
    };
    EXPECT_NE(physics_xml(*wheel).find("<body"), std::string::npos);
    // This wheel was never given physics, so it has no sphere to write.
    auto loose = make(*definition);
    EXPECT_EQ(physics_xml(*loose).find("body"), std::string::npos);
}

TEST_F(wheel_advanced_ground, bump_and_spring_push_the_body_by_their_factors)
{
    build("wheel_advanced_3_sus", 0.3f);
    wheel->prev_ground_distance = 0.3f;
    wheel->tyre_pressure = 0.5f;
    // Taken after the build, so only the events of this tick are looked at.
    const uint32_t before = scene.events.size();
    tick();
    const std::vector<mm_vec3> pushes = impulses_on(body.physics_object, before);
    // Bump, spring, then the tyre's friction.
    ASSERT_EQ(pushes.size(), 3u);
    // With a stiffness of 0.4 this is 0.45 * 0.4 + 0.05 = 0.23. For each unit of body mass the
    // bump then pushes 0.05 * 60 * 0.5 = 1.5 and the spring 0.45 * 0.23 * 60 * 0.5 = 3.105.
    const float k = 0.45f * wheel->stiffness_factor + 0.05f;
    const float mc = body.mass;
    EXPECT_NEAR(pushes[0].y, 0.05f * 60.0f * 0.5f * mc, 1e-3f * mc);
    EXPECT_NEAR(pushes[1].y, 0.45f * k * 60.0f * 0.5f * mc, 1e-3f * mc);
}

TEST_F(wheel_advanced_ground, a_peer_that_does_not_host_only_shows_the_sphere_where_the_host_puts_it)
{
    build("wheel_advanced_3_sus", 0.3f, false);
    ASSERT_NE(wheel->sphere, nullptr);
    // The sphere exists on this peer as well, but no hinge ties it to the body, and its empty mask
    // keeps it from colliding.
    EXPECT_EQ(wheel->hinge, nullptr);
    EXPECT_EQ(wheel->sphere->collision_group, 1u);
    EXPECT_EQ(wheel->sphere->collision_mask, 0u);
    const uint32_t before = scene.events.size();
    tick();
    EXPECT_TRUE(impulses_on(body.physics_object, before).empty());
    EXPECT_TRUE(impulses_on(ground, before).empty());

    vehicle_motion_head_list heads;
    ASSERT_TRUE(wheel->collect_physics_states(heads));
    ASSERT_EQ(heads.heads.size(), 1u);
    const mm_mat4_f64 start = wheel->frames.get().start;
    mm_mat4_f64 moved = start;
    moved.m[12] += 4.0;
    // The targets lie four steps and 4 units apart, which makes 1 unit for each step. Restoring
    // step 0 already shows the end of that step, start + 1, and step 3 lands on the target itself,
    // so the last comparison is exact.
    heads.heads.get(0)->set_network_target(0, start);
    heads.heads.get(0)->set_network_target(4, moved);
    for (uint32_t step = 0; step < 4; ++step)
    {
        wheel->restore_physics_state(scene, step);
        EXPECT_NEAR(wheel->motion.previous_transform.m[12], start.m[12] + double(step + 1), 1e-6) << step;
    }
    EXPECT_EQ(wheel->motion.previous_transform.m[12], moved.m[12]);
}
