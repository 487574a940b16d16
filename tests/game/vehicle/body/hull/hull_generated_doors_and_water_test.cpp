#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

namespace
{

using box = std::pair<mm_vec3_s32, mm_vec3_s32>;

class hull_generated_doors_and_water : public test_generated_definitions
{
};

// Upside down about x: the sensor's up becomes body -y.
constexpr int32_t upside_down[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};

} // namespace

// The sensor reads the compartment of the cell its definition names, turned with it.
TEST_F(hull_generated_doors_and_water, water_sensor_binds_the_compartment_of_its_sample_cell)
{
    auto sensor = load("water_compartment_sensor");
    ASSERT_EQ(sensor->water_component_type, 0);
    ASSERT_EQ(sensor->compartment_sample_pos.y, 1);
    struct row
    {
        mm_vec3_s32 at;
        const int32_t* rotation;
        bool bound;
    } rows[] = {{{1, 1, 1}, nullptr, true}, {{1, 2, 1}, nullptr, false}, {{1, 2, 1}, upside_down, true},
                {{1, 1, 1}, upside_down, false}};
    for (const row& r : rows)
    {
        hull_fixture f;
        f.add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 2}}});
        c_scene_vehicle_component_base* block = make_test_component(*sensor, r.at, r.rotation).release();
        ASSERT_TRUE(f.body.add_component(block));
        f.build();
        ASSERT_EQ(f.body.hull.get_compartment_count(), 1u);
        auto* water = static_cast<c_scene_vehicle_component_water*>(block);
        EXPECT_EQ(water->compartment_index, r.bound ? 0 : -1) << r.at.y;
        EXPECT_EQ(water->compartment, r.bound ? f.body.hull.get_compartment(0) : nullptr) << r.at.y;
        // A sensor is no tank: the compartment stays open water.
        EXPECT_EQ(f.body.hull.get_compartment(0)->solid, 0);
    }
}

// The door names its aperture: two cells up from its own voxel, facing +z in its frame.
TEST_F(hull_generated_doors_and_water, hull_door_makes_a_record_of_its_aperture)
{
    auto door = load("door_hull");
    c_scene_vehicle_body body;
    c_scene_vehicle_component_base* block = make_test_component(*door, {2, 0, 0}, upside_down).release();
    ASSERT_TRUE(body.add_component(block));
    body.build_door_seal_records(7);
    ASSERT_EQ(body.door_seals.size(), 1u);
    const vehicle_door_seal& seal = **body.door_seals.begin();
    EXPECT_EQ(seal.corner.x, 2);
    EXPECT_EQ(seal.length_1, 0);
    EXPECT_EQ(seal.length_2, 1);
    EXPECT_EQ(seal.edge_2.y, -1);
    EXPECT_EQ(seal.normal.z, -1);
    EXPECT_EQ(seal.vehicle_id, 7u);
    EXPECT_EQ(seal.joins_partner, 0);
    EXPECT_EQ(static_cast<c_scene_vehicle_component_door*>(block)->door_seal, &seal);
}
