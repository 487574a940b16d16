#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/characters/animation/anim_rig_records.h"
#include "game/world/characters/animation/c_anim_rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// A generated survivor body from the build's data folder: the rig as the game loads it and
// the file's own records, whose vertices the tests skin on the CPU.
struct survivor_rig
{
    // Bones a character's skinning arrays hold.
    static constexpr uint32_t max_bones = 32;

    struct vertex
    {
        float position[3];
        uint8_t colour[4];
        float normal[3];
        float bones[2];
        float weights[2];
    };

    c_resource_manager_deferred queue;
    mm_file_system files;
    c_anim_rig rig;
    anim_rig_file file;
    std::vector<vertex> vertices;
    std::vector<uint32_t> indices;

    explicit survivor_rig(const std::string& name)
    {
        const std::string path = "meshes/" + name + ".anim";
        rig.load_file(queue, files, mm_string(path.c_str()));
        mm_byte_buffer bytes;
        EXPECT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, path.c_str()), bytes)) << path;
        read_records(bytes, path);
    }

    // Any rig image, as the in-memory loader takes it (the kraken's, compiled in).
    survivor_rig(mm_byte_buffer& image, const std::string& path)
    {
        rig.load_from_buffer(queue, image);
        read_records(image, path);
    }

    void read_records(mm_byte_buffer& bytes, const std::string& path)
    {
        mm_stream in(&bytes, false);
        file.serialise(in);
        EXPECT_FALSE(in.failed) << path;
        EXPECT_EQ(0u, in.remaining) << path;
        for (uint32_t p = 0; p < file.meshes.count; ++p)
        {
            const anim_rig_mesh& mesh = *file.meshes.at(p);
            const uint32_t first = uint32_t(vertices.size());
            for (uint32_t v = 0; v < mesh.vertices.size / 52; ++v)
            {
                const uint8_t* in_vertex = mesh.vertices.data + v * 52;
                vertex out;
                std::memcpy(out.position, in_vertex, 12);
                std::memcpy(out.colour, in_vertex + 12, 4);
                std::memcpy(out.normal, in_vertex + 24, 12);
                std::memcpy(out.bones, in_vertex + 36, 8);
                std::memcpy(out.weights, in_vertex + 44, 8);
                vertices.push_back(out);
            }
            for (uint32_t i = 0; i < mesh.indices.size / 4; ++i)
            {
                uint32_t index;
                std::memcpy(&index, mesh.indices.data + 4 * i, 4);
                indices.push_back(first + index);
            }
        }
    }
    ~survivor_rig() { rig.release_geometry(); }

    int32_t clip_named(const char* name) const
    {
        for (uint32_t c = 0; c < rig.clips.count; ++c)
            if (rig.clips.at(c)->name.equals_c_string(name))
                return int32_t(c);
        return -1;
    }

    // Every vertex in the model, posed by one clip at one frame, skinned as the renderer
    // does: the two bones' skinning matrices, weighted.
    std::vector<mm_vec3> pose(int32_t clip, uint16_t frame) const { return pose_on(rig, clip, frame); }

    // The same with the clips and skeleton of another rig: a worn piece posed by its body.
    std::vector<mm_vec3> pose_on(const c_anim_rig& skeleton, int32_t clip, uint16_t frame) const
    {
        mm_mat4 local[max_bones], skin[max_bones], model[max_bones];
        skeleton.evaluate_blend(0.0f, clip, clip, frame, frame, local, max_bones);
        uint32_t count = 0;
        skeleton.compute_skinning_matrices(local, skin, model, count, max_bones);
        std::vector<mm_vec3> out;
        out.reserve(vertices.size());
        for (const vertex& v : vertices)
        {
            const mm_vec3 p = {v.position[0], v.position[1], v.position[2]};
            mm_vec3 sum = {0, 0, 0};
            for (int k = 0; k < 2; ++k)
            {
                const uint32_t b = uint32_t(v.bones[k]) < count ? uint32_t(v.bones[k]) : 0;
                const mm_vec3 moved = math_mat4_transform_point(skin[b], p);
                sum = {sum.x + moved.x * v.weights[k], sum.y + moved.y * v.weights[k], sum.z + moved.z * v.weights[k]};
            }
            out.push_back(sum);
        }
        return out;
    }
};
