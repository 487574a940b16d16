/*
 * Builds a usable rig from the bytes of a rig file: mesh parts with their geometry, bones, poses
 * and clips. load_file reads the bytes and load_from_buffer parses them into temporary records,
 * then copies them across, checking bone and vertex indices on the way. The bone walk, inverse
 * binds and bone references are derived afterwards, in that order. Colour replacements are applied
 * while a part is prepared, so a change to them shows at the next load. Bone references outlast a
 * load and are looked up again by name.
 */
#include "game/world/characters/animation/c_anim_rig.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/world/characters/animation/anim_rig_records.h"

#include <cfloat>
#include <cstring>

namespace
{

// A rig matrix from nine rotation floats (rows 0 to 2) and a translation.
mm_mat4 anim_rig_matrix_from_rows(const float (&rotation)[9], const float (&translation)[3])
{
    mm_mat4 m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[4 * r + c] = rotation[3 * r + c];
    for (int c = 0; c < 3; ++c)
        m.m[12 + c] = translation[c];
    return m;
}

// A vertex's bone index as the skinning reads it: one naming no bone counts as the root.
void anim_rig_clamp_bone_index(uint8_t* field, uint32_t bone_count)
{
    float index;
    std::memcpy(&index, field, 4);
    // Written as a negated range test so that NaN also fails it. With 20 bones, 19.0 stays while
    // 20.0 and -1.0 become 0.
    if (!(index >= 0.0f && index < float(bone_count)))
    {
        index = 0.0f;
        std::memcpy(field, &index, 4);
    }
}

} // namespace

// Keys stay unique: a known key takes the new value, or loses its entry when the value equals the
// key.
void c_anim_rig::set_colour_replacement(const uint8_t (&key)[4], const uint8_t (&value)[4])
{
    for (uint32_t i = 0; i < colour_replacements.size(); ++i)
    {
        colour_replacement& entry = colour_replacements.get(i);
        if (std::memcmp(entry.key, key, 4) != 0)
            continue;
        if (std::memcmp(value, key, 4) == 0)
            colour_replacements.erase(i);
        else
            std::memcpy(entry.value, value, 4);
        return;
    }
    colour_replacement added;
    std::memcpy(added.key, key, 4);
    std::memcpy(added.value, value, 4);
    colour_replacements.push_back(added);
}

void c_anim_rig::load_file(c_resource_manager_deferred& queue, mm_file_system& files, const mm_string& path)
{
    // Cleared before the read, so a failed read leaves the rig marked as not loaded, though its
    // earlier bones and parts remain.
    is_loaded = false;
    mm_byte_buffer bytes;
    if (files.read_file(mm_file_path(mm_file_root_rom, path), bytes))
        return;
    load_from_buffer(queue, bytes);
}

void c_anim_rig::load_from_buffer(c_resource_manager_deferred& queue, const mm_byte_buffer& bytes)
{
    is_loaded = true;
    anim_rig_file file;
    {
        // A reading stream never writes through its buffer.
        mm_stream in(const_cast<mm_byte_buffer*>(&bytes), false);
        file.serialise(in);
    }
    // The limit for bone indices in the rest of the load. It is passed to prepare_part because the
    // bones member still holds the previous file's bones at that point.
    const uint32_t bone_count = file.bones.count;

    // A new part count rebuilds the parts; the old parts' geometry is released first so
    // that none is lost.
    if (parts.count != file.meshes.count)
    {
        release_geometry();
        parts.resize(file.meshes.count);
    }
    // The bounds start inverted so that the first part's box replaces them; a rig without parts
    // keeps min above max.
    bounds_min = {DBL_MAX, DBL_MAX, DBL_MAX};
    bounds_max = {-DBL_MAX, -DBL_MAX, -DBL_MAX};

    for (uint32_t p = 0; p < file.meshes.count; ++p)
    {
        anim_rig_mesh& mesh = *file.meshes.at(p);
        mesh_part& part = *parts.at(p);
        // With an unchanged part count the existing geometry is updated in place. The part
        // remembers the queue that created it, because release_geometry must destroy it through
        // the same one.
        if (part.geometry.empty())
        {
            queue.create_object_geometry(part.geometry);
            part.queue = &queue;
        }
        mm_geometry_data<vertex_stride> data = prepare_part(mesh, bone_count);
        mm_aabb_f64 box;
        data.compute_bounds(box);
        part.vertex_count = data.vertex_count;
        part.index_count = data.index_count;
        queue.update_object_geometry(part.geometry, data);
        part.kind = uint16_t(mesh.part_kind);
        part.bounds_min = box.min;
        part.bounds_max = box.max;
        bounds_min = {std::min(bounds_min.x, box.min.x), std::min(bounds_min.y, box.min.y),
                      std::min(bounds_min.z, box.min.z)};
        bounds_max = {std::max(bounds_max.x, box.max.x), std::max(bounds_max.y, box.max.y),
                      std::max(bounds_max.z, box.max.z)};
    }

    // Every load starts the bones from their defaults, so nothing of an earlier file stays.
    bones.resize(0);
    bones.resize(bone_count);
    for (uint32_t b = 0; b < bone_count; ++b)
    {
        anim_rig_bone& source = *file.bones.at(b);
        bone& target = *bones.at(b);
        target.name.assign(source.name);
        target.bind_local = anim_rig_matrix_from_rows(source.rotation, source.translation);
        target.parent = source.parent;
        // Counts the valid children first so the array can be sized once. With 3 bones, children
        // 1, 7, 2 become 1, 2. build_walk indexes by child without a check and depends on this
        // filter.
        uint32_t kept = 0;
        for (uint32_t c = 0; c < source.children.count; ++c)
            kept += *source.children.at(c) < bone_count ? 1 : 0;
        target.children.resize(kept);
        kept = 0;
        for (uint32_t c = 0; c < source.children.count; ++c)
        {
            if (*source.children.at(c) < bone_count)
                *target.children.at(kept++) = *source.children.at(c);
        }
    }
    for (uint32_t r = 0; r < file.ragdolls.count; ++r)
    {
        const anim_rig_ragdoll& record = *file.ragdolls.at(r);
        // Records naming no bone are skipped, and a later record for the same bone overwrites an
        // earlier one.
        if (record.bone >= bone_count)
            continue;
        bone& target = *bones.at(record.bone);
        target.has_capsule = true;
        const mm_mat4 capsule = anim_rig_matrix_from_rows(record.capsule_rotation, record.capsule_translation);
        for (int i = 0; i < 16; ++i)
            target.capsule_transform.m[i] = double(capsule.m[i]);
        target.capsule_radius = record.capsule_radius;
        target.capsule_height = record.capsule_height;
        std::memcpy(target.joint_rotation_a.m, record.joint_rotation_a, sizeof(record.joint_rotation_a));
        std::memcpy(target.joint_rotation_b.m, record.joint_rotation_b, sizeof(record.joint_rotation_b));
        target.swing_limit = record.swing_limit;
        target.twist_limit = record.twist_limit;
    }
    // build_walk must come first, as compute_inverse_binds reads the order and parents it leaves.
    build_walk();
    compute_inverse_binds();

    poses.resize(0);
    poses.resize(file.poses.count);
    for (uint32_t p = 0; p < file.poses.count; ++p)
    {
        anim_rig_pose& source = *file.poses.at(p);
        pose& target = *poses.at(p);
        target.name.assign(source.name);
        // The count comes from the file, so a pose can hold more or fewer transforms than the rig
        // has bones.
        target.transforms.resize(source.transforms.count);
        for (uint32_t t = 0; t < source.transforms.count; ++t)
        {
            const transform_block& block = *source.transforms.at(t);
            *target.transforms.at(t) = anim_rig_matrix_from_rows(block.rotation, block.translation);
        }
    }

    clips.resize(0);
    clips.resize(file.clips.count);
    for (uint32_t c = 0; c < file.clips.count; ++c)
    {
        anim_rig_animation& source = *file.clips.at(c);
        clip& target = *clips.at(c);
        target.name.assign(source.name);
        target.channels.resize(source.tracks.count);
        // Channels are indexed by bone, not by file order: three tracks for bones 2, 0 and 1 fill
        // channels 2, 0 and 1. There are as many channels as tracks, and a track whose bone lies
        // beyond them is left out.
        for (uint32_t k = 0; k < target.channels.count; ++k)
            target.channels.at(k)->bone = int32_t(k);
        for (uint32_t t = 0; t < source.tracks.count; ++t)
        {
            anim_track& track = *source.tracks.at(t);
            if (track.bone >= target.channels.count)
                continue;
            channel& entry = *target.channels.at(track.bone);
            entry.position_keys.resize(track.position_keys.count);
            for (uint32_t k = 0; k < track.position_keys.count; ++k)
            {
                const anim_position_key& key = *track.position_keys.at(k);
                *entry.position_keys.at(k) = {key.frame, key.position[0], key.position[1], key.position[2]};
            }
            entry.rotation_keys.resize(track.rotation_keys.count);
            for (uint32_t k = 0; k < track.rotation_keys.count; ++k)
            {
                const anim_rotation_key& key = *track.rotation_keys.at(k);
                *entry.rotation_keys.at(k) = {key.frame, key.rotation[0], key.rotation[1], key.rotation[2],
                                              key.rotation[3]};
            }
        }
    }
    // The bones have been replaced, so indices found in the previous file no longer hold.
    resolve_bone_refs();
}

mm_geometry_data<c_anim_rig::vertex_stride> c_anim_rig::prepare_part(const anim_rig_mesh& mesh,
                                                                     uint32_t bone_count) const
{
    // Whole vertices and whole 4-byte indices only; 26 index bytes give 6 indices and the last 2
    // bytes are ignored.
    const uint32_t vertex_count = mesh.vertices.size / vertex_stride;
    const uint32_t index_count = mesh.indices.size / 4;
    // Indices keep their low 16 bits; a list that is not whole triangles or that names a
    // vertex the part lacks is not handed on, so nothing outside the buffer is drawn.
    bool indices_usable = index_count % 3 == 0;
    for (uint32_t i = 0; i < index_count && indices_usable; ++i)
    {
        uint32_t index;
        std::memcpy(&index, mesh.indices.data + 4 * i, 4);
        // Tests the value that will be stored: 65538 counts as 2, just as the narrowing below
        // writes it. When a check fails the vertices are still kept, with an index count of 0.
        indices_usable = (index & 0xFFFFu) < vertex_count;
    }
    mm_geometry_data<vertex_stride> data(vertex_count, indices_usable ? index_count : 0);
    // An empty part may have no buffer, and memcpy must not be given a null pointer even for zero
    // bytes.
    if (data.vertex_count != 0)
        std::memcpy(data.vertices.data, mesh.vertices.data, size_t(data.vertex_count) * vertex_stride);
    for (uint32_t i = 0; i < data.index_count; ++i)
    {
        uint32_t index;
        std::memcpy(&index, mesh.indices.data + 4 * i, 4);
        const uint16_t narrow = uint16_t(index);
        std::memcpy(data.indices.data + 2 * i, &narrow, 2);
    }

    for (uint32_t v = 0; v < data.vertex_count; ++v)
    {
        uint8_t* vertex = data.vertices.data + size_t(v) * vertex_stride;
        for (const colour_replacement& entry : colour_replacements)
        {
            if (std::memcmp(vertex + 12, entry.key, 4) == 0)
            {
                std::memcpy(vertex + 12, entry.value, 4);
                // The first match ends the search, so replacements do not chain: with A to B and B
                // to C listed, a vertex of colour A becomes B.
                break;
            }
        }
        // The two bone indices are floats at bytes 36 and 40 of the vertex.
        anim_rig_clamp_bone_index(vertex + 36, bone_count);
        anim_rig_clamp_bone_index(vertex + 40, bone_count);
    }
    return data;
}

// Every call adds a new reference, even for a name already asked for. The list owns it, so the
// caller must not delete it. It is resolved before it is returned, and later loads update its
// index through the same pointer.
c_anim_rig::bone_ref* c_anim_rig::get_bone_ref(const char* name)
{
    auto* ref = new bone_ref();
    ref->name.assign_c_string(name);
    bone_refs.push_back_owned(ref);
    resolve_bone_refs();
    return ref;
}

void c_anim_rig::release_geometry()
{
    for (uint32_t p = 0; p < parts.count; ++p)
    {
        mesh_part& part = *parts.at(p);
        // A null queue marks a part with nothing to release, which makes a second call harmless.
        // The queue that made the geometry must still exist here.
        if (part.queue != nullptr)
            part.queue->destroy_object(part.geometry);
        part.queue = nullptr;
    }
}

// Fills walk_order so that a parent comes before its children, and walk_parent with the bone each
// was reached from: -1 for bone 0, -2 for bones not reached. If bone 0 has children 1 and 2, and
// bone 1 has child 3, the order is 0, 1, 2, 3 and the parents are -1, 0, 0, 1.
void c_anim_rig::build_walk()
{
    walk_order.resize(0);
    walk_parent.resize(0);
    if (bones.count == 0)
        return;
    walk_order.resize(bones.count);
    walk_parent.resize(bones.count);
    for (uint32_t b = 0; b < bones.count; ++b)
        *walk_parent.at(b) = -2;
    // Depth first, each bone's children in list order; the order array doubles as the
    // stack of bones whose children are still to be visited.
    uint32_t visited = 0;
    *walk_parent.at(0) = -1;
    *walk_order.at(visited++) = 0;
    for (uint32_t next = 0; next < visited; ++next)
    {
        const uint32_t b = *walk_order.at(next);
        const bone& parent = *bones.at(b);
        for (uint32_t c = 0; c < parent.children.count; ++c)
        {
            const uint32_t child = *parent.children.at(c);
            // A bone enters the order once only. Without this test a child listed twice, or a loop
            // in the child lists, would run past the end of walk_order.
            if (*walk_parent.at(child) != -2)
                continue;
            *walk_parent.at(child) = int32_t(b);
            *walk_order.at(visited++) = child;
        }
    }
    // Bones never reached fill the rest of the order, with no parent in the walk.
    for (uint32_t b = 0; b < bones.count; ++b)
    {
        // Appending these makes walk_order name every bone exactly once, so it can be read to its
        // full length.
        if (*walk_parent.at(b) == -2)
            *walk_order.at(visited++) = b;
    }
}

void c_anim_rig::compute_inverse_binds()
{
    if (bones.count == 0)
        return;
    // World matrices of the bind pose, built in walk order so a parent is always ready.
    mm_array<mm_mat4> world;
    world.resize(bones.count);
    for (uint32_t i = 0; i < bones.count; ++i)
    {
        const uint32_t b = *walk_order.at(i);
        const int32_t p = *walk_parent.at(b);
        // A bone not reached from the root has no world matrix here and keeps the inverse bind it
        // was created with.
        if (p == -2)
            continue;
        bone& target = *bones.at(b);
        *world.at(b) = p < 0 ? target.bind_local : math_mat4_mul(*world.at(uint32_t(p)), target.bind_local);
        // The inverse takes a point from the rig's bind space into the bone's own space.
        target.inverse_bind = math_mat4_inverse(*world.at(b));
    }
}

void c_anim_rig::resolve_bone_refs()
{
    for (uint32_t r = 0; r < bone_refs.size(); ++r)
    {
        bone_ref& ref = *bone_refs.get(r);
        // A name that matches no bone leaves index 0, the same value as a match on the first bone.
        // Where bones share a name, the lowest index wins.
        ref.index = 0;
        for (uint32_t b = 0; b < bones.count; ++b)
        {
            if (bones.at(b)->name.equals(ref.name))
            {
                ref.index = int32_t(b);
                break;
            }
        }
    }
}
