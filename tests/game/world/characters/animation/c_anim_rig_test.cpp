/*
 * Builds small rigs in memory, loads them and checks the result: bones, clips, index lists,
 * blended and sampled poses, skinning matrices, colour replacements and bone references. Most
 * tests edit an anim_rig_file, turn it into bytes and load those, so damage can be done either to
 * the fields or to the raw bytes. Poses flow one way: evaluate_blend fills local matrices, and
 * compute_skinning_matrices turns these into skin and model matrices. Exact results are compared
 * bit by bit, computed angles within a tolerance. The tests of damaged and oversized input also
 * rely on arrays of exactly the stated capacity, so that a write past it can be noticed.
 */
#include "game/world/characters/animation/c_anim_rig.h"

#include "support/anim_rig_fixture.h"
#include "support/vec_expect.h"

#include "engine/render/c_resource_manager_deferred.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// A rig loaded from bytes on a queue of its own, its geometry released at the end.
struct anim_rig_loaded
{
    // Declared before the rig, so it is built first and destroyed last. The destructor body runs
    // before either member goes, so release_geometry still has both the rig and the queue it was
    // loaded with.
    c_resource_manager_deferred queue;
    c_anim_rig rig;

    explicit anim_rig_loaded(const mm_byte_buffer& bytes) { rig.load_from_buffer(queue, bytes); }
    anim_rig_loaded() = default;
    ~anim_rig_loaded() { rig.release_geometry(); }
};

// Bytes of the undamaged three-bone chain root, upper, lower, with two clips and one mesh of six
// vertices. Callers load them as they are or cut them short.
mm_byte_buffer anim_rig_chain_bytes()
{
    anim_rig_file file;
    anim_fixture_chain(file);
    return anim_fixture_bytes(file);
}

mm_vec3 anim_rig_point(const mm_mat4& m, float x, float y, float z)
{
    return math_mat4_transform_point(m, {x, y, z});
}

void anim_rig_expect_same(const mm_mat4& a, const mm_mat4& b)
{
    // Stricter than a float comparison: 0.0 and -0.0 have different bits and fail here. Use it
    // only where both sides come from the same arithmetic, as for a key hit exactly or a blend
    // that returns one clip unchanged.
    EXPECT_EQ(0, std::memcmp(a.m, b.m, sizeof a.m));
}

// Where a rotation of a transform sends the y axis.
mm_vec3 anim_rig_turned_y(const mm_mat4& m)
{
    // Only the rotation acts, so a turn by angle a about X gives (0, cos a, sin a) and the
    // translation can be checked on its own.
    return math_mat4_rotate_vec3(m, {0, 1, 0});
}

} // namespace

TEST(c_anim_rig, a_chain_reads_to_its_bones_inverse_binds_capsules_and_clips)
{
    anim_rig_loaded loaded(anim_rig_chain_bytes());
    const c_anim_rig& rig = loaded.rig;
    ASSERT_TRUE(rig.is_loaded);
    ASSERT_EQ(3u, rig.bones.count);
    EXPECT_STREQ("upper", rig.bones.at(1)->name.c_str());
    EXPECT_EQ(1, rig.bones.at(2)->parent);

    // Bind positions in the model: root (0, 1, 0), upper (0, 1, 0.5), lower 0.25 along
    // upper's turned z, which is model +x.
    expect_near(anim_rig_point(rig.bones.at(0)->inverse_bind, 0, 1, 0), {0, 0, 0});
    expect_near(anim_rig_point(rig.bones.at(1)->inverse_bind, 0, 1, 0.5f), {0, 0, 0});
    // A point 0.25 along model +x from upper's origin comes out on upper's z axis. The origin
    // alone would map to zero even with a wrong rotation; this second point catches that.
    expect_near(anim_rig_point(rig.bones.at(1)->inverse_bind, 0.25f, 1, 0.5f), {0, 0, 0.25f});
    expect_near(anim_rig_point(rig.bones.at(2)->inverse_bind, 0.25f, 1, 0.5f), {0, 0, 0});

    // The root's record and the defaults of a bone without one.
    const c_anim_rig::bone& root = *rig.bones.at(0);
    EXPECT_TRUE(root.has_capsule);
    EXPECT_FLOAT_EQ(0.2f, root.capsule_radius);
    EXPECT_FLOAT_EQ(0.6f, root.capsule_height);
    // The capsule transform holds doubles widened from the file's floats. 0.1f widened is about
    // 0.1000000015, so comparing with the literal 0.1 would fail.
    EXPECT_DOUBLE_EQ(double(0.1f), root.capsule_transform.m[13]);
    const c_anim_rig::bone& upper = *rig.bones.at(1);
    // The root has a record and upper has none, so these are the values a bone keeps by default:
    // radius 0.5 and a swing limit of a quarter of pi.
    EXPECT_FALSE(upper.has_capsule);
    EXPECT_FLOAT_EQ(0.5f, upper.capsule_radius);
    EXPECT_FLOAT_EQ(0.7853982f, upper.swing_limit);
    const c_anim_rig::bone& lower = *rig.bones.at(2);
    EXPECT_FLOAT_EQ(0.25f, lower.twist_limit);
    EXPECT_FLOAT_EQ(-1.0f, lower.joint_rotation_a.m[0]);

    ASSERT_EQ(2u, rig.clips.count);
    EXPECT_STREQ("lift", rig.clips.at(1)->name.c_str());
    ASSERT_EQ(1u, rig.parts.count);
    EXPECT_EQ(6u, rig.parts.at(0)->vertex_count);
    EXPECT_EQ(6u, rig.parts.at(0)->index_count);
    expect_near(rig.bounds_min, {0, -1, 0.5});
    expect_near(rig.bounds_max, {5, 1, 0.5});
}

TEST(c_anim_rig, blends_follow_the_weight_and_fall_back_to_clip_b_or_the_bind_pose)
{
    anim_rig_file file;
    anim_fixture_chain(file);
    file.clips.resize(3);
    anim_fixture_clip(*file.clips.at(0), "bend", 3, 1.5707964f, 1.0f);
    anim_fixture_clip(*file.clips.at(1), "lift", 3, 3.1415927f, 2.0f);
    // Two channels against three in the other clips, so pairing this clip with the first one is a
    // mismatch.
    anim_fixture_clip(*file.clips.at(2), "short", 2, 1.0f, 1.0f);
    anim_rig_loaded loaded(anim_fixture_bytes(file));
    const c_anim_rig& rig = loaded.rig;
    mm_mat4 out[3];
    // 65535 is the largest 16-bit frame and stands for the end of the clip, where "lift" has its
    // full half turn and its rise of 2.
    const mm_mat4 lift_end = c_anim_rig::sample_channel(*rig.clips.at(1)->channels.at(0), 65535);

    struct blend_case
    {
        float weight;
        float angle; // about X, of the root's animation
        float rise;
    };
    const float pi = 3.1415927f;
    // Both clips are read at their end. Weight 0 gives clip A alone: a quarter turn and a rise of
    // 1. Weight 0.5 lies midway between pi/2 and pi, which is 0.75 pi, and between rises 1 and 2,
    // which is 1.5.
    for (const blend_case& c : {blend_case{0.0f, pi / 2, 1.0f}, blend_case{0.5f, pi * 0.75f, 1.5f}})
    {
        SCOPED_TRACE(c.weight);
        ASSERT_EQ(3u, rig.evaluate_blend(c.weight, 0, 1, 65535, 65535, out, 3));
        expect_near(anim_rig_turned_y(out[0]), {0, std::cos(c.angle), std::sin(c.angle)}, 1e-5f);
        // The root's bind translation (0, 1, 0) comes after the animation's rise.
        expect_near(math_mat4_translation(out[0]), {0, 1 + c.rise, 0}, 1e-5f);
    }

    // At 0.999 the result is clip B's sample, bit for bit.
    rig.evaluate_blend(0.999f, 0, 1, 0, 65535, out, 3);
    anim_rig_expect_same(math_mat4_mul(rig.bones.at(0)->bind_local, lift_end), out[0]);
    // The same clip twice: clip B at frame B, whatever frame A and the weight.
    rig.evaluate_blend(0.3f, 1, 1, 0, 65535, out, 3);
    anim_rig_expect_same(math_mat4_mul(rig.bones.at(0)->bind_local, lift_end), out[0]);
    mm_mat4 one;
    // The argument order differs from evaluate_blend: here the weight follows the clips, there it
    // comes first. The single bone must match the same bone of the whole pose bit for bit.
    rig.evaluate_bone(0, 1, 1, 0.3f, 0, 65535, one);
    anim_rig_expect_same(out[0], one);
    // Clips of different channel counts, or a missing clip: the bind pose.
    for (int32_t other : {2, -1, 7})
    {
        // Clip 2 exists but has two channels instead of three; -1 and 7 name no clip at all, as
        // there are only clips 0 to 2. The output must still be written for the three bones, not
        // left as the previous blend.
        rig.evaluate_blend(0.5f, 0, other, 65535, 65535, out, 3);
        for (uint32_t b = 0; b < 3; ++b)
            anim_rig_expect_same(rig.bones.at(b)->bind_local, out[b]);
    }
}

TEST(c_anim_rig, sampling_brackets_keys_and_takes_the_shorter_arc)
{
    const float pi = 3.1415927f;
    const mm_quat quarter = anim_fixture_axis_angle(1, 0, 0, pi / 2);
    // 270 degrees about X: the same turn as -90, with a negative dot product to identity.
    const mm_quat long_way = anim_fixture_axis_angle(1, 0, 0, 1.5f * pi);
    // For keys this close, the sine of the angle between them is nearly zero, and spherical
    // interpolation divides by it. Half of 0.001 radians should come out as a y axis tilted by
    // 0.0005, with no infinity or NaN.
    const mm_quat nearly = anim_fixture_axis_angle(1, 0, 0, 0.001f);

    struct sample_case
    {
        const char* what;
        mm_quat first;
        mm_quat second;
        uint16_t frame;
        mm_vec3 turned_y; // where the sampled rotation sends +y
        float height;     // the sampled position's y
    };
    // The keys lie at frames 100 and 200 with heights 1 and 2, so frame 150 is a fraction of 0.5
    // and a height of 1.5. Outside the keys the nearest one holds; nothing is extrapolated. On the
    // shorter arc, half of -90 degrees is -45, hence the negative z; the long way round would stop
    // at 135.
    const sample_case cases[] = {
        {"before the first key", quarter, {}, 50, {0, 0, 1}, 1.0f},
        {"at the first key", quarter, {}, 100, {0, 0, 1}, 1.0f},
        {"halfway", {}, quarter, 150, {0, std::cos(pi / 4), std::sin(pi / 4)}, 1.5f},
        {"at the last key", {}, quarter, 200, {0, 0, 1}, 2.0f},
        {"beyond the last key", {}, quarter, 65535, {0, 0, 1}, 2.0f},
        {"the shorter arc", {}, long_way, 150, {0, std::cos(pi / 4), -std::sin(pi / 4)}, 1.5f},
        {"nearly equal keys", {}, nearly, 150, {0, 1, 0.0005f}, 1.5f},
    };
    for (const sample_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c_anim_rig::channel channel;
        channel.rotation_keys.resize(2);
        *channel.rotation_keys.at(0) = {100, c.first.x, c.first.y, c.first.z, c.first.w};
        *channel.rotation_keys.at(1) = {200, c.second.x, c.second.y, c.second.z, c.second.w};
        channel.position_keys.resize(2);
        *channel.position_keys.at(0) = {100, 0, 1, 0};
        *channel.position_keys.at(1) = {200, 0, 2, 0};
        const mm_mat4 m = c_anim_rig::sample_channel(channel, c.frame);
        for (float e : m.m)
            EXPECT_TRUE(std::isfinite(e));
        expect_near(anim_rig_turned_y(m), c.turned_y, 1e-5f);
        EXPECT_FLOAT_EQ(c.height, m.m[13]);
    }

    // A key's own frame gives that key exactly; no keys give the identity.
    c_anim_rig::channel keyed;
    keyed.rotation_keys.resize(2);
    *keyed.rotation_keys.at(0) = {100, quarter.x, quarter.y, quarter.z, quarter.w};
    *keyed.rotation_keys.at(1) = {200, 0, 0, 0, 1};
    // A channel with this one key has nothing to interpolate with, so it supplies the exact matrix
    // that the two-key channel must give at frame 100.
    c_anim_rig::channel only_first;
    only_first.rotation_keys.resize(1);
    *only_first.rotation_keys.at(0) = *keyed.rotation_keys.at(0);
    anim_rig_expect_same(c_anim_rig::sample_channel(only_first, 100), c_anim_rig::sample_channel(keyed, 100));
    anim_rig_expect_same(mm_mat4{}, c_anim_rig::sample_channel(c_anim_rig::channel{}, 1234));
}

TEST(c_anim_rig, colour_replacements_keep_unique_keys_in_their_places)
{
    using colour = uint8_t[4];
    const colour red = {255, 0, 0, 255}, blue = {0, 0, 255, 255}, green = {0, 255, 0, 255}, white = {255, 255, 255, 255};
    struct replacement_case
    {
        const char* what;
        const uint8_t* key;
        const uint8_t* value;
        std::vector<std::vector<uint8_t>> after; // key byte 0 and 2, value byte 1, per entry
    };
    c_anim_rig rig;
    auto set = [&](const uint8_t* key, const uint8_t* value) {
        // An array parameter decays to a pointer, and so do the table's fields; the casts restore
        // the four-byte array reference that the rig's method takes.
        rig.set_colour_replacement(*reinterpret_cast<const colour*>(key), *reinterpret_cast<const colour*>(value));
    };
    auto entries = [&] {
        std::vector<std::vector<uint8_t>> out;
        // Walks the list in stored order, so the comparison checks the place of an entry as well
        // as its content. Red to green, for example, reads as {255, 0, 255}.
        for (const c_anim_rig::colour_replacement& e : rig.colour_replacements)
            out.push_back({e.key[0], e.key[2], e.value[1]});
        return out;
    };
    // The cases share one rig and build on each other, so their order matters: an expected list
    // holds what the earlier cases left behind. Moving or removing one changes the lists after it.
    const replacement_case cases[] = {
        {"a new key appends", red, green, {{255, 0, 255}}},
        {"a key replaced by itself with no entry appends", white, white, {{255, 0, 255}, {255, 255, 255}}},
        {"another key appends", blue, green, {{255, 0, 255}, {255, 255, 255}, {0, 255, 255}}},
        {"a new value keeps the place", red, blue, {{255, 0, 0}, {255, 255, 255}, {0, 255, 255}}},
        {"the key itself removes the entry", red, red, {{255, 255, 255}, {0, 255, 255}}},
    };
    for (const replacement_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        set(c.key, c.value);
        EXPECT_EQ(c.after, entries());
    }

    // At load the first matching entry recolours a vertex; (key, key) leaves it alone.
    anim_rig_file file;
    anim_fixture_chain(file);
    set(red, blue);
    const mm_geometry_data<52> data = rig.prepare_part(*file.meshes.at(0), 3);
    // Bytes 12 to 15 of the first 52-byte vertex are its colour. The list still holds blue to
    // green from the cases above, so reading blue here also shows that a replaced colour is not
    // looked up again from the start.
    EXPECT_EQ(0, std::memcmp(data.vertices.data + 12, blue, 4));
}

TEST(c_anim_rig, bone_references_resolve_by_exact_name_and_again_after_a_reload)
{
    anim_rig_loaded loaded(anim_rig_chain_bytes());
    c_anim_rig::bone_ref* lower = loaded.rig.get_bone_ref("lower");
    c_anim_rig::bone_ref* hand = loaded.rig.get_bone_ref("hand");
    c_anim_rig::bone_ref* upper_case = loaded.rig.get_bone_ref("Lower");
    // An unknown name resolves to 0, the root, so an index of 0 does not tell whether the name was
    // found. "Lower" ends there too because case counts.
    EXPECT_EQ(2, lower->index);
    EXPECT_EQ(0, hand->index);
    EXPECT_EQ(0, upper_case->index);

    anim_rig_file file;
    anim_fixture_chain(file);
    file.bones.at(1)->name.assign_c_string("hand");
    // Loads into the same rig while the pointers from above are still held. They must stay valid
    // and get new indices: bone 1 is now called "hand", so that reference moves from 0 to 1
    // without being asked for again.
    loaded.rig.load_from_buffer(loaded.queue, anim_fixture_bytes(file));
    EXPECT_EQ(1, hand->index);
    EXPECT_EQ(2, lower->index);
}

TEST(c_anim_rig, damaged_files_load_without_reading_or_writing_outside_the_rig)
{
    // Every cut of a whole file.
    const mm_byte_buffer whole = anim_rig_chain_bytes();
    // Runs from the empty buffer up to and including the whole file, so a cut falls inside every
    // field as well as between fields.
    for (uint32_t size = 0; size <= whole.size; ++size)
    {
        mm_byte_buffer cut;
        cut.resize(size);
        if (size != 0)
            std::memcpy(cut.data, whole.data, size);
        anim_rig_loaded loaded(cut);
        mm_mat4 local[3], skin[3], model[3];
        const uint32_t bones = loaded.rig.evaluate_blend(0.5f, 0, 1, 100, 200, local, 3);
        // A value no three-bone rig can produce. If compute_skinning_matrices left the count
        // unwritten, the comparison below would fail rather than pass by chance.
        uint32_t skinned = 99;
        loaded.rig.compute_skinning_matrices(local, skin, model, skinned, 3);
        ASSERT_EQ(bones, skinned);
        ASSERT_TRUE(loaded.rig.is_loaded);
    }

    // A string of 8193 bytes and a list of 32769 elements are not read.
    {
        anim_rig_file file;
        anim_fixture_chain(file);
        mm_byte_buffer bytes = anim_fixture_bytes(file);
        // The mesh name's count sits after magic, version, the mesh count and two words.
        const uint16_t long_name = 8193;
        // Four bytes each for the magic, the version, the mesh count and the two words make 20.
        // Reading stops at the refused string, so the bones stored after it are missing, yet the
        // rig still counts as loaded.
        std::memcpy(bytes.data + 20, &long_name, 2);
        anim_rig_loaded loaded(bytes);
        EXPECT_TRUE(loaded.rig.is_loaded);
        EXPECT_EQ(0u, loaded.rig.bones.count);
    }
    {
        anim_rig_file file;
        anim_fixture_chain(file);
        // With no meshes, the count of the next list follows directly after the magic, the version
        // and the mesh count of zero, which puts it at byte 12.
        file.meshes.resize(0);
        mm_byte_buffer bytes = anim_fixture_bytes(file);
        const uint32_t many = 32769;
        std::memcpy(bytes.data + 12, &many, 4);
        anim_rig_loaded loaded(bytes);
        EXPECT_EQ(0u, loaded.rig.bones.count);
        EXPECT_EQ(0u, loaded.rig.clips.count);
    }

    // Indices out of range everywhere: vertex bones, channels, children, a cycle and a
    // first bone that names a parent.
    anim_rig_file file;
    anim_fixture_chain(file);
    const float stray_bones[2] = {7.0f, -1.0f};
    // A vertex keeps its two bone indices as floats from byte 36. 7 is beyond the three bones and
    // -1 is below them; prepare_part must turn both into 0.
    std::memcpy(file.meshes.at(0)->vertices.data + 36, stray_bones, 8);
    file.clips.at(0)->tracks.at(1)->bone = 9;
    // Root names lower as its parent while lower hangs below upper and upper below root, which
    // closes a cycle. Root also lists itself as a child.
    anim_fixture_bone(*file.bones.at(0), "root", 2, 0, 1, 0, {1, 12, 0});
    anim_fixture_bone(*file.bones.at(2), "lower", 1, 0, 0, 0.25f, {0, 1, 2});
    file.ragdolls.at(1)->bone = 40;
    anim_rig_loaded loaded(anim_fixture_bytes(file));
    const mm_geometry_data<52> data = loaded.rig.prepare_part(*file.meshes.at(0), 3);
    float read_bones[2];
    std::memcpy(read_bones, data.vertices.data + 36, 8);
    EXPECT_EQ(0.0f, read_bones[0]);
    EXPECT_EQ(0.0f, read_bones[1]);
    // Of the children 1, 12 and 0 only 12 is out of range for three bones, so two remain. The
    // reference of root to itself is not filtered out here.
    EXPECT_EQ(2u, loaded.rig.bones.at(0)->children.count);
    mm_mat4 local[3], skin[3], model[3];
    loaded.rig.evaluate_blend(0.5f, 0, 1, 100, 65535, local, 3);
    uint32_t count = 0;
    loaded.rig.compute_skinning_matrices(local, skin, model, count, 3);
    EXPECT_EQ(3u, count);
    // Unchanged bind pose skins to the identity, cycles or not.
    loaded.rig.evaluate_blend(0.0f, -1, -1, 0, 0, local, 3);
    // Missing clips give the bind pose, and a bone's bind transform followed by its inverse
    // cancels out. So a point must come back where it was, which holds only if loading and
    // skinning break the cycle in the same way.
    loaded.rig.compute_skinning_matrices(local, skin, model, count, 3);
    for (const mm_mat4& m : skin)
        expect_near(anim_rig_point(m, 1, 2, 3), {1, 2, 3}, 1e-5f);
}

TEST(c_anim_rig, unusable_index_lists_are_dropped_and_wide_rigs_fill_only_the_callers_arrays)
{
    struct index_case
    {
        const char* what;
        std::vector<uint32_t> indices;
        uint32_t kept;
    };
    // The part has vertices 0 to 5, so 6 is the first index out of range. 0x10000 has low 16 bits
    // of 0 and is kept as vertex 0. One bad index drops the whole list, not just its triangle.
    const index_case cases[] = {
        {"whole triangles", {0, 1, 2, 3, 4, 5}, 6},
        {"low 16 bits name a vertex", {0x10000, 1, 2}, 3},
        {"a vertex beyond the part", {0, 1, 6}, 0},
        {"not whole triangles", {0, 1, 2, 3}, 0},
    };
    for (const index_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        anim_rig_file file;
        anim_fixture_chain(file);
        mm_byte_buffer& indices = file.meshes.at(0)->indices;
        indices.resize(uint32_t(c.indices.size() * 4));
        std::memcpy(indices.data, c.indices.data(), indices.size);
        anim_rig_loaded loaded(anim_fixture_bytes(file));
        EXPECT_EQ(c.kept, loaded.rig.parts.at(0)->index_count);
    }

    // Forty bones in a chain into arrays of 32, which the sanitizer watches.
    anim_rig_file file;
    file.bones.resize(40);
    for (uint32_t b = 0; b < 40; ++b)
    {
        // Bone 0 gets parent -1, and a later bone gets the one before it. The last bone keeps its
        // empty child list, since a child 40 would not exist.
        anim_fixture_bone(*file.bones.at(b), "bone", int32_t(b) - 1, 0, 0.1f, 0, {});
        if (b + 1 < 40)
            anim_fixture_bone(*file.bones.at(b), "bone", int32_t(b) - 1, 0, 0.1f, 0, {b + 1});
    }
    file.clips.resize(1);
    anim_fixture_clip(*file.clips.at(0), "bend", 40, 0.5f, 0.1f);
    anim_rig_loaded loaded(anim_fixture_bytes(file));
    // Exactly 32 matrices on the heap, so writing a 33rd one leaves the allocation.
    std::vector<mm_mat4> local(32), skin(32), model(32);
    // Returns the number of matrices written, which is the caller's 32 and not the rig's 40.
    // Callers can use it as the valid length of their array.
    EXPECT_EQ(32u, loaded.rig.evaluate_blend(0.5f, 0, 0, 0, 40000, local.data(), 32));
    uint32_t count = 0;
    loaded.rig.compute_skinning_matrices(local.data(), skin.data(), model.data(), count, 32);
    EXPECT_EQ(32u, count);
}
