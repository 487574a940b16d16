#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_array.h"
#include "game/data/transform_block.h"

#include <cstdint>

// The records of an animation rig file, read and written straight through a stream. Each
// field moves only when the stream holds all of it; arrays carry a u32 count of at most
// 32768, checked against the bytes left before anything is allocated.

// One mesh part: two words, a name and its vertex and index blocks.
struct anim_rig_mesh
{
    static constexpr uint32_t min_binary_size = 18;

    uint32_t reserved = 0;
    uint32_t part_kind = 0;
    mm_string name;
    mm_byte_buffer vertices;
    mm_byte_buffer indices;

    void serialise(mm_stream& stream);
};

// One bone of the skeleton: its bind rotation and translation relative to its parent,
// the parent's index and the indices of its children.
struct anim_rig_bone
{
    static constexpr uint32_t min_binary_size = 58;

    mm_string name;
    float rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float translation[3] = {0, 0, 0};
    int32_t parent = 0;
    mm_array<uint32_t> children;

    // The rotation moves as one 36-byte unit, the translation as one 12-byte unit.
    void serialise(mm_stream& stream);
};

// A named pose: one transform per bone.
struct anim_rig_pose
{
    static constexpr uint32_t min_binary_size = 6;

    mm_string name;
    mm_array<transform_block> transforms;

    void serialise(mm_stream& stream);
};

// A key of a bone's position track at a frame (0 to 65535 over the clip).
struct anim_position_key
{
    static constexpr uint32_t min_binary_size = 14;

    uint16_t frame = 0;
    float position[3] = {0, 0, 0};

    // The three floats move as one unit after the frame.
    void serialise(mm_stream& stream);
};

// A key of a bone's rotation track: a quaternion x, y, z, w.
struct anim_rotation_key
{
    static constexpr uint32_t min_binary_size = 18;

    uint16_t frame = 0;
    float rotation[4] = {0, 0, 0, 0};

    // The four floats move as one unit after the frame.
    void serialise(mm_stream& stream);
};

// The keys of one bone in one clip.
struct anim_track
{
    static constexpr uint32_t min_binary_size = 12;

    uint32_t bone = 0;
    mm_array<anim_position_key> position_keys;
    mm_array<anim_rotation_key> rotation_keys;

    void serialise(mm_stream& stream);
};

// A named clip: one track per animated bone.
struct anim_rig_animation
{
    static constexpr uint32_t min_binary_size = 6;

    mm_string name;
    mm_array<anim_track> tracks;

    void serialise(mm_stream& stream);
};

// The physics description of one bone: its hit capsule in bone space and the two rotations
// and limits of its ragdoll joint.
struct anim_rig_ragdoll
{
    static constexpr uint32_t min_binary_size = 140;

    uint32_t bone = 0;
    float capsule_rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float capsule_translation[3] = {0, 0, 0};
    float capsule_radius = 0.5f;
    float capsule_height = 0.5f;
    float joint_rotation_a[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float joint_rotation_b[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float swing_limit = 0.7853982f;
    float twist_limit = 0.7853982f;

    void serialise(mm_stream& stream);
};

// A whole rig file: magic and version, then the meshes, bones, poses, clips and ragdoll
// records as u32-counted lists. Readers and writers of ".anim" files both go through it.
struct anim_rig_file
{
    static constexpr uint32_t min_binary_size = 28;

    uint8_t magic[4] = {'a', 'n', 'i', 'm'};
    uint32_t version = 1;
    mm_array<anim_rig_mesh> meshes;
    mm_array<anim_rig_bone> bones;
    mm_array<anim_rig_pose> poses;
    mm_array<anim_rig_animation> clips;
    mm_array<anim_rig_ragdoll> ragdolls;

    void serialise(mm_stream& stream);
};
