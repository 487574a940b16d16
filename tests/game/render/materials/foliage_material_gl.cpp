#include "engine/render/mm_resource_buffer.h"
#include "game/render/materials/c_material_foliage_instanced.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

constexpr uint32_t foliage_side = 50;
constexpr uint32_t foliage_count = foliage_side * foliage_side;

} // namespace

// A one-pixel quad per instance, instance i at pixel (i mod 50, i / 50) of a 50 x 50 view.
class foliage_material : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        make_gbuffer(foliage_side, foliage_side);
        const uint32_t white = 0xffffffffu;
        std::vector<mm_vf_pos_clr_normal> corners = {{0, 0, 0, white, 0, 0, 1},
                                                     {1, 0, 0, white, 0, 0, 1},
                                                     {1, 1, 0, white, 0, 0, 1},
                                                     {0, 1, 0, white, 0, 0, 1}};
        quad = upload(corners, {0, 1, 2, 2, 3, 0});
        records = manager.buffers.add(new mm_resource_buffer_instance(foliage_count, 64));
        for (uint32_t i = 0; i < foliage_count; ++i)
        {
            const mm_mat4 m = translation(float(i % foliage_side), float(i / foliage_side), 0.0f);
            std::memcpy(records->data + i * 64, m.m, 64);
        }
        manager.flush_and_release(files);
        view = front_view(0, foliage_side, 0, foliage_side);
    }

    // The pixels drawn, as instance numbers.
    std::vector<uint32_t> lit() const
    {
        std::vector<uint32_t> out;
        const std::vector<rgba> colors = read_attachment(1);
        for (uint32_t i = 0; i < colors.size(); ++i)
            if (colors[i].a > 0.0f)
                out.push_back(i);
        return out;
    }

    void draw(c_material_foliage_instanced& m, uint32_t first_byte, uint32_t count, float wind)
    {
        m.bind(camera_with(view), view, view, 1.0f, wind, mm_vec2{1.0f, 0.0f}, mm_vec2{1.0f, 0.0f}, 0.0f);
        m.draw(*quad, 0, 0, *records, first_byte, count, mm_vec3{}, 1.0f, 0xffffffffu, 0, 0, 0);
        m.unbind();
    }

    mm_resource_geometry* quad = nullptr;
    mm_resource_buffer_instance* records = nullptr;
    mm_mat4 view;
};

// 2500 instances go out in batches of 1000, 1000 and 500, each batch reading its own range
// of the buffer: every pixel lit once. From the 1000th record on, only its 1500 are drawn.
TEST_F(foliage_material, instances_are_drawn_in_batches_over_the_whole_buffer)
{
    c_material_foliage_instanced still;
    still.init(manager, graphics, true);
    manager.create_pending(files);
    ASSERT_TRUE(still.program->usable());

    draw(still, 0, foliage_count, 0.0f);
    EXPECT_EQ(lit().size(), foliage_count);

    clear_gbuffer();
    draw(still, 1000 * 64, 1500, 0.0f);
    const std::vector<uint32_t> pixels = lit();
    ASSERT_EQ(pixels.size(), 1500u);
    EXPECT_EQ(pixels.front(), 1000u);
    EXPECT_EQ(pixels.back(), foliage_count - 1);
}

// No instances: no pixel changes and no buffer stays bound.
TEST_F(foliage_material, no_instances_draw_nothing_and_leave_no_buffer_bound)
{
    c_material_foliage_instanced wind;
    wind.init(manager, graphics, false);
    manager.create_pending(files);
    draw(wind, 0, 0, 0.0f);
    EXPECT_TRUE(lit().empty());
    for (GLenum binding : {GL_UNIFORM_BUFFER_BINDING, GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING})
    {
        GLint name = -1;
        glGetIntegerv(binding, &name);
        EXPECT_EQ(name, 0) << binding;
    }
}

// A strong wind bends the wind instance's trees off their pixels; the still instance takes
// no wind at its bind and stands as it was drawn without any.
TEST_F(foliage_material, only_the_wind_instance_sways)
{
    c_material_foliage_instanced still, wind;
    still.init(manager, graphics, true);
    wind.init(manager, graphics, false);
    manager.create_pending(files);

    draw(still, 0, foliage_count, 100.0f);
    EXPECT_EQ(lit().size(), foliage_count);
    clear_gbuffer();
    draw(wind, 0, foliage_count, 0.0f);
    EXPECT_EQ(lit().size(), foliage_count);
    clear_gbuffer();
    draw(wind, 0, foliage_count, 100.0f);
    EXPECT_LT(lit().size(), foliage_count);
}
