// Prints the exact results (hexadecimal floats) of a fixed set of math operations on
// pseudo-random inputs. Every build, unoptimised or optimised, must print the text of
// math_golden.txt beside this file.
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/geometry/mm_geometry_lines.h"
#include "engine/foundation/geometry/mm_geometry_sphere.h"
#include "engine/foundation/geometry/mm_segment_rect_2d.h"
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_noise.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_transform_slerp.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_draw_list_sort.h"
#include "engine/templates/mm_quat_from_mat4_f64.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Read at run time so the optimiser cannot fold the inputs into constants.
volatile uint32_t seed = 20240611u;

// The one generator state behind every input. It is zero until main copies the seed in, and each
// draw advances it, so adding, removing or moving a draw changes all inputs that come after it.
uint32_t state;

// A linear congruential step that relies on unsigned arithmetic wrapping at 32 bits. The low bits
// of such a generator repeat quickly, so the lowest 8 are dropped and 24 remain.
uint32_t next()
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Uses 16 bits of a draw, so both ends can occur: 0 gives lo and 65535 gives lo + (hi - lo). The
// multiplication comes before the division; regrouping them could round differently and change the
// printed text. Where one expression needs several draws, the callers put them in braces, because
// a braced list is evaluated left to right while function arguments have no fixed order.
float uniform(float lo, float hi)
{
    return lo + (hi - lo) * float(next() & 0xffff) / 65535.0f;
}

// Collects the values of one output line; the put overloads append to it and end() prints and
// empties it.
std::string line;

// Takes float and double. Hexadecimal output shows the exact value, so a difference in the last
// bit, or in the sign of a zero, changes the text; 1.0 prints as "1p+0". The buffer easily holds
// the longest double, and to_chars adds no terminator, hence the append up to result.ptr.
template <typename T>
void put(T x)
{
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, x, std::chars_format::hex);
    line.append(text, result.ptr);
    line += ' ';
}

// Callers cast narrower integers to int32_t first: uncast, they would match the template above
// better than this overload, and to_chars accepts a chars_format only for floating-point types.
void put(int32_t x)
{
    line += std::to_string(x);
    line += ' ';
}

void put(bool x)
{
    line += x ? "T " : "F ";
}

void put(const mm_vec3& v)
{
    put(v.x), put(v.y), put(v.z);
}

void put(const mm_vec3_f64& v)
{
    put(v.x), put(v.y), put(v.z);
}

void put(const mm_quat& q)
{
    put(q.x), put(q.y), put(q.z), put(q.w);
}

// Callers print the hit whether or not the test reported one, so what a miss leaves in it is
// compared as well.
void put(const mm_geometry_hit& hit)
{
    put(hit.position), put(hit.normal), put(hit.distance);
}

template <typename M>
void put_matrix(const M& m)
{
    for (auto x : m.m)
        put(x);
}

// Every put leaves a space behind its value, so each printed line ends in a space that belongs to
// the expected text.
void end(const char* label)
{
    std::printf("%s: %s\n", label, line.c_str());
    line.clear();
}

mm_vec3 random_vec3(float range)
{
    return {uniform(-range, range), uniform(-range, range), uniform(-range, range)};
}

mm_vec3_f64 random_vec3_f64(float range)
{
    return {uniform(-range, range), uniform(-range, range), uniform(-range, range)};
}

// Builds rotation times scale, then sets the translation. The scale factors lie between 0.5 and
// 2.5, never zero, so the matrix can be inverted; the angle stays just inside half a turn.
mm_mat4_f64 random_transform()
{
    mm_mat4_f64 m;
    mm_vec3_f64 axis = random_vec3_f64(1);
    math_vec3_f64_normalize(axis);
    math_mat4_f64_set_axis_angle(m, uniform(-3.1f, 3.1f), axis);
    mm_mat4_f64 scale;
    mm_vec3 s = random_vec3(1);
    math_mat4_f64_set_scale(scale, 1.5f + s.x, 1.5f + s.y, 1.5f + s.z);
    m = math_mat4_f64_mul(m, scale);
    // Written after the product, so the scale does not affect it.
    math_mat4_f64_translation(m) = random_vec3_f64(100);
    return m;
}

void vectors_and_colours()
{
    for (int i = 0; i < 50; ++i)
    {
        mm_vec3 v = random_vec3(10);
        put(math_vec3_normalize(v));
        mm_vec3 r;
        // Angles up to 7 either way go past a full turn of about 6.28.
        put(math_vec3_rotate_x(r, v, uniform(-7, 7)));
        put(math_vec3_rotate_y(r, v, uniform(-7, 7)));
        mm_vec2 a = {uniform(-1, 1), uniform(-1, 1)}, b = {uniform(-1, 1), uniform(-1, 1)};
        math_vec2_normalize(a);
        math_vec2_normalize(b);
        put(math_vec2_signed_angle(a, b));
        mm_vec3_f64 d;
        mm_vec3_f64 far = random_vec3_f64(1000);
        put(math_vec3_f64_rotate_z(d, far, uniform(-7, 7)));
        put(math_vec3_f64_snap(d, random_vec3_f64(1000), 0.25));
        mm_color8 c;
        mm_vec3 hsv = random_vec3(1.1f);
        // Hue runs from -1.1 to 1.1, the other two from -0.6 to 1.6, so values outside 0 to 1 are
        // exercised on both sides.
        math_color8_from_hsv(c, hsv.x, hsv.y + 0.5f, hsv.z + 0.5f);
        put(int32_t(c.r)), put(int32_t(c.g)), put(int32_t(c.b));
        // The factor runs from -1 to 2. At 2 a plain blend of the first channel would give 1 + 249
        // * 2 = 499, beyond 8 bits, so the handling of overshoot is recorded too.
        math_color8_lerp({1, 200, 30, 4}, {250, 2, 60, 255}, uniform(-1, 2), c);
        put(int32_t(c.r)), put(int32_t(c.g)), put(int32_t(c.b)), put(int32_t(c.a));
        end("vector");
    }
}

void matrices()
{
    for (int i = 0; i < 50; ++i)
    {
        mm_mat3 e;
        mm_vec3 angles = random_vec3(3);
        // Halving the middle angle keeps it within 1.5, just short of a quarter turn (about
        // 1.571).
        math_mat3_from_euler(e, angles.x, angles.y * 0.5f, angles.z);
        put_matrix(e);
        put_matrix(math_mat3_inverse(math_mat3_mul(e, e)));
        mm_vec3 dir = random_vec3(1);
        math_vec3_normalize(dir);
        math_mat3_rotation_from_z_to_dir(e, dir);
        put_matrix(e);
        end("mat3");

        mm_mat4_f64 a = random_transform(), b = random_transform();
        put_matrix(math_mat4_f64_mul(a, b));
        put_matrix(math_mat4_f64_inverse(a));
        double y, x, z;
        math_mat4_f64_to_euler(a, y, x, z);
        put(y), put(x), put(z);
        angles = random_vec3(3);
        // From here on b holds this result: the float copy fb and both quaternion conversions
        // below start from it.
        math_mat4_f64_set_euler(b, angles.x, angles.y, angles.z);
        put_matrix(b);
        end("mat4_f64");

        mm_mat4 fa = math_mat4_from_mat4_f64(a), fb = math_mat4_from_mat4_f64(b);
        put_matrix(math_mat4_mul(fa, fb));
        put_matrix(math_mat4_inverse(fa));
        float fy, fx, fz;
        math_mat4_to_euler(fb, fy, fx, fz);
        put(fy), put(fx), put(fz);
        mm_mat4 view;
        // The last three vectors are neither normalised nor made perpendicular, so the output
        // records what the function does with raw input.
        mm_vec3 basis[4] = {random_vec3(100), random_vec3(1), random_vec3(1), random_vec3(1)};
        math_mat4_view_from_basis(view, basis[0], basis[1], basis[2], basis[3]);
        put_matrix(view);
        mm_mat4 blended;
        put_matrix(math_transform_slerp(fa, fb, uniform(0, 1), blended));
        end("mat4");

        mm_quat q, qf;
        math_quat_from_mat4(q, fb);
        math_quat_from_mat4_f64(qf, b);
        put(q), put(qf);
        // The fixed quaternion is not quite of unit length: its squares add up to 0.95.
        put(math_quat_slerp(q, {0.1f, 0.2f, 0.3f, 0.9f}, uniform(0, 1)));
        math_quat_to_mat4_f64_rotation(q, a);
        put_matrix(a);
        mm_mat3_s32 s;
        // Remainders 0, 1, 2 become -1, 0, 1. All three can be 0 at once, so a zero axis is a
        // possible input.
        int32_t axis[3] = {int32_t(next() % 3) - 1, int32_t(next() % 3) - 1, int32_t(next() % 3) - 1};
        math_mat3_s32_from_axis(s, axis[0], axis[1], axis[2]);
        for (int32_t k : s.m)
            put(k);
        end("quat");
    }
}

void geometry()
{
    for (int i = 0; i < 50; ++i)
    {
        mm_obb_f64 a, b;
        a.transform = random_transform();
        b.transform = random_transform();
        // Replaces translations of up to 100 with ones of up to 4, near enough for the boxes to
        // meet at times. b draws before a, and swapping the two lines would change the output.
        math_mat4_f64_translation(b.transform) = random_vec3_f64(4);
        math_mat4_f64_translation(a.transform) = random_vec3_f64(4);
        // The upper corner is at least 0.1 and the lower is -1, so no box is empty or inverted,
        // and most are off centre.
        a.bounds = {{-1, -1, -1}, {uniform(0.1f, 2), uniform(0.1f, 2), uniform(0.1f, 2)}};
        b.bounds = {{-1, -1, -1}, {uniform(0.1f, 2), uniform(0.1f, 2), uniform(0.1f, 2)}};
        put(math_obb_overlap(a, b));
        mm_segment_f64 segment = {random_vec3_f64(8), random_vec3_f64(8)};
        mm_geometry_hit hit;
        put(math_segment_obb_intersect(a, segment, hit));
        put(hit);
        put(math_point_in_obb(random_vec3_f64(3), a));
        put(math_aabb_f64_transform(a.transform, a.bounds).min);
        // The normal has unit length: 0.36 + 0.64 = 1.
        put(math_aabb_f64_behind_plane(a.bounds, {double(uniform(-2, 2)), {0.6f, 0, 0.8f}}));
        end("box");

        mm_ray ray = {random_vec3_f64(5), random_vec3(1)};
        math_vec3_normalize(ray.direction);
        put(math_ray_sphere_intersect(ray, {random_vec3_f64(2), uniform(0.5f, 3)}, hit));
        put(hit);
        mm_triangle triangle;
        for (auto& v : triangle.vertices)
        {
            v.position = random_vec3_f64(3);
            v.normal = random_vec3(1);
        }
        put(math_ray_triangle_intersect(ray, triangle, hit));
        put(hit);
        mm_vec3_f64 points[8];
        for (auto& p : points)
            p = random_vec3_f64(10);
        mm_sphere sphere;
        math_bounding_sphere_of_points8(points, sphere);
        put(sphere.centre), put(sphere.radius);
        end("sphere");

        mm_segment_f64 other = {random_vec3_f64(8), random_vec3_f64(8)};
        mm_vec3_f64 out1, out2;
        put(math_segment_segment_closest(segment, other, out1, out2));
        put(out1), put(out2);
        float t;
        // The third argument is the segment's own length, worked out by the caller. The call also
        // fills out1 and t, so t is printed in a later statement.
        put(math_closest_point_on_segment(random_vec3_f64(8), segment,
                                          float(math_vec3_f64_distance(segment.start, segment.end)), out1, t));
        put(t);
        mm_plane plane;
        math_plane_from_triangle(plane, points[0], points[1], points[2]);
        put(plane.normal), put(plane.distance);
        put(math_segment_plane_intersect(other, plane, out1));
        put(out1);
        mm_vec2 crossing;
        // Ends reach 2 while the rectangle reaches 1, so they fall both inside and outside it.
        mm_vec2 ends[2] = {{uniform(-2, 2), uniform(-2, 2)}, {uniform(-2, 2), uniform(-2, 2)}};
        put(math_segment_rect_intersection_2d(crossing, ends[0], ends[1], {-1, 1}, {1, -1}));
        put(crossing.x), put(crossing.y);
        end("lines");
    }
}

void noise_and_grid()
{
    for (int i = 0; i < 50; ++i)
    {
        // Adding 1 keeps both members between 1 and 200, never zero.
        mm_noise_cell cell = {1 + next() % 200, 1 + next() % 200};
        float x = uniform(-5000, 5000), y = uniform(-5000, 5000);
        put(math_gradient_noise_2d(cell, x, y));
        put(math_gradient_noise_2d_seeded(cell, x, y, next()));
        int32_t ti, tj;
        world_to_tile_cell(random_vec3_f64(30000), ti, tj);
        put(ti), put(tj);
        end("noise");
    }
}

void blends()
{
    // Eight curves times five modes give 40 lines, each with 16 pairs of a float and a short
    // value.
    for (int curve = -1; curve <= 6; ++curve)
        for (int mode = 0; mode <= 4; ++mode)
        {
            c_math_blend_value<float> f(uniform(-10, 10), 13.0f, mode, curve);
            c_math_blend_value<short> s(short(next() % 300), 13.0f, mode, curve);
            // A single draw from 0 to 5 serves both, so the float and the short blend run with the
            // same degree.
            f.degree = s.degree = uint8_t(next() % 6);
            f.set_target(uniform(-100, 100));
            s.set_target(short(next() % 600) - 300);
            for (int step = 0; step < 16; ++step)
            {
                f.update();
                s.update();
                put(f.get());
                put(int32_t(s.get()));
            }
            end("blend");
        }
}

void sort()
{
    struct item
    {
        int32_t id;
        float key;
    };
    std::vector<item> items;
    for (int32_t i = 0; i < 300; ++i)
        items.push_back({i, float(next() % 40)});
    // The bounds are inclusive, 0 to 299 here; with an empty list the size minus 1 would wrap to a
    // huge number. With 300 items on at most 40 keys many keys are equal, and printing the ids
    // fixes the order among equals as well.
    draw_list_sort_items(items, 0, uint32_t(items.size()) - 1, [](const item& i) { return i.key; });
    for (const item& i : items)
        put(i.id);
    end("sort");
}

} // namespace

int main()
{
    // Must come before the first draw. The sections share the generator, so their order is part of
    // the expected output; a new section placed last leaves the earlier lines as they are.
    state = seed;
    vectors_and_colours();
    matrices();
    geometry();
    noise_and_grid();
    blends();
    sort();
    return 0;
}
