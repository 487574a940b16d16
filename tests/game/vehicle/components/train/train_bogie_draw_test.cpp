/*
 * Checks what a train bogie draws by collecting its mesh records in a render list and reading back
 * their world matrices. SetUp draws a lone axle first to learn which meshes are wheels, and the
 * later draws are sorted by that knowledge. The tests then vary the axle layout, coupling, train
 * group and wheel angle, and compare the number and placing of wheels and rods.
 */
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace
{

using bogie = c_scene_vehicle_component_train;

// A generated bogie drawn at the origin, its records read back: the wheel sets are told from
// the rods by the mesh they draw.
class bogie_drawing : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        definition = load("train_wheels_dynamic_x2");
        block = make_component<bogie>(*definition);
        ASSERT_NE(block, nullptr);
        block->build_couplings();
        // The wheel set's records, from a lone axle with no rods.
        definition->door_side_dist = 1;
        c_mesh_render_list list;
        block->draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args());
        for (const mesh_draw_record& record : list.meshes)
            wheel_meshes.insert(record.geometry.object);
        // One axle can take several records, so this is the divisor that turns a count of wheel
        // records into axles. The set above keeps a repeated mesh once, so its size would not do.
        per_axle = list.meshes.size();
        ASSERT_GT(per_axle, 0u);
    }

    struct drawn
    {
        uint32_t axles = 0;
        std::vector<mm_mat4_f64> wheels;
        std::vector<mm_mat4_f64> rods;
    };
    // Draws a block at the origin and splits its records by mesh. A mesh that SetUp did not see on
    // the lone axle counts as a rod, so this depends on SetUp having filled wheel_meshes and
    // per_axle.
    drawn draw(const bogie& which) const
    {
        c_mesh_render_list list;
        const_cast<bogie&>(which).draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args());
        drawn out;
        for (const mesh_draw_record& record : list.meshes)
            (wheel_meshes.count(record.geometry.object) != 0 ? out.wheels : out.rods).push_back(record.world);
        out.axles = uint32_t(out.wheels.size() / per_axle);
        return out;
    }

    // Joins the block's +x face to a partner bogie of the same wheel size.
    void couple_ahead()
    {
        ahead.orientation = 0;
        ahead.coupling_type = mm_string("train");
        // The fixture owns the partner and the coupling; the block's list just points at the
        // coupling. A second call replaces the partner and reuses the same coupling, so the list
        // has to be cleared first or it would hold the coupling twice.
        partner = make_component<bogie>(*definition);
        joined.definition = &ahead;
        joined.partner_definition = &ahead;
        joined.partner = partner.get();
        block->couplings.push_back(&joined);
    }

    std::unique_ptr<component_definition> definition;
    std::unique_ptr<bogie> block;
    std::unique_ptr<bogie> partner;
    component_coupling_definition ahead;
    c_vehicle_component_coupling joined;
    std::set<const void*> wheel_meshes;
    size_t per_axle = 0;
};

TEST_F(bogie_drawing, axles_and_rods_follow_the_layout_the_group_and_the_coupling)
{
    train_group set;
    set.member_count = 2;
    // An uncoupled bogie has rods on one axle fewer than it draws, a coupled one on all of them.
    // Layout 3 uncoupled has 3 axles, 2 with rods, so 4 rod records at two per axle. Layout 4
    // draws nothing.
    struct layout_case
    {
        uint32_t layout;
        bool coupled;
        uint32_t axles;
        uint32_t rod_axles;
    };
    const layout_case cases[] = {
        {1, false, 1, 0}, {1, true, 1, 1}, {2, false, 2, 1}, {2, true, 2, 2},
        {3, false, 3, 2}, {3, true, 3, 3}, {4, false, 0, 0},
    };
    for (const layout_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << (c.coupled ? ", coupled" : ""));
        block->couplings.clear();
        if (c.coupled)
            couple_ahead();
        definition->door_side_dist = c.layout;
        block->train_group = &set;
        const drawn with_group = draw(*block);
        EXPECT_EQ(with_group.axles, c.axles);
        EXPECT_EQ(with_group.rods.size(), 2u * c.rod_axles);
        // A group of one, or none, draws wheels only.
        set.member_count = 1;
        EXPECT_TRUE(draw(*block).rods.empty());
        // The count goes back to two so that the missing group alone explains the empty rod list
        // below.
        set.member_count = 2;
        block->train_group = nullptr;
        EXPECT_TRUE(draw(*block).rods.empty());
        EXPECT_EQ(draw(*block).axles, c.axles);
    }
}

// Rods need a group of more than one member. Two uncoupled axles leave rods on a single axle, so
// exactly one pair comes back.
TEST_F(bogie_drawing, the_rods_sit_a_quarter_turn_apart_at_the_crank_radius)
{
    definition->door_side_dist = 2;
    train_group set;
    set.member_count = 3;
    set.phase = 0.25f;
    block->train_group = &set;
    const drawn out = draw(*block);
    ASSERT_EQ(out.rods.size(), 2u);
    const double length = definition->wheel_wishbone_length;
    const double height = definition->wheel_suspension_height;
    // On the axle at x = 1.05: rod 1 at crank angle 0, rod 2 at a turn and a half.
    const mm_vec3_f64 rod_1 = math_mat4_f64_translation(out.rods[0]);
    const mm_vec3_f64 rod_2 = math_mat4_f64_translation(out.rods[1]);
    // Seen from the axle centre at (1.05, height), rod 1 is offset by (-length, 0) and rod 2 by
    // (0, -length): equal distances at a right angle, on opposite sides at z = 1.05 and -1.05.
    EXPECT_NEAR(rod_1.x, 1.05 - length, 1e-6);
    EXPECT_NEAR(rod_1.y, height, 1e-6);
    EXPECT_NEAR(rod_1.z, 1.05, 1e-6);
    EXPECT_NEAR(rod_2.x, 1.05, 1e-6);
    EXPECT_NEAR(rod_2.y, height - length, 1e-6);
    EXPECT_NEAR(rod_2.z, -1.05, 1e-6);
    // The rods do not turn with the wheels.
    block->wheel_angle = 1.0f;
    const drawn turned = draw(*block);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(turned.rods[0].m[i], out.rods[0].m[i]);
}

TEST_F(bogie_drawing, the_wheels_turn_back_by_the_angle_and_a_mirrored_variant_from_a_quarter_turn)
{
    auto mirrored_definition = load("train_wheels_dynamic_x2", 1);
    // The variant refers back to the plain definition, which the fixture keeps alive.
    mirrored_definition->variants[0] = definition.get();
    auto mirrored = make_component<bogie>(*mirrored_definition);
    ASSERT_NE(mirrored, nullptr);
    definition->door_side_dist = 1;
    mirrored_definition->door_side_dist = 1;
    const float angle = 0.4f;
    block->wheel_angle = angle;
    mirrored->wheel_angle = angle;
    const drawn plain = draw(*block);
    const drawn flipped = draw(*mirrored);
    ASSERT_EQ(plain.axles, 1u);
    ASSERT_EQ(flipped.axles, 1u);
    // For a turn about z, elements 0 and 1 hold its cosine and sine, so atan2 gives the signed
    // angle, here -0.4.
    EXPECT_NEAR(std::atan2(plain.wheels[0].m[1], plain.wheels[0].m[0]), -angle, 1e-6);
    // The variant's mirror in x taken off both sides leaves the turn.
    const mm_mat4_f64 mirror_x = math_mat4_f64_from_mat4(mirrored_definition->mirror_matrix);
    // Mirroring x on both sides reverses the sense of a turn about z, so the angle read straight
    // from the drawn matrix would have the opposite sign. Once undone it is a quarter turn less
    // 0.4, about 1.171.
    const mm_mat4_f64 turn = math_mat4_f64_mul(math_mat4_f64_mul(mirror_x, flipped.wheels[0]), mirror_x);
    EXPECT_NEAR(std::atan2(turn.m[1], turn.m[0]), std::numbers::pi / 2.0 - angle, 1e-6);
    // A mirror in x leaves y alone, so the height can be read without undoing it.
    EXPECT_NEAR(math_mat4_f64_translation(flipped.wheels[0]).y, definition->wheel_suspension_height, 1e-6);
}

} // namespace
