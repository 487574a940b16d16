/*
 * Checks the state draw records start in and what particular adds change in it, without drawing
 * anything. Records come either bare from a list's emplace_back or from an add method of
 * c_render_draw_lists, and comparing the two shows which values a caller gets only through an add.
 * The last test uses a record type that logs its own destruction to pin the order in which a
 * bucket frees its two lists.
 */
#include "game/vehicle/definitions/render/c_render_draw_list_bucket.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/definitions/render/c_render_mesh_instance.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

TEST(render_mesh_instance, a_new_record_is_visible_unit_lit_and_without_overrides)
{
    c_render_mesh_instance r;
    EXPECT_EQ(r.mesh, nullptr);
    EXPECT_EQ(r.first_index, 0u);
    EXPECT_EQ(r.index_count, 0u);
    for (int i = 0; i < 16; ++i)
    {
        // Every fifth element of a 4x4 matrix, 0, 5, 10 and 15, lies on the diagonal.
        const float one = i % 5 == 0 ? 1.0f : 0.0f;
        EXPECT_EQ(r.transform.m[i], one);
        EXPECT_EQ(r.previous_transform.m[i], one);
    }
    const double bounds[6] = {r.bounds.min.x, r.bounds.min.y, r.bounds.min.z,
                              r.bounds.max.x, r.bounds.max.y, r.bounds.max.z};
    for (double b : bounds)
        EXPECT_EQ(b, 0.0);
    EXPECT_EQ(r.visible, 1);
    EXPECT_EQ(r.light_factor, 1.0f);
    for (uint32_t c : r.override_colors)
        EXPECT_EQ(c, 0xffffffffu);
    // One check covers three flags; a failure shows their sum, not which of them is set.
    EXPECT_EQ(r.preview + r.force_color + r.disable_color_replace, 0);
    EXPECT_EQ(r.sort_key, 0.0f);
    EXPECT_EQ(r.front_face + r.polygon_offset, 0);
    EXPECT_EQ(r.intensity, 1.0f);
    EXPECT_EQ(r.wireframe, 0);
}

::testing::AssertionResult draw_record_is_identity(const mm_mat4& m)
{
    for (int i = 0; i < 16; ++i)
    {
        // Exact comparison is right because these values are assigned, not computed. The result
        // names the first element that differs, which a plain bool would not.
        if (m.m[i] != (i % 5 == 0 ? 1.0f : 0.0f))
            return ::testing::AssertionFailure() << "element " << i << " is " << m.m[i];
    }
    return ::testing::AssertionSuccess();
}

TEST(render_draw_records, appended_records_start_at_identity_with_their_closing_flags)
{
    // Each reference below is to the only record of its own list, so no later append to that list
    // can disturb it.
    auto lists = std::make_unique<c_render_draw_lists>();

    const c_render_shadow_caster& caster = *lists->shadow_casters.emplace_back();
    EXPECT_EQ(caster.mesh, nullptr);
    EXPECT_EQ(caster.first_index + caster.index_count, 0u);
    EXPECT_TRUE(draw_record_is_identity(caster.transform));
    EXPECT_TRUE(draw_record_is_identity(caster.previous_transform));
    EXPECT_EQ(caster.visible, 1);
    EXPECT_EQ(caster.front_face + caster.optional, 0);

    const c_render_transform_record& particles = *lists->foam_particles.emplace_back();
    EXPECT_TRUE(draw_record_is_identity(particles.transform));
    EXPECT_EQ(particles.mesh, nullptr);
    EXPECT_EQ(particles.first_index + particles.index_count, 0u);
    EXPECT_EQ(particles.flag, 0);
    const c_render_flagged_transform_record& bubble = *lists->bubbles.emplace_back();
    EXPECT_TRUE(draw_record_is_identity(bubble.transform));
    // This flag starts at 1, while the foam particle record's flag starts at 0, so the two record
    // types are not interchangeable.
    EXPECT_EQ(bubble.flag, 1);
    const c_render_single_transform_mesh_record& tile = *lists->ocean_tiles.emplace_back();
    EXPECT_TRUE(draw_record_is_identity(tile.transform));
    EXPECT_EQ(tile.visible, 1);
    EXPECT_EQ(tile.word, 0u);

    const c_render_skinned_shadow_instance& shadow = *lists->skinned_shadow_casters.emplace_back();
    EXPECT_TRUE(draw_record_is_identity(shadow.transform));
    EXPECT_TRUE(draw_record_is_identity(shadow.previous_transform));
    // A record that has not been through an add holds no palette: its count is 0 and its data
    // pointer null.
    EXPECT_EQ(shadow.bones.count, 0u);
    EXPECT_EQ(shadow.bones.data, nullptr);
    EXPECT_EQ(shadow.bone_count, 0u);
}

// Only the additive quads read the brightness: each add gives it, a bare record has none.
TEST(render_draw_records, a_textured_quad_is_dark_until_an_add_gives_it_full_brightness)
{
    auto lists = std::make_unique<c_render_draw_lists>();
    const c_render_transform_pair_record& bare = *lists->overlay_textured_quads.emplace_back();
    EXPECT_EQ(bare.scale, 0.0f);
    EXPECT_EQ(bare.kind, 0u);
    EXPECT_EQ(bare.zero_words[0] + bare.zero_words[1], 0u);
    EXPECT_TRUE(draw_record_is_identity(bare.transform));
    EXPECT_TRUE(draw_record_is_identity(bare.previous_transform));
    EXPECT_EQ(bare.half_word, 0);
    EXPECT_EQ(bare.words[0] + bare.words[1] + bare.words[2], 0u);

    using add = c_render_transform_pair_record& (c_render_draw_lists::*)(
        const c_resource_object_texture*, const c_resource_object_geometry*, uint32_t, const mm_mat4_f64&,
        const uint32_t (&)[3]);
    // Both adds have the same signature, so a table of member pointers can run them through one
    // check, with the name telling the rows apart on failure.
    const struct
    {
        const char* name;
        add made_by;
    } rows[] = {{"textured", &c_render_draw_lists::add_textured_quad},
                {"additive", &c_render_draw_lists::add_additive_textured}};
    // The parameter is a reference to an array of exactly three, so an array of another length
    // would not compile.
    const uint32_t words[3] = {};
    for (const auto& row : rows)
    {
        const c_render_transform_pair_record& r = std::invoke(row.made_by, *lists, nullptr, nullptr, 0u,
                                                              mm_mat4_f64(), words);
        EXPECT_EQ(r.scale, 1.0f) << row.name;
    }
}

// The additive and glass passes hand the hidden bone and its scale to their shaders: a
// bone 0 at scale 0 would fold every such mesh's first bone onto its origin.
TEST(render_draw_records, skinned_additive_and_glass_records_hide_no_bone)
{
    auto lists = std::make_unique<c_render_draw_lists>();
    const mm_mat4 bone;
    // The two adds append to different lists, so the first pointer stays good while the second
    // record is made.
    const c_render_skinned_mesh_instance* rows[] = {
        &lists->add_skinned_additive(nullptr, mm_mat4_f64(), mm_mat4_f64(), 1.0f, 0u, 0, &bone, &bone, 1),
        &lists->add_skinned_glass({}, nullptr, mm_mat4_f64(), mm_mat4_f64(), {}, 1.0f, 0u, &bone, &bone, 1),
    };
    for (const c_render_skinned_mesh_instance* r : rows)
    {
        // -1 matches no bone index, whereas 0 is a real bone. The scale of 1 below would leave a
        // bone's size alone even if an index did match.
        EXPECT_EQ(r->hidden_bone, -1);
        EXPECT_EQ(r->hidden_bone_scale, 1.0f);
    }
}

// Records that note when they are destroyed.
std::vector<std::string>* destroyed = nullptr;

// Writes its name to the shared log when it dies. Only the object that finally holds a name
// reports it, so moves and temporaries leave no entries. The log pointer must be set whenever a
// named object is destroyed.
struct noted
{
    std::string name;
    explicit noted(std::string n = "") : name(std::move(n)) {}
    // The source is cleared explicitly because a moved-from string may hold anything, and a
    // leftover name would be logged twice. Declaring this constructor also removes copying, so a
    // list can only take records by move.
    noted(noted&& other) noexcept : name(std::move(other.name)) { other.name.clear(); }
    ~noted()
    {
        if (!name.empty())
            destroyed->push_back(name);
    }
};

TEST(render_draw_list_bucket, deleting_frees_the_second_list_before_the_first)
{
    std::vector<std::string> order;
    destroyed = &order;
    // Deleted by hand below so that the destructors run before the log is compared.
    auto* bucket = new c_render_draw_list_bucket<noted, noted>;
    bucket->first.push_back(noted("first"));
    bucket->second.push_back(noted("second"));
    delete bucket;
    // Members die in reverse order of declaration, so a bucket without a destructor body of its
    // own gives this order only while first is declared before second.
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    // The log is a local of this test, so the global pointer must not outlive it.
    destroyed = nullptr;
}

} // namespace
