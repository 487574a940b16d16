/*
 * Pins down the numeric results of the geometry routines: plane and ray construction, overlap and
 * containment, and the nearest or hit points between segments, rays, boxes, spheres and triangles.
 * Most tests feed hand-worked shapes to a routine and compare the output it fills in, often from a
 * table of cases. Edge behaviour is part of what is checked: touching, parallel, zero-length and
 * starting inside. The unit of a hit's distance depends on the routine: the segment tests give a
 * squared length, the ray tests a plain one.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/geometry/mm_geometry_lines.h"
#include "engine/foundation/geometry/mm_geometry_sphere.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

namespace
{

// A tolerance of 0 demands equal values, which the tests use where no rounding is expected. The
// vector's type picks between this overload and the float one.
void expect_vec_near(const mm_vec3_f64& v, double x, double y, double z, double tolerance = 1e-6)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

void expect_vec_near(const mm_vec3& v, float x, float y, float z, float tolerance = 1e-6f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// The bounds stay centred on the local origin and the position goes into the transform, so a test
// can turn or scale the cube in place afterwards.
mm_obb_f64 cube_at(double x, double y, double z, double half = 1.0)
{
    mm_obb_f64 box;
    math_mat4_f64_translation(box.transform) = {x, y, z};
    box.bounds = {{-half, -half, -half}, {half, half, half}};
    return box;
}

const mm_aabb_f64 unit_box = {{0, 0, 0}, {1, 1, 1}};

} // namespace

TEST(geometry, constructors)
{
    mm_plane plane;
    EXPECT_EQ(plane.normal.x, 1.0f);
    mm_segment_f64 segment;
    EXPECT_EQ(segment.end.x, 1.0);
    mm_sphere sphere;
    EXPECT_EQ(sphere.radius, 1.0f);
    mm_triangle triangle;
    // A default triangle sets its vertices' normals itself: the third has z -1, while a vertex
    // made alone has 0.
    EXPECT_EQ(triangle.vertices[2].normal.z, -1.0f);
    mm_triangle_vertex vertex;
    EXPECT_EQ(vertex.normal.z, 0.0f);
    mm_obb_f64 box;
    EXPECT_EQ(box.transform.m[15], 1.0);
    math_aabb_f64_zero(segment);
    EXPECT_EQ(segment.end.x, 0.0);
}

TEST(geometry, planes_and_rays_from_points)
{
    mm_plane plane;
    // The edges (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6), normalised to +z; the
    // distance is the dot product of that normal with a corner, 5.
    math_plane_from_triangle(plane, {0, 0, 5}, {2, 0, 5}, {0, 3, 5});
    expect_vec_near(plane.normal, 0, 0, 1, 0);
    EXPECT_EQ(plane.distance, 5.0);
    // Points on one line have a zero cross product, so the normal falls back to +x instead of
    // dividing by zero.
    math_plane_from_triangle(plane, {1, 1, 1}, {2, 2, 2}, {3, 3, 3});
    expect_vec_near(plane.normal, 1, 0, 0, 0);

    math_plane_from_point_normal(plane, {4, 5, 6}, {0, 1, 0});
    EXPECT_EQ(plane.distance, 5.0);

    mm_ray ray;
    // The difference (0, 3, 4) has length 5, hence the direction (0, 0.6, 0.8).
    math_ray_from_segment(ray, {{1, 1, 1}, {1, 4, 5}});
    expect_vec_near(ray.direction, 0, 0.6f, 0.8f);
    expect_vec_near(ray.origin, 1, 1, 1, 0);
    // A segment of no length has no direction; the ray gets +x and keeps its origin.
    math_ray_from_segment(ray, {{1, 1, 1}, {1, 1, 1}});
    expect_vec_near(ray.direction, 1, 0, 0, 0);
}

TEST(geometry, obb_overlap)
{
    EXPECT_TRUE(math_obb_overlap(cube_at(0, 0, 0), cube_at(2, 0, 0)));  // touching
    EXPECT_FALSE(math_obb_overlap(cube_at(0, 0, 0), cube_at(2.001, 0, 0)));
    EXPECT_FALSE(math_obb_overlap(cube_at(0, 0, 0), cube_at(0, 0, -2.001)));
    // Far from the origin the centres are still only 1.5 apart on y and z, less than the 2 at
    // which the cubes would part.
    EXPECT_TRUE(math_obb_overlap(cube_at(1e6, 0, 0), cube_at(1e6, 1.5, 1.5)));

    // bounds.min is not read: min (0, 0, 0), max (1, 1, 1) spans -1 to 1.
    mm_obb_f64 lopsided = cube_at(0, 0, 0);
    lopsided.bounds.min = {0, 0, 0};
    // The other cube covers -2.9 to -0.9 on x, so it would miss a box that really began at 0.
    EXPECT_TRUE(math_obb_overlap(lopsided, cube_at(-1.9, 0, 0)));

    // A scaled transform scales the box.
    mm_obb_f64 scaled = cube_at(0, 0, 0);
    math_mat4_f64_set_scale_uniform(scaled.transform, 2.0);
    // The scaled box reaches x = 2 and the other starts at 1.9; unscaled, it would end at 1 and
    // miss.
    EXPECT_TRUE(math_obb_overlap(scaled, cube_at(2.9, 0, 0)));

    // Edge against edge: a cube turned about Z and one turned about Y, side by side on x.
    // Only the cross product of their edges (the x axis) separates them at 3 apart.
    const double quarter = std::numbers::pi / 4;
    mm_obb_f64 a = cube_at(0, 0, 0);
    math_mat4_f64_set_rotation_z(a.transform, quarter);
    // Each turned cube reaches sqrt(2), about 1.414, along x, so they part at about 2.83. At 2.7
    // they overlap and at 3.0 they do not, whichever is passed first.
    for (double gap : {2.7, 3.0})
    {
        mm_obb_f64 b = cube_at(gap, 0, 0);
        math_mat4_f64_set_rotation_y(b.transform, quarter);
        EXPECT_EQ(math_obb_overlap(a, b), gap < 2.8) << gap;
        EXPECT_EQ(math_obb_overlap(b, a), gap < 2.8) << gap;
    }
}

TEST(geometry, boxes_against_planes)
{
    // A box is behind when even its furthest corner along the normal falls short of the distance.
    // For (0, 0.6, 0.8) that corner gives 0.6 + 0.8 = 1.4, so 1.5 is behind and 1.3 is not. A zero
    // normal gives 0 against 0, which is not behind.
    struct
    {
        mm_vec3 normal;
        double distance;
        bool behind;
    } cases[] = {
        {{1, 0, 0}, 2.0, true},    {{1, 0, 0}, 1.0, false}, // touching is not behind
        {{-1, 0, 0}, 0.5, true},   {{-1, 0, 0}, -0.5, false},
        {{0, 0.6f, 0.8f}, 1.5, true}, {{0, 0.6f, 0.8f}, 1.3, false},
        {{0, 0, 0}, 0.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(math_aabb_f64_behind_plane(unit_box, {c.distance, c.normal}), c.behind)
            << c.normal.x << " " << c.normal.y << " " << c.normal.z << " " << c.distance;

    // The centre is 1 below the plane. Radius 1 merely touches and does not count, while 1.5
    // reaches across and does, so a sphere need not be wholly in front.
    EXPECT_FALSE(math_sphere_in_front_of_plane({0, 4, 0}, {5.0, {0, 1, 0}}, 1.0f));
    EXPECT_TRUE(math_sphere_in_front_of_plane({0, 4, 0}, {5.0, {0, 1, 0}}, 1.5f));
}

TEST(geometry, aabb_transform_encloses_the_moved_corners)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_z(m, std::numbers::pi / 4);
    math_mat4_f64_translation(m) = {10, 20, 30};
    mm_aabb_f64 out;
    // Moving only min and max would not do: after the turn both have x = 10, a box with no width.
    // The corners (1, -1) and (-1, 1) supply the sqrt(2) on x.
    math_aabb_f64_transformed({{-1, -1, -1}, {1, 1, 2}}, m, out);
    expect_vec_near(out.min, 10 - std::sqrt(2.0), 20 - std::sqrt(2.0), 29, 1e-12);
    expect_vec_near(out.max, 10 + std::sqrt(2.0), 20 + std::sqrt(2.0), 32, 1e-12);
}

TEST(geometry, segment_against_box_faces)
{
    // The distance is the squared length from the segment's start to the hit: the third row goes
    // from z = 3 to z = 1, 2 units, so it expects 4. A hit must lie strictly within a face, which
    // is why crossings at edges and corners are misses.
    struct
    {
        mm_segment_f64 segment;
        bool hit;
        mm_vec3_f64 position;
        mm_vec3 normal;
        float distance;
    } cases[] = {
        {{{-1, 0.5, 0.5}, {3, 0.5, 0.5}}, true, {0, 0.5, 0.5}, {-1, 0, 0}, 1.0f},
        {{{2, 0.5, 0.5}, {-2, 0.5, 0.5}}, true, {1, 0.5, 0.5}, {1, 0, 0}, 1.0f},
        {{{0.5, 0.25, 3}, {0.5, 0.25, -1}}, true, {0.5, 0.25, 1}, {0, 0, 1}, 4.0f},
        {{{0.5, -2, 0.5}, {0.5, 0.5, 0.5}}, true, {0.5, 0, 0.5}, {0, -1, 0}, 4.0f},
        {{{-1, 0.5, 0.5}, {0, 0.5, 0.5}}, false, {}, {}, 0},     // only touches min.x
        {{{-1, -1, 0.5}, {2, 2, 0.5}}, false, {}, {}, 0},        // through two edges
        {{{-1, -1, -1}, {2, 2, 2}}, false, {}, {}, 0},           // through two corners
        {{{0.2, 0.2, 0.2}, {0.8, 0.8, 0.8}}, false, {}, {}, 0},  // wholly inside: no face
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.segment.start.x << "," << c.segment.start.y << ","
                                        << c.segment.start.z);
        mm_geometry_hit hit;
        ASSERT_EQ(math_segment_aabb_faces(unit_box, c.segment, hit), c.hit);
        if (!c.hit)
        {
            // After a miss the distance reads FLT_MAX, so it cannot pass for a nearer hit.
            EXPECT_EQ(hit.distance, FLT_MAX);
            continue;
        }
        expect_vec_near(hit.position, c.position.x, c.position.y, c.position.z, 1e-12);
        expect_vec_near(hit.normal, c.normal.x, c.normal.y, c.normal.z, 0);
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
    }
}

TEST(geometry, segment_against_box)
{
    mm_geometry_hit hit;
    // Starting inside: the start itself.
    ASSERT_TRUE(math_segment_aabb_intersect(unit_box, {{0.2, 0.3, 0.4}, {5, 5, 5}}, hit));
    expect_vec_near(hit.position, 0.2, 0.3, 0.4, 0);
    // With no face crossed there is no real normal, so +y is reported.
    expect_vec_near(hit.normal, 0, 1, 0, 0);
    EXPECT_EQ(hit.distance, 0.0f);

    // Both ends beyond one side: false without touching the hit.
    hit.distance = 7.0f;
    EXPECT_FALSE(math_segment_aabb_intersect(unit_box, {{0.5, 2, 0.5}, {0.5, 3, 0.5}}, hit));
    EXPECT_EQ(hit.distance, 7.0f);

    // Entry is at z = 0, 3 units from the start, so the squared distance is 9.
    ASSERT_TRUE(math_segment_aabb_intersect(unit_box, {{0.5, 0.5, -3}, {0.5, 0.5, 3}}, hit));
    expect_vec_near(hit.normal, 0, 0, -1, 0);
    EXPECT_FLOAT_EQ(hit.distance, 9.0f);
}

TEST(geometry, segment_against_oriented_box)
{
    // Turned a quarter about Z and moved to x = 10.
    mm_obb_f64 box = cube_at(10, 0, 0);
    math_mat4_f64_set_rotation_z(box.transform, std::numbers::pi / 2);
    mm_geometry_hit hit;
    // The face met is one of the box's local x faces, so its normal has to be turned back into
    // world space to read (0, -1, 0). From y = -5 to -1 is 4 units, 16 squared.
    ASSERT_TRUE(math_segment_obb_intersect(box, {{10, -5, 0}, {10, 5, 0}}, hit));
    expect_vec_near(hit.position, 10, -1, 0, 1e-12);
    expect_vec_near(hit.normal, 0, -1, 0);
    EXPECT_FLOAT_EQ(hit.distance, 16.0f);
    EXPECT_FALSE(math_segment_obb_intersect(box, {{12, -5, 0}, {12, 5, 0}}, hit));

    // A scaled transform gives a scaled normal and the local squared distance.
    math_mat4_f64_set_scale_uniform(box.transform, 2.0);
    // The box now spans 8 to 12 on x. The hit is 8 world units away but 4 in the box's own space,
    // hence 16 and not 64. Such distances cannot be compared between boxes of different scale.
    ASSERT_TRUE(math_segment_obb_intersect(box, {{0, 0, 0}, {20, 0, 0}}, hit));
    expect_vec_near(hit.position, 8, 0, 0, 1e-12);
    expect_vec_near(hit.normal, -2, 0, 0);
    EXPECT_FLOAT_EQ(hit.distance, 16.0f);

    EXPECT_TRUE(math_point_in_obb({12, 2, -2}, box)); // on the corner
    EXPECT_FALSE(math_point_in_obb({12.001, 0, 0}, box));
    EXPECT_TRUE(math_point_in_obb({9, 1, 1}, box));
}

TEST(geometry, ray_against_sphere)
{
    // The distance here is measured along the ray and is not squared: from x = -5 to the sphere's
    // near side at -1 is 4. A ray starting inside reports where it leaves, with the normal still
    // pointing outwards.
    struct
    {
        mm_ray ray;
        mm_sphere sphere;
        bool hit;
        float distance;
        mm_vec3 normal;
    } cases[] = {
        {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, 2.0f}, true, 2.0f, {1, 0, 0}},    // from the centre
        {{{-5, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, 1.0f}, true, 4.0f, {-1, 0, 0}},
        {{{-5, 1, 0}, {1, 0, 0}}, {{0, 0, 0}, 1.0f}, true, 5.0f, {0, 1, 0}},   // tangent
        {{{-5, 1.01, 0}, {1, 0, 0}}, {{0, 0, 0}, 1.0f}, false, 0, {}},
        {{{5, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, 1.0f}, false, 0, {}},             // sphere behind
        {{{1e6, 3, 0}, {0, -1, 0}}, {{1e6, 0, 0}, 1.0f}, true, 2.0f, {0, 1, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ray.origin.x << "," << c.ray.origin.y);
        mm_geometry_hit hit;
        ASSERT_EQ(math_ray_sphere_intersect(c.ray, c.sphere, hit), c.hit);
        if (!c.hit)
            continue;
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
        expect_vec_near(hit.normal, c.normal.x, c.normal.y, c.normal.z, 1e-6f);
    }
}

TEST(geometry, bounding_sphere_of_eight_points)
{
    mm_vec3_f64 cube[8];
    // The low three bits of i are the x, y and z of a unit cube's corner, so the sphere's radius
    // is half the diagonal, sqrt(3) / 2.
    for (int i = 0; i < 8; ++i)
        cube[i] = {double(i & 1), double((i >> 1) & 1), double((i >> 2) & 1)};
    mm_sphere sphere;
    math_bounding_sphere_of_points8(cube, sphere);
    expect_vec_near(sphere.centre, 0.5, 0.5, 0.5, 0);
    EXPECT_FLOAT_EQ(sphere.radius, std::sqrt(3.0f) / 2);

    // Scattered points need growth steps; every point ends inside (within the tolerance).
    mm_random random;
    // A fixed state gives the same points on every run. Only enclosure is checked below, not that
    // the sphere is the smallest.
    random.state = 9;
    for (int round = 0; round < 200; ++round)
    {
        mm_vec3_f64 points[8];
        for (mm_vec3_f64& p : points)
            p = {random.next_float(-10, 10), random.next_float(-10, 10), random.next_float(-10, 10)};
        math_bounding_sphere_of_points8(points, sphere);
        for (const mm_vec3_f64& p : points)
            ASSERT_LE(math_vec3_f64_distance(p, sphere.centre), sphere.radius * 1.001) << round;
    }
}

TEST(geometry, lines_planes_and_closest_points)
{
    mm_vec3_f64 point;
    mm_plane ground = {2.0, {0, 0, 1}};
    // The segment runs parallel to the plane z = 2, so there is no crossing.
    EXPECT_FALSE(math_segment_plane_intersect({{0, 0, 1}, {5, 5, 1}}, ground, point));
    // The segment counts as an endless line: its direction (0, 1, 1) reaches z = 2 at twice its
    // length. A caller that needs the crossing between the ends must check that itself.
    ASSERT_TRUE(math_segment_plane_intersect({{1, 1, 0}, {1, 2, 1}}, ground, point));
    expect_vec_near(point, 1, 3, 2, 1e-12); // beyond the segment's end

    float t = -1;
    mm_segment_f64 segment = {{0, 0, 0}, {4, 0, 0}};
    // The 4.0f matches the segment's length, and t is the clamped fraction along it: x = 6 is held
    // to the end with t = 1, x = -1 to the start with 0, and x = 1 gives 1 / 4.
    math_closest_point_on_segment({6, 3, 0}, segment, 4.0f, point, t);
    expect_vec_near(point, 4, 0, 0, 0);
    EXPECT_EQ(t, 1.0f);
    math_closest_point_on_segment({-1, 3, 0}, segment, 4.0f, point, t);
    expect_vec_near(point, 0, 0, 0, 0);
    EXPECT_EQ(t, 0.0f);
    math_closest_point_on_segment({1, -2, 7}, segment, 4.0f, point, t);
    expect_vec_near(point, 1, 0, 0, 0);
    EXPECT_EQ(t, 0.25f);

    mm_vec3_f64 out1, out2;
    // On parallel segments many pairs are equally near; the two starts are the pair returned here.
    EXPECT_EQ(math_segment_segment_closest({{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}, out1, out2), 1.0f);
    expect_vec_near(out1, 0, 0, 0, 0);
    expect_vec_near(out2, 0, 1, 0, 0);
    EXPECT_FLOAT_EQ(math_segment_segment_closest({{0, 0, 0}, {2, 0, 0}}, {{1, -1, 1}, {1, 1, 1}}, out1, out2),
                    1.0f);
    expect_vec_near(out1, 1, 0, 0);
    expect_vec_near(out2, 1, 0, 1);
    // Nearest ends when the lines cross outside both segments.
    EXPECT_FLOAT_EQ(math_segment_segment_closest({{0, 0, 0}, {1, 0, 0}}, {{3, 1, 0}, {3, 2, 0}}, out1, out2),
                    5.0f);
    expect_vec_near(out1, 1, 0, 0);
    expect_vec_near(out2, 3, 1, 0);
}

TEST(geometry, ray_against_triangle)
{
    mm_triangle triangle;
    triangle.vertices[0].position = {0, 0, 0};
    triangle.vertices[1].position = {1, 0, 0};
    triangle.vertices[2].position = {0, 1, 0};
    // Three different normals let the test see how much each vertex contributes.
    triangle.vertices[0].normal = {0, 0, 1};
    triangle.vertices[1].normal = {1, 0, 0};
    triangle.vertices[2].normal = {0, 1, 0};

    mm_geometry_hit hit;
    ASSERT_TRUE(math_ray_triangle_intersect({{0.2, 0.2, -1}, {0, 0, 1}}, triangle, hit));
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
    expect_vec_near(hit.position, 0.2, 0.2, 0);
    // At (0.2, 0.2) the vertices weigh 0.6, 0.2 and 0.2, which blends their normals to (0.2, 0.2,
    // 0.6). The blend is not normalised, so a caller that needs unit length must do that.
    expect_vec_near(hit.normal, 0.2f, 0.2f, 0.6f);

    // Only a ray travelling along +z, the cross product of the triangle's edges, can hit; from the
    // other side it passes through.
    EXPECT_FALSE(math_ray_triangle_intersect({{0.2, 0.2, 1}, {0, 0, -1}}, triangle, hit)); // against it
    EXPECT_FALSE(math_ray_triangle_intersect({{0.6, 0.6, -1}, {0, 0, 1}}, triangle, hit)); // outside
    EXPECT_FALSE(math_ray_triangle_intersect({{0.2, 0.2, 1}, {0, 0, 1}}, triangle, hit));  // behind
    EXPECT_FALSE(math_ray_triangle_intersect({{0.2, 0.2, -1}, {1, 0, 0}}, triangle, hit)); // parallel
}
