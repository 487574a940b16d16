#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/hull_fixture.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <bit>

namespace
{

// FNV-1a over the bytes of what the build left.
struct digest
{
    uint64_t value = 1469598103934665603ull;

    void bytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void word(uint64_t v) { bytes(&v, sizeof v); }
    void real(float v) { word(std::bit_cast<uint32_t>(v)); }
    void vec(const mm_vec3& v)
    {
        real(v.x);
        real(v.y);
        real(v.z);
    }
    void mesh(const voxel_mesh& m)
    {
        word(m.chunks.size());
        for (const voxel_mesh_chunk* chunk : m.chunks)
        {
            word(chunk->vertices.size());
            for (const mm_vf_pos_clr_normal& v : chunk->vertices)
                bytes(&v, sizeof v);
            word(chunk->indices.size());
            for (uint16_t i : chunk->indices)
                word(i);
        }
    }
};

class hull_build_record : public test_generated_definitions
{
};

} // namespace

// A body of slopes, corners and cubes in every orientation around two hollow cores builds
// the same hull, meshes and collision regions as the build it was recorded from: the
// build's look-ups and tables may get faster, its results may not move.
TEST_F(hull_build_record, a_mixed_body_builds_what_was_recorded)
{
    auto cube = load("01_block");
    auto wedge = load("02_wedge");
    auto pyramid = load("03_pyramid");
    auto inverted = load("04_invpyramid");
    c_scene_vehicle_body body;
    auto place = [&](const component_definition& definition, const mm_vec3_s32& at, uint32_t face, uint32_t turn) {
        const mm_mat3_s32 m = block_rotation_matrix_from_face_and_turn(face, turn);
        body.add_component(make_test_component(definition, at, m.m).release());
    };
    // Two hollow cores side by side behind a shared wall; a missing cube opens one to the sea.
    for (int32_t x = 0; x <= 8; ++x)
        for (int32_t y = 0; y <= 4; ++y)
            for (int32_t z = 0; z <= 5; ++z)
            {
                const bool shell = x == 0 || x == 4 || x == 8 || y == 0 || y == 4 || z == 0 || z == 5;
                if (shell && !(x == 6 && y == 4 && z == 2))
                    place(*cube, {x, y, z}, 2, 0);
            }
    // Slopes of every kind and orientation on the deck and along the sides.
    const component_definition* slopes[] = {wedge.get(), pyramid.get(), inverted.get()};
    uint32_t n = 0;
    for (uint32_t face = 0; face < 6; ++face)
        for (uint32_t turn = 0; turn < 4; ++turn)
        {
            place(*slopes[n % 3], {int32_t(n % 9), 5, int32_t(n / 9) * 2}, face, turn);
            place(*slopes[(n + 1) % 3], {-1, int32_t(n % 5), int32_t(n / 5)}, face, turn);
            ++n;
        }

    vehicle_body_build build;
    body.build_after_load(build, 3);

    digest d;
    const c_vehicle_hull_model& hull = body.hull;
    d.real(hull.outer_area);
    d.real(hull.get_hull_volume());
    d.word(uint64_t(hull.step_count));
    d.mesh(hull.outer_mesh);
    d.word(hull.get_compartment_count());
    for (const c_vehicle_compartment* compartment : hull.compartments)
    {
        d.real(compartment->capacity());
        d.vec(compartment->surfaces.centre);
        d.word(compartment->solid);
        d.mesh(compartment->surfaces.mesh);
    }
    for (int32_t x = hull.cell_min.x - 3; x <= hull.cell_max.x + 3; ++x)
        for (int32_t y = hull.cell_min.y - 3; y <= hull.cell_max.y + 3; ++y)
            for (int32_t z = hull.cell_min.z - 3; z <= hull.cell_max.z + 3; ++z)
            {
                const mm_vec3_s32 at{x, y, z};
                if (const voxel_face_mask* cell = hull.find_surface_cell(at))
                {
                    d.word(cell->faces);
                    d.word(cell->visited());
                }
                if (const c_hull_sample_node* sample = hull.find_sample(at))
                {
                    d.word(sample->kinds);
                    for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
                        if ((sample->kinds >> k & 1u) != 0)
                        {
                            d.real(sample->area[k]);
                            d.vec(sample->centroid[k]);
                        }
                }
                if (const int32_t* mark = hull.find_voxel_compartment(at))
                    d.word(uint64_t(int64_t(*mark)));
            }
    d.vec(body.center_of_mass);
    for (const collision_region* region : build.collision_voxels.regions)
    {
        d.bytes(&region->min, sizeof region->min);
        d.bytes(&region->max, sizeof region->max);
        d.word(region->planes.size());
    }
    EXPECT_EQ(hull.get_compartment_count(), 1u);
    EXPECT_EQ(d.value, 0xb8a631e281355c66ull);
}

// A body spread wider than the build's flat index can cover is built through the octree
// alone, to the same hull: the outer walk starts on the first block's hull and never
// reaches a cube standing apart, so the far cube changes nothing.
TEST(hull_build_index, a_body_too_wide_for_the_index_builds_the_same_hull)
{
    for (const bool far_cube : {false, true})
    {
        SCOPED_TRACE(far_cube);
        hull_fixture f;
        f.add_box({0, 0, 0}, {3, 3, 3}, {{{1, 1, 1}, {2, 2, 2}}});
        if (far_cube)
            f.add(*f.cube, {250, -250, 250});
        f.build();
        c_vehicle_hull_model& hull = f.body.hull;
        ASSERT_EQ(hull.get_compartment_count(), 1u);
        EXPECT_FLOAT_EQ(hull.get_compartment(0)->capacity(), 12.5f);
        EXPECT_FLOAT_EQ(hull.outer_area, 96 * 0.0625f);
        EXPECT_FLOAT_EQ(hull.get_hull_volume(), 1.0f);
        EXPECT_EQ(*hull.find_voxel_compartment({1, 2, 1}), 0);
        EXPECT_EQ(f.visited_count(), 96u + 24u);
        EXPECT_EQ(hull.find_surface_cell({250, -250, 250}) != nullptr, far_cube);
    }
}
