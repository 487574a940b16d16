/*
 * Samples animation clips into bone-local matrices, cross-fades two clips and turns the result
 * into model-space and skinning matrices. Keys around a frame are interpolated per channel, two
 * sampled channels are blended, and the blend is applied on top of the bone's bind matrix. The
 * local matrices then go through compute_skinning_matrices, which relies on the walk arrays
 * listing a parent before its children. Nothing here changes the rig, and output goes to arrays
 * the caller supplies.
 */
#include "game/world/characters/animation/c_anim_rig.h"

#include "engine/foundation/math/mm_quat.h"

namespace
{

// The rotation and translation of a sampled or blended transform as a rig matrix.
mm_mat4 anim_rig_matrix_from_quat(const mm_quat& q, float x, float y, float z)
{
    mm_mat4 m;
    float e[9];
    math_quat_rotation_elements(q, e);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[4 * r + c] = e[3 * r + c];
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// The keys around `frame`: the last key at or before it (p) and the first after it (q),
// either absent as -1. Keys are in ascending frame order.
template <class key_t>
void anim_rig_bracket(const mm_array<key_t>& keys, uint16_t frame, int32_t& p, int32_t& q)
{
    // With keys at 0, 100 and 200, frame 100 gives p = 1 and q = 2, frame 250 gives p = 2 and q =
    // -1. An empty list gives -1 for both.
    q = -1;
    for (uint32_t k = 0; k < keys.count; ++k)
    {
        if (keys.data[k].frame > frame)
        {
            q = int32_t(k);
            break;
        }
    }
    p = q < 0 ? int32_t(keys.count) - 1 : q - 1;
}

} // namespace

mm_mat4 c_anim_rig::sample_channel(const channel& c, uint16_t frame)
{
    int32_t p, q;
    mm_quat rotation;
    anim_rig_bracket(c.rotation_keys, frame, p, q);
    if (p >= 0 && q >= 0)
    {
        const rotation_key& a = c.rotation_keys.data[p];
        const rotation_key& b = c.rotation_keys.data[q];
        // The bracket guarantees a.frame <= frame < b.frame, so the divisor is at least 1 and s
        // stays below 1. Keys at 100 and 300 with frame 150 give 0.25.
        const float s = float(frame - a.frame) / float(b.frame - a.frame);
        rotation = math_quat_slerp({a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}, s);
    }
    else if (p >= 0 || q >= 0)
    {
        // Outside the keyed range the nearest key is held; there is no extrapolation and no wrap
        // to the other end of the clip.
        const rotation_key& only = c.rotation_keys.data[p >= 0 ? p : q];
        rotation = {only.x, only.y, only.z, only.w};
    }

    float x = 0.0f, y = 0.0f, z = 0.0f;
    anim_rig_bracket(c.position_keys, frame, p, q);
    if (p >= 0 && q >= 0)
    {
        const position_key& a = c.position_keys.data[p];
        const position_key& b = c.position_keys.data[q];
        const float s = float(frame - a.frame) / float(b.frame - a.frame);
        x = a.x + (b.x - a.x) * s;
        y = a.y + (b.y - a.y) * s;
        z = a.z + (b.z - a.z) * s;
    }
    else if (p >= 0 || q >= 0)
    {
        const position_key& only = c.position_keys.data[p >= 0 ? p : q];
        x = only.x;
        y = only.y;
        z = only.z;
    }
    return anim_rig_matrix_from_quat(rotation, x, y, z);
}

const c_anim_rig::clip* c_anim_rig::clip_at(int32_t index) const
{
    return index >= 0 && uint32_t(index) < clips.count ? clips.data + index : nullptr;
}

mm_mat4 c_anim_rig::blend_channel(const clip& a, const clip& b, uint32_t i, float weight, uint16_t frame_a,
                                  uint16_t frame_b)
{
    const mm_mat4 tb = sample_channel(b.channels.data[i], frame_b);
    // Written as a negated comparison so that a NaN weight also yields clip B alone. When both
    // arguments are the same clip, frame_a and the weight have no effect.
    if (!(weight < 0.999f) || &a == &b)
        return tb;
    const mm_mat4 ta = sample_channel(a.channels.data[i], frame_a);
    mm_quat qa, qb;
    math_quat_from_mat4(qa, ta);
    math_quat_from_mat4(qb, tb);
    const mm_quat q = math_quat_slerp(qa, qb, weight);
    // Translation is interpolated linearly beside the slerp: 4 in A and 8 in B at weight 0.25 give
    // 5.
    return anim_rig_matrix_from_quat(q, ta.m[12] + (tb.m[12] - ta.m[12]) * weight,
                                     ta.m[13] + (tb.m[13] - ta.m[13]) * weight,
                                     ta.m[14] + (tb.m[14] - ta.m[14]) * weight);
}

uint32_t c_anim_rig::evaluate_blend(float weight, int32_t clip_a, int32_t clip_b, uint16_t frame_a,
                                    uint16_t frame_b, mm_mat4* out, uint32_t capacity) const
{
    const uint32_t count = bones.count < capacity ? bones.count : capacity;
    // The bind pose goes in first, so bones without a channel, and calls without two matching
    // clips, still return usable matrices.
    for (uint32_t b = 0; b < count; ++b)
        out[b] = bones.data[b].bind_local;
    const clip* a = clip_at(clip_a);
    const clip* b = clip_at(clip_b);
    if (a == nullptr || b == nullptr || a->channels.count != b->channels.count)
        return count;
    for (uint32_t i = 0; i < a->channels.count; ++i)
    {
        // Clip A's channel decides the bone for both clips; the bone stored in B's channel is not
        // read.
        const int32_t target = a->channels.data[i].bone;
        if (target < 0 || uint32_t(target) >= count)
            continue;
        // The animation acts in the bone's bind frame, before the bind transform.
        out[target] = math_mat4_mul(out[target], blend_channel(*a, *b, i, weight, frame_a, frame_b));
    }
    return count;
}

void c_anim_rig::evaluate_bone(uint32_t bone_index, int32_t clip_a, int32_t clip_b, float weight,
                               uint16_t frame_a, uint16_t frame_b, mm_mat4& out) const
{
    if (bone_index >= bones.count)
    {
        out = mm_mat4{};
        return;
    }
    out = bones.data[bone_index].bind_local;
    const clip* a = clip_at(clip_a);
    const clip* b = clip_at(clip_b);
    if (a == nullptr || b == nullptr || a->channels.count != b->channels.count)
        return;
    for (uint32_t i = 0; i < a->channels.count; ++i)
    {
        if (a->channels.data[i].bone != int32_t(bone_index))
            continue;
        out = math_mat4_mul(out, blend_channel(*a, *b, i, weight, frame_a, frame_b));
        // The search ends at the first channel that names this bone.
        return;
    }
}

void c_anim_rig::compute_skinning_matrices(const mm_mat4* local, mm_mat4* skin, mm_mat4* model, uint32_t& count,
                                           uint32_t capacity) const
{
    count = bones.count < capacity ? bones.count : capacity;
    for (uint32_t i = 0; i < walk_order.count; ++i)
    {
        // The parent's model matrix was finished earlier in the walk, so one pass is enough.
        const uint32_t b = walk_order.data[i];
        if (b >= count)
            continue;
        const int32_t p = walk_parent.data[b];
        // A bone reached through one beyond the caller's arrays has no parent matrix here.
        const bool has_parent = p >= 0 && uint32_t(p) < count;
        model[b] = has_parent ? math_mat4_mul(model[p], local[b]) : local[b];
    }
    // The inverse bind acts first, taking a bind-pose vertex into bone space before the model
    // matrix places it.
    for (uint32_t b = 0; b < count; ++b)
        skin[b] = math_mat4_mul(model[b], bones.data[b].inverse_bind);
}
