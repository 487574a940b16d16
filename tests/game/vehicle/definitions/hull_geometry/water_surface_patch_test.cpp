/*
 * Samples a tilted plane into water surface patches and checks the grid layout, the interpolated
 * heights, normals and motions, and the answers at and beyond the edges. A plane is reproduced by
 * linear interpolation over triangles, so expected heights come straight from its formula. build
 * must come first: it takes the samples and clears flat, after which get_height, get_surface and
 * height_at read the stored points. Setting flat after build switches the look-ups to one level
 * surface.
 */
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/definitions/hull_geometry/water_surface_patch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The plane h = a x + b z + c, moving with motion (x, 1, z) at (x, z); counts its samples.
class tilted_plane : public c_vehicle_world_ocean
{
public:
    // The slopes are sums of powers of two, so the sample heights at multiples of 3.25 carry no
    // rounding error.
    double a = 0.125, b = -0.0625, c = 1.5;
    // Mutable because sample_surface is const in the base class but has to count its calls.
    mutable uint32_t samples = 0;

    void sample_surface(double x, double z, double& out_height, mm_vec3& out_motion) const override
    {
        ++samples;
        out_height = a * x + b * z + c;
        out_motion = {float(x), 1.0f, float(z)};
    }

    double height(double x, double z) const { return a * x + b * z + c; }

    // The surface h = a x + b z + c rises along x by a and along z by b, so its upward normal is
    // (-a, 1, -b) scaled to length one.
    mm_vec3 normal() const
    {
        mm_vec3 n = {float(-a), 1.0f, float(-b)};
        return math_vec3_normalize(n);
    }
};

} // namespace

TEST(water_surface_patch, the_grid_snaps_to_3_25_metres_and_grows_its_cells_past_five)
{
    // The origin is the box minimum less 0.25, rounded down to a multiple of 3.25. For 0.5 that is
    // 0.25, which gives 0; for 0.1 it is -0.15, which gives -3.25. In the capped case 40.75 needs
    // 13 cells, or 42.25 m, which is then divided into 5 cells of 8.45.
    struct
    {
        double min_x, max_x, min_z, max_z;
        float origin_x, origin_z;
        uint32_t cells_x, cells_z;
        float cell_x, cell_z;
    } cases[] = {
        {0.5, 2.0, 0.5, 2.0, 0.0f, 0.0f, 1, 1, 3.25f, 3.25f},
        // The margin of 0.25 m reaches past the grid line at 0.
        {0.1, 2.0, 0.1, 2.0, -3.25f, -3.25f, 2, 2, 3.25f, 3.25f},
        // 13 cells before the cap.
        {0.5, 40.5, 0.5, 2.0, 0.0f, 0.0f, 5, 1, 8.45f, 3.25f},
        {-100.0, -99.0, 1000.0, 1010.0, -100.75f, 997.75f, 1, 4, 3.25f, 3.25f},
        // A body across hundreds of metres still gets 36 samples.
        {-500.0, 500.0, -500.0, 500.0, -500.5f, -500.5f, 5, 5, 200.2f, 200.2f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.min_x);
        tilted_plane ocean;
        water_surface_patch patch;
        // Set beforehand to show that build resets it.
        patch.flat = 1;
        patch.build(ocean, {c.min_x, -5.0, c.min_z}, {c.max_x, 5.0, c.max_z});
        EXPECT_EQ(patch.flat, 0);
        EXPECT_FLOAT_EQ(patch.origin_x, c.origin_x);
        EXPECT_FLOAT_EQ(patch.origin_z, c.origin_z);
        EXPECT_EQ(patch.cells_x, c.cells_x);
        EXPECT_EQ(patch.cells_z, c.cells_z);
        EXPECT_FLOAT_EQ(patch.cell_x, c.cell_x);
        EXPECT_FLOAT_EQ(patch.cell_z, c.cell_z);
        // A grid has one more point than cells along each axis, so 5 by 5 cells give the upper
        // limit of 36.
        uint32_t points = (c.cells_x + 1) * (c.cells_z + 1);
        EXPECT_EQ(patch.point_count, points);
        EXPECT_EQ(ocean.samples, points);
        EXPECT_LE(ocean.samples, 36u);
        EXPECT_EQ(patch.triangle_count, 2 * c.cells_x * c.cells_z);
        // x index outermost.
        EXPECT_EQ(patch.points[1].x, patch.points[0].x);
        EXPECT_DOUBLE_EQ(patch.points[1].z, patch.points[0].z + c.cell_z);
        // Moving one step in x skips a whole row of z points, so point (i, j) is at i * (cells_z +
        // 1) + j.
        EXPECT_DOUBLE_EQ(patch.points[c.cells_z + 1].x, patch.points[0].x + c.cell_x);
        // The box lies inside the grid.
        EXPECT_LT(patch.origin_x, c.min_x);
        EXPECT_GT(patch.origin_x + c.cells_x * patch.cell_x, c.max_x);
    }
}

TEST(water_surface_patch, heights_and_normals_follow_the_sampled_plane)
{
    tilted_plane ocean;
    water_surface_patch patch;
    patch.build(ocean, {0.1, 0.0, 0.1}, {2.0, 0.0, 2.0});
    // The plane rises with x and falls with z, so the lowest sample is at the low x and high z
    // corner and the highest is at the corner across from it.
    EXPECT_FLOAT_EQ(patch.height_min, float(ocean.height(-3.25, 3.25)));
    EXPECT_FLOAT_EQ(patch.height_max, float(ocean.height(3.25, -3.25)));

    // Both sides of every cell's diagonal, and just inside the upper edges.
    const double e = 1e-9;
    const double extent = 6.5;
    // Measured from a cell's corner, 0.3 and 2.9 in both axes fall on different sides of the
    // diagonal: 0.3 + 0.3 is less than 3.25, and 2.9 + 2.9 is more.
    for (double x : {-3.25 + 0.3, -3.25 + 2.9, 0.2, 3.0, -3.25 + extent - e})
    {
        for (double z : {-3.25 + 0.3, -3.25 + 2.9, 0.2, 3.0, -3.25 + extent - e})
        {
            SCOPED_TRACE(testing::Message() << x << ", " << z);
            // The value -1 lies outside the plane's range here, so an output left unwritten is
            // noticed.
            float h = -1.0f;
            ASSERT_TRUE(patch.get_height(x, z, h));
            EXPECT_NEAR(h, ocean.height(x, z), 1e-5);
            float hs = -1.0f;
            mm_vec3 n, motion;
            ASSERT_TRUE(patch.get_surface(x, z, hs, n, motion));
            // Both look-ups must agree exactly, not just within a tolerance.
            EXPECT_EQ(hs, h);
            mm_vec3 expected = ocean.normal();
            EXPECT_NEAR(n.x, expected.x, 1e-6f);
            EXPECT_NEAR(n.y, expected.y, 1e-6f);
            EXPECT_NEAR(n.z, expected.z, 1e-6f);
            EXPECT_EQ(motion.y, 1.0f);
        }
    }

    // The mean motion of the triangle's corners: (3.25, 0) near (0, 0) lies in the cell
    // (1, 0)'s near triangle, corners (0, 0), (3.25, 0) and (0, 3.25).
    float h;
    mm_vec3 n, motion;
    ASSERT_TRUE(patch.get_surface(0.2, 0.2, h, n, motion));
    EXPECT_NEAR(motion.x, 3.25f / 3.0f, 1e-6f);
    EXPECT_NEAR(motion.z, 3.25f / 3.0f, 1e-6f);
    ASSERT_TRUE(patch.get_surface(3.0, 3.0, h, n, motion));
    // The far triangle has corners (3.25, 0), (0, 3.25) and (3.25, 3.25), so two of the three x
    // values are 3.25, and likewise for z.
    EXPECT_NEAR(motion.x, 2.0f * 3.25f / 3.0f, 1e-6f);
    EXPECT_NEAR(motion.z, 2.0f * 3.25f / 3.0f, 1e-6f);
}

TEST(water_surface_patch, points_on_or_beyond_the_edges_are_outside)
{
    tilted_plane ocean;
    water_surface_patch patch;
    float h = -1.0f;
    // Nothing built yet.
    EXPECT_FALSE(patch.get_height(1.0, 1.0, h));
    // A failed look-up still writes the height, as 0, so callers cannot keep a stale value.
    EXPECT_EQ(h, 0.0f);

    patch.build(ocean, {0.5, 0.0, 0.5}, {2.0, 0.0, 2.0});
    struct
    {
        double x, z;
    } outside[] = {{0.0, 1.0}, {1.0, 0.0}, {3.25, 1.0}, {1.0, 3.25}, {-0.1, 1.0}, {4.0, 4.0}, {NAN, 1.0}, {1.0, INFINITY}};
    for (const auto& p : outside)
    {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
        h = -1.0f;
        EXPECT_FALSE(patch.get_height(p.x, p.z, h));
        EXPECT_EQ(h, 0.0f);
        mm_vec3 n, motion;
        h = -1.0f;
        EXPECT_FALSE(patch.get_surface(p.x, p.z, h, n, motion));
        EXPECT_EQ(h, 0.0f);
    }
    // The upper edge less the smallest step still reads the last cell.
    double just_inside = std::nextafter(3.25, 0.0);
    EXPECT_TRUE(patch.get_height(just_inside, just_inside, h));
    EXPECT_NEAR(h, ocean.height(just_inside, just_inside), 1e-5);
}

TEST(water_surface_patch, flat_water_answers_everywhere_with_the_highest_sample)
{
    tilted_plane ocean;
    water_surface_patch patch;
    patch.build(ocean, {0.5, 0.0, 0.5}, {2.0, 0.0, 2.0});
    // Set after build, which would clear it. height_max stays as the samples left it.
    patch.flat = 1;
    patch.flat_motion = {0.5f, 0.0f, -0.25f};
    // Positions far outside the grid must be answered as well, since flat water has no edges.
    for (double x : {1.0, -1000.0, 1e9})
    {
        float h = 0.0f;
        EXPECT_TRUE(patch.get_height(x, 1.0, h));
        EXPECT_EQ(h, patch.height_max);
        mm_vec3 n, motion;
        EXPECT_TRUE(patch.get_surface(x, 1.0, h, n, motion));
        EXPECT_EQ(h, patch.height_max);
        EXPECT_EQ(n.x, 0.0f);
        EXPECT_EQ(n.y, 1.0f);
        EXPECT_EQ(n.z, 0.0f);
        EXPECT_EQ(motion.x, 0.5f);
        EXPECT_EQ(motion.z, -0.25f);
    }
    EXPECT_FLOAT_EQ(patch.height_max, float(ocean.height(3.25, 0.0)));
}

// The height-only look-up is the height get_surface reports, to the bit: inside on both sides
// of the diagonals, on and beyond the edges, unbuilt, and flat.
TEST(water_surface_patch, height_at_is_the_surface_height)
{
    tilted_plane ocean;
    // These slopes have no exact binary form, so a different order of arithmetic in the two
    // look-ups could show up in the last bits.
    ocean.a = 0.37;
    ocean.b = -0.21;
    water_surface_patch patch;
    auto expect_same = [&patch](double x, double z) {
        float h = -1.0f;
        mm_vec3 n, motion;
        // The return value can be ignored: outside the patch h is set to 0, and height_at must
        // give the same.
        patch.get_surface(x, z, h, n, motion);
        EXPECT_EQ(patch.height_at(x, z), h) << x << ", " << z;
    };
    expect_same(1.0, 1.0);

    // The grid runs from -9.75 to 13 in x and from -3.25 to 6.5 in z. The sweep below starts
    // before and ends after it on both axes, so inside and outside are both covered.
    patch.build(ocean, {-7.3, 0.0, -2.1}, {9.6, 0.0, 5.4});
    for (double x = -12.0; x <= 14.0; x += 0.37)
        for (double z = -6.0; z <= 10.0; z += 0.29)
            expect_same(x, z);
    // The lower edge and a point just inside it, then the upper edge and the double just below it,
    // and last a value that fails all ordered comparisons.
    for (double edge : {-9.75, -9.75 + 1e-9, 13.0, std::nextafter(13.0, 0.0), double(NAN)})
        expect_same(edge, 0.1);

    patch.flat = 1;
    expect_same(0.3, 0.4);
    expect_same(100.0, -100.0);
}
