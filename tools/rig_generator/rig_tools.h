#pragma once

// Shared pieces of the rig generator: table reading, the survivor skeleton and body, lofting,
// ragdoll and clip writing, and saving through the game's own rig records. Each family of
// rigs (survivors, and whatever joins them) has its own file and writer called from main.

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/characters/animation/anim_rig_records.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

[[noreturn]] void rig_fail(const std::string& where, const std::string& what);

constexpr float rig_pi = 3.14159265f;
constexpr int rig_ring_sides = 12;

struct rig_vec
{
    float x = 0, y = 0, z = 0;
};

inline rig_vec operator+(rig_vec a, rig_vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline rig_vec operator-(rig_vec a, rig_vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline rig_vec operator*(rig_vec a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float rig_dot(rig_vec a, rig_vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline rig_vec rig_cross(rig_vec a, rig_vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
rig_vec rig_unit(rig_vec a);
bool rig_is_right(const std::string& name);
std::string rig_mirror_name(const std::string& name);
mm_mat3 rig_rotation_degrees(rig_vec euler);

// The words of each line of a table, without comments and blank lines.
struct rig_line
{
    std::string where;
    std::vector<std::string> words;

    float number(size_t i) const
    {
        if (i >= words.size())
            rig_fail(where, "missing value " + std::to_string(i + 1));
        float value = 0;
        const std::string& w = words[i];
        auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
            rig_fail(where, "not a number: " + w);
        return value;
    }
    const std::string& word(size_t i) const
    {
        if (i >= words.size())
            rig_fail(where, "missing word " + std::to_string(i + 1));
        return words[i];
    }
};

struct rig_bone
{
    std::string name;
    int parent = -1;
    rig_vec offset[2];   // rest offset from the parent, male and female
    rig_vec rotation[2]; // rest rotation in degrees, male and female
    bool mirrored = false;
};

struct rig_skeleton
{
    std::vector<rig_bone> bones;

    int find(const std::string& name) const
    {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == name)
                return int(i);
        return -1;
    }
    // Bind position of a bone in the model and its turn there: each bone's offset is turned
    // by its parent's turn. The survivor body's rest turns are all zero, which the arm chains
    // rely on; only the first-person arms curl their fingers.
    void model_frame(int bone, int gender, rig_vec& position, mm_mat3& turn) const
    {
        position = {};
        turn = mm_mat3{};
        if (bone < 0)
            return;
        const rig_bone& b = bones[size_t(bone)];
        model_frame(b.parent, gender, position, turn);
        const mm_vec3 moved = math_mat3_mul_vec3(turn, {b.offset[gender].x, b.offset[gender].y, b.offset[gender].z});
        position = position + rig_vec{moved.x, moved.y, moved.z};
        turn = math_mat3_mul(turn, rig_rotation_degrees(b.rotation[gender]));
    }
    rig_vec model_position(int bone, int gender) const
    {
        rig_vec p;
        mm_mat3 turn;
        model_frame(bone, gender, p, turn);
        return p;
    }
    // An offset given in a bone's own space, turned into the model.
    rig_vec model_direction(int bone, int gender, rig_vec offset) const
    {
        rig_vec p;
        mm_mat3 turn;
        model_frame(bone, gender, p, turn);
        const mm_vec3 moved = math_mat3_mul_vec3(turn, {offset.x, offset.y, offset.z});
        return {moved.x, moved.y, moved.z};
    }
};

struct rig_colour
{
    uint8_t r, g, b;
};

// Three numbers of a table line from `at` on, each held to 0..255.
inline rig_colour rig_read_colour(const rig_line& line, size_t at)
{
    auto channel = [&](size_t i) {
        const float v = line.number(at + i);
        return uint8_t(v < 0.0f ? 0.0f : v > 255.0f ? 255.0f : v);
    };
    return {channel(0), channel(1), channel(2)};
}

// From a towards b by t, each channel rounded.
inline rig_colour rig_mix(rig_colour a, rig_colour b, float t)
{
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * t + 0.5f); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

struct rig_segment
{
    int bone = 0;
    int end_bone = -1;   // the bone the segment reaches, or -1 for a tip
    rig_vec tip;         // end offset from the bone when there is no end bone
    rig_colour colour{};
    float radius[2][4] = {}; // per gender: start across, start front, end across, end front
    float bulge = 0;
    float heel = 0;      // length added behind the start
    bool hands = false;  // part of the first-person arms
};

struct rig_vertex
{
    rig_vec position;
    rig_vec normal;
    rig_colour colour;
    int bones[2];
    float weights[2];
};

struct rig_key
{
    uint16_t frame;
    rig_vec euler;
    rig_vec offset;
    bool has_offset;
};

// A skeleton built in the model: bones keep no rest turn, so each offset is the difference
// of two model positions.
struct rig_model_build
{
    rig_skeleton skeleton;
    std::vector<rig_vec> at;
    std::vector<rig_segment> segments;

    int add(const std::string& name, int parent, rig_vec position)
    {
        rig_bone bone;
        bone.name = name;
        bone.parent = parent;
        bone.offset[0] = bone.offset[1] = parent >= 0 ? position - at[size_t(parent)] : position;
        skeleton.bones.push_back(bone);
        at.push_back(position);
        return int(skeleton.bones.size()) - 1;
    }
    int bone(const char* name) const
    {
        const int found = skeleton.find(name);
        if (found < 0)
            rig_fail("rig model", std::string("no bone ") + name);
        return found;
    }
    // A tube from one bone to another, or to a tip offset from it when `to` is negative.
    rig_segment& tube(int from, int to, rig_vec tip, rig_colour colour, float start, float end, float bulge = 0)
    {
        return tube(from, to, tip, colour, start, start, end, end, bulge);
    }
    rig_segment& tube(int from, int to, rig_vec tip, rig_colour colour, float across_start, float front_start,
                      float across_end, float front_end, float bulge = 0)
    {
        rig_segment s;
        s.bone = from;
        s.end_bone = to;
        s.tip = tip;
        s.colour = colour;
        for (int g = 0; g < 2; ++g)
        {
            s.radius[g][0] = across_start;
            s.radius[g][1] = front_start;
            s.radius[g][2] = across_end;
            s.radius[g][3] = front_end;
        }
        s.bulge = bulge;
        segments.push_back(s);
        return segments.back();
    }
};

std::vector<rig_line> rig_read_table(const std::filesystem::path& path);
rig_skeleton rig_read_skeleton(const std::filesystem::path& path);
void rig_write_bones(const rig_skeleton& skeleton, int gender, anim_rig_file& file);
rig_colour rig_region_colour(const rig_line& line, const std::string& name);
std::vector<rig_segment> rig_read_body(const std::filesystem::path& path, const rig_skeleton& skeleton);
void rig_weigh(const rig_skeleton& skeleton, const rig_segment& s, float f, rig_vertex& v);
uint16_t rig_frame(const rig_line& line, float t);
void rig_save(const anim_rig_file& const_file, const std::filesystem::path& path);
void rig_loft(const rig_skeleton& skeleton, const rig_segment& s, int gender, std::vector<rig_vertex>& vertices,
              std::vector<uint32_t>& indices);
void rig_write_mesh(const rig_skeleton& skeleton, const std::vector<rig_segment>& segments, int gender,
                    bool hands_only, anim_rig_file& file);
// One mesh part of the vertices, as the game's rig records hold it.
void rig_write_vertices(const std::vector<rig_vertex>& vertices, const std::vector<uint32_t>& indices,
                        const char* name, anim_rig_file& file);
void rig_write_ragdoll(const std::filesystem::path& path, const rig_skeleton& skeleton, bool hands_only,
                       anim_rig_file& file);
void rig_write_clip(const std::filesystem::path& path, const std::string& name, const rig_skeleton& skeleton,
                    anim_rig_animation& clip);
// A clip from keys spaced evenly over its length: turns[bone][key] in degrees and, where
// offsets[bone] holds as many keys, the bone's moves from its rest place.
void rig_write_sampled_clip(const std::string& name, const std::vector<std::vector<rig_vec>>& turns,
                            const std::vector<std::vector<rig_vec>>& offsets, anim_rig_animation& clip);

// The survivor bodies, their first-person arms, and the stamp that stands for them.
void rig_write_survivors(const std::filesystem::path& rigs, const std::filesystem::path& meshes);
// Every worn piece the character's mesh tables name, and the parachute canopies.
void rig_write_outfits(const std::filesystem::path& rigs, const std::filesystem::path& meshes);
// The sharks, the whale and the kraken; the kraken goes to `kraken` instead of the data folder.
void rig_write_sea_animals(const std::filesystem::path& rigs, const std::filesystem::path& meshes,
                           const std::filesystem::path& kraken);
// The land creatures of the species table: every plain and seasonal rig it names.
void rig_write_creatures(const std::filesystem::path& rigs, const std::filesystem::path& meshes);
// The wildlife's birds, one rig per species of rigs/birds/birds.txt.
void rig_write_birds(const std::filesystem::path& rigs, const std::filesystem::path& meshes);
