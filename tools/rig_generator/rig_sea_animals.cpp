// The sea animals' rigs: sharks and the whale as a lofted spine with fins, tail and jaw and
// their five clips, and the kraken as a mantle and head over eight physical arms. The model
// faces +x with +y up (the whale faces -x), the shape the animal's mesh transform expects.

#include "tools/rig_generator/rig_tools.h"
#include "tools/tool_random.h"

#include <algorithm>
#include <cstring>

namespace
{

// Position and axes are in model space even for a child bone; sea_write_bones makes them relative
// to the parent. The three axes must stay unit length and at right angles, because sea_in relies
// on plain dot products to undo the rotation.
struct sea_bone
{
    std::string name;
    int parent = -1;
    rig_vec position;                               // in the model, bind pose
    rig_vec axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // the bone's axes in the model
    // Radius and height matter only when this is set, since they go nowhere but into the ragdoll
    // record.
    bool physics = false;
    float radius = 0.5f;
    float height = 0.5f;
};

// A rig under construction. Vertices, parents and clip tables all refer to bones by index, so
// bones are only appended; reordering them would break the skinning and the clips together.
struct sea_rig
{
    std::vector<sea_bone> bones;
    std::vector<rig_vertex> vertices;
    std::vector<uint32_t> indices;

    // Returns the new bone's index. The push can move the vector's storage, so a reference to an
    // earlier bone must not be kept across this call.
    int add(const std::string& name, int parent, rig_vec position)
    {
        sea_bone b;
        b.name = name;
        b.parent = parent;
        b.position = position;
        bones.push_back(b);
        return int(bones.size()) - 1;
    }
};

// Projects a model-space vector onto the frame's axes. It only rotates, so a caller converting a
// point subtracts the frame's position first.
rig_vec sea_in(const sea_bone& frame, rig_vec v)
{
    return {rig_dot(v, frame.axis[0]), rig_dot(v, frame.axis[1]), rig_dot(v, frame.axis[2])};
}

// Bones relative to their parents, children lists, and the physics records.
void sea_write_bones(const sea_rig& rig, anim_rig_file& file, float swing, float twist)
{
    file.bones.resize(uint32_t(rig.bones.size()));
    std::vector<anim_rig_ragdoll> ragdolls;
    for (size_t i = 0; i < rig.bones.size(); ++i)
    {
        const sea_bone& b = rig.bones[i];
        anim_rig_bone& out = *file.bones.at(uint32_t(i));
        out.name.assign_c_string(b.name.c_str());
        out.parent = b.parent;
        // A bone without a parent is measured against this default bone, so its model-space axes
        // and position go out unchanged.
        sea_bone root;
        const sea_bone& parent = b.parent >= 0 ? rig.bones[size_t(b.parent)] : root;
        for (int r = 0; r < 3; ++r)
        {
            // Row r is the bone's axis r as seen from its parent. A child that shares its parent's
            // axes gets the identity, as with the fish bones, which all keep the default axes.
            const rig_vec row = sea_in(parent, b.axis[r]);
            out.rotation[3 * r] = row.x;
            out.rotation[3 * r + 1] = row.y;
            out.rotation[3 * r + 2] = row.z;
        }
        const rig_vec offset = sea_in(parent, b.position - parent.position);
        out.translation[0] = offset.x;
        out.translation[1] = offset.y;
        out.translation[2] = offset.z;
        // Found by scanning the whole rig, so sea_rig stores only the parent link and children
        // come out in ascending index. The kraken's 58 bones cost 58 * 58 = 3364 checks.
        std::vector<uint32_t> children;
        for (size_t c = 0; c < rig.bones.size(); ++c)
            if (rig.bones[c].parent == int(i))
                children.push_back(uint32_t(c));
        out.children.resize(uint32_t(children.size()));
        for (size_t c = 0; c < children.size(); ++c)
            *out.children.at(uint32_t(c)) = children[c];
        // Records are gathered in a local list first because their number is known only after the
        // loop. One pair of limits serves the whole rig, and a rig with no physics bones ends with
        // an empty list.
        if (b.physics)
        {
            anim_rig_ragdoll r;
            r.bone = uint32_t(i);
            r.capsule_radius = b.radius;
            r.capsule_height = b.height;
            r.swing_limit = swing;
            r.twist_limit = twist;
            ragdolls.push_back(r);
        }
    }
    file.ragdolls.resize(uint32_t(ragdolls.size()));
    for (size_t i = 0; i < ragdolls.size(); ++i)
        *file.ragdolls.at(uint32_t(i)) = ragdolls[i];
    rig_write_vertices(rig.vertices, rig.indices, "body", file);
}

// One key per frame of `turns` (degrees about x, y, z) for every bone, looping.
struct sea_clip_keys
{
    std::vector<std::vector<rig_vec>> turns; // [bone][key]
};

void sea_write_clip(const char* name, const sea_clip_keys& keys, anim_rig_animation& clip)
{
    // The empty table stands where the school passes its offsets, so clips written this way turn
    // bones but do not move them.
    rig_write_sampled_clip(name, keys.turns, {}, clip);
}

// Adds a flat triangle bound wholly to one bone. Its vertices are shared with no other triangle,
// which keeps the shading flat, and the normal follows from the order of a, b and c, so swapping
// two corners turns the face round.
void sea_triangle(sea_rig& rig, rig_vec a, rig_vec b, rig_vec c, rig_colour colour, int bone, bool both_sides)
{
    const rig_vec n = rig_unit(rig_cross(b - a, c - a));
    const uint32_t first = uint32_t(rig.vertices.size());
    for (rig_vec p : {a, b, c})
        rig.vertices.push_back({p, n, colour, {bone, bone}, {1.0f, 0.0f}});
    rig.indices.insert(rig.indices.end(), {first, first + 1, first + 2});
    if (both_sides)
    {
        // The back face needs its own three vertices, since its normal is the opposite one. The
        // indices first + 3 to first + 5 hold only because these are pushed straight after the
        // front three.
        for (rig_vec p : {a, c, b})
            rig.vertices.push_back({p, n * -1.0f, colour, {bone, bone}, {1.0f, 0.0f}});
        rig.indices.insert(rig.indices.end(), {first + 3, first + 4, first + 5});
    }
}

// ---------------------------------------------------------------------------------------
// Sharks and the whale

struct sea_fish_row
{
    std::string file;
    // Girth scales the body radius, which is a tenth of the length at girth 1. Facing is 1 or -1
    // and multiplies the model's x coordinates, so -1 mirrors the animal to look along -x.
    float length = 1, girth = 1, facing = 1;
    // Bends the spine about z, up and down, instead of sideways about y. It also selects flat
    // flukes, a rounder body, a lower top fin and another set of clips.
    bool vertical_wave = false;
    int teeth = 0;
    rig_colour back{}, belly{};
};

// Body radius along the length, s = 0 at the nose and 1 at the tail's root.
float sea_profile(float s)
{
    // The exponent moves the widest point forward: the sine peaks where s^0.62 = 0.5, at s of
    // about 0.33, a third of the way back from the nose.
    const float r = std::sin(rig_pi * std::pow(std::clamp(s, 0.0f, 1.0f), 0.62f));
    // Rounding can leave the sine a little below zero at s = 1, and a negative base with a
    // fractional power gives NaN, hence the inner max. The outer one keeps the end rings from
    // shrinking to a point.
    return std::max(0.04f, std::pow(std::max(r, 0.0f), 0.8f));
}

void sea_write_fish(const sea_fish_row& row, const std::filesystem::path& meshes)
{
    const float L = row.length;
    const float f = row.facing;
    const float R = 0.1f * L * row.girth;
    sea_rig rig;
    // The spine from the nose (x = +L/2) to the tail's root (x = -0.32 L), then the tail.
    const int root = rig.add("root", -1, {0, 0, 0});
    const int head = rig.add("head", root, {0.22f * L * f, 0, 0});
    const int jaw = rig.add("jaw", head, {0.36f * L * f, -0.35f * R, 0});
    const int spine_1 = rig.add("spine_1", root, {-0.12f * L * f, 0, 0});
    const int spine_2 = rig.add("spine_2", spine_1, {-0.24f * L * f, 0, 0});
    const int spine_3 = rig.add("spine_3", spine_2, {-0.34f * L * f, 0, 0});
    const int tail = rig.add("tail", spine_3, {-0.42f * L * f, 0, 0});
    const int fin_left = rig.add("fin_left", root, {0.1f * L * f, -0.5f * R, 0.7f * R});
    const int fin_right = rig.add("fin_right", root, {0.1f * L * f, -0.5f * R, -0.7f * R});
    const int fin_top = rig.add("fin_top", root, {0.0f, 0.85f * R, 0});
    // Ordered from front to back, not by parentage: the root sits second, between the head and
    // spine_1. spine_x holds the same bones' x as fractions of the length, so the two arrays and
    // the positions above must change together.
    const int spine[] = {head, root, spine_1, spine_2, spine_3, tail};
    const float spine_x[] = {0.22f, 0.0f, -0.12f, -0.24f, -0.34f, -0.42f};

    // The body: rings from nose to tail root, each vertex on the two nearest spine bones.
    const int rings = 18;
    const int sides = rig_ring_sides;
    const uint32_t first = 0;
    for (int i = 0; i <= rings; ++i)
    {
        const float s = float(i) / float(rings);
        const float x = (0.5f - 0.92f * s) * L;
        const float radius = R * sea_profile(s);
        // Finds the pair of bones on either side of the ring; stopping at 4 keeps a + 1 inside the
        // six entries. For ring 9, x / L is 0.04, between head (0.22) and root (0), so w = 0.18 /
        // 0.22 = 0.82 and the root carries most of the weight. Ahead of the head bone the clamp
        // gives w = 0, and the nose moves with the head alone.
        int a = 0;
        while (a < 4 && x / L < spine_x[a + 1])
            ++a;
        const float span = spine_x[a] - spine_x[a + 1];
        const float w = std::clamp((spine_x[a] - x / L) / span, 0.0f, 1.0f);
        for (int k = 0; k < sides; ++k)
        {
            const float angle = 2.0f * rig_pi * float(k) / float(sides);
            const float c = std::cos(angle), sn = std::sin(angle);
            // Taller than wide; a whale is rounder.
            const float tall = row.vertical_wave ? 0.95f : 1.15f;
            rig_vertex v;
            v.position = {x * f, radius * tall * c, radius * sn};
            // The normal of an ellipse divides by the tall axis where the position multiplies by
            // it. The body's taper along x is left out of it.
            v.normal = rig_unit({0, c / tall, sn});
            // Angle 0 is the top of the body. The mix factor is 1 from c = 0.625 upwards, 0 below
            // -0.625 and 0.5 halfway down the flank.
            v.colour = rig_mix(row.belly, row.back, std::clamp(0.5f + 0.8f * c, 0.0f, 1.0f));
            v.bones[0] = spine[a];
            v.bones[1] = spine[a + 1];
            v.weights[0] = 1.0f - w;
            v.weights[1] = w;
            rig.vertices.push_back(v);
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int k = 0; k < sides; ++k)
        {
            // The modulo joins the last side back to the first. The index arithmetic counts from
            // zero, so the body has to go into the rig before any fin or tooth.
            const uint32_t a = first + uint32_t(i * sides + k), b = first + uint32_t(i * sides + (k + 1) % sides);
            const uint32_t c = a + uint32_t(sides), d = b + uint32_t(sides);
            // The writer winds them by their normals, whichever way the body faces.
            rig.indices.insert(rig.indices.end(), {a, c, b, b, c, d});
        }

    const float tail_x = -0.42f * L * f;
    const rig_colour fin = rig_mix(row.back, row.belly, 0.15f);
    if (row.vertical_wave)
    {
        // Flukes: flat, spreading sideways behind the tail's root.
        const float span = 0.14f * L;
        sea_triangle(rig, {tail_x, 0, 0}, {tail_x - 0.08f * L * f, 0, span}, {tail_x - 0.03f * L * f, 0, 0}, fin, tail, true);
        sea_triangle(rig, {tail_x, 0, 0}, {tail_x - 0.03f * L * f, 0, 0}, {tail_x - 0.08f * L * f, 0, -span}, fin, tail, true);
    }
    else
    {
        // A tall upper lobe and a short lower one.
        sea_triangle(rig, {tail_x, 0, 0}, {tail_x - 0.12f * L * f, 0.22f * L, 0}, {tail_x - 0.05f * L * f, 0, 0}, fin, tail, true);
        sea_triangle(rig, {tail_x, 0, 0}, {tail_x - 0.05f * L * f, 0, 0}, {tail_x - 0.07f * L * f, -0.1f * L, 0}, fin, tail, true);
    }
    // Dorsal and pectoral fins.
    sea_triangle(rig, {0.06f * L * f, 0.8f * R, 0}, {-0.1f * L * f, (row.vertical_wave ? 1.0f : 2.2f) * R, 0},
                 {-0.08f * L * f, 0.8f * R, 0}, fin, fin_top, true);
    for (int side = -1; side <= 1; side += 2)
    {
        // The left fin is the one on +z, matching where fin_left was placed; the sign has to agree
        // or each fin would turn about the opposite shoulder.
        const int bone = side > 0 ? fin_left : fin_right;
        sea_triangle(rig, {0.14f * L * f, -0.5f * R, side * 0.7f * R}, {-0.02f * L * f, -1.1f * R, side * 2.4f * R},
                     {0.04f * L * f, -0.6f * R, side * 0.7f * R}, fin, bone, true);
    }
    // Teeth along the jaw's rim.
    const rig_colour white{240, 238, 228};
    for (int t = 0; t < row.teeth; ++t)
    {
        // Spreads the teeth over u from -1 to 1; five teeth give -1, -0.5, 0, 0.5 and 1. The max
        // avoids a division by zero when there is a single tooth.
        const float u = float(t) / float(std::max(row.teeth - 1, 1)) * 2.0f - 1.0f;
        // The u * u term curves the row round the snout: 0.42 L at the middle, falling back to
        // 0.37 L at both corners.
        const float x = (0.42f - 0.05f * u * u) * L;
        const float z = u * 0.45f * R;
        const float tooth = 0.012f * L * row.girth;
        sea_triangle(rig, {(x - tooth) * f, -0.3f * R, z}, {x * f, -0.3f * R - 2.0f * tooth, z}, {(x + tooth) * f, -0.3f * R, z},
                     white, jaw, true);
    }

    anim_rig_file file;
    sea_write_bones(rig, file, 0.7853982f, 0.7853982f);

    // Clips: nine keys over a loop; the spine bends in a wave that travels to the tail.
    const size_t count = rig.bones.size();
    const float sway_sign = f;
    // Builds the keys of one clip. Cycles must be a whole number so that key 8, at t = 1, repeats
    // key 0 and the loop closes without a jump. Root_turn is a constant turn added to the root
    // alone, and bones not set here keep zero turns.
    auto wave = [&](float amplitude, float cycles, float jaw_open, rig_vec root_turn, float bend) {
        sea_clip_keys keys;
        keys.turns.assign(count, std::vector<rig_vec>(9));
        for (int k = 0; k < 9; ++k)
        {
            const float t = float(k) / 8.0f;
            for (int s = 0; s < 6; ++s)
            {
                // The swing grows toward the tail, from 0.65 at the root to 2.05 at the tail bone,
                // while the head counters with -0.4. With an amplitude of 10 that is 20.5 degrees
                // at the tail and 4 the other way at the head.
                const float weight = s == 0 ? -0.4f : 0.3f + 0.35f * float(s);
                // Each bone lags the one in front by 0.12 of a cycle, which is what makes the bend
                // travel backwards. The facing sign mirrors the motion along with the mesh.
                const float angle = (amplitude * weight * std::sin(2.0f * rig_pi * (cycles * t - 0.12f * float(s))) +
                                     bend * (s == 0 ? 0.0f : 1.0f)) *
                                    sway_sign;
                rig_vec turn = row.vertical_wave ? rig_vec{0, 0, angle} : rig_vec{0, angle, 0};
                if (spine[s] == root)
                    turn = turn + root_turn;
                keys.turns[size_t(spine[s])][size_t(k)] = turn;
            }
            // The opening swings between 0.2 and 1.0 of jaw_open, so 30 degrees moves between 6
            // and 30 and never quite shuts, while 0 keeps the jaw still.
            keys.turns[size_t(jaw)][size_t(k)] = {0, 0, -jaw_open * (0.6f + 0.4f * std::sin(2.0f * rig_pi * cycles * t)) * f};
            const float flap = 8.0f * std::sin(2.0f * rig_pi * cycles * t);
            keys.turns[size_t(fin_left)][size_t(k)] = {flap, 0, 0};
            keys.turns[size_t(fin_right)][size_t(k)] = {-flap, 0, 0};
        }
        return keys;
    };
    // The order of insertion is the clip's index in the file and differs by kind: "beached" is
    // clip 1 with a vertical wave and clip 3 without. Both kinds end up with five clips.
    std::vector<std::pair<const char*, sea_clip_keys>> clips;
    clips.emplace_back("swimming", wave(10.0f, 1.0f, 0.0f, {}, 0.0f));
    if (row.vertical_wave)
    {
        clips.emplace_back("beached", wave(28.0f, 2.0f, 0.0f, {15.0f, 0, 0}, 0.0f));
        clips.emplace_back("turn_right", wave(8.0f, 1.0f, 0.0f, {}, -6.0f));
        clips.emplace_back("turn_left", wave(8.0f, 1.0f, 0.0f, {}, 6.0f));
    }
    else
    {
        clips.emplace_back("attack_underwater", wave(14.0f, 2.0f, 30.0f, {}, 0.0f));
        clips.emplace_back("swimming_aggressive", wave(18.0f, 2.0f, 12.0f, {}, 0.0f));
        clips.emplace_back("beached", wave(35.0f, 3.0f, 20.0f, {20.0f, 0, 0}, 0.0f));
    }
    // Lying still, belly up.
    sea_clip_keys still;
    // Two equal keys hold the pose for the whole clip. Only the root is turned, and the other
    // bones follow it as its descendants.
    still.turns.assign(count, std::vector<rig_vec>(2));
    still.turns[size_t(root)] = {{180.0f, 0, 0}, {180.0f, 0, 0}};
    clips.emplace_back("deceased", still);

    file.clips.resize(uint32_t(clips.size()));
    for (size_t c = 0; c < clips.size(); ++c)
        sea_write_clip(clips[c].first, clips[c].second, *file.clips.at(uint32_t(c)));
    rig_save(file, meshes / (row.file + ".anim"));
}

// ---------------------------------------------------------------------------------------
// The kraken

struct sea_kraken_row
{
    std::string file;
    // Mantle is the unit for the body, head, eyes and the arms' starting points. The arms' own
    // length and radius are absolute and do not scale with it.
    float mantle = 4, arm_length = 24, arm_radius = 1.4f;
    rig_colour skin{}, suckers{};
};

// Builds a right-handed frame whose y axis follows the given direction and whose x axis is as near
// to up as that allows.
void sea_axes_along(sea_bone& b, rig_vec along)
{
    const rig_vec y = rig_unit(along);
    rig_vec up{0, 1, 0};
    // Within about 18 degrees of vertical, taking the y part out of "up" would leave almost
    // nothing to normalise, so the model's x axis takes its place.
    if (std::fabs(rig_dot(up, y)) > 0.95f)
        up = {1, 0, 0};
    const rig_vec x = rig_unit(up - y * rig_dot(up, y));
    b.axis[0] = x;
    b.axis[1] = y;
    b.axis[2] = rig_cross(x, y);
}

// A capsule-shaped tube from a to b on one bone (or blended to the next bone at the end).
void sea_tube(sea_rig& rig, rig_vec a, rig_vec b, float ra, float rb, rig_colour colour, rig_colour under, int bone,
              int next_bone)
{
    const rig_vec axis = rig_unit(b - a);
    // The cross product vanishes when the tube runs along y, so a steep tube is measured against x
    // instead. Otherwise "up" points to the tube's upper side, which the colour test below depends
    // on.
    rig_vec side = rig_unit(rig_cross(axis, std::fabs(axis.y) > 0.9f ? rig_vec{1, 0, 0} : rig_vec{0, 1, 0}));
    const rig_vec up = rig_cross(side, axis);
    const uint32_t first = uint32_t(rig.vertices.size());
    for (int end = 0; end < 2; ++end)
        for (int k = 0; k < rig_ring_sides; ++k)
        {
            const float angle = 2.0f * rig_pi * float(k) / float(rig_ring_sides);
            const rig_vec n = up * std::cos(angle) + side * std::sin(angle);
            rig_vertex v;
            v.position = (end == 0 ? a : b) + n * (end == 0 ? ra : rb);
            v.normal = n;
            // The under colour covers the vertices more than about 107 degrees from the top, a
            // band of roughly 145 degrees along the bottom.
            v.colour = std::cos(angle) < -0.3f ? under : colour;
            // The far ring belongs entirely to the next bone, so the wall stretches across a
            // bending joint and its end stays with the start of the next segment. There are no end
            // caps.
            v.bones[0] = end == 0 ? bone : next_bone;
            v.bones[1] = bone;
            v.weights[0] = 1.0f;
            v.weights[1] = 0.0f;
            rig.vertices.push_back(v);
        }
    for (int k = 0; k < rig_ring_sides; ++k)
    {
        const uint32_t p = first + uint32_t(k), q = first + uint32_t((k + 1) % rig_ring_sides);
        rig.indices.insert(rig.indices.end(), {p, q, p + rig_ring_sides, q, q + rig_ring_sides, p + rig_ring_sides});
    }
}

void sea_ellipsoid(sea_rig& rig, rig_vec centre, rig_vec radii, rig_colour colour, rig_colour under, int bone)
{
    const int rings = 10, sides = rig_ring_sides;
    const uint32_t first = uint32_t(rig.vertices.size());
    for (int i = 0; i <= rings; ++i)
    {
        const float a = rig_pi * float(i) / float(rings);
        for (int k = 0; k < sides; ++k)
        {
            const float b = 2.0f * rig_pi * float(k) / float(sides);
            // The rings run from pole to pole along x. At both poles a whole ring of vertices
            // falls on one point, though the index pattern stays the same for every ring.
            const rig_vec n{std::cos(a), std::sin(a) * std::cos(b), std::sin(a) * std::sin(b)};
            rig_vertex v;
            v.position = centre + rig_vec{n.x * radii.x, n.y * radii.y, n.z * radii.z};
            // Dividing by the radii keeps the normal at right angles to a stretched surface; it
            // also means no radius may be zero.
            v.normal = rig_unit({n.x / radii.x, n.y / radii.y, n.z / radii.z});
            v.colour = n.y < -0.3f ? under : colour;
            v.bones[0] = bone;
            v.bones[1] = bone;
            v.weights[0] = 1.0f;
            v.weights[1] = 0.0f;
            rig.vertices.push_back(v);
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int k = 0; k < sides; ++k)
        {
            const uint32_t p = first + uint32_t(i * sides + k), q = first + uint32_t(i * sides + (k + 1) % sides);
            rig.indices.insert(rig.indices.end(), {p, p + uint32_t(sides), q, q, p + uint32_t(sides), q + uint32_t(sides)});
        }
}

void sea_write_kraken(const sea_kraken_row& row, const std::filesystem::path& path)
{
    sea_rig rig;
    const float M = row.mantle;
    // The root is the mantle; its bone y axis points forward (+x) and its x axis up, as the
    // animal's swimming axes expect of the body segment.
    const int root = rig.add("root", -1, {-0.4f * M, 0.6f * M, 0});
    // For a forward direction this gives x = (0, 1, 0) and z = (0, 0, -1), the same axes the next
    // two lines spell out.
    sea_axes_along(rig.bones[size_t(root)], {1, 0, 0});
    rig.bones[size_t(root)].axis[0] = {0, 1, 0};
    rig.bones[size_t(root)].axis[2] = rig_cross({0, 1, 0}, {1, 0, 0});
    rig.bones[size_t(root)].physics = true;
    rig.bones[size_t(root)].radius = 0.8f * M;
    rig.bones[size_t(root)].height = 1.2f * M;
    sea_ellipsoid(rig, rig.bones[size_t(root)].position, {1.4f * M, 0.9f * M, 0.9f * M}, row.skin, row.skin, root);

    const char* legs = "abcdefgh";
    const rig_vec head_at{0.5f * M, -0.1f * M, 0};
    for (int leg = 0; leg < 8; ++leg)
    {
        // The half step puts the first arm at 22.5 degrees and the others 45 apart, so none points
        // straight ahead and the set is symmetrical left to right.
        const float phi = 2.0f * rig_pi * (float(leg) + 0.5f) / 8.0f;
        const rig_vec out{std::cos(phi), 0, std::sin(phi)};
        const rig_vec base = head_at + out * (0.45f * M) + rig_vec{0, -0.4f * M, 0};
        const rig_vec dir = rig_unit(out + rig_vec{0, -0.45f, 0});
        // The arms hang from the mantle bone although they start around the head's position; the
        // head is added later, as a sibling of the arms.
        int parent = root;
        rig_vec at = base;
        const float segment = row.arm_length / 7.0f;
        for (int k = 0; k < 7; ++k)
        {
            // Only the first bone of an arm has a name of its own. The other six are all called
            // "bone", so they are told apart by index or by following the parents.
            const std::string name = k == 0 ? std::string("leg_") + legs[leg] : std::string("bone");
            const int bone = rig.add(name, parent, at);
            // Good until the next add; sea_tube below appends vertices but no bones, so the
            // reference survives it.
            sea_bone& b = rig.bones[size_t(bone)];
            // Each arm droops more toward its tip.
            sea_axes_along(b, rig_unit(dir + rig_vec{0, -0.08f * float(k), 0}));
            b.physics = true;
            const float taper = 1.0f - 0.12f * float(k);
            // The floor keeps the physics capsule from becoming too thin near the tip; the drawn
            // tube below uses the radius without it.
            b.radius = std::max(0.2f, row.arm_radius * taper);
            b.height = 0.6f * segment;
            const rig_vec next = at + b.axis[1] * segment;
            // The far ring is 0.05 wider than the next segment's first ring, which hides the seam.
            // At an arm radius of 1.4 the first tube ends at 1.282 and the second starts at 1.232.
            // The index bone + 1 is used before that bone exists, so an arm's bones must be added
            // one after another.
            sea_tube(rig, at, next, row.arm_radius * taper, row.arm_radius * (taper - 0.12f) + 0.05f, row.skin,
                     row.suckers, bone, k < 6 ? bone + 1 : bone);
            parent = bone;
            at = next;
        }
    }
    const int head = rig.add("head", root, head_at);
    sea_axes_along(rig.bones[size_t(head)], {1, 0, 0});
    rig.bones[size_t(head)].axis[0] = {0, 1, 0};
    rig.bones[size_t(head)].axis[2] = rig_cross({0, 1, 0}, {1, 0, 0});
    rig.bones[size_t(head)].physics = true;
    rig.bones[size_t(head)].radius = 0.55f * M;
    rig.bones[size_t(head)].height = 0.5f * M;
    sea_ellipsoid(rig, head_at, {0.7f * M, 0.6f * M, 0.7f * M}, row.skin, row.suckers, head);
    // Eyes.
    const rig_colour eye{250, 220, 60};
    // An eye's centre lies at about 0.94 of the way to the head's surface, so part of the ball
    // stands out.
    for (int side = -1; side <= 1; side += 2)
        sea_ellipsoid(rig, head_at + rig_vec{0.45f * M, 0.15f * M, side * 0.45f * M}, {0.12f * M, 0.12f * M, 0.12f * M},
                      eye, eye, head);

    anim_rig_file file;
    // Loose enough for an arm of seven bones to curl most of a turn.
    sea_write_bones(rig, file, 0.6f, 0.35f);
    sea_clip_keys rest;
    // Zero turns for every bone, so both clips hold the bind pose.
    rest.turns.assign(rig.bones.size(), std::vector<rig_vec>(2));
    file.clips.resize(2);
    sea_write_clip("dummy", rest, *file.clips.at(0));
    sea_write_clip("dummy", rest, *file.clips.at(1));
    rig_save(file, path);
}


// ---------------------------------------------------------------------------------------
// A school of small fish

struct sea_school_row
{
    std::string file;
    int fish = 300, groups = 12;
    float radius = 0.3f, fish_length = 0.008f;
    uint32_t seed = 1;
    rig_colour back{}, belly{};
};

// A slim fish along +x at the origin: a diamond body of four faces and a tail fin.
void sea_school_fish(sea_rig& rig, rig_vec centre, rig_vec along, float length, rig_colour back, rig_colour belly,
                     int bone)
{
    // The direction must be unit length and must not run along y, or this cross product has
    // nothing to normalise. The caller limits the climb to 0.1 before normalising. Nose to fin tip
    // spans exactly one length, from 0.5 ahead to 0.5 behind.
    const rig_vec side = rig_unit(rig_cross(along, {0, 1, 0}));
    const rig_vec up = {0, 1, 0};
    const rig_vec nose = centre + along * (0.5f * length);
    const rig_vec tail = centre - along * (0.3f * length);
    const rig_vec top = centre + up * (0.12f * length);
    const rig_vec bottom = centre - up * (0.12f * length);
    const rig_vec left = centre + side * (0.06f * length);
    const rig_vec right = centre - side * (0.06f * length);
    // The corners of the eight body faces are ordered so that each normal points outwards. With
    // the two-sided tail fin a fish takes 30 vertices, so 300 fish make 9000.
    sea_triangle(rig, nose, top, left, back, bone, false);
    sea_triangle(rig, nose, right, top, back, bone, false);
    sea_triangle(rig, nose, left, bottom, belly, bone, false);
    sea_triangle(rig, nose, bottom, right, belly, bone, false);
    sea_triangle(rig, tail, left, top, back, bone, false);
    sea_triangle(rig, tail, top, right, back, bone, false);
    sea_triangle(rig, tail, bottom, left, belly, bone, false);
    sea_triangle(rig, tail, right, bottom, belly, bone, false);
    const rig_vec fin = centre - along * (0.5f * length);
    sea_triangle(rig, tail, fin + up * (0.1f * length), fin - up * (0.1f * length), back, bone, true);
}

// The fish sit in a ring of groups around the root, each group on its own bone, swimming
// round the ring. The first clip turns the ring once per loop while each group rises, falls
// and drifts in and out on its own phase, so the school mills.
void sea_write_school(const sea_school_row& row, const std::filesystem::path& meshes)
{
    sea_rig rig;
    const int root = rig.add("root", -1, {0, 0, 0});
    std::vector<int> groups;
    // The group bones all sit at the ring's centre, so turning one swings its fish about the
    // middle of the school, not about the group itself.
    for (int g = 0; g < row.groups; ++g)
        groups.push_back(rig.add("group_" + std::to_string(g + 1), root, {0, 0, 0}));
    // A given seed repeats the same school only while the draws below keep their number and order.
    tool_random random(row.seed);
    for (int i = 0; i < row.fish; ++i)
    {
        // Dealing the fish out in turn keeps the group sizes within one of each other.
        const int g = i % row.groups;
        // Around the group's place on the ring, scattered through a thick band.
        const float a = 2.0f * rig_pi * (float(g) + float(random.range(-0.5, 0.5))) / float(row.groups);
        const float r = row.radius * float(random.range(0.55, 1.0));
        const float y = row.radius * float(random.range(-0.3, 0.3));
        const rig_vec centre = {r * std::cos(a), y, r * std::sin(a)};
        // Heading round the ring (counter-clockwise seen from above), a little astray.
        const float heading = a + 0.5f * rig_pi + float(random.range(-0.25, 0.25));
        const rig_vec along = {std::cos(heading), float(random.range(-0.1, 0.1)), std::sin(heading)};
        const float length = row.fish_length * float(random.range(0.8, 1.2));
        sea_school_fish(rig, centre, rig_unit(along), length, row.back, row.belly, groups[size_t(g)]);
    }

    anim_rig_file file;
    sea_write_bones(rig, file, 0.7853982f, 0.7853982f);

    const int keys = 17;
    std::vector<std::vector<rig_vec>> turns(rig.bones.size(), std::vector<rig_vec>(size_t(keys)));
    std::vector<std::vector<rig_vec>> offsets(rig.bones.size());
    for (int k = 0; k < keys; ++k)
    {
        // Sixteen steps of 22.5 degrees; the last key, at -360, is the same orientation as the
        // first, so the loop closes.
        const float t = float(k) / float(keys - 1);
        // Turning against the fish's heading reads as the fish swimming forwards.
        turns[size_t(root)][size_t(k)] = {0, -360.0f * t, 0};
    }
    for (int g = 0; g < row.groups; ++g)
    {
        const size_t bone = size_t(groups[size_t(g)]);
        offsets[bone].resize(size_t(keys));
        // Spreads the groups' phases evenly over one cycle. Each wave runs two whole cycles per
        // loop, so its last key also matches its first.
        const float phase = float(g) / float(row.groups);
        for (int k = 0; k < keys; ++k)
        {
            const float wave = 2.0f * rig_pi * (float(k) / float(keys - 1) * 2.0f + phase);
            turns[bone][size_t(k)] = {6.0f * std::sin(wave), 10.0f * std::sin(wave + 1.0f), 0};
            // The offset is vertical only, up to 0.15 of the radius either way. The root's list is
            // left empty.
            offsets[bone][size_t(k)] = {0, 0.15f * row.radius * std::sin(wave), 0};
        }
    }
    file.clips.resize(1);
    rig_write_sampled_clip("swimming", turns, offsets, *file.clips.at(0));
    rig_save(file, meshes / (row.file + ".anim"));
}

} // namespace

void rig_write_sea_animals(const std::filesystem::path& rigs, const std::filesystem::path& meshes,
                           const std::filesystem::path& kraken)
{
    // The first word of a line picks the kind and so the meaning of the columns after it. An
    // unknown word is reported with its place in the table.
    for (const rig_line& line : rig_read_table(rigs / "sea_animals" / "animals.txt"))
    {
        if (line.word(0) == "fish")
        {
            sea_fish_row row;
            row.file = line.word(1);
            row.length = line.number(2);
            row.girth = line.number(3);
            // Only the sign counts: a negative number faces -x, and zero or more faces +x.
            row.facing = line.number(4) < 0 ? -1.0f : 1.0f;
            row.vertical_wave = line.word(5) == "z";
            row.teeth = int(line.number(6));
            row.back = rig_read_colour(line, 7);
            row.belly = rig_read_colour(line, 10);
            sea_write_fish(row, meshes);
        }
        else if (line.word(0) == "kraken")
        {
            sea_kraken_row row;
            row.file = line.word(1);
            row.mantle = line.number(2);
            row.arm_length = line.number(3);
            row.arm_radius = line.number(4);
            row.skin = rig_read_colour(line, 5);
            row.suckers = rig_read_colour(line, 8);
            // The kraken is saved at exactly this path, while fish and schools build a file name
            // inside the meshes folder.
            sea_write_kraken(row, kraken);
        }
        else if (line.word(0) == "school")
        {
            sea_school_row row;
            row.file = line.word(1);
            row.fish = int(line.number(2));
            // At least one group is needed, because the school takes a remainder by this number
            // and divides by it.
            row.groups = std::max(1, int(line.number(3)));
            row.radius = line.number(4);
            row.fish_length = line.number(5);
            row.seed = uint32_t(line.number(6));
            row.back = rig_read_colour(line, 7);
            row.belly = rig_read_colour(line, 10);
            sea_write_school(row, meshes);
        }
        else
            rig_fail(line.where, "unknown line " + line.word(0));
    }
}
