#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/door_vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

constexpr float manual_door_quarter_turn = 1.5707964f;
// The leaf swings about a point half a metre below the door's first cell: doors stand high
// enough above the ground for it to swing clear.
constexpr mm_vec3_s32 swing_clear{0, 3, 0};

class manual_door : public door_vehicle
{
protected:
    void SetUp() override
    {
        door_vehicle::SetUp();
        load_door_definitions({"door_manual", "door_manual_sliding_small"});
    }

    // The sine of the leaf's turn about the body's x axis between two of its rotations.
    static float turn_about_x(const mm_mat3& from, const mm_mat3& to)
    {
        // (to × fromᵀ) row 2, column 1.
        float s = 0.0f;
        for (int k = 0; k < 3; ++k)
            s += to.m[k * 3 + 2] * from.m[k * 3 + 1];
        return s;
    }
};

} // namespace

// The players' choice drives the hinge a quarter turn open and back; the seal opens past a
// tenth of it.
TEST_F(manual_door, is_open_swings_the_leaf_a_quarter_turn_and_back)
{
    auto* door = spawn<c_scene_vehicle_component_door_manual>(
        "door_manual", 1.0f, [](c_scene_vehicle_component_door_manual&) {}, swing_clear);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->hinge, nullptr);
    ASSERT_NE(door->door_seal, nullptr);
    EXPECT_EQ(door->get_electric_slot_count(), 0u);
    run(30);
    EXPECT_NEAR(door->hinge->get_value(), 0.0f, 0.02f);
    EXPECT_EQ(door->door_seal->is_open, 0);
    EXPECT_TRUE(door->can_interact(0));
    door->set_open(&scene, true);
    run(120);
    EXPECT_NEAR(door->hinge->get_value(), manual_door_quarter_turn, 0.03f);
    EXPECT_EQ(door->door_seal->is_open, 1);
    door->set_open(&scene, false);
    run(120);
    EXPECT_NEAR(door->hinge->get_value(), 0.0f, 0.03f);
    EXPECT_EQ(door->door_seal->is_open, 0);
}

// A variant mirrored in y (or in z alone) swings its leaf the other way about the door's x
// axis; mirrored in both it swings as the plain one does.
TEST_F(manual_door, the_mirror_table_sets_the_swing)
{
    struct
    {
        uint32_t mirror;
        float sign;
    } const rows[] = {{0, 1.0f}, {2, -1.0f}, {4, -1.0f}, {6, 1.0f}};
    float plain = 0.0f;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mirror);
        const component_definition* variant =
            component_definition_library::find_variant(&library, mm_string("door_manual"), row.mirror);
        ASSERT_NE(variant, nullptr);
        ASSERT_EQ(variant->mirror_flags, row.mirror);
        // A fixed frame well away from everything holds the door.
        mm_physics_scene_object_box* frame =
            scene.create_box({50.0 + 5.0 * row.mirror, 50.0, 0.0}, {0.1f, 0.1f, 0.1f}, 0.0f, 0, 0, false, false);
        auto door = make_component<c_scene_vehicle_component_door_manual>(*variant);
        ASSERT_NE(door, nullptr);
        const mm_vec3 center{};
        door->create_physics(scene, frame, &center);
        scene.apply_queued_events();
        const mm_mat3 closed = math_mat3_from_mat4_f64(door->leaf->get_transform());
        door->set_open(&scene, true);
        vehicle_component_update_args args;
        args.scene = &scene;
        args.physics_object = frame;
        for (int i = 0; i < 120; ++i)
        {
            door->update(args);
            scene.step();
        }
        EXPECT_NEAR(door->hinge->get_value(), manual_door_quarter_turn, 0.03f);
        const float turn = turn_about_x(closed, math_mat3_from_mat4_f64(door->leaf->get_transform()));
        EXPECT_NEAR(std::fabs(turn), 1.0f, 0.01f);
        if (row.mirror == 0)
            plain = turn;
        EXPECT_EQ(turn * plain > 0.0f, row.sign > 0.0f);
        door->destroy_physics(scene);
        scene.destroy_box(frame);
        scene.apply_queued_events();
    }
}

// The tooltip: the player's name or " Open" / " Close"; " [Locked]" only at detail 1 while
// locked; the port lines above detail 1.
TEST_F(manual_door, the_tooltip_reads_the_action_and_the_lock_by_detail)
{
    localisation_register_builtin_texts(file_system);
    auto door = make_component<c_scene_vehicle_component_door_manual>(*definition("door_manual"));
    ASSERT_NE(door, nullptr);
    mm_string ports;
    door->get_slot_tooltip(ports);
    struct
    {
        const char* name;
        uint8_t open;
        uint8_t locked;
        int32_t detail;
        std::string text;
    } const rows[] = {
        {"", 0, 0, 0, " Open"},
        {"", 1, 0, 1, " Close"},
        {"", 0, 1, 1, " Open [Locked]"},
        {"", 1, 1, 0, " Close"},
        {"", 0, 1, 2, std::string(" Open") + ports.c_str()},
        {"Airlock", 1, 1, 1, "Airlock [Locked]"},
        {"Airlock", 0, 0, 0, "Airlock"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        door->custom_name = mm_string(row.name);
        door->is_open = row.open;
        door->is_on = row.locked;
        mm_string out;
        door->get_tooltip(out, {}, row.detail);
        EXPECT_EQ(std::string(out.c_str()), row.text);
    }
}

// A locked door keeps players out while shut but lets them close it; a damaged lock holds
// nothing whatever its input.
TEST_F(manual_door, the_lock_and_a_damaged_lock)
{
    auto* door = spawn<c_scene_vehicle_component_door_manual>(
        "door_manual", 1.0f, [](c_scene_vehicle_component_door_manual&) {}, swing_clear);
    ASSERT_NE(door, nullptr);
    door->input_bool.value = true;
    run(1);
    EXPECT_EQ(door->is_on, 1);
    EXPECT_FALSE(door->can_interact(0));
    door->is_open = 1;
    EXPECT_TRUE(door->can_interact(0));
    door->is_open = 0;
    door->damage = 1;
    run(1);
    EXPECT_EQ(door->is_on, 0);
    EXPECT_TRUE(door->can_interact(0));
}

// The sliding manual door has no power port: it slides at full force on a vehicle without
// any electric network.
TEST_F(manual_door, the_sliding_door_moves_without_power)
{
    c_scene_vehicle_group* vehicle = spawned_vehicle_test::spawn(100, {-20.0, 20.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& b) {
        place(b, "01_block", {0, 0, 0});
        place(b, "door_manual_sliding_small", {0, 1, 0});
    });
    body = vehicle->bodies.get(0);
    auto* door = block_at<c_scene_vehicle_component_door_manual_sliding>(*vehicle, {0, 1, 0});
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->slider, nullptr);
    EXPECT_EQ(door->get_electric_slot_count(), 0u);
    door->set_open(&scene, true);
    run(90);
    EXPECT_NEAR(door->slider->get_value(), 0.5f, 0.02f);
    EXPECT_EQ(door->door_seal->is_open, 1);
    EXPECT_EQ(door->sound.get().volume, 1.0f);
}

// Saved state and the leaf's motion read back into fresh doors of every kind.
TEST_F(manual_door, saved_records_read_back)
{
    auto manual = make_component<c_scene_vehicle_component_door_manual>(*definition("door_manual"));
    manual->is_open = 1;
    manual->is_on = 1;
    manual->input_bool.value = true;
    expect_record_round_trip(*manual, [&] {
        return make_component<c_scene_vehicle_component_door_manual>(*definition("door_manual"));
    });
    auto sliding =
        make_component<c_scene_vehicle_component_door_manual_sliding>(*definition("door_manual_sliding_small"));
    sliding->is_open = 1;
    expect_record_round_trip(*sliding, [&] {
        return make_component<c_scene_vehicle_component_door_manual_sliding>(
            *definition("door_manual_sliding_small"));
    });
}

// The leaf is drawn turned back by its quarter turn, so a closed door shows the door's own
// orientation; the highlight shows only in the editor's passes.
TEST_F(manual_door, the_leaf_draws_in_the_doors_frame_and_the_highlight_in_previews)
{
    auto* door = spawn<c_scene_vehicle_component_door_manual>(
        "door_manual", 1.0f, [](c_scene_vehicle_component_door_manual&) {}, swing_clear);
    ASSERT_NE(door, nullptr);
    run(1);
    const mm_mat4_f64 world = math_mat4_f64_mul(body->physics_object->get_transform(),
                                                component_placement_f64(*door, body->center_of_mass));
    c_mesh_render_list list;
    door->draw(list, world, world, false, vehicle_component_draw_args{});
    ASSERT_GT(list.meshes.size(), 0u);
    for (const mesh_draw_record& record : list.meshes)
    {
        EXPECT_NE(record.material_class, uint32_t(mesh_draw_record::material_additive));
        for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
            // The vehicle is still settling on the ground: a few hundredths of a radian.
            EXPECT_NEAR(record.world.m[i], world.m[i], 0.05) << i;
    }
    c_mesh_render_list preview;
    vehicle_component_draw_args lit;
    lit.show_lit = true;
    door->draw(preview, world, world, false, lit);
    uint32_t glowing = 0;
    for (const mesh_draw_record& record : preview.meshes)
        if (record.material_class == mesh_draw_record::material_additive)
        {
            ++glowing;
            EXPECT_EQ(record.intensity, 5.0f);
        }
    EXPECT_GT(glowing, 0u);
}
