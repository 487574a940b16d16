#include "game/render/materials/c_material_foam_particle.h"
#include "game/render/materials/c_material_ocean_foam.h"
#include "game/render/materials/c_material_water.h"

#include "engine/templates/mm_vertex_formats.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace
{

// A one-texel, one-byte map at one level everywhere (a sea map or an oil map), handed to the
// materials as a texture of the resource manager's kind.
struct sea_test_map
{
    mm_resource_texture texture;

    explicit sea_test_map(uint8_t value)
    {
        glGenTextures(1, &texture.gl_name);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.gl_name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &value);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~sea_test_map()
    {
        glDeleteTextures(1, &texture.gl_name);
        texture.gl_name = 0;
    }
    sea_test_map(const sea_test_map&) = delete;
    sea_test_map& operator=(const sea_test_map&) = delete;
};

constexpr uint32_t foam_view_side = 32;

} // namespace

class sea_materials : public gbuffer_material_fixture
{
protected:
    float uniform_float(const mm_resource_program& p, const mm_program_slot* slot)
    {
        GLfloat v = -1.0f;
        glGetUniformfv(p.gl_program, slot->location, &v);
        return v;
    }

    mm_resource_target* small_target()
    {
        mm_resource_target* t = manager.create_target(4, 4, 4, 1, "sea test");
        manager.create_pending(files);
        return t;
    }

    // A 6 x 4 m patch of thick foam (u = 1) whose waves stand 3 m high, drawn into a fresh
    // 32 x 32 g-buffer from a camera high above, seen from the front through a view sheared
    // so that a point shows at y + z / 2: at full height the foam fills only the top quarter,
    // flattened it sits about the middle. Nothing of the scene lies in front of it.
    std::vector<rgba> draw_foam_patch(c_material_ocean_foam& foam, const mm_resource_texture* sea_map,
                                      const mm_resource_texture* oil)
    {
        if (patch == nullptr)
        {
            make_gbuffer(foam_view_side, foam_view_side);
            const std::vector<mm_vf_pos_uv_normal> corners = {{-3, 3, -2, 1, 0, 0, 1, 0},
                                                              {3, 3, -2, 1, 0, 0, 1, 0},
                                                              {3, 3, 2, 1, 0, 0, 1, 0},
                                                              {-3, 3, 2, 1, 0, 0, 1, 0}};
            patch = upload(corners, {0, 1, 2, 2, 3, 0});
            nothing_in_front = std::make_unique<sea_test_map>(0);
        }
        clear_gbuffer();
        mm_mat4 shear;
        shear.m[9] = 0.5f;
        mm_camera camera = camera_with(math_mat4_mul(front_view(-4, 4, -4, 4), shear));
        camera.transform.m[13] = 100.0;
        const mm_mat4 identity;
        foam.bind(camera, identity, identity, nothing_in_front->texture.gl_name, sea_map, oil, oil, 0.5f, {}, false,
                  0.0f, {}, 0.0f, 0.0f, {});
        foam.draw(*patch, identity);
        foam.unbind();
        return read_attachment(1);
    }

    // Drawn pixels in the top quarter of the view and below it.
    static std::pair<uint32_t, uint32_t> drawn_high_and_low(const std::vector<rgba>& colors)
    {
        std::pair<uint32_t, uint32_t> n{0, 0};
        for (uint32_t i = 0; i < colors.size(); ++i)
            if (colors[i].a > 0.0f)
                ++(i / foam_view_side >= foam_view_side * 3 / 4 - 1 ? n.first : n.second);
        return n;
    }

    void TearDown() override
    {
        nothing_in_front.reset();
        gbuffer_material_fixture::TearDown();
    }

    std::unique_ptr<sea_test_map> nothing_in_front;
    mm_resource_geometry* patch = nullptr;
};

// Both foams scroll by their own frame counter: a bind that does not advance passes the
// timer of the bind before; 250 advancing binds bring it to 2.5.
TEST_F(sea_materials, a_foam_timer_holds_without_advance_and_reaches_2_5_after_250_frames)
{
    c_material_ocean_foam foam;
    foam.init(manager, graphics);
    c_material_foam_particle particles;
    particles.init(manager, graphics);
    mm_resource_target* target = small_target();
    ASSERT_TRUE(foam.program->usable());
    ASSERT_TRUE(particles.program->usable());
    const mm_camera camera;
    const mm_mat4 identity;

    struct case_t
    {
        const char* label;
        std::function<void(bool)> bind;
        std::function<float()> timer;
    };
    const case_t cases[] = {
        {"ocean foam",
         [&](bool advance) {
             foam.bind(camera, identity, identity, target->color.gl_name, nullptr, nullptr, nullptr, 0.0f, {},
                       advance, 0.0f, {}, 0.0f, 0.0f, {});
         },
         [&] { return uniform_float(*foam.program, foam.noise_scroll_timer); }},
        {"foam particle",
         [&](bool advance) { particles.bind(camera, identity, identity, camera, *target, {}, advance, 0, 0); },
         [&] { return uniform_float(*particles.program, particles.timer); }},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.bind(true);
        EXPECT_FLOAT_EQ(c.timer(), 0.01f);
        c.bind(false);
        EXPECT_FLOAT_EQ(c.timer(), 0.01f);
        for (int i = 1; i < 250; ++i)
            c.bind(true);
        EXPECT_FLOAT_EQ(c.timer(), 2.5f);
    }
    foam.unbind();
}

// Without a sea map the water keeps full waves and leaves unit 0 alone; the light comes
// along the sun camera's viewing axis, and every bind draws a fresh random pair.
TEST_F(sea_materials, a_water_bind_without_a_sea_map_keeps_unit_zero_and_takes_the_sun_axis)
{
    c_material_water water;
    water.init(manager, graphics);
    mm_resource_target* scene = small_target();
    ASSERT_TRUE(water.program->usable());
    GLuint kept = 0;
    glGenTextures(1, &kept);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, kept);

    mm_camera camera;
    mm_camera sun;
    sun.transform.m[8] = 0.25f;
    sun.transform.m[9] = -0.5f;
    sun.transform.m[10] = 0.75f;
    auto bind = [&] {
        water.bind(camera, sun, *scene, scene->color.gl_name, nullptr, {}, {}, {}, 0.0f, 0.0f, {}, 1.0f,
                   {1.0f, 1.0f, 1.0f}, 0, 0.0f, {}, 0.0f, 0.0f, {});
    };
    bind();
    GLint scale = -1;
    glGetUniformiv(water.program->gl_program, water.is_scale_height->location, &scale);
    GLfloat light[3] = {};
    glGetUniformfv(water.program->gl_program, water.light_direction->location, light);
    GLfloat first[2] = {};
    GLfloat second[2] = {};
    glGetUniformfv(water.program->gl_program, water.rand_offset->location, first);
    bind();
    glGetUniformfv(water.program->gl_program, water.rand_offset->location, second);
    glActiveTexture(GL_TEXTURE0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    water.unbind();
    glDeleteTextures(1, &kept);

    EXPECT_EQ(scale, 0);
    EXPECT_EQ(GLuint(bound), kept);
    EXPECT_EQ(light[0], 0.25f);
    EXPECT_EQ(light[1], -0.5f);
    EXPECT_EQ(light[2], 0.75f);
    EXPECT_TRUE(first[0] != second[0] || first[1] != second[1]);
}

// The foam rides the same waves as the water: at full height with a full sea map and with
// none at all (whatever then sits on unit 0 is not read as a sea map, and stays bound), and
// calmed to flat water by a calm sea map.
TEST_F(sea_materials, the_ocean_foam_keeps_full_waves_without_a_sea_map)
{
    c_material_ocean_foam foam;
    foam.init(manager, graphics);
    manager.create_pending(files);
    ASSERT_TRUE(foam.program->usable());
    const sea_test_map full(255), calm(0), no_oil(0);

    struct case_t
    {
        const char* label;
        const mm_resource_texture* sea_map;
        bool waves_up;
    };
    const case_t cases[] = {
        {"full-height sea map", &full.texture, true},
        {"no sea map, a calm map left on unit 0", nullptr, true},
        {"calm sea map", &calm.texture, false},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.label);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, calm.texture.gl_name);
        const auto [high, low] = drawn_high_and_low(draw_foam_patch(foam, c.sea_map, &no_oil.texture));
        EXPECT_GT(c.waves_up ? high : low, 20u);
        EXPECT_EQ(c.waves_up ? low : high, 0u);
        if (c.sea_map == nullptr)
        {
            EXPECT_EQ(bound_texture(0), calm.texture.gl_name);
        }
    }
}

// Foam stays white when no oil maps are given, though the sea map holds unit 0; oil maps
// given darken it.
TEST_F(sea_materials, the_ocean_foam_draws_no_oil_without_oil_maps)
{
    c_material_ocean_foam foam;
    foam.init(manager, graphics);
    manager.create_pending(files);
    ASSERT_TRUE(foam.program->usable());
    const sea_test_map full(255);

    struct case_t
    {
        const char* label;
        const mm_resource_texture* oil;
        bool white;
    };
    const case_t cases[] = {
        {"no oil maps", nullptr, true},
        {"oil maps covering the sea", &full.texture, false},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::vector<rgba> colors = draw_foam_patch(foam, &full.texture, c.oil);
        uint32_t drawn = 0, white = 0;
        for (const rgba& p : colors)
        {
            drawn += p.a > 0.0f;
            white += p.a > 0.0f && p.r > 0.8f && p.g > 0.8f && p.b > 0.8f;
        }
        EXPECT_GT(drawn, 20u);
        EXPECT_EQ(white, c.white ? drawn : 0u);
    }
}
