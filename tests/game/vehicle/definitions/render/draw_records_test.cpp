#include "game/vehicle/definitions/render/c_render_draw_list_bucket.h"
#include "game/vehicle/definitions/render/c_render_mesh_instance.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(r.preview + r.force_color + r.disable_color_replace, 0);
    EXPECT_EQ(r.sort_key, 0.0f);
    EXPECT_EQ(r.front_face + r.polygon_offset, 0);
    EXPECT_EQ(r.intensity, 1.0f);
    EXPECT_EQ(r.wireframe, 0);
}

// Records that note when they are destroyed.
std::vector<std::string>* destroyed = nullptr;

struct noted
{
    std::string name;
    explicit noted(std::string n = "") : name(std::move(n)) {}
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
    auto* bucket = new c_render_draw_list_bucket<noted, noted>;
    bucket->first.push_back(noted("first"));
    bucket->second.push_back(noted("second"));
    delete bucket;
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    destroyed = nullptr;
}

} // namespace
