#include "game/world/tiles/map/map_outline.h"

#include "engine/foundation/serialise/mm_document.h"
#include "game/world/tiles/map/tile_ground_colours.h"

#include "support/kept_log.h"
#include "support/map_noise_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr double pi = 3.14159265358979323846;
constexpr double pixel_metres = 0.9765625;
// Half a contour line's width in pixels.
constexpr double ribbon_half = tile_map_contour_half_width / pixel_metres;

mm_image picture_of(const std::function<mm_color8(int, int)>& colour_at)
{
    mm_image image;
    image.allocate(mm_image_format_rgba, 1024, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            image.set_pixel(uint32_t(x), uint32_t(y), colour_at(x, y));
    return image;
}

mm_color8 level(bool inside)
{
    return inside ? mm_color8{255, 0, 0, 255} : mm_color8{0, 0, 0, 255};
}

bool within(double dx, double dy, double radius)
{
    return dx * dx + dy * dy <= radius * radius;
}

// Summed triangle area of a layer in square pixels, and whether every triangle turns the
// same way and every index names a vertex.
struct layer_shape
{
    double area = 0.0;
    bool indices_valid = true;
    bool one_winding = true;
};

layer_shape shape_of(const c_tile_map_geometry_layer& layer)
{
    layer_shape shape;
    int sign = 0;
    for (uint32_t t = 0; t + 2 < layer.indices.size(); t += 3)
    {
        const uint16_t i[3] = {layer.indices.get(t), layer.indices.get(t + 1), layer.indices.get(t + 2)};
        if (i[0] >= layer.vertices.size() || i[1] >= layer.vertices.size() || i[2] >= layer.vertices.size())
        {
            shape.indices_valid = false;
            continue;
        }
        const mm_vec3 a = layer.vertices.get(i[0]), b = layer.vertices.get(i[1]), c = layer.vertices.get(i[2]);
        const double cross = (double(b.x) - a.x) * (double(c.z) - a.z) - (double(b.z) - a.z) * (double(c.x) - a.x);
        const int s = cross > 1e-9 ? 1 : cross < -1e-9 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign)
            shape.one_winding = false;
        if (s != 0)
            sign = s;
        shape.area += std::abs(cross) * 0.5 / (pixel_metres * pixel_metres);
    }
    return shape;
}

struct picture_case
{
    std::string name;
    std::function<mm_color8(int, int)> picture;
    // Threshold on red, or a colour region when `by_color` is set.
    uint8_t threshold = 127;
    bool by_color = false;
    uint32_t color = 0;
    uint8_t tolerance = 0;
    uint8_t shade = 0;
    uint8_t triangulate = map_outline_triangulated;
    uint32_t outer_loops = 0;
    uint32_t inner_loops = 0;
    // Expected area of the outer layer minus the inner one, in square pixels (0: not checked).
    double area = 0.0;
};

void PrintTo(const picture_case& c, std::ostream* out)
{
    *out << c.name;
}

class map_outline_pictures : public testing::TestWithParam<picture_case>
{
};

TEST_P(map_outline_pictures, trace_the_regions_loops_and_their_layers)
{
    const picture_case& c = GetParam();
    const mm_image picture = picture_of(c.picture);
    map_outline_edge_list edges;
    edges.push_back({}); // a stale edge from an earlier call is dropped
    if (c.by_color)
        map_outline_edges_by_color(picture, c.color, c.tolerance, edges, c.shade);
    else
        map_outline_edges_by_threshold(picture, c.threshold, edges);
    map_outline_loop_list loops;
    map_outline_build_loops(edges, loops, c.triangulate);
    EXPECT_TRUE(edges.empty());

    uint32_t outer = 0, inner = 0, kept_edges = 0;
    for (const auto& loop : loops)
    {
        kept_edges += loop->edges.size();
        (loop->orientation ? inner : outer) += 1;
        // A closed loop: each edge ends where the next starts, joined holes and all.
        const uint32_t n = loop->edges.size();
        for (uint32_t i = 0; c.triangulate != map_outline_contour && i < n; ++i)
        {
            const map_outline_edge &e = *loop->edges.at(i), &next = *loop->edges.at((i + 1) % n);
            EXPECT_TRUE(e.x1 == next.x0 && e.y1 == next.y0) << "edge " << i << " of " << n;
        }
        if (c.triangulate != map_outline_contour)
            for (int32_t index : loop->indices)
                EXPECT_LT(uint32_t(index), loop->edges.size());
        else
            for (const map_outline_edge& e : loop->edges)
            {
                const bool start_out = e.x0 < 1 || e.x0 > 1022 || e.y0 < 1 || e.y0 > 1022;
                const bool end_out = e.x1 < 1 || e.x1 > 1022 || e.y1 < 1 || e.y1 > 1022;
                EXPECT_FALSE(start_out && end_out) << e.x0 << "," << e.y0 << " -> " << e.x1 << "," << e.y1;
            }
    }
    EXPECT_EQ(outer, c.outer_loops);
    EXPECT_EQ(inner, c.inner_loops);
    // The coast inside the picture stays as an open run.
    EXPECT_TRUE(c.triangulate != map_outline_contour || kept_edges > 10u) << kept_edges;

    if (c.area > 0.0)
    {
        c_tile_map_geometry_layer fill, holes;
        fill.vertices.push_back({9, 9, 9}); // replaced
        map_outline_write_layer(loops, fill, 0, 1);
        map_outline_write_layer(loops, holes, 1, 1);
        const layer_shape f = shape_of(fill), h = shape_of(holes);
        EXPECT_TRUE(f.indices_valid && h.indices_valid);
        EXPECT_TRUE(f.one_winding && h.one_winding);
        // With holes the inner loops have no triangles: the outer ones leave them uncovered.
        EXPECT_TRUE(c.triangulate != map_outline_with_holes || h.area == 0.0);
        EXPECT_NEAR(f.area - h.area, c.area, c.area * 0.03);
    }
}

const picture_case picture_cases[] = {
    {.name = "single_pixel", .picture = [](int x, int y) { return level(x == 300 && y == 300); }},
    {.name = "disc",
     .picture = [](int x, int y) { return level(within(x + 0.5 - 512, y + 0.5 - 512, 100)); },
     .outer_loops = 1,
     .area = pi * 100 * 100},
    {.name = "annulus",
     .picture =
         [](int x, int y) {
             const double dx = x + 0.5 - 400, dy = y + 0.5 - 600;
             return level(within(dx, dy, 150) && !within(dx, dy, 60));
         },
     .outer_loops = 1,
     .inner_loops = 1,
     .area = pi * (150 * 150 - 60 * 60)},
    // A wavy coast from the top border to the bottom one.
    {.name = "annulus_with_its_hole",
     .picture =
         [](int x, int y) {
             const double dx = x + 0.5 - 400, dy = y + 0.5 - 600;
             return level(within(dx, dy, 150) && !within(dx, dy, 60));
         },
     .triangulate = map_outline_with_holes,
     .outer_loops = 1,
     .inner_loops = 1,
     .area = pi * (150 * 150 - 60 * 60)},
    // An island in the lake: the hole goes to the ring around it, not to the island in it.
    {.name = "island_in_a_lake_with_holes",
     .picture =
         [](int x, int y) {
             const double dx = x + 0.5 - 512, dy = y + 0.5 - 512;
             return level((within(dx, dy, 300) && !within(dx, dy, 150)) || within(dx, dy, 80));
         },
     .triangulate = map_outline_with_holes,
     .outer_loops = 2,
     .inner_loops = 1,
     .area = pi * (300 * 300 - 150 * 150 + 80 * 80)},
    // Rings within rings: the inner hole lies inside two outer loops and goes to the smaller.
    {.name = "rings_within_rings_with_holes",
     .picture =
         [](int x, int y) {
             const double dx = x + 0.5 - 512, dy = y + 0.5 - 512;
             const double r2 = dx * dx + dy * dy;
             return level(r2 < 60 * 60 || (r2 >= 120 * 120 && r2 < 180 * 180) || (r2 >= 250 * 250 && r2 < 300 * 300));
         },
     .triangulate = map_outline_with_holes,
     .outer_loops = 3,
     .inner_loops = 2,
     .area = pi * (300 * 300 - 250 * 250 + 180 * 180 - 120 * 120 + 60 * 60)},
    // Twelve square holes in rows, each joined past the ones to its right.
    {.name = "twelve_holes_in_a_square",
     .picture =
         [](int x, int y) {
             const bool in_square = x >= 100 && x < 900 && y >= 200 && y < 700;
             const bool in_hole = (x - 150) % 180 < 80 && x >= 150 && x < 870 && (y - 250) % 150 < 60 && y >= 250 &&
                                  y < 700;
             return level(in_square && !in_hole);
         },
     .triangulate = map_outline_with_holes,
     .outer_loops = 1,
     .inner_loops = 12,
     .area = 800 * 500 - 12 * 80 * 60},
    // A wavy coast from the top border to the bottom one.
    {.name = "half_plane_on_the_border_as_contour",
     .picture = [](int x, int y) { return level(x < 400 + int(40 * std::sin(y / 60.0))); },
     .triangulate = map_outline_contour,
     .outer_loops = 1},
    // Red differs by exactly the tolerance: inside, by one more: outside.
    {.name = "colour_at_the_tolerance",
     .picture = [](int x, int y) { return x >= 100 && x < 200 && y >= 100 && y < 200 ? mm_color8{110, 50, 50, 255} : mm_color8{0, 0, 0, 255}; },
     .by_color = true,
     .color = 0xff323264u,
     .tolerance = 10,
     .outer_loops = 1,
     .area = 100 * 100},
    {.name = "colour_past_the_tolerance",
     .picture = [](int x, int y) { return x >= 100 && x < 200 && y >= 100 && y < 200 ? mm_color8{111, 50, 50, 255} : mm_color8{0, 0, 0, 255}; },
     .by_color = true,
     .color = 0xff323264u,
     .tolerance = 10},
    // The terrain's ground is the colour brightened or darkened alike on each component, each
    // kept within 0..255: inside up to the shade, outside one past it.
    {.name = "colour_darkened_by_its_shade_and_clamped",
     .picture = [](int x, int y) { return x >= 100 && x < 200 && y >= 100 && y < 200 ? mm_color8{40, 10, 0, 255} : mm_color8{0, 0, 0, 255}; },
     .by_color = true,
     .color = 0xff0a3c5au,
     .tolerance = 3,
     .shade = 50,
     .outer_loops = 1,
     .area = 100 * 100},
    {.name = "colour_brightened_past_its_shade",
     .picture = [](int x, int y) { return x >= 100 && x < 200 && y >= 100 && y < 200 ? mm_color8{141, 121, 101, 255} : mm_color8{0, 0, 0, 255}; },
     .by_color = true,
     .color = 0xff3c5064u,
     .tolerance = 1,
     .shade = 40},
    // Black outside the picture is inside when black is within the tolerance: the black
    // region reaches past the border, so only the red square's hole in it remains.
    {.name = "black_region_reaching_outside",
     .picture = [](int x, int y) { return level(x >= 200 && x < 800 && y >= 200 && y < 800); },
     .by_color = true,
     .color = 0xff000000u,
     .tolerance = 5,
     .inner_loops = 1},
};

INSTANTIATE_TEST_SUITE_P(cases, map_outline_pictures, testing::ValuesIn(picture_cases),
                         [](const testing::TestParamInfo<picture_case>& info) { return info.param.name; });

TEST(map_outline, a_north_region_maps_to_positive_z_and_east_to_positive_x)
{
    // A square in the picture's top-right quarter lies north-east of the tile origin.
    const mm_image picture = picture_of([](int x, int y) { return level(x >= 700 && x < 800 && y >= 100 && y < 200); });
    map_outline_edge_list edges;
    map_outline_edges_by_threshold(picture, 127, edges);
    map_outline_loop_list loops;
    map_outline_build_loops(edges, loops, 1);
    c_tile_map_geometry_layer layer;
    map_outline_write_layer(loops, layer, 0, 1);
    ASSERT_FALSE(layer.vertices.empty());
    for (const mm_vec3& v : layer.vertices)
    {
        EXPECT_NEAR(v.x, (750 - 512) * pixel_metres, 50 * pixel_metres + 1e-3);
        EXPECT_NEAR(v.z, -(150 - 512) * pixel_metres, 50 * pixel_metres + 1e-3);
        EXPECT_EQ(v.y, 0.0f);
    }
}

TEST(map_outline, simplify_keeps_points_strictly_farther_than_the_tolerance)
{
    struct simplify_case
    {
        std::vector<map_outline_point> points;
        std::vector<map_outline_point> expected;
    };
    const simplify_case cases[] = {
        // Exactly 2 px off the line: dropped.
        {{{0, 0}, {5, 2}, {10, 0}}, {{0, 0}, {10, 0}}},
        // 3 px off: the run splits there and the second part starts after the split point.
        {{{0, 0}, {5, 3}, {10, 0}}, {{0, 0}, {5, 3}, {10, 0}, {10, 0}}},
        // Two points equally far: the earlier one splits.
        {{{0, 0}, {3, 5}, {6, 5}, {9, 0}}, {{0, 0}, {3, 5}, {6, 5}, {9, 0}}},
        // Equal ends: the direction is (1, 0), distances are across it.
        {{{0, 0}, {4, 1}, {0, 0}}, {{0, 0}, {0, 0}}},
    };
    for (const simplify_case& c : cases)
    {
        mm_queue<map_outline_point> points, out;
        for (const map_outline_point& p : c.points)
            points.push_back(p);
        map_outline_simplify(2.0f, points, out, 0, points.size() - 1);
        std::vector<map_outline_point> got;
        for (const map_outline_point& p : out)
            got.push_back(p);
        EXPECT_EQ(got, c.expected) << "first case point " << c.points[1].x << "," << c.points[1].y;
    }
}

map_outline_loop_list loop_through(const std::vector<map_outline_point>& points)
{
    auto loop = std::make_unique<map_outline_loop>();
    for (size_t i = 0; i < points.size(); ++i)
    {
        const map_outline_point a = points[i], b = points[(i + 1) % points.size()];
        loop->edges.push_back({a.x, a.y, b.x, b.y});
    }
    map_outline_loop_list loops;
    loops.push_back(std::move(loop));
    return loops;
}

// Even-odd test of a point off the loop's corners and sides.
bool loop_contains(const std::vector<map_outline_point>& ring, double x, double y)
{
    bool inside = false;
    for (size_t i = 0, n = ring.size(); i < n; ++i)
    {
        const map_outline_point a = ring[i], b = ring[(i + 1) % n];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * double(b.x - a.x) / double(b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// A loop that touches itself at corners, or has a hole joined in there and back, is laid
// with triangles that turn one way, lie inside it and add up to its area.
TEST(map_outline, triangles_of_a_loop_touching_itself_cover_its_area_and_nothing_else)
{
    const struct
    {
        const char* name;
        std::vector<map_outline_point> ring;
        double area;
    } cases[] = {
        // Traced from a one-pixel staircase of rock, thinned and simplified: it touches itself
        // at (536, 1000) and (535, 1001).
        {"staircase touching itself at corners",
         {{534, 1002}, {535, 1001}, {535, 1000}, {536, 1000}, {536, 999}, {537, 999},
          {553, 983}, {557, 983}, {564, 984}, {562, 986}, {553, 989}, {551, 991},
          {544, 996}, {541, 997}, {536, 1000}, {536, 1001}, {535, 1001}, {535, 1002}},
         104},
        // A sliver that comes back to (756, 140), there with a side of no length.
        {"sliver back at a corner it passed",
         {{754, 142}, {756, 140}, {758, 138}, {768, 128}, {769, 129},
          {768, 132}, {766, 134}, {759, 139}, {756, 140}, {756, 140}},
         34},
        {"two squares meeting at a corner",
         {{0, 0}, {20, 0}, {20, 20}, {40, 20}, {40, 40}, {20, 40}, {20, 20}, {0, 20}},
         800},
        // A 40 px square with a 20 px hole joined in from (0, 20) there and back: the hole is
        // no lobe of its own and stays uncovered.
        {"square with a hole joined in",
         {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 20}, {10, 20}, {10, 30},
          {30, 30}, {30, 10}, {10, 10}, {10, 20}, {0, 20}},
         1600 - 400},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        map_outline_loop_list loops = loop_through(c.ring);
        map_outline_loop& loop = **loops.at(0);
        map_outline_triangulate(loop);
        double area = 0.0;
        for (uint32_t t = 0; t + 2 < loop.indices.size(); t += 3)
        {
            map_outline_point p[3];
            for (uint32_t k = 0; k < 3; ++k)
            {
                const int32_t i = *loop.indices.at(t + k);
                ASSERT_LT(uint32_t(i), c.ring.size());
                p[k] = c.ring[size_t(i)];
            }
            const double twice =
                double(p[1].x - p[0].x) * (p[2].y - p[0].y) - double(p[1].y - p[0].y) * (p[2].x - p[0].x);
            EXPECT_GE(twice, 0.0) << "triangle " << t / 3;
            area += twice * 0.5;
            const double cx = (p[0].x + p[1].x + p[2].x) / 3.0 + 1e-3, cy = (p[0].y + p[1].y + p[2].y) / 3.0 + 1e-3;
            EXPECT_TRUE(twice == 0.0 || loop_contains(c.ring, cx, cy)) << "triangle " << t / 3 << " at " << cx << "," << cy;
        }
        EXPECT_NEAR(area, c.area, 1e-9);
    }
}

TEST(map_outline, a_square_ribbon_is_as_wide_as_the_maps_lines_with_u_at_a_quarter_of_the_length)
{
    // A 100 px square, clockwise on the picture (y down).
    const map_outline_loop_list loops = loop_through({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    c_tile_map_geometry_contour contour;
    map_outline_write_ribbons(loops, contour);
    ASSERT_EQ(contour.vertices.size(), 16u);
    for (uint32_t e = 0; e < 4; ++e)
    {
        const map_geometry_vertex* q = contour.vertices.at(4 * e);
        // The inner and outer corners of a mitred square lie half a line's width off each side.
        for (int k = 0; k < 4; ++k)
        {
            const double px = q[k].pos.x / pixel_metres + 512, py = -q[k].pos.z / pixel_metres + 512;
            const double off_x = std::min(std::abs(px - 100), std::abs(px - 200));
            const double off_y = std::min(std::abs(py - 100), std::abs(py - 200));
            EXPECT_NEAR(off_x, ribbon_half, 1e-3) << e << " " << k;
            EXPECT_NEAR(off_y, ribbon_half, 1e-3) << e << " " << k;
        }
        // v: 1, 0, 0, 1; u: the running length / 4, spread by the mitre's along part.
        EXPECT_EQ(q[0].uv.y, 1.0f);
        EXPECT_EQ(q[1].uv.y, 0.0f);
        EXPECT_EQ(q[2].uv.y, 0.0f);
        EXPECT_EQ(q[3].uv.y, 1.0f);
        const float start = 100.0f * float(e) * 0.25f, end = start + 25.0f;
        EXPECT_NEAR(q[0].uv.x + q[1].uv.x, 2 * start, 1e-3);
        EXPECT_NEAR(q[2].uv.x + q[3].uv.x, 2 * end, 1e-3);
        EXPECT_NEAR(std::abs(q[0].uv.x - q[1].uv.x), 2 * 1 * 0.25f, 1e-3);
        // Width across: outer to inner corner at B is the diagonal of the line's width squared.
        const double wx = (q[0].pos.x - q[1].pos.x) / pixel_metres, wz = (q[0].pos.z - q[1].pos.z) / pixel_metres;
                EXPECT_NEAR(std::sqrt(wx * wx + wz * wz), 2 * ribbon_half * std::sqrt(2.0), 1e-3);
        // The spread of u at each end is how far its two corners stand apart along the
        // edge, on every side alike: a quarter of that distance over the ribbon's width.
        const double dir_x = e == 0 ? 1 : e == 2 ? -1 : 0, dir_y = e == 1 ? 1 : e == 3 ? -1 : 0;
        const auto along = [&](const map_geometry_vertex& a, const map_geometry_vertex& b) {
            const double dx = (a.pos.x - b.pos.x) / pixel_metres, dy = -(a.pos.z - b.pos.z) / pixel_metres;
            return dx * dir_x + dy * dir_y;
        };
        EXPECT_NEAR(q[0].uv.x - q[1].uv.x, along(q[0], q[1]) * 0.25 / ribbon_half, 1e-3) << e;
        EXPECT_NEAR(q[3].uv.x - q[2].uv.x, along(q[3], q[2]) * 0.25 / ribbon_half, 1e-3) << e;
    }
}

TEST(map_outline, a_layer_written_again_is_replaced_or_added_to)
{
    // A 100 px square of two triangles.
    map_outline_loop_list loops = loop_through({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    for (int32_t i : {0, 1, 2, 0, 2, 3})
        (*loops.at(0))->indices.push_back(i);
    c_tile_map_geometry_layer layer;
    map_outline_write_layer(loops, layer, 0, 1);
    const uint32_t vertices = layer.vertices.size(), indices = layer.indices.size();
    ASSERT_EQ(vertices, 4u);
    const double area = shape_of(layer).area;
    EXPECT_NEAR(area, 100.0 * 100.0, 1e-2);

    map_outline_write_layer(loops, layer, 0, 1);
    EXPECT_EQ(layer.vertices.size(), vertices);
    EXPECT_EQ(layer.indices.size(), indices);
    map_outline_write_layer(loops, layer, 0, 0);
    EXPECT_EQ(layer.vertices.size(), 2 * vertices);
    ASSERT_EQ(layer.indices.size(), 2 * indices);
    // The second copy's triangles name its own vertices.
    for (uint32_t i = indices; i < 2 * indices; ++i)
        EXPECT_EQ(layer.indices.get(i), layer.indices.get(i - indices) + vertices) << i;
    EXPECT_NEAR(shape_of(layer).area, 2 * area, 1e-6 * area);
}

TEST(map_outline, ribbon_vertices_stay_finite_where_edges_turn_back_or_have_no_length)
{
    const std::vector<std::vector<map_outline_point>> loops_points = {
        {{100, 100}, {140, 100}},             // two edges in opposite directions
        {{100, 100}, {100, 100}, {130, 100}}, // a zero-length edge
    };
    for (const auto& points : loops_points)
    {
        c_tile_map_geometry_contour contour;
        map_outline_write_ribbons(loop_through(points), contour);
        ASSERT_EQ(contour.vertices.size(), 4 * points.size());
        for (const map_geometry_vertex& v : contour.vertices)
        {
            EXPECT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.z) && std::isfinite(v.uv.x));
            // No corner is pushed farther than the ribbon's half width in any direction.
            EXPECT_LT(std::abs(v.pos.z / pixel_metres - (512 - 100)), ribbon_half + 1e-3);
        }
    }
}

TEST(map_outline, a_fill_past_the_list_limit_is_capped_and_its_file_reads_back)
{
    const mm_image picture = map_noise_picture();
    map_outline_edge_list edges;
    map_outline_edges_by_threshold(picture, 127, edges);
    map_outline_loop_list loops;
    map_outline_build_loops(edges, loops, 1);
    uint32_t all_vertices = 0;
    for (const auto& loop : loops)
        if (loop->orientation == 0)
            all_vertices += loop->edges.size();
    ASSERT_GT(all_vertices, map_outline_list_limit);

    test_kept_log log;
    c_tile_map_geometry map;
    map_outline_write_layer(loops, map.layers[0], 0, 1);
    map_outline_write_ribbons(loops, map.contours[0]);
    EXPECT_LE(map.layers[0].vertices.size(), map_outline_list_limit);
    EXPECT_LE(map.layers[0].indices.size(), map_outline_list_limit);
    EXPECT_LE(map.contours[0].vertices.size(), map_outline_list_limit);
    EXPECT_GT(map.layers[0].vertices.size(), map_outline_list_limit / 2);
    EXPECT_TRUE(shape_of(map.layers[0]).indices_valid);
    EXPECT_EQ(log.count("map outline"), 2u);

    mm_document writer(mm_document_binary, 1);
    writer.serialise_child(nullptr, "", map);
    mm_byte_buffer bytes;
    writer.to_buffer(bytes);
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(bytes);
    c_tile_map_geometry read;
    reader.serialise_child(nullptr, "", read);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(read.layers[0].vertices.size(), map.layers[0].vertices.size());
    EXPECT_EQ(read.layers[0].indices.size(), map.layers[0].indices.size());
    EXPECT_EQ(read.contours[0].vertices.size(), map.contours[0].vertices.size());
}

} // namespace
