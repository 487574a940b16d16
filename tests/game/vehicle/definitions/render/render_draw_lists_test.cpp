/*
 * Checks the set of lists that gathers draw records: how it converts positions, grows, sorts, owns
 * bone palettes and passes its sizes on. World positions come in as doubles and are stored
 * relative to the current origin, transforms as floats and boxes as doubles. The origin therefore
 * has to be set before the adds, since records already stored are not moved by a later one.
 * Sorting works on keys the adds have written, and the counts of one set can reserve room in
 * another.
 */
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// An identity matrix moved along x; the tests read the offset back from element 12.
mm_mat4_f64 at_x(double x)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = {x, 0.0, 0.0};
    return m;
}

TEST(render_draw_lists, the_origin_is_minus_the_camera_rounded_to_a_kilometre_with_halves_down)
{
    struct row
    {
        double p;
        double origin;
    };
    // The position is divided by 1000, rounded with halves down, and negated: 1500 gives 1.5, then
    // 1, so -1000, while -500 gives -0.5, then -1, so 1000.
    const row rows[] = {{1499.0, -1000.0}, {1500.0, -1000.0}, {1500.001, -2000.0},
                        {1501.0, -2000.0}, {-500.0, 1000.0},  {500.0, 0.0}};
    for (const row& r : rows)
    {
        c_render_draw_lists lists;
        // Y gets the opposite sign but is not compared in the loop, because halves do not mirror:
        // 1500 rounds to 1000 but -1500 to -2000. That case has its own check after the loop.
        lists.set_origin({r.p, -r.p, r.p});
        mm_vec3_f64 origin;
        lists.get_origin(origin);
        EXPECT_EQ(origin.x, r.origin) << r.p;
        EXPECT_EQ(origin.z, r.origin) << r.p;
    }
    c_render_draw_lists lists;
    lists.set_origin({0.0, -1500.0, 0.0});
    EXPECT_EQ(lists.origin.y, 2000.0) << "-1500 lies half-way and goes towards minus infinity";
}

TEST(render_draw_lists, adds_store_render_space_and_a_new_origin_moves_later_records)
{
    c_render_draw_lists lists;
    lists.set_origin({600.0, 0.0, 0.0});
    // A box edge finer than a float can tell from 1000.
    const mm_aabb_f64 box = {{999.0, -1.0, -1.0}, {1000.0 + 1e-9, 1.0, 1.0}};
    lists.add_opaque_mesh(nullptr, 0, 0, at_x(999.5), at_x(999.25), box);
    const c_render_mesh_instance& first = lists.opaque_meshes.get(0);
    // A camera at 600 rounds to 1000, so the origin is -1000 and 999.5 is stored as -0.5, 999.25
    // as -0.75.
    EXPECT_EQ(first.transform.m[12], -0.5f);
    EXPECT_EQ(first.previous_transform.m[12], -0.75f);
    EXPECT_EQ(first.bounds.min.x, -1.0);
    // Doubles near 1000 are about 1.1e-13 apart, so the 1e-9 survives the subtraction; floats
    // there are about 6e-5 apart and would give 0.
    EXPECT_NEAR(first.bounds.max.x, 1e-9, 1e-12) << "boxes stay double";
    EXPECT_GT(first.bounds.max.x, 0.0);

    lists.set_origin({2600.0, 0.0, 0.0});
    lists.add_opaque_mesh(nullptr, 0, 0, at_x(2999.5), at_x(2999.5), box);
    EXPECT_EQ(lists.opaque_meshes.get(1).transform.m[12], -0.5f);
    // The camera at 2600 puts the origin at -3000, so the same box edge at 999 now becomes -2001.
    EXPECT_EQ(lists.opaque_meshes.get(1).bounds.min.x, -2001.0);
    EXPECT_EQ(lists.opaque_meshes.get(0).transform.m[12], -0.5f) << "earlier records stay as stored";
}

TEST(render_draw_lists, the_33rd_record_doubles_a_list_of_32_and_keeps_the_order)
{
    c_render_draw_lists lists;
    for (uint32_t i = 0; i < 33; ++i)
    {
        // The loop counter goes in as first_index and serves as a tag that shows the order after
        // the list has grown.
        lists.add_shadow_caster(nullptr, i, 3, at_x(0.0), at_x(0.0), {}, 0, 0);
        EXPECT_EQ(lists.shadow_casters.get_capacity(), i < 32 ? 32u : 64u);
    }
    for (uint32_t i = 0; i < 33; ++i)
        EXPECT_EQ(lists.shadow_casters.get(i).first_index, i);
}

TEST(render_draw_lists, a_new_set_is_empty_at_the_origin_with_its_defaults)
{
    const auto lists = std::make_unique<c_render_draw_lists>();
    EXPECT_EQ(lists->origin.x + lists->origin.y + lists->origin.z, 0.0);
    c_render_draw_list_counts counts;
    // Filling with 7 first shows that get_counts writes every slot, zeros included.
    counts.fill(7);
    lists->get_counts(counts);
    for (uint32_t c : counts)
        EXPECT_EQ(c, 0u);
    EXPECT_EQ(lists->interpolation_factor, 1.0f);
    EXPECT_EQ(lists->view_distance, 8000.0f);
    EXPECT_EQ(lists->fog_density, 1.0f);
    EXPECT_EQ(lists->fog_density_underwater, 0.0005f);
    EXPECT_EQ(lists->laser_fog_density, 0.15f);
    EXPECT_EQ(lists->wind_max_tick, 240u);
    // The AND has all bits set only if both colours do.
    EXPECT_EQ(lists->ambient_color_low & lists->ambient_color_high, 0xffffffffu);
    for (int i = 0; i < 9; ++i)
    {
        // Every fourth element of a 3x3 matrix, 0, 4 and 8, lies on the diagonal.
        EXPECT_EQ(lists->sun_rotation.m[i], i % 4 == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(lists->rain_rotation.m[i], i % 4 == 0 ? 1.0f : 0.0f);
    }
    EXPECT_EQ(lists->index, -1);
    EXPECT_EQ(lists->has_heatmap, 0);
    EXPECT_EQ(lists->records_tested + lists->records_visible, 0u);
}

TEST(render_draw_lists, sorting_puts_the_nearest_transparent_record_first_and_leaves_short_lists_alone)
{
    c_render_draw_lists lists;
    const mm_vec3_f64 camera = {10.0, 0.0, 0.0};
    // The key is the squared distance to the camera at x = 10, so 40, 11, -30 and 25 get 900, 1,
    // 1600 and 225. Adding 100 makes a tag for each record and keeps -30 from being converted to
    // unsigned as a negative number.
    for (double x : {40.0, 11.0, -30.0, 25.0})
        lists.add_glass_mesh(camera, nullptr, uint32_t(x + 100.0), 0, at_x(x), at_x(x), {}, 1.0f, 0, 0);
    lists.add_additive_mesh(camera, nullptr, 7, 0, at_x(100.0), at_x(100.0), {}, 1.0f, 0, 1.0f, 0, 0);
    EXPECT_EQ(lists.glass_meshes.get(1).sort_key, 1.0f);
    lists.sort_transparent();
    const uint32_t order[] = {111, 125, 140, 70};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(lists.glass_meshes.get(i).first_index, order[i]);
    ASSERT_EQ(lists.additive_meshes.size(), 1u);
    EXPECT_EQ(lists.additive_meshes.get(0).first_index, 7u);
    // The key is written by the add itself, (100 - 10) squared, and a list of one comes through
    // the sort unchanged.
    EXPECT_EQ(lists.additive_meshes.get(0).sort_key, 8100.0f);
}

TEST(render_draw_lists, a_skinned_add_copies_both_palettes_and_the_set_frees_them)
{
    constexpr uint32_t bones = 40;
    mm_mat4 now[bones];
    mm_mat4 before[bones];
    for (uint32_t i = 0; i < bones; ++i)
    {
        // The two palettes mark different elements, 12 and 13, so swapping them in an add would
        // show up as zeros below.
        now[i].m[12] = float(i);
        before[i].m[13] = float(i);
    }
    auto lists = std::make_unique<c_render_draw_lists>();
    lists->add_skinned_glass({}, nullptr, at_x(0.0), at_x(0.0), {}, 1.0f, 0x7f000000u, now, before, bones);
    lists->add_skinned_additive(nullptr, at_x(0.0), at_x(0.0), 2.0f, 0, 0, now, before, bones);
    lists->add_skinned_shadow_caster(nullptr, at_x(0.0), at_x(0.0), {}, now, bones, 1, 0);
    for (const c_render_skinned_mesh_instance* r :
         {&lists->glass_skinned_meshes.get(0), &lists->additive_skinned_meshes.get(0)})
    {
        ASSERT_EQ(r->bone_count, bones);
        ASSERT_EQ(r->bones.count, bones);
        ASSERT_EQ(r->previous_bones.count, bones);
        EXPECT_EQ(r->bones.at(39)->m[12], 39.0f);
        EXPECT_EQ(r->previous_bones.at(39)->m[13], 39.0f);
    }
    // The shadow caster add takes a single palette, so there is no previous one to compare.
    EXPECT_EQ(lists->skinned_shadow_casters.get(0).bones.at(20)->m[12], 20.0f);
    // The sanitizer's leak check sees any palette left behind.
    lists.reset();
}

TEST(render_draw_lists, the_counts_of_one_set_reserve_the_next)
{
    c_render_draw_lists filled;
    for (int i = 0; i < 33; ++i)
        filled.add_light({}, {}, {}, 10.0f, 0.0f, 0.0f, 1);
    filled.add_lava_mesh({}, nullptr, 0, 0, at_x(0.0), at_x(0.0), {}, 1.0f, 0, 1.0f);
    filled.add_sky_mesh(nullptr, at_x(0.0), at_x(0.0), 0.0f, 0xffffffffu);
    filled.add_character_marker(3, {}, {}, 0);
    c_render_draw_list_counts counts;
    filled.get_counts(counts);
    EXPECT_EQ(counts[0], 1u);
    EXPECT_EQ(counts[45], 33u) << "lights are the second of the last run of seven";
    EXPECT_EQ(counts[50], 1u);
    uint32_t total = 0;
    for (uint32_t c : counts)
        total += c;
    // 36 records were added, but 33 lights, one sky mesh and one marker are what the counts
    // report.
    EXPECT_EQ(total, 35u) << "the lava list is not carried over";

    c_render_draw_lists next;
    next.reserve(counts);
    // Reserving follows the same steps as growth: 33 needs 64 places, 1 needs 32, and a count of 0
    // allocates nothing.
    EXPECT_EQ(next.lights.get_capacity(), 64u);
    EXPECT_EQ(next.sky_meshes.get_capacity(), 32u);
    EXPECT_EQ(next.opaque_meshes.get_capacity(), 0u);
    EXPECT_EQ(next.lava_meshes.get_capacity(), 0u);
}

} // namespace
