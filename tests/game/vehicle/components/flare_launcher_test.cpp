/*
 * Exercises the flare launcher from its logic input to the launch request, along with its drawn
 * flare and its settings panel. The vehicle tests place blocks, spawn, set input_bool and tick;
 * the launcher then puts a request into the queue that SetUp hooked into the tick arguments, and
 * launches() picks it out again. Requests pile up in that queue during a test, so the expected
 * counts are running totals. The panel test needs no vehicle and works on a component built
 * straight from its definition.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "game/vehicle/components/c_scene_vehicle_component_flare_launcher.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_block_panel.h"
#include "support/host_flag.h"
#include "support/placed_blocks_vehicle.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using flare_launcher_t = c_scene_vehicle_component_flare_launcher;

// Flare launchers on a spawned vehicle whose tick hands the host's request queue to its blocks.
class flare_launcher_vehicle : public placed_blocks_test
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the definitions and tick arguments used next
        // come from it.
        placed_blocks_test::SetUp();
        load_definitions({"flare_launcher"});
        args.requests = &requests;
    }

    // Filters the queue by dynamic type and keeps its order, so back() is the newest launch. The
    // pointers are borrowed from the queue and are good only while it keeps its requests.
    std::vector<const c_client_to_server_request_launch_flare*> launches() const
    {
        std::vector<const c_client_to_server_request_launch_flare*> found;
        for (const c_client_to_server_request* request : requests.requests)
            if (auto* launch = dynamic_cast<const c_client_to_server_request_launch_flare*>(request))
                found.push_back(launch);
        return found;
    }

    flare_launcher_t* spawn_one()
    {
        add<flare_launcher_t>("flare_launcher", {0, 0, 0});
        spawn();
        return at<flare_launcher_t>({0, 0, 0});
    }

    host_flag host{true};
    c_client_to_server_request_queue requests;
};

// One launch per press; a second press drives the output instead, and a reset re-arms.
TEST_F(flare_launcher_vehicle, a_held_input_launches_once)
{
    flare_launcher_t* launcher = spawn_one();
    launcher->input_bool.value = true;
    // The input stays true for ten ticks, yet one request is expected: a held input counts as a
    // single press. That press is used up by the launch and does not reach the output.
    tick(10);
    ASSERT_EQ(launches().size(), 1u);
    EXPECT_FALSE(launcher->output_bool.value);
    const c_client_to_server_request_launch_flare& launch = *launches()[0];
    EXPECT_EQ(launch.kind, 84u);
    EXPECT_FLOAT_EQ(launch.strength, 75.0f);
    EXPECT_EQ(math_color8_to_u32(launch.color), 0xff80e8ffu);
    // Straight up from the voxel above the block, at rest.
    EXPECT_NEAR(launch.velocity.y, 75.0f, 1e-3f);
    // The body's transform sits at its centre of mass, so the launch height relative to it is the
    // 0.25 step up from the block's origin less the centre's own height. With a centre at y = 0.1
    // the difference would be 0.15.
    const mm_vec3_f64 centre = math_mat4_f64_translation(body->physics_object->transform);
    EXPECT_NEAR(launch.position.y - centre.y, 0.25 - double(body->center_of_mass.y), 1e-4);

    launcher->input_bool.value = false;
    tick();
    EXPECT_FALSE(launcher->output_bool.value);
    launcher->input_bool.value = true;
    tick(3);
    EXPECT_EQ(launches().size(), 1u);
    EXPECT_TRUE(launcher->output_bool.value);

    // The input is still held from the second press, so the reset alone, without a release, lets
    // the next tick launch again. The output keeps its true value through both the reset and that
    // launch.
    launcher->reset_state();
    tick();
    EXPECT_EQ(launches().size(), 2u);
    EXPECT_TRUE(launcher->output_bool.value);
}

TEST_F(flare_launcher_vehicle, the_request_carries_the_type_and_colour)
{
    struct case_row
    {
        int32_t type, color;
        bool smoke, parachute, infrared, chaff;
        uint32_t packed;
    };
    // Types 1 to 3 combine smoke and parachute as two bits would: 1 is smoke, 2 parachute, 3 both.
    // Type 4 sets flag_c instead. Colours 0 and 3 pack to the same value, so a colour 3 launch is
    // told apart by is_infrared and not by its packed colour.
    const case_row rows[] = {
        {0, 1, false, false, false, false, 0xff2040ff}, {1, 2, true, false, false, false, 0xff20ff40},
        {2, 0, false, true, false, false, 0xff80e8ff},  {3, 3, true, true, true, false, 0xff80e8ff},
        {4, 0, false, false, false, true, 0xff80e8ff},
    };
    for (int32_t i = 0; i < 5; ++i)
    {
        // Type and colour are set before the spawn; the component is looked up again afterwards
        // and its type checked, so the settings must survive spawning.
        flare_launcher_t* placed = add<flare_launcher_t>("flare_launcher", {i * 2, 0, 0});
        placed->flare_type = rows[i].type;
        placed->flare_color = rows[i].color;
    }
    spawn();
    for (int32_t i = 0; i < 5; ++i)
    {
        flare_launcher_t* launcher = at<flare_launcher_t>({i * 2, 0, 0});
        ASSERT_EQ(launcher->flare_type, rows[i].type);
        launcher->input_bool.value = true;
        tick();
        // Earlier launchers keep their inputs held while later ones fire, so a total of i + 1 also
        // shows that none of them launched again.
        ASSERT_EQ(launches().size(), size_t(i + 1));
        const c_client_to_server_request_launch_flare& launch = *launches().back();
        SCOPED_TRACE(i);
        EXPECT_TRUE(launch.flag_a);
        EXPECT_FALSE(launch.flag_b);
        EXPECT_EQ(launch.has_smoke, rows[i].smoke);
        EXPECT_EQ(launch.has_parachute, rows[i].parachute);
        EXPECT_EQ(launch.is_infrared, rows[i].infrared);
        EXPECT_EQ(launch.flag_c, rows[i].chaff);
        EXPECT_EQ(math_color8_to_u32(launch.color), rows[i].packed);
    }
}

// What is drawn is the loaded flare (mesh 0), every list of it, mirrored as the block is;
// the launcher itself is in the body's mesh. After the launch nothing is drawn.
TEST_F(flare_launcher_vehicle, the_loaded_flare_shows_until_launched)
{
    flare_launcher_t* launcher = spawn_one();
    const component_definition* plain = launcher->definition;
    ASSERT_NE(plain->variants[2], nullptr);
    // The cast gives both list elements the same pointer type, which the deduced braced list
    // requires.
    for (const component_definition* variant : {plain, static_cast<const component_definition*>(plain->variants[2])})
    {
        SCOPED_TRACE(int(variant->mirror_flags));
        launcher->definition = variant;
        const c_mesh_set& flare = variant->get_primary().mesh_sets[2];
        const c_mesh_set& own = variant->get_primary().mesh_sets[0];
        ASSERT_NE(flare.geometry.object, nullptr);
        // If the flare shared the launcher's geometry, the per-record geometry check below could
        // not tell which of the two was drawn.
        ASSERT_NE(flare.geometry.object, own.geometry.object);
        mm_mat4_f64 world;
        // An offset world makes the order of the product matter: a y flip applied on the world
        // side would turn the 2.0 into -2.0, while the block's own mirror must leave the position
        // alone.
        math_mat4_f64_translation(world) = {1.0, 2.0, 3.0};
        c_mesh_render_list loaded;
        launcher->draw(loaded, world, world, false, vehicle_component_draw_args());
        ASSERT_EQ(loaded.meshes.size(),
                  flare.opaque_ranges.size() + flare.glass_ranges.size() + flare.additive_ranges.size());
        const mm_mat4_f64 mirrored = math_mat4_f64_mul(world, math_mat4_f64_from_mat4(variant->mirror_matrix));
        for (const mesh_draw_record& record : loaded.meshes)
        {
            EXPECT_EQ(record.geometry.object, flare.geometry.object);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(record.world.m[i], mirrored.m[i]) << i;
        }
    }
    // The loop ends on the mirrored variant, so the plain definition is put back before the
    // launch.
    launcher->definition = plain;
    launcher->input_bool.value = true;
    tick();
    c_mesh_render_list spent;
    launcher->draw(spent, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args());
    EXPECT_TRUE(spent.meshes.empty());
}

TEST_F(flare_launcher_vehicle, a_client_only_marks_the_launch)
{
    flare_launcher_t* launcher = spawn_one();
    // Replaces the fixture's host role for the rest of this test. The launcher must still record
    // is_launched, although it queues nothing.
    host_flag client(false);
    launcher->input_bool.value = true;
    tick(3);
    EXPECT_TRUE(requests.requests.empty());
    EXPECT_EQ(launcher->is_launched, 1);
}

TEST_F(flare_launcher_vehicle, a_y_mirrored_launcher_launches_downwards)
{
    flare_launcher_t* launcher = spawn_one();
    ASSERT_NE(launcher->definition->variants[2], nullptr);
    launcher->definition = launcher->definition->variants[2];
    launcher->input_bool.value = true;
    tick();
    ASSERT_EQ(launches().size(), 1u);
    EXPECT_NEAR(launches()[0]->velocity.y, -75.0f, 1e-3f);
    const mm_vec3_f64 centre = math_mat4_f64_translation(body->physics_object->transform);
    EXPECT_NEAR(launches()[0]->position.y - centre.y, -0.25 - double(body->center_of_mass.y), 1e-4);
}

// The launch point's velocity on a moving, turning body is added to the muzzle speed.
TEST_F(flare_launcher_vehicle, a_turning_vehicle_adds_its_point_velocity)
{
    flare_launcher_t* launcher = spawn_one();
    mm_physics_scene_object* object = body->physics_object;
    object->linear_velocity = {3.0f, 0.0f, 0.0f};
    object->angular_velocity = {0.0f, 0.0f, 2.0f};
    launcher->input_bool.value = true;
    tick();
    ASSERT_EQ(launches().size(), 1u);
    const c_client_to_server_request_launch_flare& launch = *launches()[0];
    const mm_vec3_f64 centre = math_mat4_f64_translation(object->transform);
    // The arm runs from the body's centre to the launch point. For rx = 0 and ry = 0.25 the
    // expected velocity is x = 3 - 2 * 0.25 = 2.5 and y = 75.
    const double rx = launch.position.x - centre.x, ry = launch.position.y - centre.y;
    // w × r with w along z: (-w r_y, w r_x, 0).
    EXPECT_NEAR(launch.velocity.x, 3.0 - 2.0 * ry, 1e-3);
    EXPECT_NEAR(launch.velocity.y, 75.0 + 2.0 * rx, 1e-3);
    // With an arm near zero the x check would pass even if the spin were ignored, so the arm must
    // have a real length.
    EXPECT_GT(std::abs(ry), 0.1);
}

} // namespace

namespace
{

// The launcher's panel on a real drawer: its type, colour and speed, in value order.
class flare_launcher_panel : public generated_block_panel_test
{
};

TEST_F(flare_launcher_panel, type_colour_and_muzzle_velocity_rows)
{
    auto launcher = make_component<c_scene_vehicle_component_flare_launcher>(load_definition("flare_launcher"));
    ASSERT_NE(launcher, nullptr);
    launcher->flare_type = c_scene_vehicle_component_flare_launcher::flare_type_chaff;
    launcher->flare_color = c_scene_vehicle_component_flare_launcher::flare_color_infrared;
    // The first cell of a row is its label and the choices follow in value order, so Chaff, type
    // 4, stands fifth after "Type". Reordering the choices would pair texts with the wrong values.
    const std::vector<std::vector<std::string>> rows = panel_rows(*launcher);
    const std::vector<std::vector<std::string>> expected = {
        {"Type", "Illumination", "Smoke", "Illumination Parachute", "Smoke Parachute", "Chaff"},
        {"Color", "White", "Red", "Green", "Infrared"},
        {"Muzzle Velocity", "75 m/s"}};
    EXPECT_EQ(rows, expected);
    // An unlinked input is the block's one error.
    component_required_ports required;
    launcher->get_required_ports(required);
    ASSERT_EQ(required.count, 1u);
}

} // namespace
