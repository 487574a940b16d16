/*
 * Turns a list of mesh names into geometry on demand. shared_mesh_rows pairs file stems with
 * closures, and no vertex is made until a caller runs a row's closure on a builder. A closure
 * first opens a part with its material kind, then sets the builder's colour before adding the
 * shape that takes it. Shapes are moved after they are made: the code notes b.vertices.size(),
 * appends geometry, then transforms from that mark to the end. A mark must therefore be taken just
 * before its shape, and the transform run before anything unrelated is appended.
 */
#pragma once

// The meshes the renderer's shared resources load that no other table makes: the fir trees in
// three states and three levels of detail, the seabed rocks, the mineral deposit heaps, the
// effect meshes and the first-person held items. One row per file "meshes/<stem>.mesh".
//
// Every sub-mesh carries the material kind the renderer sorts it by (0 opaque, 1 glass,
// 2 additive, 3 lava) and faces outwards.

#include "tools/prop_mesh_table.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace mesh_tool
{

namespace shared_kind
{
constexpr uint16_t opaque = 0;
constexpr uint16_t additive = 2;
} // namespace shared_kind

// The closure may run long after shared_mesh_rows has returned, so it has to own its parameters;
// the rows below capture by value for that reason.
struct shared_mesh_row
{
    std::string stem;
    std::function<void(builder&)> build;
};

namespace shared_detail
{

using prop_detail::noise;
using prop_detail::shade;

// Packed with alpha in the top byte and red in the lowest: bark is red 0x50, green 0x32, blue
// 0x1e, a brown. Writing these in the usual web order would swap red and blue.
constexpr uint32_t bark = 0xff1e3250;
constexpr uint32_t needles = 0xff24552a;
constexpr uint32_t snow = 0xfff2f0ee;
constexpr uint32_t charred = 0xff161616;
constexpr uint32_t rock_grey_brown = 0xff56626e;
constexpr uint32_t ochre = 0xff2f7fa6;
constexpr uint32_t pale_grey = 0xffc8c4c0;

// Changes the vertices made since `first` by f.
inline void each_vertex(builder& b, size_t first, const std::function<void(mm_vf_pos_clr_normal&)>& f)
{
    // The range has no upper mark: it runs to the newest vertex. Shapes added between taking
    // `first` and this call are changed too, which the callers use to turn several shapes as one.
    for (size_t i = first; i < b.vertices.size(); ++i)
        f(b.vertices[i]);
}

// Scales, then moves the vertices made since `first`; normals take the inverse scale.
inline void place(builder& b, size_t first, vec3 scale, vec3 offset)
{
    // Scale comes before offset, so the offset is in final units: x = 2 with scale 3 and offset 1
    // gives 7.
    each_vertex(b, first, [&](mm_vf_pos_clr_normal& v) {
        v.x = float(v.x * scale.x + offset.x);
        v.y = float(v.y * scale.y + offset.y);
        v.z = float(v.z * scale.z + offset.z);
        // Dividing by the scale keeps normals square to a stretched surface. With y halved, (0.71,
        // 0.71, 0) becomes (0.45, 0.89, 0), leaning towards the flattened axis. No scale component
        // may be zero.
        const vec3 n = normalise({v.nx / scale.x, v.ny / scale.y, v.nz / scale.z});
        v.nx = float(n.x);
        v.ny = float(n.y);
        v.nz = float(n.z);
    });
}

// Turns the vertices made since `first` so that +y points along +z (a quarter turn about x).
inline void y_onto_z(builder& b, size_t first)
{
    each_vertex(b, first, [](mm_vf_pos_clr_normal& v) {
        // The old y values are saved because the next line overwrites them. This is a true
        // rotation, not a swap of axes: +y goes to +z and +z goes to -y, so shapes are not
        // mirrored.
        const float y = v.y, ny = v.ny;
        v.y = -v.z;
        v.z = y;
        v.ny = -v.nz;
        v.nz = ny;
    });
}

// A turn about y by `angle` radians.
inline void turn_y(builder& b, size_t first, double angle)
{
    // A positive angle takes +x towards -z: a quarter turn sends (1, 0, 0) to (0, 0, -1).
    const float c = float(std::cos(angle)), s = float(std::sin(angle));
    each_vertex(b, first, [&](mm_vf_pos_clr_normal& v) {
        const float x = v.x, z = v.z, nx = v.nx, nz = v.nz;
        v.x = c * x + s * z;
        v.z = -s * x + c * z;
        v.nx = c * nx + s * nz;
        v.nz = -s * nx + c * nz;
    });
}

// A flat triangle seen from both sides.
inline void two_sided_triangle(builder& b, vec3 p0, vec3 p1, vec3 p2, uint32_t c0, uint32_t c1, uint32_t c2)
{
    // The three corners must not lie on one line, or the cross product has no length to normalise.
    const vec3 n = normalise(cross(p1 - p0, p2 - p0));
    // The two sides share no vertices, since a vertex holds a single normal; one call therefore
    // adds six vertices.
    for (double sign : {1.0, -1.0})
    {
        b.color = c0;
        const uint16_t a = b.vertex(p0, n * sign);
        b.color = c1;
        const uint16_t d = b.vertex(p1, n * sign);
        b.color = c2;
        const uint16_t e = b.vertex(p2, n * sign);
        b.triangle(a, d, e);
    }
}

// A smooth, seeded displacement of a direction: a few broad waves over the sphere, -1 to 1.
inline double lumpiness(uint32_t seed, vec3 direction, int waves)
{
    // The weights are summed alongside the waves so that the final division bounds the result.
    // Five waves weigh 1 + 0.5 + 0.33 + 0.25 + 0.2 = 2.28 in total. `waves` must be at least 1, or
    // this ends as zero over zero.
    double sum = 0.0, weight = 0.0;
    for (int w = 0; w < waves; ++w)
    {
        // Wave w uses noise indices 4w to 4w + 3, three for its direction and one for its phase,
        // so no two waves share a number. Subtracting 0.5 lets the direction point to either side
        // of an axis.
        const vec3 k = normalise({noise(seed, uint32_t(4 * w)) - 0.5, noise(seed, uint32_t(4 * w + 1)) - 0.5,
                                  noise(seed, uint32_t(4 * w + 2)) - 0.5});
        // Later waves are finer and weaker: wave 0 has frequency 1.5 and amplitude 1, wave 2 has
        // 3.9 and a third.
        const double frequency = 1.5 + 1.2 * w;
        const double amplitude = 1.0 / (1.0 + w);
        sum += amplitude * std::sin(dot(direction, k) * frequency * pi + 2.0 * pi * noise(seed, uint32_t(4 * w + 3)));
        weight += amplitude;
    }
    return sum / weight;
}

// A closed, noise-displaced rock of radius about 0.5 with flat faces; faces pushed in (the
// crevices) are darker. `upper_only` keeps the faces above the middle and closes the bottom
// flat (a heap on the ground).
inline void rough_body(builder& b, uint32_t seed, int rings, int segments, double roughness, uint32_t colour,
                       uint32_t crevice, bool upper_only)
{
    // Points and their bump values are stored ring by ring under the same index, so that a face
    // can look up both its corners and how deep they lie.
    std::vector<vec3> points;
    std::vector<double> depth;
    // An even ring count puts the heap's last ring exactly on the equator: 12 rings stop at ring
    // 6, where theta is pi / 2.
    const int last_ring = upper_only ? rings / 2 : rings;
    for (int r = 0; r <= last_ring; ++r)
        for (int s = 0; s <= segments; ++s)
        {
            const double theta = pi * r / rings;
            // The wrap gives the extra last column the same angle as column 0, and the noise index
            // below wraps too. Without both, a gap would open down the side of the rock.
            const double phi = 2.0 * pi * (s % segments) / segments;
            const vec3 d = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            // Broad waves give the overall form and the per-point noise adds grit. The grit is
            // worth at most 0.175 either way for noise from 0 to 1.
            const double bump = lumpiness(seed, d, 5) + 0.35 * (noise(seed + 11u, uint32_t(r * segments + s % segments)) - 0.5);
            // With roughness 0.55, a bump of -1 gives radius 0.225 and +1 gives 0.775. Roughness
            // should stay below about 0.85, or the deepest bump of -1.175 would push a point
            // through the centre.
            vec3 p = d * (0.5 * (1.0 + roughness * bump));
            if (upper_only && r == last_ring)
                p.y = 0.0;
            points.push_back(p);
            depth.push_back(bump);
        }
    // One more than `segments`, because a ring stores its first point again at the end.
    const int stride = segments + 1;
    // Faces share no vertices, which is what keeps them flat shaded. A full body of 12 rings by 20
    // segments makes 12 * 20 * 6 = 1440 vertices; indices are held as uint16_t, so finer grids
    // have a limit.
    auto flat = [&](size_t i0, size_t i1, size_t i2) {
        const vec3 p0 = points[i0], p1 = points[i1], p2 = points[i2];
        // The body surrounds the origin, so the sum of the corners points outwards. A normal
        // facing against it is flipped, whatever order the corners came in.
        vec3 n = cross(p1 - p0, p2 - p0);
        if (dot(n, p0 + p1 + p2) < 0.0)
            n = n * -1.0;
        n = normalise(n);
        // Only inward bumps count. A mean of -0.4 gives low 0.6 and t 0.8, which takes the crevice
        // colour; a mean of -0.1 gives low 0.15 and a factor of 1.005 on the body colour. The
        // switch falls at a mean of about -0.33.
        const double low = std::clamp((depth[i0] + depth[i1] + depth[i2]) / 3.0 * -1.5, 0.0, 1.0);
        const double t = std::clamp(0.5 + 0.5 * low, 0.0, 1.0);
        const uint32_t face = t > 0.75 ? crevice : shade(colour, 1.05 - 0.3 * low);
        b.color = face;
        b.triangle(b.vertex(p0, n), b.vertex(p1, n), b.vertex(p2, n));
    };
    for (int r = 0; r < last_ring; ++r)
        for (int s = 0; s < segments; ++s)
        {
            // The corners of one grid cell: a, its neighbour c, and d and e beneath them on the
            // next ring. With 20 segments, ring 1 and segment 2 give a = 23, c = 24, d = 45, e =
            // 44.
            const size_t a = size_t(r * stride + s), c = a + 1, d = a + size_t(stride) + 1, e = a + size_t(stride);
            flat(a, c, d);
            flat(a, d, e);
        }
    if (upper_only)
    {
        // The base is a fan around the origin. It makes new vertices at the rim points, because
        // those of the sides carry sideways normals and these must face down.
        b.color = shade(crevice, 0.8);
        const uint16_t centre = b.vertex({0, 0, 0}, {0, -1, 0});
        const size_t ring = size_t(last_ring * stride);
        for (int s = 0; s < segments; ++s)
            b.triangle(centre, b.vertex(points[ring + size_t(s)], {0, -1, 0}),
                       b.vertex(points[ring + size_t(s) + 1], {0, -1, 0}));
    }
}

// ---------------------------------------------------------------------------------------
// Trees: a fir 10 m tall at scale 1, its trunk at the origin.

enum class fir_state
{
    normal,
    burnt,
    snow
};

// Levels 0 and 1 are solid cones with fewer sides and tiers at 1; level 2 and up is crossed flat
// triangles. The burnt tree shares no shape with the living ones and returns early.
inline void fir(builder& b, fir_state state, int level)
{
    b.begin_part(shared_kind::opaque);
    if (state == fir_state::burnt)
    {
        // Black and bare: a tall charred trunk with a few broken stubs.
        b.color = charred;
        const int segments = level == 0 ? 10 : 6;
        if (level < 2)
        {
            b.lathe(0.0, 9.0, 0.38, 0.05, segments);
            const int stubs = level == 0 ? 9 : 4;
            for (int i = 0; i < stubs; ++i)
            {
                // A stub is a box lying along +x from the trunk's axis, so its inner end is hidden
                // in the trunk. The mark confines the turn and the lift to this stub.
                const size_t first = b.vertices.size();
                const double length = 0.6 + 0.9 * noise(77u, uint32_t(i));
                b.color = shade(charred, 1.0 + 0.5 * noise(78u, uint32_t(i)));
                b.box({0.0, -0.05, -0.05}, {length, 0.05, 0.05});
                // Steps of 2.4 radians, about 138 degrees, spread the stubs around the trunk
                // without lining them up.
                turn_y(b, first, 2.4 * i);
                // Heights are the middles of equal slices between 2 m and 8 m: four stubs sit at
                // 2.75, 4.25, 5.75 and 7.25.
                place(b, first, {1, 1, 1}, {0, 2.0 + 6.0 * (i + 0.5) / stubs, 0});
            }
        }
        else
        {
            for (double angle : {0.0, pi / 2})
            {
                const size_t first = b.vertices.size();
                two_sided_triangle(b, {-0.4, 0, 0}, {0.4, 0, 0}, {0, 9.0, 0}, charred, charred, charred);
                turn_y(b, first, angle);
            }
        }
        return;
    }
    b.color = bark;
    const bool snowy = state == fir_state::snow;
    if (level < 2)
    {
        const int segments = level == 0 ? 16 : 8;
        // The trunk stops at 3 m, inside the lowest tier, which starts at 1.5 m and hides its end.
        b.lathe(0.0, 3.0, 0.34, 0.22, level == 0 ? 10 : 6);
        const int tiers = level == 0 ? 6 : 4;
        for (int k = 0; k < tiers; ++k)
        {
            // Spaces the tiers so that the last base leaves room for the last cone: level 0 steps
            // by 1.3 from 1.5 to 8.0, level 1 by 2.0 from 1.5 to 7.5. It needs at least two tiers.
            const double step = (10.0 - 1.5 - (level == 0 ? 2.0 : 2.5)) / double(tiers - 1);
            const double base = 1.5 + k * step;
            // Cones are taller than the step, so neighbours overlap: at level 0 the first spans
            // 1.5 to 4.3 and the second begins at 2.8.
            const double height = (level == 0 ? 2.8 - 0.16 * k : 3.4 - 0.3 * k);
            // The last tip is pinned to 10 so that both levels have the same height. The formula
            // agrees (8.0 + 2.0 and 7.5 + 2.5), and must be kept in step if the heights change.
            const double top = k == tiers - 1 ? 10.0 : base + height;
            const double radius = 2.6 * (1.0 - 0.72 * double(k) / double(tiers - 1));
            b.color = shade(needles, 0.9 + 0.12 * (k % 2));
            b.lathe(base, top, radius, 0.0, segments);
            if (snowy)
            {
                // A white cap over the tier's upper part, a hair outside the needles.
                const double cap_base = base + 0.45 * (top - base);
                b.color = snow;
                // The cone has 55% of its radius left 45% of the way up, hence 0.55; the 1.06 and
                // the 0.03 lift keep the cap clear of the needles. On the first level 0 tier it
                // starts at 2.76 m with radius 1.52 against 1.43. Changing 0.45 above means
                // changing 0.55 too.
                b.lathe(cap_base, top + 0.03, radius * 0.55 * 1.06, 0.0, segments);
            }
        }
        return;
    }
    // Level 2: two crossed, two-sided silhouettes; snow whitens the tops of the tiers.
    for (double angle : {0.0, pi / 2})
    {
        const size_t first = b.vertices.size();
        two_sided_triangle(b, {-0.3, 0, 0}, {0.3, 0, 0}, {0, 2.0, 0}, bark, bark, bark);
        // Each row is base height, tip height and half width. The tiers overlap, so no gap shows
        // between them.
        const double tiers[3][3] = {{1.5, 5.2, 2.6}, {3.8, 7.8, 1.9}, {6.4, 10.0, 1.2}};
        for (const auto& tier : tiers)
            two_sided_triangle(b, {-tier[2], tier[0], 0}, {tier[2], tier[0], 0}, {0, tier[1], 0}, needles, needles,
                               snowy ? snow : needles);
        // The mark was taken before the trunk, so trunk and tiers turn together.
        turn_y(b, first, angle);
    }
}

// ---------------------------------------------------------------------------------------
// Seabed rocks and deposits

inline void seabed_rock(builder& b, uint32_t seed, double size)
{
    b.begin_part(shared_kind::opaque);
    const size_t first = b.vertices.size();
    rough_body(b, seed, 12, 20, 0.55, rock_grey_brown, shade(rock_grey_brown, 0.45), false);
    // Wider than tall, resting a little sunk into the seabed.
    const double wide = size * (0.8 + 0.2 * noise(seed, 91u));
    // The body is about 1 across, so these scales are roughly its size in metres. For size 10 and
    // noise 0.5 it is 5.5 tall and its centre is raised 1.65, leaving about 1.1 below y = 0.
    const double tall = size * (0.45 + 0.2 * noise(seed, 92u));
    place(b, first, {size, tall, wide}, {0, 0.3 * tall, 0});
}

// A heap about 3 m across of a mineral's colour, growing with the fill level (0 to 1], with
// a few loose lumps on it.
inline void deposit_heap(builder& b, uint32_t seed, uint32_t colour, double fill)
{
    b.begin_part(shared_kind::opaque);
    const size_t first = b.vertices.size();
    rough_body(b, seed, 12, 18, 0.35, colour, shade(colour, 0.55), true);
    // From 1.6 m towards 3 m wide as the fill rises: 0.35 gives 2.09.
    const double across = 1.6 + 1.4 * fill;
    // The height scale is why fill must be above zero: place divides the normals by it.
    place(b, first, {across, 2.4 * fill, across}, {0, 0, 0});
    // The product is cut to a whole number: fills 0.35, 0.65 and 1.0 give 3, 4 and 6 lumps. The
    // noise indices below are spaced ten apart, so up to ten lumps draw separate numbers.
    const int lumps = 2 + int(4 * fill);
    for (int i = 0; i < lumps; ++i)
    {
        const size_t lump_first = b.vertices.size();
        prop_detail::lump(b, seed + uint32_t(i) * 31u, 4, 6, 0.45, shade(colour, 0.9 + 0.25 * noise(seed, uint32_t(50 + i))));
        const double a = 2.0 * pi * noise(seed, uint32_t(60 + i));
        // Between about 0.25 and 0.42 of the width for noise from 0 to 1, so a lump stays inside
        // the heap's nominal rim at 0.5.
        const double r = across * 0.42 * (0.6 + 0.4 * noise(seed, uint32_t(70 + i)));
        // Follows a dome that approximates the heap: its peak of 1.2 * fill is half the 2.4 * fill
        // used to scale the body, so the two must change together. At fill 1, r = 0.9 gives 1.2 *
        // (1 - 0.36) = 0.77.
        const double height = 1.2 * fill * std::max(0.0, 1.0 - (r / (0.5 * across)) * (r / (0.5 * across)));
        const double size = 0.25 + 0.2 * noise(seed, uint32_t(80 + i));
        place(b, lump_first, {size, size * 0.7, size}, {r * std::cos(a), height, r * std::sin(a)});
    }
}

// ---------------------------------------------------------------------------------------
// Held items: the prop table's recipe of the same item, sized as held, centred on the grip.

inline const prop_mesh_row& prop_row(const std::string& stem)
{
    for (const prop_mesh_row& row : prop_mesh_rows())
        if (stem == row.stem)
            return row;
    // An unknown stem yields a small magenta box, not an error, so a misspelt name shows up in the
    // mesh. It is static because a reference to it is returned.
    static const prop_mesh_row none = {"", prop_shape::case_box, 0xffff00ff, 0xffff00ff, 0.1, 0.1, 0.1};
    return none;
}

// The prop's mesh scaled evenly so that its longest side is `length` metres.
inline void held_prop(builder& b, const std::string& prop_stem, double length)
{
    // A copy, since the sizes are changed below and the prop table must keep its own.
    prop_mesh_row row = prop_row(prop_stem);
    const double longest = std::max({row.size_x, row.size_y, row.size_z});
    // Sizes 0.2, 0.4 and 0.1 with length 0.3 give a factor of 0.75 and become 0.15, 0.3 and 0.075.
    // The longest side must not be zero.
    const double factor = length / longest;
    row.size_x *= factor;
    row.size_y *= factor;
    row.size_z *= factor;
    b.begin_part(shared_kind::opaque);
    build_prop_mesh(b, row);
}

struct held_item
{
    const char* key;
    const char* prop_stem;
    double length;
};

// Every non-outfit item's held mesh, "equipment_handitem_<key>", with the prop it is drawn
// from and its longest side in metres.
inline const std::vector<held_item>& held_items()
{
    // The key names the output file and the stem picks the recipe. They are kept apart because
    // they can differ: coal is drawn from component_steam_coal.
    static const std::vector<held_item> items = {
        {"binoculars", "equipment_binoculars", 0.14},
        {"compass", "equipment_compass", 0.08},
        {"defibrillator", "equipment_defibrillator", 0.3},
        {"fire_extinguisher", "equipment_fire_extinguisher", 0.45},
        {"first_aid", "equipment_first_aid", 0.22},
        {"flare", "equipment_flare", 0.25},
        {"flaregun", "equipment_flaregun", 0.22},
        {"flaregun_ammo", "equipment_flaregun_ammo", 0.1},
        {"flashlight", "equipment_flashlight", 0.22},
        {"night_vision_binoculars", "equipment_night_vision_binoculars", 0.15},
        {"oxygen_mask", "equipment_oxygen_mask", 0.15},
        {"radio", "equipment_radio", 0.16},
        {"radio_signal_locator", "equipment_radio_signal_locator", 0.25},
        {"remote_control", "equipment_remote_control", 0.15},
        {"strobe_light", "equipment_strobe_light", 0.1},
        {"transponder", "equipment_transponder", 0.12},
        {"underwater_welding_torch", "equipment_underwater_welding_torch", 0.3},
        {"welding_torch", "equipment_welding_torch", 0.3},
        {"coal", "component_steam_coal", 0.08},
        {"geiger_counter", "equipment_geiger_counter", 0.18},
        {"c4", "equipment_c4", 0.15},
        {"c4_detonator", "equipment_c4_detonator", 0.12},
        {"speargun", "equipment_speargun", 0.9},
        {"speargun_unloaded", "equipment_speargun_unloaded", 0.8},
        {"speargun_ammo", "equipment_speargun_ammo", 0.12},
        {"pistol", "equipment_pistol", 0.2},
        {"pistol_ammo", "equipment_pistol_ammo", 0.1},
        {"smg", "equipment_smg", 0.5},
        {"smg_ammo", "equipment_smg_ammo", 0.15},
        {"rifle", "equipment_rifle", 0.95},
        {"rifle_ammo", "equipment_rifle_ammo", 0.15},
        {"grenade", "equipment_grenade", 0.09},
        {"shell_xs", "equipment_shell_xs", 0.25},
        {"shell_s", "equipment_shell_s", 0.3},
        {"shell_v", "equipment_shell_v", 0.35},
        {"shell_m", "equipment_shell_m", 0.4},
        {"shell_l", "equipment_shell_l", 0.5},
        {"shell_xl", "equipment_shell_xl", 0.7},
        {"glowstick", "equipment_glowstick", 0.18},
        {"whistle", "equipment_whistle", 0.06},
    };
    return items;
}

} // namespace shared_detail

inline std::vector<shared_mesh_row> shared_mesh_rows()
{
    using namespace shared_detail;
    using namespace prop_colour;
    std::vector<shared_mesh_row> rows;

    // Read by the same index as fir_states below, so the two orders must match.
    const char* const fir_names[3] = {"fir_tree", "fir_tree_burnt", "fir_tree_snow"};
    const fir_state fir_states[3] = {fir_state::normal, fir_state::burnt, fir_state::snow};
    for (int s = 0; s < 3; ++s)
        for (int level = 0; level < 3; ++level)
        {
            // Level 0 has no suffix: "trees/fir_tree", then "trees/fir_tree_lod_1" and
            // "trees/fir_tree_lod_2".
            const std::string stem =
                std::string("trees/") + fir_names[s] + (level == 0 ? "" : "_lod_" + std::to_string(level));
            const fir_state state = fir_states[s];
            rows.push_back({stem, [state, level](builder& b) { fir(b, state, level); }});
        }

    for (int i = 0; i < 7; ++i)
    {
        // The seed fixes both the rock's size here and its shape later in the closure, so changing
        // it alters both.
        const uint32_t seed = 1000u + uint32_t(i) * 17u;
        const double size = 12.0 + 8.0 * noise(seed, 1u);
        char stem[64];
        std::snprintf(stem, sizeof(stem), "undersea_assets/rock_seabed_big_%02d", i + 1);
        rows.push_back({stem, [seed, size](builder& b) { seabed_rock(b, seed, size); }});
    }
    for (int i = 0; i < 5; ++i)
    {
        const uint32_t seed = 2000u + uint32_t(i) * 23u;
        const double size = 5.0 + 4.0 * noise(seed, 1u);
        char stem[64];
        std::snprintf(stem, sizeof(stem), "undersea_assets/rock_seabed_med_%02d", i + 1);
        rows.push_back({stem, [seed, size](builder& b) { seabed_rock(b, seed, size); }});
    }

    // The third level's name varies by mineral, "full" or "high", so it is stored with the mineral
    // while the first two are common to all.
    struct deposit_kind
    {
        const char* name;
        uint32_t colour;
        const char* top_level;
    };
    const deposit_kind deposits[6] = {{"coal", coal, "full"},        {"iron", rust, "high"},
                                      {"aluminium", pale_grey, "high"}, {"gold", gold, "full"},
                                      {"gold_impure", ochre, "full"}, {"uranium", uranium, "high"}};
    for (uint32_t k = 0; k < 6; ++k)
    {
        const char* const levels[3] = {"low", "mid", deposits[k].top_level};
        const double fills[3] = {0.35, 0.65, 1.0};
        for (int level = 0; level < 3; ++level)
        {
            // The seed depends on the mineral and not on the level, so a heap keeps its pattern of
            // bumps as it grows.
            const uint32_t seed = 3000u + k * 7u;
            const uint32_t colour = deposits[k].colour;
            const double fill = fills[level];
            rows.push_back({std::string("deposits_") + deposits[k].name + "_" + levels[level],
                            [seed, colour, fill](builder& b) { deposit_heap(b, seed, colour, fill); }});
        }
    }

    // Coal as an item and an ore, the steam coal's lump.
    rows.push_back({"equipment_coal", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        // Uses the prop's own size, unlike the held coal, which held_prop scales
                        // to 0.08 m.
                        build_prop_mesh(b, prop_row("component_steam_coal"));
                    }});

    // Effects.
    rows.push_back({"fx_laser", [](builder& b) {
                        b.begin_part(shared_kind::additive);
                        b.color = 0xff2828ff;
                        // The beam starts at the origin and runs 8 m along +y, whereas the tracer
                        // below runs along +z.
                        b.box({-0.015, 0.0, -0.015}, {0.015, 8.0, 0.015});
                    }});
    rows.push_back({"fx_projectile_tracer", [](builder& b) {
                        b.begin_part(shared_kind::additive);
                        b.color = 0xff50c8ff;
                        b.box({-0.012, -0.012, 0.0}, {0.012, 0.012, 1.0});
                    }});
    rows.push_back({"projectile_speargun", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        const size_t first = b.vertices.size();
                        b.color = steel;
                        // Lathes are made along y, so the shaft and tip are built upright and then
                        // turned together to point along +z.
                        b.lathe(-0.45, 0.38, 0.006, 0.006, 8);
                        b.color = grey;
                        b.lathe(0.38, 0.45, 0.012, 0.0, 8);
                        y_onto_z(b, first);
                    }});
    rows.push_back({"projectile_rocket", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        const size_t first = b.vertices.size();
                        b.color = olive;
                        b.lathe(-0.4, 0.3, 0.06, 0.06, 16);
                        b.color = red;
                        b.lathe(0.3, 0.5, 0.06, 0.0, 16);
                        b.color = grey;
                        for (int fin = 0; fin < 4; ++fin)
                        {
                            // A mark for this fin alone, so that its turn leaves the body and
                            // earlier fins in place. The turn is about y and so must come before
                            // the final y_onto_z.
                            const size_t fin_first = b.vertices.size();
                            // The inner edge at 0.05 lies within the body's radius of 0.06, so the
                            // fin joins it without a gap.
                            b.box({0.05, -0.4, -0.005}, {0.14, -0.22, 0.005});
                            turn_y(b, fin_first, fin * pi / 2);
                        }
                        y_onto_z(b, first);
                    }});
    rows.push_back({"meteor_1", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        rough_body(b, 4242u, 10, 16, 0.5, 0xff283038, 0xff141a1e, false);
                    }});
    rows.push_back({"meteor_additive", [](builder& b) {
                        b.begin_part(shared_kind::additive);
                        b.color = 0xff1a6cff;
                        b.sphere(0.62, 12, 20, false);
                    }});
    rows.push_back({"ash__dome", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        b.color = 0xff787878;
                        const size_t first = b.vertices.size();
                        b.sphere(1.0, 16, 32, false);
                        // The lower half folds flat onto the ground.
                        each_vertex(b, first, [](mm_vf_pos_clr_normal& v) {
                            if (v.y < 0.0f)
                            {
                                // x and z are kept, so the lower vertices form a flat disc inside
                                // the rim. Their normals are replaced because they no longer
                                // belong to a sphere.
                                v.y = 0.0f;
                                v.nx = 0.0f;
                                v.ny = -1.0f;
                                v.nz = 0.0f;
                            }
                        });
                    }});
    rows.push_back({"smoke_particle", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        b.color = 0xffd2d2d2;
                        const double puffs[3][4] = {{0, 0, 0, 1.0}, {0.45, -0.1, 0.2, 0.7}, {-0.4, -0.05, -0.25, 0.75}};
                        for (const auto& puff : puffs)
                        {
                            const size_t first = b.vertices.size();
                            b.sphere(1.0, 10, 16, false);
                            // The fourth number is the puff's radius and the height is squashed to
                            // 55% of it: the second puff is 0.7 wide by 0.385 high, measured from
                            // its centre.
                            place(b, first, {puff[3], puff[3] * 0.55, puff[3]}, {puff[0], puff[1], puff[2]});
                        }
                    }});

    // Held items.
    for (const held_item& item : held_items())
    {
        // Copied into a string so that the closure holds the name itself and not a reference to
        // the loop's item.
        const std::string prop = item.prop_stem;
        const double length = item.length;
        rows.push_back({std::string("equipment_handitem_") + item.key,
                        [prop, length](builder& b) { held_prop(b, prop, length); }});
    }
    rows.push_back({"equipment_handitem_cable_end", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        const size_t first = b.vertices.size();
                        b.color = black;
                        b.lathe(-0.06, 0.02, 0.008, 0.008, 10);
                        b.color = grey;
                        b.lathe(0.02, 0.05, 0.014, 0.014, 10);
                        b.color = copper;
                        // Two prongs, 3 mm wide and 10 mm apart between centres, start where the
                        // grey sleeve ends at 0.05.
                        for (double x : {-0.005, 0.005})
                            b.box({x - 0.0015, 0.05, -0.0015}, {x + 0.0015, 0.065, 0.0015});
                        y_onto_z(b, first);
                    }});
    rows.push_back({"equipment_handitem_hose_end", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        const size_t first = b.vertices.size();
                        b.color = red;
                        b.lathe(-0.08, 0.03, 0.018, 0.018, 12);
                        b.color = brass;
                        b.lathe(0.03, 0.07, 0.022, 0.012, 12);
                        y_onto_z(b, first);
                    }});
    rows.push_back({"equipment_handitem_rope_end", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        const size_t first = b.vertices.size();
                        b.color = tan;
                        b.lathe(-0.08, 0.03, 0.012, 0.012, 10);
                        b.color = steel;
                        // This second mark lets place lift the ring alone; y_onto_z then uses
                        // `first` to turn rope and ring together.
                        const size_t hook = b.vertices.size();
                        b.torus(0.025, 0.005, 16, 6);
                        place(b, hook, {1, 1, 1}, {0, 0.055, 0});
                        y_onto_z(b, first);
                    }});
    rows.push_back({"equipment_handitem_compass_needle", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        // North (+z) red, south white, on a pivot at the origin.
                        b.color = red;
                        b.box({-0.0025, 0.0, 0.0}, {0.0025, 0.002, 0.035});
                        b.color = off_white;
                        b.box({-0.0025, 0.0, -0.035}, {0.0025, 0.002, 0.0});
                    }});
    rows.push_back({"geiger_dial", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        // The dial's needle, turning about its foot at the origin.
                        b.color = black;
                        b.box({-0.001, 0.0, -0.0008}, {0.001, 0.03, 0.0008});
                    }});
    rows.push_back({"geiger_screen", [](builder& b) {
                        b.begin_part(shared_kind::additive);
                        b.color = 0xff50dc5a;
                        b.box({-0.025, -0.015, -0.0005}, {0.025, 0.015, 0.0005});
                    }});
    rows.push_back({"equipment_handitem_pistol_slide", [](builder& b) {
                        b.begin_part(shared_kind::opaque);
                        b.color = black;
                        b.box({-0.012, -0.015, -0.09}, {0.012, 0.015, 0.09});
                        b.color = grey;
                        // Sits on the slide's top face at y = 0.015, just short of its +z end at
                        // 0.09.
                        b.box({-0.008, 0.015, 0.075}, {0.008, 0.02, 0.085});
                    }});
    return rows;
}

} // namespace mesh_tool
