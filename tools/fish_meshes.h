/*
 * Turns a table of fish species into vertex-coloured meshes in a builder. A row gives the length,
 * family, colours and band count; the family picks the proportions and extra pieces, and every
 * size scales with the length. The body is a tube of rings closed at nose and tail, and the fins,
 * eyes, fangs and lure are separate pieces laid over it. Colours travel through the builder's
 * current colour, which is set before the vertices it applies to, so moving a piece can recolour
 * it. The last colour used stays set on return.
 */
#pragma once

// The small fish's meshes: one row per species, "meshes/fish/animal_fish_<stem>.mesh", a
// static vertex-coloured body at the species' length. The fish's body frame: it swims along
// +y (the nose at +length/2), its back faces +z and its sides face x.

#include "tools/mesh_builder.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace mesh_tool
{

// The build function first switches on the family for the proportions, then tests it again for the
// tail, back fin, lure and fangs. A new family needs a look at each of those places.
enum class fish_family
{
    torpedo,     // long and round: cod, tuna, salmon
    deep,        // short and tall, flattened sideways: bream, snapper
    flat,        // wide and thin, lying on one side: halibut
    eel,         // very long and thin
    lure,        // deep-sea, a wide head with a glowing lure
    teeth,       // deep-sea, slender with long fangs
};

struct fish_mesh_row
{
    const char* stem;
    float length;
    fish_family family;
    uint32_t back;  // 0xRRGGBB
    uint32_t belly; // 0xRRGGBB
    uint32_t fins;  // 0xRRGGBB
    // Zero draws no bands. Otherwise this is the number of light and dark periods between 0.15 and
    // 0.75 of the length, measured from the nose.
    int bars;       // dark bands across the body
};

// In the order of the species table.
inline const std::array<fish_mesh_row, 43>& fish_mesh_rows()
{
    using f = fish_family;
    // Built once, on the first call, and alive until the program ends, so callers may keep the
    // reference. The size 43 must grow with the table: an extra row fails to compile, while a
    // missing one leaves a last entry with a null stem and zero length.
    static const std::array<fish_mesh_row, 43> rows = {{
        {"anchovie", 0.25f, f::torpedo, 0x4a6f8c, 0xd8e0e6, 0x8aa0b0, 0},
        {"anglerfish", 0.83f, f::lure, 0x4a3a2c, 0x6e5a48, 0x3a2c22, 0},
        {"arctic_char", 0.73f, f::torpedo, 0x4d5a3a, 0xd8643c, 0xc8503a, 0},
        {"ballan_lizardfish", 1.15f, f::torpedo, 0x8a7a5a, 0xe0d8c0, 0x7a6a4a, 3},
        {"ballan_wrasse", 0.7f, f::deep, 0x4e6a3c, 0xc89a5a, 0x5a7a44, 0},
        {"barreleye_fish", 0.25f, f::teeth, 0x2a2e36, 0x5a6a7a, 0x8aa8c0, 0},
        {"black_bream", 0.3f, f::deep, 0x3a3e44, 0x8a9098, 0x2a2e34, 4},
        {"black_dragonfish", 0.51f, f::teeth, 0x141418, 0x24242c, 0x101014, 0},
        {"clown_fish", 0.25f, f::deep, 0xf07820, 0xf89040, 0x202020, 3},
        {"cod", 1.0f, f::torpedo, 0x6e6a44, 0xe4e0cc, 0x5a5638, 0},
        {"dolphinfish", 0.65f, f::torpedo, 0x2e8a6a, 0xe8d040, 0x2a6ab0, 0},
        {"gulper_eel", 3.0f, f::eel, 0x18181e, 0x2a2a34, 0x141418, 0},
        {"haddock", 0.32f, f::torpedo, 0x5a5e66, 0xe6e6e0, 0x44484e, 0},
        {"hake", 0.28f, f::torpedo, 0x8a929a, 0xe8ecee, 0x6a727a, 0},
        {"herring", 0.25f, f::torpedo, 0x3e6a8a, 0xdce4ea, 0x6a8aa0, 0},
        {"john_dory", 0.66f, f::deep, 0x8a8a6a, 0xc8c4a8, 0x6a6a54, 0},
        {"labrus", 0.3f, f::deep, 0x3a8a5a, 0xe89a4a, 0x2a6a8a, 0},
        {"lanternfish", 0.25f, f::lure, 0x2a3444, 0x5a7a9a, 0x1a2430, 0},
        {"mackerel", 0.29f, f::torpedo, 0x2a6a6a, 0xe0e6e8, 0x3a5a5a, 6},
        {"midshipman", 0.37f, f::torpedo, 0x6a5a3a, 0xd8c890, 0x5a4a30, 0},
        {"perch", 0.51f, f::deep, 0x5a7a3a, 0xd8d090, 0xd85a2a, 5},
        {"pike", 1.01f, f::torpedo, 0x4a6a3a, 0xd8d8a8, 0x6a5a2a, 0},
        {"pinecone_fish", 0.25f, f::deep, 0xe8c040, 0xf0d880, 0x202020, 0},
        {"pollack", 0.61f, f::torpedo, 0x5a6040, 0xd0d0c0, 0x4a5034, 0},
        {"red_mullet", 0.3f, f::torpedo, 0xc8484a, 0xf0c8b0, 0xd86a5a, 0},
        {"rockfish", 0.52f, f::deep, 0xd05a3a, 0xf0a080, 0xb8482e, 0},
        {"sablefish", 0.84f, f::torpedo, 0x3a3e46, 0x8a8e96, 0x2a2e34, 0},
        {"salmon", 1.2f, f::torpedo, 0x5a6a7a, 0xe8d8d0, 0x4a5a6a, 0},
        {"sardine", 0.15f, f::torpedo, 0x3a5a8a, 0xe4e8ec, 0x6a80a0, 0},
        {"scad", 0.27f, f::torpedo, 0x5a7a6a, 0xe0e4e0, 0xd8c040, 0},
        {"sea_bream", 0.34f, f::deep, 0x9aa2aa, 0xe8ecee, 0xd8a040, 0},
        {"sea_halibut", 1.31f, f::flat, 0x6a5a40, 0xf0ece0, 0x5a4a34, 0},
        {"sea_piranha", 0.42f, f::deep, 0x6a6e76, 0xc84a3a, 0x4a4e56, 0},
        {"seabass", 0.69f, f::torpedo, 0x7a8690, 0xe8ecee, 0x5a6670, 0},
        {"slimehead", 0.6f, f::deep, 0xe06a3a, 0xf0a070, 0xc85a2e, 0},
        {"snapper", 0.42f, f::deep, 0xd86a6a, 0xf0c0b0, 0xc85a5a, 0},
        {"snapper_gold", 0.6f, f::deep, 0xd8a830, 0xf0d880, 0xe0b040, 0},
        {"snook", 0.78f, f::torpedo, 0x8a8a70, 0xe8e8e0, 0x6a6a54, 1},
        {"spadefish", 0.84f, f::deep, 0xb8bcc0, 0xe8ecee, 0x2a2a2a, 5},
        {"trout", 0.23f, f::torpedo, 0x6a7a4a, 0xe8c8b0, 0x5a6a3a, 0},
        {"tubeshoulders_fish", 0.3f, f::teeth, 0x242a34, 0x4a5a6a, 0x1a2028, 0},
        {"viperfish", 0.27f, f::teeth, 0x1a2a3a, 0x3a5a7a, 0x121c28, 0},
        {"yellowfin_tuna", 0.81f, f::torpedo, 0x1a2a5a, 0xd8dce4, 0xf0d020, 0},
    }};
    return rows;
}

// 0xRRGGBB as a vertex colour (0xAABBGGRR), opaque.
inline uint32_t fish_colour(uint32_t rgb)
{
    // Swaps the red and blue bytes and leaves green in place: 0x4a6f8c becomes 0xff8c6f4a.
    return 0xff000000u | (rgb & 0xffu) << 16 | (rgb & 0xff00u) | (rgb >> 16 & 0xffu);
}

// Moves from a at t = 0 to b at t = 1. Callers keep t within 0 to 1, as a result outside a byte
// would spill into the neighbouring channel.
inline uint32_t fish_blend(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        // Each channel is taken out and mixed by itself, so no carry passes between bytes. For
        // example 90 mixed 0.7 of the way to 16 gives 38.2, rounded to 38.
        const double x = double(a >> shift & 0xffu), y = double(b >> shift & 0xffu);
        out |= uint32_t(std::lround(x + (y - x) * t)) << shift;
    }
    return out;
}

// A flat fin of one triangle, seen from both sides.
inline void fish_fin(builder& b, vec3 p0, vec3 p1, vec3 p2)
{
    const vec3 n = normalise(cross(p1 - p0, p2 - p0));
    b.triangle(b.vertex(p0, n), b.vertex(p1, n), b.vertex(p2, n));
    const vec3 m = n * -1.0;
    // The same corners in reverse order with the opposite normal. Sharing the first three vertices
    // would light the second side with the wrong normal.
    b.triangle(b.vertex(p0, m), b.vertex(p2, m), b.vertex(p1, m));
}

inline void build_fish_mesh(builder& b, const fish_mesh_row& row)
{
    const double L = row.length;
    // Half width (x) and half height (z) at the thickest point, as fractions of the length.
    double width = 0.08, height = 0.1, fullest = 0.35;
    // A family without a case keeps the starting values above. The fullest point must lie strictly
    // between 0 and body_end, because the profile divides by both distances. The sizes are halves:
    // a torpedo fish of length 1 is 0.15 wide and 0.18 high.
    switch (row.family)
    {
    case fish_family::torpedo: width = 0.075, height = 0.09, fullest = 0.35; break;
    case fish_family::deep: width = 0.07, height = 0.22, fullest = 0.4; break;
    case fish_family::flat: width = 0.24, height = 0.04, fullest = 0.45; break;
    case fish_family::eel: width = 0.025, height = 0.03, fullest = 0.15; break;
    case fish_family::lure: width = 0.2, height = 0.18, fullest = 0.3; break;
    case fish_family::teeth: width = 0.05, height = 0.08, fullest = 0.25; break;
    }
    const double body_end = 0.82; // the tail fin fills the rest of the length
    const int rings = 16, sides = 12;
    const uint32_t back = fish_colour(row.back), belly = fish_colour(row.belly), fins = fish_colour(row.fins);
    // The target is a grey with equal channels, so byte order does not matter to it.
    const uint32_t bar = fish_blend(back, 0xff101010u, 0.7);
    std::vector<uint16_t> ring_first;
    for (int i = 0; i <= rings; ++i)
    {
        const double s = double(i) / rings * body_end; // 0 at the nose
        const double y = L * (0.5 - s);
        // Runs from 0 to 1 over the front part and again over the rear part. The radius rises as a
        // sine to 1 at the fullest point, then falls as a cosine to 0.15 at the tail; both
        // formulas give 1 where they meet, so there is no step.
        const double t = s < fullest ? s / fullest : (s - fullest) / (body_end - fullest);
        double r = s < fullest ? std::sin(0.5 * pi * t) : std::cos(0.5 * pi * t) * 0.85 + 0.15;
        // The sine is 0 at the first ring, which would collapse it to a point and leave its
        // triangles without area.
        r = std::max(r, 0.02);
        // The first 0.4 of each period is dark. With three bars a period is 0.2 of the length and
        // rings lie 0.05125 apart, so rings 3 and 4, 7 and 8, and 11 and 12 are dark.
        const bool barred = row.bars > 0 && s > 0.15 && s < 0.75 &&
                            std::fmod((s - 0.15) / 0.6 * row.bars * 2.0, 2.0) < 0.8;
        // Vertex k of a ring is later found at this index plus k, so the inner loop must add its
        // twelve vertices directly after this, with nothing in between.
        ring_first.push_back(uint16_t(b.vertices.size()));
        for (int k = 0; k < sides; ++k)
        {
            const double a = 2.0 * pi * k / sides;
            // Side 0 is the middle of the back and side 3 points along +x.
            const double cx = std::sin(a), cz = std::cos(a);
            const vec3 p{cx * width * L * r, y, cz * height * L * r};
            // The factor 0.7 with the clamp keeps pure colours on back and belly and blends only
            // around the flanks: sides 0 to 3 give 1, 1, 0.85 and 0.5.
            b.color = fish_blend(belly, barred ? bar : back, std::clamp(0.5 + 0.7 * cz, 0.0, 1.0));
            // An ellipse's normal divides by the half axes where its position multiplies by them.
            // The taper along y is left out.
            b.vertex(p, normalise({cx / width, 0.0, cz / height}));
        }
    }
    b.color = back;
    // The two closing points stand 0.01 of the length beyond the end rings, which makes the caps
    // shallow cones.
    const uint16_t nose = b.vertex({0, 0.5 * L + 0.01 * L, 0}, {0, 1, 0});
    const uint16_t tail_root = b.vertex({0, L * (0.5 - body_end) - 0.01 * L, 0}, {0, -1, 0});
    for (int i = 0; i < rings; ++i)
        for (int k = 0; k < sides; ++k)
        {
            // Wraps side 11 back to side 0, so a ring needs no duplicate seam vertex.
            const int n = (k + 1) % sides;
            b.quad(uint16_t(ring_first[i] + k), uint16_t(ring_first[i] + n), uint16_t(ring_first[i + 1] + n),
                   uint16_t(ring_first[i + 1] + k));
        }
    for (int k = 0; k < sides; ++k)
    {
        const int n = (k + 1) % sides;
        // The caps face opposite ways, so one takes the ring backwards and the other forwards to
        // keep the same winding.
        b.triangle(nose, uint16_t(ring_first.front() + n), uint16_t(ring_first.front() + k));
        b.triangle(tail_root, uint16_t(ring_first.back() + k), uint16_t(ring_first.back() + n));
    }

    // Tail: upright for most fish; a flatfish lies on its side, so its tail spreads in x.
    b.color = fins;
    const double ty = L * (0.5 - body_end);
    const double spread = row.family == fish_family::eel ? 0.04 : 0.16;
    if (row.family == fish_family::flat)
    {
        // Both halves start 0.02 of the length inside the body, leaving no gap at the root. They
        // share an inner edge ending at -0.45 while the tips reach -0.5, which forms the fork.
        fish_fin(b, {0, ty + 0.02 * L, 0}, {spread * L, -0.5 * L, 0}, {0, -0.45 * L, 0});
        fish_fin(b, {0, ty + 0.02 * L, 0}, {0, -0.45 * L, 0}, {-spread * L, -0.5 * L, 0});
    }
    else
    {
        fish_fin(b, {0, ty + 0.02 * L, 0}, {0, -0.5 * L, spread * L}, {0, -0.45 * L, 0});
        fish_fin(b, {0, ty + 0.02 * L, 0}, {0, -0.45 * L, 0}, {0, -0.5 * L, -spread * L});
    }
    // Back fin along the top and two side fins behind the head.
    const double top = height * L;
    const double fin_height = row.family == fish_family::deep ? 0.12 : 0.07;
    if (row.family != fish_family::flat)
        fish_fin(b, {0, 0.2 * L, top * 0.9}, {0, -0.1 * L, top + fin_height * L}, {0, -0.2 * L, top * 0.8});
    // The sign mirrors x for the left and right fin. The tips reach 0.08 of the length beyond the
    // body's widest point.
    for (int side = -1; side <= 1; side += 2)
        fish_fin(b, {side * width * L * 0.8, 0.25 * L, -0.2 * top}, {side * (width + 0.08) * L, 0.1 * L, -0.6 * top},
                 {side * width * L * 0.8, 0.12 * L, -0.3 * top});

    // Eyes: small dark diamonds on both sides near the nose.
    b.color = 0xff141414u;
    for (int side = -1; side <= 1; side += 2)
    {
        const double x = side * (width * L * 0.75 + 0.002 * L), y = 0.4 * L, z = 0.25 * top, e = 0.025 * L;
        const vec3 n{double(side), 0, 0};
        const uint16_t a = b.vertex({x, y + e, z}, n), c = b.vertex({x, y, z + e}, n);
        const uint16_t d = b.vertex({x, y - e, z}, n), f = b.vertex({x, y, z - e}, n);
        b.quad(a, c, d, f);
    }

    if (row.family == fish_family::lure)
    {
        // A thin stalk over the head and a glowing bulb at its end.
        b.color = fins;
        fish_fin(b, {0, 0.3 * L, top * 0.9}, {0, 0.44 * L, top * 1.7}, {0, 0.28 * L, top});
        // Literals given to the builder are already 0xAABBGGRR, unlike the table's colours, and
        // skip fish_colour. This one is a pale yellow.
        b.color = 0xff80f8f0u;
        const vec3 bulb{0, 0.44 * L, top * 1.7};
        const double r = 0.03 * L;
        const vec3 tips[6] = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
        // An octahedron: each face takes one tip from each axis. Normals follow the tips instead
        // of the faces, so the bulb shades as if round.
        const int faces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
        for (const auto& face : faces)
            b.triangle(b.vertex(bulb + tips[face[0]], normalise(tips[face[0]])),
                       b.vertex(bulb + tips[face[1]], normalise(tips[face[1]])),
                       b.vertex(bulb + tips[face[2]], normalise(tips[face[2]])));
    }
    if (row.family == fish_family::teeth || row.family == fish_family::lure)
    {
        // Fangs hanging from the upper jaw.
        b.color = 0xffe8f0f0u;
        const int count = row.family == fish_family::teeth ? 6 : 8;
        for (int t = 0; t < count; ++t)
        {
            // Spreads the fangs evenly from -1 to 1, so count must be at least 2. Six fangs fall
            // at -1, -0.6, -0.2, 0.2, 0.6 and 1.
            const double u = (double(t) / (count - 1) - 0.5) * 2.0;
            // The square sets the outer fangs back, from 0.47 of the length in the middle to 0.44
            // at the sides, so the row curves around the snout.
            const double x = u * width * L * 0.7, y = 0.47 * L - 0.03 * L * u * u;
            const double fang = (row.family == fish_family::teeth ? 0.08 : 0.04) * L;
            fish_fin(b, {x - 0.008 * L, y, 0}, {x, y + 0.004 * L, -fang}, {x + 0.008 * L, y, 0});
        }
    }
}

} // namespace mesh_tool
