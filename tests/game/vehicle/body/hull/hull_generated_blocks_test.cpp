#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class hull_generated_blocks : public test_generated_definitions
{
};

// Each hull block alone is one closed shell: the outer walk takes exactly its outward
// faces (a folded walk would add back faces) and leaves no loop.
TEST_F(hull_generated_blocks, single_blocks_are_closed_shells)
{
    const float corner = voxel_face_kind_weight(42);
    struct row
    {
        const char* name;
        float area;
    };
    for (const row& r : {row{"01_block", 6 * 0.0625f}, row{"02_wedge", 2 * 0.0625f + 0.125f + 4 * 0.015625f},
                         row{"03_pyramid", 6 * 0.015625f + corner},
                         row{"04_invpyramid", 3 * 0.0625f + 6 * 0.015625f + corner}})
    {
        auto definition = load(r.name);
        ASSERT_FALSE(definition->buoyancy_surfaces.empty()) << r.name;
        c_scene_vehicle_body body;
        ASSERT_TRUE(body.add_component(make_test_component(*definition, {0, 0, 0}).release()));
        mm_queue<mm_vec3_s32> fill;
        body.hull.build(body.components, body.dynamic_components, body.voxel_map, body.door_seals, body.turrets,
                        fill);
        EXPECT_NEAR(body.hull.outer_area, r.area, 1e-6f) << r.name;
        EXPECT_TRUE(body.hull.outer_loops.empty()) << r.name;
        EXPECT_EQ(body.hull.get_compartment_count(), 0u) << r.name;
    }
}

} // namespace
