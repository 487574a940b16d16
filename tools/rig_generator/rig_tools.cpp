/*
 * Turns text tables into the parts of a rig: bones, a skinned tube mesh, ragdoll capsules and
 * animation clips, and saves a filled anim_rig_file to disk. The skeleton has to be read first,
 * because the body, ragdoll and clip tables name bones that are resolved to indices in it. Tables
 * describe the centre and right side of the body, and the left side is derived by negating x
 * offsets and y and z turns. Body segments are lofted into shared vertex and index lists, which
 * are then packed into one mesh part. Bad table input ends the process through rig_fail, so later
 * steps work on values already checked.
 */
#include "tools/rig_generator/rig_tools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Ends the process with status 1, so code after a failed check can rely on the condition it
// tested. Locals of the callers are not destroyed on the way out.
[[noreturn]] void rig_fail(const std::string& where, const std::string& what)
{
    std::fprintf(stderr, "rig_generator: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}


// A vector of zero length has no direction and comes back as the x axis, so callers get a usable
// unit vector even for a segment whose ends coincide.
rig_vec rig_unit(rig_vec a)
{
    const float l = std::sqrt(rig_dot(a, a));
    return l > 0 ? a * (1.0f / l) : rig_vec{1, 0, 0};
}


std::vector<rig_line> rig_read_table(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        rig_fail(path.string(), "cannot be read");
    std::vector<rig_line> lines;
    std::string text;
    // The count goes up for blank and comment lines too, so the number in an error message matches
    // the one a text editor shows.
    for (int number = 1; std::getline(in, text); ++number)
    {
        // A '#' starts a comment even inside a word: "hand#2" reads as "hand". Without one, find
        // gives npos and the whole line is kept.
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        rig_line line{path.filename().string() + ":" + std::to_string(number), {}};
        for (std::string w; words >> w;)
            line.words.push_back(w);
        if (!line.words.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

bool rig_is_right(const std::string& name)
{
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    return name.rfind("right_", 0) == 0;
}

std::string rig_mirror_name(const std::string& name)
{
    // The 6 is the length of "right_", so "right_hand" becomes "left_hand". Centre names and names
    // already on the left come back unchanged, which lets callers pass a parent or end bone
    // without testing it first.
    return rig_is_right(name) ? "left_" + name.substr(6) : name;
}

// ---------------------------------------------------------------------------------------
// Skeleton

mm_mat3 rig_rotation_degrees(rig_vec euler)
{
    // Tables hold degrees while the matrix is built from radians. Bones, ragdolls and clips all
    // convert here, so they share one angle convention.
    mm_mat3 m;
    const float k = rig_pi / 180.0f;
    math_mat3_from_euler(m, euler.x * k, euler.y * k, euler.z * k);
    return m;
}



// Reads one bone per row and appends the left side afterwards. A parent must stand on an earlier
// row than its children, since it is looked up among the bones read so far.
rig_skeleton rig_read_skeleton(const std::filesystem::path& path)
{
    rig_skeleton skeleton;
    std::vector<rig_bone> right_side;
    for (const rig_line& line : rig_read_table(path))
    {
        rig_bone bone;
        bone.name = line.word(0);
        const std::string& parent = line.word(1);
        for (int g = 0; g < 2; ++g)
        {
            bone.offset[g] = {line.number(2 + 3 * size_t(g)), line.number(3 + 3 * size_t(g)), line.number(4 + 3 * size_t(g))};
            bone.rotation[g] = {line.number(8 + 3 * size_t(g)), line.number(9 + 3 * size_t(g)), line.number(10 + 3 * size_t(g))};
        }
        bone.parent = parent == "-" ? -1 : skeleton.find(parent);
        if (parent != "-" && bone.parent < 0)
            rig_fail(line.where, "unknown parent " + parent);
        // Checked before the bone is added, as it would otherwise find itself.
        if (skeleton.find(bone.name) >= 0)
            rig_fail(line.where, "bone named twice: " + bone.name);
        skeleton.bones.push_back(bone);
        if (rig_is_right(bone.name))
            right_side.push_back(bone);
    }
    // Left bones are added in the order of their right twins, so a mirrored parent is in the list
    // before its child looks it up. A centre parent keeps its name and is shared by both sides.
    for (rig_bone bone : right_side)
    {
        bone.name = rig_mirror_name(bone.name);
        bone.parent = skeleton.find(rig_mirror_name(skeleton.bones[size_t(bone.parent)].name));
        for (int g = 0; g < 2; ++g)
        {
            // A reflection across the x = 0 plane flips x positions and the turns about y and z,
            // but keeps the turn about x. An offset of (10, 5, 2) becomes (-10, 5, 2), and a turn
            // of (30, 20, 10) becomes (30, -20, -10).
            bone.offset[g].x = -bone.offset[g].x;
            bone.rotation[g].y = -bone.rotation[g].y;
            bone.rotation[g].z = -bone.rotation[g].z;
        }
        bone.mirrored = true;
        skeleton.bones.push_back(bone);
    }
    // A first row that names a parent has already failed as unknown, so what this catches in
    // practice is a table without bones.
    if (skeleton.bones.empty() || skeleton.bones[0].parent != -1)
        rig_fail(path.string(), "the first bone must be the root");
    // Counted after mirroring, so each right-side row takes two of the 31 places.
    if (skeleton.bones.size() >= 32)
        rig_fail(path.string(), "a survivor skeleton holds fewer than 32 bones");
    return skeleton;
}

// Writes the rest pose of one gender, 0 for male and 1 for female. Bone order is kept, because
// vertices, tracks and ragdolls refer to bones by index.
void rig_write_bones(const rig_skeleton& skeleton, int gender, anim_rig_file& file)
{
    file.bones.resize(uint32_t(skeleton.bones.size()));
    for (size_t b = 0; b < skeleton.bones.size(); ++b)
    {
        const rig_bone& source = skeleton.bones[b];
        anim_rig_bone& bone = *file.bones.at(uint32_t(b));
        bone.name.assign_c_string(source.name.c_str());
        // Rows of a row-vector matrix hold the same floats as the columns of mm_mat3.
        const mm_mat3 r = rig_rotation_degrees(source.rotation[gender]);
        std::memcpy(bone.rotation, r.m, sizeof bone.rotation);
        bone.translation[0] = source.offset[gender].x;
        bone.translation[1] = source.offset[gender].y;
        bone.translation[2] = source.offset[gender].z;
        bone.parent = source.parent;
        // The source holds parent links alone, so the child list is gathered by scanning every
        // bone. Children come out in ascending index order, and a leaf gets an empty list.
        std::vector<uint32_t> children;
        for (size_t c = 0; c < skeleton.bones.size(); ++c)
            if (skeleton.bones[c].parent == int(b))
                children.push_back(uint32_t(c));
        bone.children.resize(uint32_t(children.size()));
        for (size_t c = 0; c < children.size(); ++c)
            *bone.children.at(uint32_t(c)) = children[c];
    }
}

// ---------------------------------------------------------------------------------------
// Body


rig_colour rig_region_colour(const rig_line& line, const std::string& name)
{
    // Built once on the first call. Names must match exactly, including case.
    static const std::map<std::string, rig_colour> colours = {
        {"blue", {0, 0, 255}},      {"yellow", {255, 255, 0}}, {"green", {0, 255, 0}},
        {"white", {255, 255, 255}}, {"red", {255, 0, 0}},      {"cyan", {0, 255, 255}},
        {"magenta", {255, 0, 255}}, {"violet", {72, 0, 255}},
    };
    auto found = colours.find(name);
    if (found == colours.end())
        rig_fail(line.where, "unknown region colour " + name);
    return found->second;
}


// Produces one segment for a centre row and two for a row that names a right-side bone, the right
// one first.
std::vector<rig_segment> rig_read_body(const std::filesystem::path& path, const rig_skeleton& skeleton)
{
    std::vector<rig_segment> segments;
    for (const rig_line& line : rig_read_table(path))
    {
        for (int side = 0; side < 2; ++side)
        {
            const bool mirror = side == 1;
            std::string bone = line.word(0), end = line.word(1);
            // Either name being on the right is enough for a mirrored copy: a row from "spine" to
            // "right_arm" also yields one from "spine" to "left_arm".
            if (mirror && !rig_is_right(bone) && !rig_is_right(end))
                continue;
            if (mirror)
                bone = rig_mirror_name(bone), end = rig_mirror_name(end);
            rig_segment s;
            s.bone = skeleton.find(bone);
            if (s.bone < 0)
                rig_fail(line.where, "unknown bone " + bone);
            // A "-" leaves end_bone at -1, and the segment then ends at its tip offset.
            if (end != "-")
            {
                s.end_bone = skeleton.find(end);
                if (s.end_bone < 0)
                    rig_fail(line.where, "unknown bone " + end);
            }
            // The three tip columns are read even when an end bone is given, so they must hold
            // numbers on every row.
            s.tip = {line.number(2) * (mirror ? -1.0f : 1.0f), line.number(3), line.number(4)};
            s.colour = rig_region_colour(line, line.word(5));
            // Four radii per gender start at column 6. For g = 1 and k = 2 this reads column 12,
            // the female end radius across.
            for (int g = 0; g < 2; ++g)
                for (int k = 0; k < 4; ++k)
                    s.radius[g][k] = line.number(6 + 4 * size_t(g) + size_t(k));
            s.bulge = line.number(14);
            s.heel = line.number(15);
            // The column has to be present on every row, since word() fails on a missing one;
            // anything but "arm" leaves the segment out of the first-person arms.
            s.hands = line.word(16) == "arm";
            segments.push_back(s);
        }
    }
    return segments;
}


// The bone pair of a point at fraction f along a segment: halfway between two bones at each
// joint, all the segment's own bone across its middle.
void rig_weigh(const rig_skeleton& skeleton, const rig_segment& s, float f, rig_vertex& v)
{
    // Starts from full weight on the segment's own bone, which is what remains across the middle,
    // on a heel ring with negative f, and at an end without a neighbouring bone.
    v.bones[0] = s.bone;
    v.bones[1] = s.bone;
    v.weights[0] = 1.0f;
    v.weights[1] = 0.0f;
    const int parent = skeleton.bones[size_t(s.bone)].parent;
    if (f >= 0.0f && f < 0.25f && parent >= 0)
    {
        // Rises from 0.5 at the joint to 1 at a quarter of the length: f = 0.1 gives 0.7 to the
        // bone and 0.3 to its parent. Where the next segment's bone is a child of this one, both
        // hold the same half-and-half blend at the joint and their rings move together.
        v.weights[0] = 0.5f + 2.0f * f;
        v.bones[1] = parent;
    }
    else if (f > 0.75f && s.end_bone >= 0)
    {
        v.weights[0] = 0.5f + 2.0f * (1.0f - f);
        v.bones[1] = s.end_bone;
    }
    // Taken as the remainder so that the pair sums to 1 in every case.
    v.weights[1] = 1.0f - v.weights[0];
}

// Appends a closed tube to the lists without clearing them, so many segments can share one mesh.
// Without a heel it adds 5 rings of 12 vertices and 2 cap points, 62 vertices in all; a heel adds
// one more ring.
void rig_loft(const rig_skeleton& skeleton, const rig_segment& s, int gender, std::vector<rig_vertex>& vertices,
              std::vector<uint32_t>& indices)
{
    const rig_vec start = skeleton.model_position(s.bone, gender);
    const rig_vec end = s.end_bone >= 0 ? skeleton.model_position(s.end_bone, gender)
                                       : start + skeleton.model_direction(s.bone, gender, s.tip);
    const rig_vec d = rig_unit(end - start);
    const float length = std::sqrt(rig_dot(end - start, end - start));
    // Cross-sections span "across" and "front": across is sideways for upright parts and
    // vertical for arms; front is the other way round the axis.
    const rig_vec across = std::fabs(d.y) > 0.7f ? rig_vec{1, 0, 0} : (std::fabs(d.x) > 0.7f ? rig_vec{0, 1, 0} : rig_vec{0, 1, 0});
    // Removing the part of across that lies along the axis leaves a direction square to it. The
    // 0.7 threshold above keeps across from being parallel to d, where nothing would remain to
    // normalise.
    const rig_vec u = rig_unit(across - d * rig_dot(across, d));
    const rig_vec w = rig_cross(d, u);

    std::vector<float> fractions;
    // The heel is a length and becomes a negative fraction: 5 behind a segment of 20 gives -0.25.
    // It goes in first because the fractions must ascend, so that ring 0 is the rearmost and takes
    // the start cap.
    if (s.heel > 0 && length > 0)
        fractions.push_back(-s.heel / length);
    for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        fractions.push_back(f);

    const float* r = s.radius[gender];
    // Indices are absolute in the shared list, so those of this segment are counted from here.
    const uint32_t first = uint32_t(vertices.size());
    std::vector<rig_vec> centres;
    for (float f : fractions)
    {
        // The heel ring takes the start radii through the clamped t, while its centre below uses
        // the raw f and so lies behind the start.
        const float t = std::clamp(f, 0.0f, 1.0f);
        // The swell is 1 at both ends and greatest in the middle. With radii from 4 to 6 and a
        // bulge of 0.2, the middle ring has 5 * 1.2 = 6.
        const float swell = 1.0f + s.bulge * std::sin(rig_pi * t);
        const float ru = (r[0] + (r[2] - r[0]) * t) * swell;
        const float rw = (r[1] + (r[3] - r[1]) * t) * swell;
        const rig_vec centre = start + (end - start) * f;
        centres.push_back(centre);
        for (int k = 0; k < rig_ring_sides; ++k)
        {
            const float a = 2.0f * rig_pi * float(k) / float(rig_ring_sides);
            rig_vertex v;
            v.position = centre + u * (ru * std::cos(a)) + w * (rw * std::sin(a));
            // Dividing by the radii gives the normal of an ellipse, which differs from the
            // direction out of the centre when ru and rw differ. It stays square to the axis, so
            // taper and bulge do not tilt it.
            v.normal = rig_unit(u * (std::cos(a) / ru) + w * (std::sin(a) / rw));
            v.colour = s.colour;
            rig_weigh(skeleton, s, f, v);
            vertices.push_back(v);
        }
    }
    // The writer winds each triangle by its corners' normals, which face away from the axis.
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); };
    const uint32_t rings = uint32_t(fractions.size());
    for (uint32_t ring = 0; ring + 1 < rings; ++ring)
    {
        for (uint32_t k = 0; k < rig_ring_sides; ++k)
        {
            const uint32_t a = first + ring * rig_ring_sides + k;
            // The modulo closes the ring. With first = 0 and ring = 0, k = 11 joins vertex 11 back
            // to 0 and gives the triangles (11, 0, 12) and (11, 12, 23).
            const uint32_t b = first + ring * rig_ring_sides + (k + 1) % rig_ring_sides;
            triangle(a, b, b + rig_ring_sides);
            triangle(a, b + rig_ring_sides, a + rig_ring_sides);
        }
    }
    // Caps: a point beyond each end ring, rounded out by part of the ring's size.
    for (int cap = 0; cap < 2; ++cap)
    {
        const uint32_t ring = cap == 0 ? 0 : rings - 1;
        const float f = fractions[ring];
        const float t = std::clamp(f, 0.0f, 1.0f);
        // The smaller radius sets how far the cap stands out: 5 and 3 put its point 1.2 beyond the
        // ring.
        const float size = std::min(r[0] + (r[2] - r[0]) * t, r[1] + (r[3] - r[1]) * t);
        rig_vertex tip;
        tip.position = centres[ring] + d * (cap == 0 ? -0.4f * size : 0.4f * size);
        tip.normal = cap == 0 ? d * -1.0f : d;
        tip.colour = s.colour;
        // Uses the same f as the end ring, so the cap point carries the ring's weights and follows
        // it when the bones move.
        rig_weigh(skeleton, s, f, tip);
        const uint32_t centre = uint32_t(vertices.size());
        vertices.push_back(tip);
        for (uint32_t k = 0; k < rig_ring_sides; ++k)
            triangle(centre, first + ring * rig_ring_sides + k, first + ring * rig_ring_sides + (k + 1) % rig_ring_sides);
    }
}

// Merges the chosen segments into a single part. With hands_only, just the segments marked "arm"
// are lofted, yet their bone indices still refer to the whole skeleton.
void rig_write_mesh(const rig_skeleton& skeleton, const std::vector<rig_segment>& segments, int gender,
                    bool hands_only, anim_rig_file& file)
{
    std::vector<rig_vertex> vertices;
    std::vector<uint32_t> indices;
    for (const rig_segment& s : segments)
        if (!hands_only || s.hands)
            rig_loft(skeleton, s, gender, vertices, indices);
    rig_write_vertices(vertices, indices, hands_only ? "arms" : "body", file);
}

// Packs vertices into records of 52 bytes and replaces whatever meshes the file held with this
// one. Corner order in the input does not matter, as triangles are wound again below.
void rig_write_vertices(const std::vector<rig_vertex>& vertices, const std::vector<uint32_t>& indices,
                        const char* name, anim_rig_file& file)
{
    if (vertices.size() > 65535)
        rig_fail(name, "more vertices than one part holds");
    file.meshes.resize(1);
    anim_rig_mesh& mesh = *file.meshes.at(0);
    mesh.name.assign_c_string(name);
    mesh.vertices.resize(uint32_t(vertices.size() * 52));
    // Bytes 16 to 23 of each record are not written below, so this is what gives them a defined
    // value.
    std::memset(mesh.vertices.data, 0, mesh.vertices.size);
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const rig_vertex& v = vertices[i];
        uint8_t* out = mesh.vertices.data + i * 52;
        const float position[3] = {v.position.x, v.position.y, v.position.z};
        const uint8_t colour[4] = {v.colour.r, v.colour.g, v.colour.b, 255};
        const float normal[3] = {v.normal.x, v.normal.y, v.normal.z};
        // Bone indices are stored as floats in the record, not as integers.
        const float bones[2] = {float(v.bones[0]), float(v.bones[1])};
        std::memcpy(out, position, 12);
        std::memcpy(out + 12, colour, 4);
        std::memcpy(out + 24, normal, 12);
        std::memcpy(out + 36, bones, 8);
        std::memcpy(out + 44, v.weights, 8);
    }
    // The renderer keeps the faces it sees clockwise (its view has x to the right of the
    // screen and z into it): each triangle is wound clockwise seen from the side its corner
    // normals face, so a body shows its outside.
    std::vector<uint32_t> wound(indices);
    // Works on a copy, so the caller's indices stay as they were. An index beyond the vertices
    // throws from at().
    for (size_t t = 0; t + 2 < wound.size(); t += 3)
    {
        const rig_vertex& a = vertices.at(wound[t]);
        const rig_vertex& b = vertices.at(wound[t + 1]);
        const rig_vertex& c = vertices.at(wound[t + 2]);
        const rig_vec face = rig_cross(b.position - a.position, c.position - a.position);
        // A positive product means the cross product faces the same way as the corner normals, and
        // swapping two corners turns it round. Corners (0,0,0), (1,0,0), (0,1,0) with normals
        // along +z give a face of +z and are swapped.
        if (rig_dot(face, a.normal + b.normal + c.normal) > 0)
            std::swap(wound[t + 1], wound[t + 2]);
    }
    mesh.indices.resize(uint32_t(wound.size() * 4));
    std::memcpy(mesh.indices.data, wound.data(), mesh.indices.size);
}

// ---------------------------------------------------------------------------------------
// Ragdoll

void rig_write_ragdoll(const std::filesystem::path& path, const rig_skeleton& skeleton, bool hands_only,
                       anim_rig_file& file)
{
    // Records are collected first because the number of rows does not tell how many there will be:
    // a right-side row gives two.
    std::vector<anim_rig_ragdoll> records;
    for (const rig_line& line : rig_read_table(path))
    {
        for (int side = 0; side < 2; ++side)
        {
            const bool mirror = side == 1;
            if (mirror && !rig_is_right(line.word(0)))
                continue;
            const std::string name = mirror ? rig_mirror_name(line.word(0)) : line.word(0);
            const int bone = skeleton.find(name);
            if (bone < 0)
                rig_fail(line.where, "unknown bone " + name);
            // Applied to the x translation and the y and z turns, the same reflection the skeleton
            // uses. Radius, height and limits are equal on both sides.
            const float m = mirror ? -1.0f : 1.0f;
            anim_rig_ragdoll r;
            r.bone = uint32_t(bone);
            r.capsule_radius = line.number(1);
            r.capsule_height = line.number(2);
            r.capsule_translation[0] = line.number(3) * m;
            r.capsule_translation[1] = line.number(4);
            r.capsule_translation[2] = line.number(5);
            const mm_mat3 capsule = rig_rotation_degrees({line.number(6), line.number(7) * m, line.number(8) * m});
            std::memcpy(r.capsule_rotation, capsule.m, sizeof r.capsule_rotation);
            r.swing_limit = line.number(9) * rig_pi / 180.0f;
            r.twist_limit = line.number(10) * rig_pi / 180.0f;
            const mm_mat3 a = rig_rotation_degrees({line.number(11), line.number(12) * m, line.number(13) * m});
            const mm_mat3 b = rig_rotation_degrees({line.number(14), line.number(15) * m, line.number(16) * m});
            std::memcpy(r.joint_rotation_a, a.m, sizeof r.joint_rotation_a);
            std::memcpy(r.joint_rotation_b, b.m, sizeof r.joint_rotation_b);
            // For the arms the table is still read and its bones checked, but no record is kept
            // and the ragdoll list ends up empty.
            if (!hands_only)
                records.push_back(r);
        }
    }
    file.ragdolls.resize(uint32_t(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        *file.ragdolls.at(uint32_t(i)) = records[i];
}

// ---------------------------------------------------------------------------------------
// Clips


uint16_t rig_frame(const rig_line& line, float t)
{
    // Written as a negated range test so that a NaN fails as well.
    if (!(t >= 0.0f && t <= 1.0f))
        rig_fail(line.where, "a key's time lies from 0 to 1");
    // Clip time is spread over the full 16-bit range: 0 stays 0, 0.5 rounds to 32768 and 1 becomes
    // 65535.
    return uint16_t(std::lround(t * 65535.0f));
}

void rig_write_clip(const std::filesystem::path& path, const std::string& name, const rig_skeleton& skeleton,
                    anim_rig_animation& clip)
{
    // One map per bone sorts its keys by frame, so table rows may come in any order. A later row
    // for the same bone and frame replaces the earlier one.
    std::vector<std::map<uint16_t, rig_key>> keys(skeleton.bones.size());
    bool loop = false;
    auto add = [&](const rig_line& line, uint16_t frame, std::string bone_name, size_t at) {
        std::vector<std::string> names;
        // A "both_" name stands for the right and left bone together, so one row drives the two
        // sides in mirror image.
        if (bone_name.rfind("both_", 0) == 0)
            names = {"right_" + bone_name.substr(5), "left_" + bone_name.substr(5)};
        else
            names = {bone_name};
        for (const std::string& n : names)
        {
            const int bone = skeleton.find(n);
            if (bone < 0)
                rig_fail(line.where, "unknown bone " + n);
            // Values are written as for the right side, so a left bone gets the flipped signs even
            // when a row names it directly.
            const float m = n.rfind("left_", 0) == 0 ? -1.0f : 1.0f;
            rig_key key{frame, {line.number(at), line.number(at + 1) * m, line.number(at + 2) * m}, {}, false};
            // The offset is optional, but once a fourth value is there all three are required,
            // since number() fails on a missing one.
            if (line.words.size() > at + 3)
            {
                key.offset = {line.number(at + 3) * m, line.number(at + 4), line.number(at + 5)};
                key.has_offset = true;
            }
            keys[size_t(bone)][frame] = key;
        }
    };
    for (const rig_line& line : rig_read_table(path))
    {
        const std::string& kind = line.word(0);
        if (kind == "loop")
            loop = true;
        else if (kind == "key")
            add(line, rig_frame(line, line.number(1)), line.word(2), 3);
        else if (kind == "pose")
        {
            // The same key at both ends of the clip holds the bone still, unless key rows put
            // others between them.
            add(line, 0, line.word(1), 2);
            add(line, 65535, line.word(1), 2);
        }
        else
            rig_fail(line.where, "unknown line " + kind);
    }

    clip.name.assign_c_string(name.c_str());
    clip.tracks.resize(uint32_t(skeleton.bones.size()));
    for (size_t b = 0; b < skeleton.bones.size(); ++b)
    {
        std::map<uint16_t, rig_key>& bone_keys = keys[b];
        // A looping clip ends where it began.
        if (loop && !bone_keys.empty())
        {
            // Copies the earliest key to the last frame, replacing a key already there, so the
            // pose does not jump when the clip starts over.
            rig_key closing = bone_keys.begin()->second;
            closing.frame = 65535;
            bone_keys[65535] = closing;
        }
        anim_track& track = *clip.tracks.at(uint32_t(b));
        track.bone = uint32_t(b);
        bool any_offset = false;
        for (const auto& [frame, key] : bone_keys)
            any_offset = any_offset || key.has_offset;
        track.rotation_keys.resize(uint32_t(bone_keys.size()));
        // Position keys are written for all of a bone's keys or for none. If one key has an
        // offset, those without get a zero offset.
        track.position_keys.resize(any_offset ? uint32_t(bone_keys.size()) : 0);
        uint32_t i = 0;
        mm_quat previous;
        for (const auto& [frame, key] : bone_keys)
        {
            mm_quat q;
            math_quat_from_mat3(q, rig_rotation_degrees(key.euler));
            // Neighbouring keys on the same side of the sphere blend along the short way.
            if (q.x * previous.x + q.y * previous.y + q.z * previous.z + q.w * previous.w < 0)
                q = {-q.x, -q.y, -q.z, -q.w};
            // Kept after the sign flip, so the next key is compared with the quaternion as stored.
            previous = q;
            *track.rotation_keys.at(i) = {frame, {q.x, q.y, q.z, q.w}};
            if (any_offset)
                *track.position_keys.at(i) = {frame, {key.offset.x, key.offset.y, key.offset.z}};
            ++i;
        }
    }
}

// ---------------------------------------------------------------------------------------

void rig_save(const anim_rig_file& const_file, const std::filesystem::path& path)
{
    anim_rig_file& file = const_cast<anim_rig_file&>(const_file);
    // The rig is serialised into memory first, so a failure there leaves the disk untouched.
    mm_byte_buffer grown;
    mm_stream out(&grown, true, true);
    file.serialise(out);
    if (out.failed)
        rig_fail(path.string(), "the rig does not fit its records");
    std::filesystem::create_directories(path.parent_path());
    // The data goes to a temporary file beside the target, and a failed write leaves an existing
    // rig as it was.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(grown.data), std::streamsize(out.used()));
        if (!stream)
            rig_fail(temporary.string(), "cannot be written");
    }
    // Runs after the block above has closed the stream, and replaces an existing file of that
    // name.
    std::filesystem::rename(temporary, path);
}

// The outer index of turns is the bone index. Values are used as given: nothing is mirrored and no
// closing key is added, so the caller supplies both.
void rig_write_sampled_clip(const std::string& name, const std::vector<std::vector<rig_vec>>& turns,
                            const std::vector<std::vector<rig_vec>>& offsets, anim_rig_animation& clip)
{
    clip.name.assign_c_string(name.c_str());
    clip.tracks.resize(uint32_t(turns.size()));
    for (size_t b = 0; b < turns.size(); ++b)
    {
        anim_track& track = *clip.tracks.at(uint32_t(b));
        track.bone = uint32_t(b);
        const std::vector<rig_vec>& keys = turns[b];
        // Offsets count for a bone only when there is one per turn; a shorter outer list or a
        // different key count leaves the bone without position keys.
        const std::vector<rig_vec>* moved = b < offsets.size() && offsets[b].size() == keys.size() ? &offsets[b] : nullptr;
        track.rotation_keys.resize(uint32_t(keys.size()));
        track.position_keys.resize(moved != nullptr ? uint32_t(keys.size()) : 0);
        mm_quat previous;
        for (size_t k = 0; k < keys.size(); ++k)
        {
            mm_quat q;
            math_quat_from_mat3(q, rig_rotation_degrees(keys[k]));
            // Neighbouring keys on the same side of the sphere blend along the short way.
            if (q.x * previous.x + q.y * previous.y + q.z * previous.z + q.w * previous.w < 0)
                q = {-q.x, -q.y, -q.z, -q.w};
            previous = q;
            // Spreads the keys evenly from 0 to 65535, dropping the fraction: three keys land on
            // 0, 32767 and 65535. A single key sits at 0, which also avoids dividing by zero.
            const uint16_t frame = keys.size() > 1 ? uint16_t(65535.0 * double(k) / double(keys.size() - 1)) : 0;
            *track.rotation_keys.at(uint32_t(k)) = {frame, {q.x, q.y, q.z, q.w}};
            if (moved != nullptr)
                *track.position_keys.at(uint32_t(k)) = {frame, {(*moved)[k].x, (*moved)[k].y, (*moved)[k].z}};
        }
    }
}
