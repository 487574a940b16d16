#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/door_vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

// Docking doors of the generated definitions on vehicles of their own, spawned by the host
// with their couplers in the container's pairing lists and ticked with its docking pass.
class docking_door : public door_vehicle
{
protected:
    void SetUp() override
    {
        door_vehicle::SetUp();
        register_couplers = true;
        load_door_definitions({"door_dock_small", "door_dock_large"});
    }

    // A vehicle of the one door at (0, 0, 0), placed at `at` and turned about y by `yaw`.
    c_scene_vehicle_component_door_dock* spawn_dock(const char* name, const mm_vec3_f64& at, double yaw)
    {
        c_scene_vehicle_group source;
        place(*source.add_body(1), name, {0, 0, 0});
        mm_mat4_f64 placed;
        math_mat4_f64_set_rotation_y(placed, yaw);
        math_mat4_f64_translation(placed) = at;
        c_scene_vehicle_group* vehicle = spawn_source(source, next_vehicle_id++, placed);
        return block_at<c_scene_vehicle_component_door_dock>(*vehicle, {0, 0, 0});
    }

    // A door of the variant held by a static box, for couplings called directly.
    std::unique_ptr<c_scene_vehicle_component_door_dock> loose_dock(const char* name, uint32_t mirror,
                                                                    const int32_t* rotation = nullptr)
    {
        const component_definition* variant = component_definition_library::find_variant(&library, mm_string(name), mirror);
        EXPECT_NE(variant, nullptr);
        auto door = make_component<c_scene_vehicle_component_door_dock>(*variant);
        if (rotation != nullptr)
            std::copy(rotation, rotation + 9, door->rotation);
        return door;
    }

    mm_physics_scene_object_box* holder(double x)
    {
        mm_physics_scene_object_box* box =
            scene.create_box({x, 60.0, 0.0}, {0.1f, 0.1f, 0.1f}, 0.0f, 0, 0, false, false);
        scene.apply_queued_events();
        return box;
    }
};

// The rotation part of a joint frame, against a table of ±1 entries (column-major).
void expect_turn(const mm_mat4_f64& frame, const double (&expected)[9])
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(frame.m[column * 4 + row], expected[column * 3 + row], 1e-5) << column << row;
}

} // namespace

// Two vehicles' doors facing each other pull together, dock, link their seals and power, and
// relay their inputs to each other's outputs every tick; switching attraction off undocks
// them and clears the relayed outputs.
TEST_F(docking_door, facing_doors_pull_together_dock_relay_and_undock)
{
    // The docking points start 0.4 m apart along the doors' axes.
    auto* a = spawn_dock("door_dock_small", {0.0, 30.0, 0.0}, 0.0);
    auto* b = spawn_dock("door_dock_small", {0.25, 30.0, -0.65}, std::numbers::pi);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->door_seal, nullptr);
    ASSERT_NE(b->door_seal, nullptr);
    ASSERT_EQ(container.couplers.docking_doors.size(), 2u);
    a->input_attract.value = true;
    b->input_attract.value = true;
    const double start = b->world_position.z;
    for (int i = 0; i < 120 && a->partner == nullptr; ++i)
        run(1);
    ASSERT_EQ(a->partner, b);
    EXPECT_EQ(b->partner, a);
    EXPECT_NE(a->dock_joint, nullptr);
    EXPECT_EQ(a->dock_joint, b->dock_joint);
    EXPECT_NE(b->world_position.z, start);
    EXPECT_EQ(a->door_seal->partner, b->door_seal);
    EXPECT_EQ(b->door_seal->partner, a->door_seal);

    a->input_data_bool.value = true;
    a->input_data_float.value = 2.5f;
    a->input_composite.edit_value().bools = 5;
    a->input_composite.edit_value().values[31] = -1.0f;
    b->input_data_float.value = 7.0f;
    run(1);
    EXPECT_TRUE(a->output_connect.value);
    EXPECT_TRUE(b->output_data_bool.value);
    EXPECT_EQ(b->output_data_float.value, 2.5f);
    EXPECT_EQ(b->output_composite.value().bools, 5u);
    EXPECT_EQ(b->output_composite.value().values[31], -1.0f);
    EXPECT_EQ(a->output_data_float.value, 7.0f);
    EXPECT_EQ(a->input_electric.partner, &b->input_electric);
    EXPECT_EQ(b->input_electric.partner, &a->input_electric);

    a->input_attract.value = false;
    run(2);
    for (c_scene_vehicle_component_door_dock* door : {a, b})
    {
        EXPECT_EQ(door->partner, nullptr);
        EXPECT_EQ(door->dock_joint, nullptr);
        EXPECT_EQ(door->door_seal->partner, nullptr);
        EXPECT_EQ(door->input_electric.partner, nullptr);
        EXPECT_FALSE(door->output_connect.value);
        EXPECT_FALSE(door->output_data_bool.value);
        EXPECT_EQ(door->output_data_float.value, 0.0f);
        EXPECT_EQ(door->output_composite.value().bools, 0u);
        EXPECT_EQ(door->output_composite.value().values[31], 0.0f);
    }
}

// The base turn of the second door for each row of the mirror table (half turns about the
// first door's axis a = -z, side s = +x and up v = +y), then the half turn about s of two
// doors that face each other.
TEST_F(docking_door, the_base_turn_follows_the_mirror_table)
{
    constexpr double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    constexpr double about_a[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
    constexpr double about_s[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    constexpr double about_v[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
    struct
    {
        uint32_t mirror;
        const double (&turn)[9];
    } const rows[] = {{4, identity}, {0, about_a}, {6, about_s}, {2, about_v}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mirror);
        auto first = loose_dock("door_dock_small", 0);
        auto second = loose_dock("door_dock_small", row.mirror);
        mm_physics_scene_object_box* own = holder(80.0);
        mm_physics_scene_object_box* other = holder(90.0);
        first->couple(scene, own, {}, *second, other, {});
        ASSERT_EQ(first->partner, second.get());
        ASSERT_NE(first->dock_joint, nullptr);
        // The two axes, with the first part's x mirror sign times the second's.
        const mm_vec3& a = first->definition->connector_axis;
        const mm_vec3& b = second->definition->connector_axis;
        const double facing = double(a.x * b.x + a.y * b.y + a.z * b.z);
        double expected[9];
        for (int i = 0; i < 9; ++i)
            expected[i] = row.turn[i];
        if (facing < -0.7)
            for (int column = 1; column < 3; ++column)
                for (int r = 0; r < 3; ++r)
                    expected[column * 3 + r] = -expected[column * 3 + r];
        expect_turn(first->dock_joint->frame_b, expected);
        first->undock(scene);
        EXPECT_EQ(second->partner, nullptr);
        scene.destroy_box(own);
        scene.destroy_box(other);
        scene.apply_queued_events();
    }
}

// Doors meeting side-on dock only when both openings are square: 2 x 3 openings stay apart
// with nothing linked, 2 x 2 ones dock with a quarter turn about the side.
TEST_F(docking_door, side_on_doors_dock_only_with_square_openings)
{
    // The second door turned a quarter about y: its axis (-z) lies along -x.
    constexpr int32_t quarter_y[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
    component_definition* small = definition("door_dock_small");
    for (const uint32_t up : {3u, 2u})
    {
        SCOPED_TRACE(up);
        small->door_side_dist = 2;
        small->door_up_dist = up;
        auto first = loose_dock("door_dock_small", 0);
        auto second = loose_dock("door_dock_small", 0, quarter_y);
        vehicle_door_seal first_seal;
        vehicle_door_seal second_seal;
        first->door_seal = &first_seal;
        second->door_seal = &second_seal;
        mm_physics_scene_object_box* own = holder(100.0);
        mm_physics_scene_object_box* other = holder(110.0);
        first->couple(scene, own, {}, *second, other, {});
        const bool docks = up == 2;
        EXPECT_EQ(first->partner == second.get(), docks);
        EXPECT_EQ(second->partner == first.get(), docks);
        EXPECT_EQ(first_seal.partner == &second_seal, docks);
        EXPECT_EQ(second_seal.partner == &first_seal, docks);
        EXPECT_EQ(first->dock_joint != nullptr, docks);
        if (docks)
        {
            // The base half turn about a, a quarter about s (+x: the second axis lies off n
            // = s x a), then the second door's own turn.
            constexpr double expected[9] = {0, 0, -1, -1, 0, 0, 0, 1, 0};
            expect_turn(first->dock_joint->frame_b, expected);
            first->undock(scene);
        }
        scene.destroy_box(own);
        scene.destroy_box(other);
        scene.apply_queued_events();
    }
}

// A door whose opening the body did not build (the loader refuses the rotations that make
// one, so the test drops the record) ticks, docks through the container and undocks
// without a seal; a door on a peer that does not host makes the joint too.
TEST_F(docking_door, a_door_without_an_opening_docks_without_touching_a_seal)
{
    const uint32_t forged_id = next_vehicle_id;
    auto* forged = spawn_dock("door_dock_small", {0.0, 30.0, 0.0}, 0.0);
    const uint32_t plain_id = next_vehicle_id;
    auto* plain = spawn_dock("door_dock_small", {20.0, 30.0, 0.0}, 0.0);
    ASSERT_NE(forged, nullptr);
    ASSERT_NE(plain, nullptr);
    forged->door_seal = nullptr;
    forged->input_bool.value = true;
    forged->input_attract.value = true;
    plain->input_attract.value = true;
    run(10);
    container.couple_components(scene, forged_id, forged->voxel_position, plain_id, plain->voxel_position);
    EXPECT_EQ(plain->partner, forged);
    run(2);
    forged->input_attract.value = false;
    run(2);
    EXPECT_EQ(plain->partner, nullptr);
    EXPECT_EQ(plain->door_seal->partner, nullptr);

    host_flag client(false);
    auto first = loose_dock("door_dock_large", 0);
    auto second = loose_dock("door_dock_large", 4);
    mm_physics_scene_object_box* own = holder(120.0);
    mm_physics_scene_object_box* other = holder(130.0);
    first->couple(scene, own, {}, *second, other, {});
    EXPECT_EQ(first->partner, second.get());
    EXPECT_NE(first->dock_joint, nullptr);
    first->undock(scene);
    EXPECT_EQ(first->partner, nullptr);
    EXPECT_EQ(first->dock_joint, nullptr);
    scene.destroy_box(own);
    scene.destroy_box(other);
    scene.apply_queued_events();
}

// The ready light shows while the door attracts undocked, as bright as its supply allows (full
// in previews), and not once docked.
TEST_F(docking_door, the_ready_light_shows_while_attracting_undocked)
{
    auto door = loose_dock("door_dock_large", 0);
    auto other = loose_dock("door_dock_large", 4);
    const mm_mat4_f64 world;
    const auto light = [&](bool preview) {
        c_mesh_render_list list;
        vehicle_component_draw_args args;
        args.show_lit = preview;
        door->draw(list, world, world, false, args);
        float brightest = -1.0f;
        for (const mesh_draw_record& record : list.meshes)
            if (record.material_class == mesh_draw_record::material_additive)
                brightest = std::max(brightest, record.intensity);
        return brightest;
    };
    EXPECT_EQ(light(false), -1.0f);
    EXPECT_EQ(light(true), 5.0f);
    door->is_attract = 1;
    door->input_electric.island_charge = 0.5f;
    EXPECT_EQ(light(false), 2.5f);
    door->partner = other.get();
    EXPECT_EQ(light(false), -1.0f);
    door->partner = nullptr;
}

// The powered and docking doors' saved state reads back into fresh doors.
TEST_F(docking_door, saved_records_read_back)
{
    load_definitions({"door"});
    auto powered = make_component<c_scene_vehicle_component_door>(*definition("door"));
    ASSERT_NE(powered, nullptr);
    powered->is_on = 1;
    powered->input_bool.value = true;
    expect_record_round_trip(*powered,
                             [&] { return make_component<c_scene_vehicle_component_door>(*definition("door")); });
    auto dock = loose_dock("door_dock_large", 0);
    dock->is_on = 1;
    dock->is_attract = 1;
    dock->input_data_float.value = 3.5f;
    dock->output_data_bool.value = true;
    expect_record_round_trip(*dock, [&] { return loose_dock("door_dock_large", 0); });
}
