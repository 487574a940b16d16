#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

class c_resource_manager_deferred;
class mm_file_system;
struct anim_rig_mesh;

// A skinned mesh with its skeleton, named poses, clips and the ragdoll description of its
// bones, read from one ".anim" image.
//
// Rig matrices use row vectors: a point is p × M, the translation sits in row 3 and A × B
// applies A first. Stored row by row, such a matrix has the same sixteen floats as the
// engine's column-major mm_mat4 of the same transform, so rig matrices are mm_mat4 and the
// rig product A × B is math_mat4_mul(B, A).
class c_anim_rig
{
public:
    struct bone
    {
        mm_string name;
        mm_mat4 bind_local;
        mm_mat4 inverse_bind;
        int32_t parent = -1;
        mm_array<uint32_t> children;
        bool has_capsule = false;
        mm_mat4_f64 capsule_transform;
        float capsule_radius = 0.5f;
        float capsule_height = 0.5f;
        // Nine floats, rows 0 to 2 as the file gives them.
        mm_mat3 joint_rotation_a;
        mm_mat3 joint_rotation_b;
        float swing_limit = 0.7853982f;
        float twist_limit = 0.7853982f;
    };

    struct pose
    {
        mm_string name;
        mm_array<mm_mat4> transforms;
    };

    struct position_key
    {
        uint16_t frame = 0;
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };

    struct rotation_key
    {
        uint16_t frame = 0;
        float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    };

    // Entry k of a clip's channels animates bone k.
    struct channel
    {
        int32_t bone = 0;
        mm_array<position_key> position_keys;
        mm_array<rotation_key> rotation_keys;
    };

    struct clip
    {
        mm_string name;
        mm_array<channel> channels;
    };

    struct mesh_part
    {
        c_resource_handle geometry;
        c_resource_manager_deferred* queue = nullptr;
        mm_vec3_f64 bounds_min;
        mm_vec3_f64 bounds_max;
        uint16_t kind = 0;
        // What was handed to the geometry: a part whose indices were unusable has none.
        uint32_t vertex_count = 0;
        uint32_t index_count = 0;
    };

    struct colour_replacement
    {
        uint8_t key[4] = {0, 0, 0, 0};
        uint8_t value[4] = {0, 0, 0, 0};
    };

    struct bone_ref
    {
        mm_string name;
        int32_t index = 0;
    };

    // Bytes of a vertex record, which is also the GPU vertex.
    static constexpr uint32_t vertex_stride = sizeof(mm_vf_skinned);

    bool is_loaded = false;
    mm_array<bone> bones;
    mm_array<pose> poses;
    mm_array<clip> clips;
    mm_queue<colour_replacement> colour_replacements;
    mm_queue_owned<bone_ref> bone_refs;
    mm_array<mesh_part> parts;
    mm_vec3_f64 bounds_min;
    mm_vec3_f64 bounds_max;

    c_anim_rig() = default;
    c_anim_rig(const c_anim_rig&) = delete;
    c_anim_rig& operator=(const c_anim_rig&) = delete;

    // Vertices whose colour is `key` get `value` at the next load; a value equal to the key
    // removes the key's entry.
    void set_colour_replacement(const uint8_t (&key)[4], const uint8_t (&value)[4]);
    // "rom/" + path; an unreadable file leaves the rig not loaded and otherwise as it was.
    void load_file(c_resource_manager_deferred& queue, mm_file_system& files, const mm_string& path);
    // Parses as far as the bytes go; short or damaged images leave defaults behind, never
    // a read or write outside the rig's arrays.
    void load_from_buffer(c_resource_manager_deferred& queue, const mm_byte_buffer& bytes);
    // A new reference owned by the rig, resolved at once and again after every load.
    bone_ref* get_bone_ref(const char* name);
    // Queues the release of every part's geometry; the owner calls it before the rig goes.
    void release_geometry();

    // Bone-local matrices for clip B blended over clip A by `weight` (clips given by index;
    // -1 or an index beyond the clips is no clip). At most `capacity` bones are written;
    // the count written is returned.
    uint32_t evaluate_blend(float weight, int32_t clip_a, int32_t clip_b, uint16_t frame_a, uint16_t frame_b,
                            mm_mat4* out, uint32_t capacity) const;
    // The same for one bone; an index beyond the bones gives the identity.
    void evaluate_bone(uint32_t bone_index, int32_t clip_a, int32_t clip_b, float weight, uint16_t frame_a,
                       uint16_t frame_b, mm_mat4& out) const;
    // Model-space and skinning matrices from bone-local ones, for the first `capacity`
    // bones; `count` receives the number written. Bones that a damaged skeleton leaves
    // unreached keep their local matrix as model matrix.
    void compute_skinning_matrices(const mm_mat4* local, mm_mat4* skin, mm_mat4* model, uint32_t& count,
                                   uint32_t capacity) const;

    // The GPU copy of a mesh record: 16-bit indices (none when they are not whole
    // triangles or name a vertex the part lacks), colours replaced, and vertex bone indices
    // that name no bone of `bone_count` turned into the root.
    mm_geometry_data<vertex_stride> prepare_part(const anim_rig_mesh& mesh, uint32_t bone_count) const;

    // One channel at a frame, as a bone-local animation transform.
    static mm_mat4 sample_channel(const channel& c, uint16_t frame);

private:
    // The skeleton walked once from bone 0 through the children lists, each bone at most
    // once: the bones in visiting order and, per bone, the bone it was reached from (-1 for
    // bone 0, -2 for bones never reached). Damaged files with cycles or stray indices are
    // walked safely, and evaluation needs no recursion.
    mm_array<uint32_t> walk_order;
    mm_array<int32_t> walk_parent;

    void build_walk();
    void resolve_bone_refs();
    void compute_inverse_binds();
    const clip* clip_at(int32_t index) const;
    // The blended transform of channel i of two clips with equal channel counts.
    static mm_mat4 blend_channel(const clip& a, const clip& b, uint32_t i, float weight, uint16_t frame_a,
                                 uint16_t frame_b);
};
