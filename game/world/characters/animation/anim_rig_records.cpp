/*
 * Moves the records of a rig file between memory and a stream, with the same functions serving
 * reads and writes. The order of the statements is therefore the file layout, and moving, adding
 * or resizing a field changes the format. anim_rig_file::serialise is the outermost call, and
 * serialise_records carries it down into the nested records.
 */
#include "game/world/characters/animation/anim_rig_records.h"

#include "engine/templates/stream_list.h"

namespace
{

template <class record_t>
void serialise_records(mm_stream& stream, mm_array<record_t>& records)
{
    // The minimum size is what the count is checked against: 10 ragdoll records of 140 bytes need
    // at least 1400 bytes left. A record's constant must change together with its fields.
    serialise_counted_array(stream, records, record_t::min_binary_size,
                            [](mm_stream& s, record_t& record) { record.serialise(s); });
}

} // namespace

// The minimum of 18 is two 4-byte words, 2 bytes for an empty name and 4 for each empty buffer.
void anim_rig_mesh::serialise(mm_stream& stream)
{
    stream.serialise(reserved);
    stream.serialise(part_kind);
    stream.serialise_string(name);
    stream.serialise_byte_buffer(vertices);
    stream.serialise_byte_buffer(indices);
}

void anim_rig_bone::serialise(mm_stream& stream)
{
    stream.serialise_string(name);
    stream.serialise(rotation);
    stream.serialise(translation);
    stream.serialise(parent);
    serialise_counted_u32_array(stream, children);
}

void anim_rig_pose::serialise(mm_stream& stream)
{
    stream.serialise_string(name);
    serialise_records(stream, transforms);
}

void anim_position_key::serialise(mm_stream& stream)
{
    stream.serialise(frame);
    stream.serialise(position);
}

void anim_rotation_key::serialise(mm_stream& stream)
{
    stream.serialise(frame);
    stream.serialise(rotation);
}

void anim_track::serialise(mm_stream& stream)
{
    stream.serialise(bone);
    serialise_records(stream, position_keys);
    serialise_records(stream, rotation_keys);
}

void anim_rig_animation::serialise(mm_stream& stream)
{
    stream.serialise_string(name);
    serialise_records(stream, tracks);
}

void anim_rig_ragdoll::serialise(mm_stream& stream)
{
    stream.serialise(bone);
    stream.serialise(capsule_rotation);
    stream.serialise(capsule_translation);
    stream.serialise(capsule_radius);
    stream.serialise(capsule_height);
    stream.serialise(joint_rotation_a);
    stream.serialise(joint_rotation_b);
    stream.serialise(swing_limit);
    stream.serialise(twist_limit);
}

void anim_rig_file::serialise(mm_stream& stream)
{
    stream.serialise(magic);
    stream.serialise(version);
    serialise_records(stream, meshes);
    serialise_records(stream, bones);
    serialise_records(stream, poses);
    serialise_records(stream, clips);
    serialise_records(stream, ragdolls);
}
