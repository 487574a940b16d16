#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"

#include "support/placed_blocks_vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace
{

// A hull of plain blocks whose bottom wall holds functional blocks of the generated
// definitions in place of plain ones, floated on the flat sea in real Bullet.
class hull_functional_walls : public placed_blocks_test
{
protected:
    void SetUp() override
    {
        placed_blocks_test::SetUp();
        load_definitions({"01_block", "engine", "fluid_tank_small", "seat", "trans_block_angle"});
        game_settings_get_game_mode_settings().infinite_fuel = true;
    }

    // The cells the named block takes at `at` (not turned).
    std::set<std::tuple<int32_t, int32_t, int32_t>> cells_of(const char* name, const mm_vec3_s32& at)
    {
        std::set<std::tuple<int32_t, int32_t, int32_t>> cells;
        const component_definition* found = definition(name);
        EXPECT_NE(found, nullptr) << name;
        if (found != nullptr)
            for (const component_voxel_definition& voxel : found->voxels)
                cells.insert({at.x + voxel.position.x, at.y + voxel.position.y, at.z + voxel.position.z});
        return cells;
    }

    float water_inside() const
    {
        float water = 0.0f;
        for (uint32_t i = 0; i < body->hull.get_compartment_count(); ++i)
            water += body->hull.get_compartment(i)->contents.vol_total;
        return water;
    }
};

} // namespace

// An engine, a fluid tank, a seat and an angled shaft set into the bottom wall close it as
// the plain blocks they replace would: the hull has its one closed compartment, floats, and
// stays dry for a simulated minute.
TEST_F(hull_functional_walls, functional_blocks_in_the_bottom_wall_keep_the_hull_dry)
{
    host_flag host(true);
    struct fitted
    {
        const char* name;
        mm_vec3_s32 at;
    };
    const fitted blocks[] = {{"engine", {2, 0, 3}},
                             {"fluid_tank_small", {6, 0, 3}},
                             {"seat", {4, 0, 7}},
                             {"trans_block_angle", {6, 0, 9}}};
    std::set<std::tuple<int32_t, int32_t, int32_t>> taken;
    for (const fitted& block : blocks)
    {
        const auto cells = cells_of(block.name, block.at);
        bool in_floor = false;
        for (const auto& cell : cells)
        {
            EXPECT_TRUE(taken.insert(cell).second) << block.name << " overlaps another block";
            in_floor = in_floor || std::get<1>(cell) == 0;
        }
        EXPECT_TRUE(in_floor) << block.name << " is set into the bottom wall";
        add<c_scene_vehicle_component_base>(block.name, block.at);
    }
    // The hull: x 0 to 8, y 0 to 5, z 0 to 11, hollow inside, the fitted blocks in its floor.
    for (int32_t x = 0; x <= 8; ++x)
        for (int32_t y = 0; y <= 5; ++y)
            for (int32_t z = 0; z <= 11; ++z)
            {
                const bool inside = x > 0 && x < 8 && y > 0 && y < 5 && z > 0 && z < 11;
                if (!inside && taken.count({x, y, z}) == 0)
                    add<c_scene_vehicle_component_base>("01_block", {x, y, z});
            }
    math_mat4_f64_translation(place_at) = {20.0, 0.2, 20.0};
    spawn();
    ASSERT_EQ(group->bodies.size(), 1u);
    ASSERT_EQ(body->hull.get_compartment_count(), 1u) << "the walls close one compartment";

    double lowest = HUGE_VAL;
    for (uint32_t i = 0; i < 60 * 60; ++i)
    {
        scene.step();
        container.sync_transforms(args);
        tick();
        lowest = std::min(lowest, math_mat4_f64_translation(body->physics_object->get_transform()).y);
        ASSERT_EQ(water_inside(), 0.0f) << "dry at tick " << i;
    }
    EXPECT_EQ(body->hull.get_compartment_count(), 1u);
    const double height = math_mat4_f64_translation(body->physics_object->get_transform()).y;
    EXPECT_GT(lowest, -1.0) << "it never went under";
    EXPECT_GT(height, -0.5) << "afloat after a minute";
    EXPECT_LT(height, 1.5);
}
