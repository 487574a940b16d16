#pragma once

#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/characters/animation/anim_rig_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

// Rig files for tests, made with the same records the rig reads.

// The file's bytes, exactly as long as what was written.
inline mm_byte_buffer anim_fixture_bytes(anim_rig_file& file)
{
    mm_byte_buffer grown;
    mm_stream out(&grown, true, true);
    file.serialise(out);
    EXPECT_FALSE(out.failed);
    mm_byte_buffer bytes;
    bytes.resize(out.used());
    if (out.used() != 0)
        std::memcpy(bytes.data, grown.data, out.used());
    return bytes;
}

inline void anim_fixture_bone(anim_rig_bone& bone, const char* name, int32_t parent, float x, float y, float z,
                              std::initializer_list<uint32_t> children)
{
    bone.name.assign_c_string(name);
    bone.parent = parent;
    bone.translation[0] = x;
    bone.translation[1] = y;
    bone.translation[2] = z;
    bone.children.resize(uint32_t(children.size()));
    uint32_t i = 0;
    for (uint32_t child : children)
        *bone.children.at(i++) = child;
}

// A rotation of `angle` radians about a unit axis.
inline mm_quat anim_fixture_axis_angle(float ax, float ay, float az, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return {ax * s, ay * s, az * s, std::cos(angle * 0.5f)};
}

// One key of each kind at frame 0 and frame 65535 per channel; `turn` is the rotation
// about X reached at the end, in radians, and `shift` the position reached at the end.
inline void anim_fixture_clip(anim_rig_animation& clip, const char* name, uint32_t channels, float turn, float shift)
{
    clip.name.assign_c_string(name);
    clip.tracks.resize(channels);
    for (uint32_t c = 0; c < channels; ++c)
    {
        anim_track& track = *clip.tracks.at(c);
        track.bone = c;
        track.rotation_keys.resize(2);
        track.position_keys.resize(2);
        const mm_quat end = anim_fixture_axis_angle(1, 0, 0, turn);
        *track.rotation_keys.at(0) = {0, {0, 0, 0, 1}};
        *track.rotation_keys.at(1) = {65535, {end.x, end.y, end.z, end.w}};
        *track.position_keys.at(0) = {0, {0, 0, 0}};
        *track.position_keys.at(1) = {65535, {0, shift, 0}};
    }
}

// A mesh of `count` vertices on bone 0 with whole triangles over them.
inline void anim_fixture_mesh(anim_rig_mesh& mesh, uint32_t count)
{
    mesh.name.assign_c_string("body");
    mesh.vertices.resize(count * 52);
    std::memset(mesh.vertices.data, 0, count * 52);
    for (uint32_t v = 0; v < count; ++v)
    {
        uint8_t* vertex = mesh.vertices.data + v * 52;
        const float position[3] = {float(v), float(v % 3) - 1.0f, 0.5f};
        const float weights[2] = {1.0f, 0.0f};
        std::memcpy(vertex, position, 12);
        vertex[12] = 255;
        vertex[15] = 255;
        std::memcpy(vertex + 44, weights, 8);
    }
    const uint32_t triangles = count / 3;
    mesh.indices.resize(triangles * 12);
    for (uint32_t i = 0; i < triangles * 3; ++i)
        std::memcpy(mesh.indices.data + 4 * i, &i, 4);
}

// Three bones in a chain ("root" at height 1, "upper" turned a quarter about Y and
// 0.5 along z, "lower" 0.25 along z of its parent), one mesh part, ragdoll records on the
// root and on "lower", and two clips of three channels ("bend": a quarter turn about X and
// a rise of 1; "lift": a half turn about X and a rise of 2).
inline void anim_fixture_chain(anim_rig_file& file)
{
    file.meshes.resize(1);
    anim_fixture_mesh(*file.meshes.at(0), 6);
    file.bones.resize(3);
    anim_fixture_bone(*file.bones.at(0), "root", -1, 0.0f, 1.0f, 0.0f, {1});
    anim_fixture_bone(*file.bones.at(1), "upper", 0, 0.0f, 0.0f, 0.5f, {2});
    anim_fixture_bone(*file.bones.at(2), "lower", 1, 0.0f, 0.0f, 0.25f, {});
    // A quarter turn about Y, rows 0 to 2: +x goes to -z, +z to +x.
    const float quarter_y[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    std::memcpy(file.bones.at(1)->rotation, quarter_y, sizeof quarter_y);
    file.clips.resize(2);
    anim_fixture_clip(*file.clips.at(0), "bend", 3, 1.5707964f, 1.0f);
    anim_fixture_clip(*file.clips.at(1), "lift", 3, 3.1415927f, 2.0f);
    file.ragdolls.resize(2);
    anim_rig_ragdoll& root = *file.ragdolls.at(0);
    root.bone = 0;
    root.capsule_radius = 0.2f;
    root.capsule_height = 0.6f;
    root.capsule_translation[1] = 0.1f;
    anim_rig_ragdoll& lower = *file.ragdolls.at(1);
    lower.bone = 2;
    lower.capsule_radius = 0.05f;
    lower.swing_limit = 0.5f;
    lower.twist_limit = 0.25f;
    lower.joint_rotation_a[0] = -1.0f;
}

// A rig of `bones` bones in a chain, 0.1 m apart up y, with `meshes` mesh parts on bone 0.
// The first bones take `names`, the others "bone_<i>".
inline mm_byte_buffer anim_fixture_chain_bytes(uint32_t bones, std::initializer_list<const char*> names = {},
                                               uint32_t meshes = 1)
{
    anim_rig_file file;
    file.meshes.resize(meshes);
    for (uint32_t m = 0; m < meshes; ++m)
        anim_fixture_mesh(*file.meshes.at(m), 6);
    file.bones.resize(bones);
    const char* const* named = names.begin();
    for (uint32_t i = 0; i < bones; ++i)
    {
        char fallback[24];
        std::snprintf(fallback, sizeof fallback, "bone_%u", i);
        const char* name = i < names.size() ? named[i] : fallback;
        anim_fixture_bone(*file.bones.at(i), name, int32_t(i) - 1, 0.0f, 0.1f, 0.0f, {});
        if (i + 1 < bones)
        {
            file.bones.at(i)->children.resize(1);
            *file.bones.at(i)->children.at(0) = i + 1;
        }
    }
    return anim_fixture_bytes(file);
}
