#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_additive.h"
#include "game/render/materials/c_material_glass.h"
#include "game/render/materials/c_material_ocean_foam.h"
#include "game/render/materials/c_material_water.h"

#include "support/gl/gbuffer_material_fixture.h"
#include "support/judged_picture.h"
#include "support/projected_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The blended end of a frame over a hand-made lit scene: a sea patch with foam in front of a
// coast under the sky, a lamp lens glowing on its post and a glass pane nearest the eye, each
// material drawn in the blend and depth state the frame gives it.

namespace
{

constexpr uint32_t sea_width = 320;
constexpr uint32_t sea_height = 180;
constexpr float sea_eye_height = 4.0f;
// The coast stands across the view this far out; the sea floor rises to meet it.
constexpr float sea_coast_distance = 150.0f;
const mm_vec3 sea_horizon = {0.75f, 0.8f, 0.85f};
const mm_vec3 sea_zenith = {0.2f, 0.4f, 0.85f};
// The lamp: a dark housing on a post, the lens just in front of it.
constexpr float lamp_x = -5.0f, lamp_y = 4.6f, lamp_z = 14.0f, lamp_radius = 0.9f;

struct sea_rgb
{
    float r, g, b;
};

float coast_top(float x)
{
    return 9.0f + 7.0f * std::sin(x * 0.021f + 0.6f) + 3.0f * std::sin(x * 0.067f);
}

// The hand-made patch's height: two swells crossing, and ripples that break the sun's glint.
float swell(float x, float z)
{
    return 0.35f * std::sin(x * 0.11f + z * 0.23f) + 0.2f * std::sin(x * -0.31f + z * 0.17f) +
           0.05f * std::sin(x * 1.3f + z * 0.9f) + 0.04f * std::sin(x * -0.8f + z * 1.6f);
}

} // namespace

class sea_and_glass_picture : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        if (HasFatalFailure())
            return;
        make_gbuffer(sea_width, sea_height);
        // Eye 4 m up, tilted 6 degrees down, looking along +z.
        const double tilt = 6.0 * 3.14159265358979 / 180.0;
        double* m = render.transform.m;
        m[5] = std::cos(tilt), m[6] = std::sin(tilt);
        m[9] = -std::sin(tilt), m[10] = std::cos(tilt);
        m[13] = sea_eye_height;
        render.field_of_view = 0.9f;
        render.near_plane = 0.5f;
        render.far_plane = 600.0f;
        render.update(float(sea_width) / float(sea_height));
        // The sun low ahead and a little left, so its glint lies on the water.
        const float l = std::sqrt(0.15f * 0.15f + 0.3f * 0.3f + 0.94f * 0.94f);
        sun.transform.m[8] = 0.15f / l;
        sun.transform.m[9] = -0.3f / l;
        sun.transform.m[10] = -0.94f / l;
    }

    // The lit scene the blended stage finds: colour into scene_color, view distance into the
    // depth pyramid's first level, depth into the g-buffer (the foam's depth test).
    void fill_backdrop()
    {
        const mm_mat4 inverse = math_mat4_inverse(render.view_projection);
        std::vector<float> colors(size_t(sea_width) * sea_height * 4, 1.0f);
        distances.assign(size_t(sea_width) * sea_height, 0.0f);
        std::vector<uint32_t> depth(size_t(sea_width) * sea_height, 0xffffff00u);
        for (uint32_t y = 0; y < sea_height; ++y)
            for (uint32_t x = 0; x < sea_width; ++x)
            {
                const float nx = (x + 0.5f) / sea_width * 2.0f - 1.0f, ny = (y + 0.5f) / sea_height * 2.0f - 1.0f;
                const mm_vec3 a = projected_point(inverse, nx, ny, -1.0f);
                const mm_vec3 b = projected_point(inverse, nx, ny, 1.0f);
                mm_vec3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
                const float dl = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                d = {d.x / dl, d.y / dl, d.z / dl};
                const float ex = 0.0f, ey = sea_eye_height, ez = 0.0f;
                sea_rgb c{};
                float t = -1.0f;
                // The lamp's housing (a disc facing the eye) and its post.
                const float tl = (lamp_z + 0.05f - ez) / d.z;
                const float hx = ex + d.x * tl - lamp_x, hy = ey + d.y * tl - lamp_y;
                if (hx * hx + hy * hy < lamp_radius * lamp_radius * 1.4f)
                {
                    t = tl;
                    c = {0.05f, 0.05f, 0.055f};
                }
                else if (std::abs(hx) < 0.15f && hy < 0.0f && hy > -lamp_y - 3.0f)
                {
                    t = tl;
                    c = {0.12f, 0.1f, 0.08f};
                }
                else
                {
                    // The floor: 6 m down under the eye, rising to the waterline at the coast.
                    const float slope = 6.0f / sea_coast_distance;
                    const float tf = (ey + 6.0f) / (slope * d.z - d.y);
                    if (d.z > 0.0f && tf > 0.0f && ez + d.z * tf < sea_coast_distance)
                    {
                        t = tf;
                        const float fz = ez + d.z * tf, fx = ex + d.x * tf;
                        const float ripple = 0.5f + 0.5f * std::sin(fx * 0.9f) * std::sin(fz * 0.7f);
                        c = {0.55f + 0.1f * ripple, 0.5f + 0.08f * ripple, 0.34f};
                    }
                    else if (d.z > 0.0f)
                    {
                        const float tc = (sea_coast_distance - ez) / d.z;
                        const float cx = ex + d.x * tc, cy = ey + d.y * tc;
                        if (cy < coast_top(cx))
                        {
                            t = tc;
                            const float k = std::clamp(cy / 4.0f, 0.0f, 1.0f);
                            // Pale sand at the waterline, green slopes, grey rock on top.
                            c = {0.7f - 0.5f * k, 0.62f - 0.3f * k, 0.42f - 0.3f * k};
                            if (cy > coast_top(cx) - 2.5f)
                                c = {0.35f, 0.35f, 0.33f};
                        }
                    }
                }
                if (t < 0.0f)
                {
                    const float up = std::sqrt(std::clamp(d.y, 0.0f, 1.0f));
                    c = {sea_horizon.x + (sea_zenith.x - sea_horizon.x) * up,
                         sea_horizon.y + (sea_zenith.y - sea_horizon.y) * up,
                         sea_horizon.z + (sea_zenith.z - sea_horizon.z) * up};
                }
                const size_t i = size_t(y) * sea_width + x;
                colors[4 * i] = c.r, colors[4 * i + 1] = c.g, colors[4 * i + 2] = c.b;
                if (t > 0.0f)
                {
                    const float px = ex + d.x * t, py = ey + d.y * t, pz = ez + d.z * t;
                    const double z = projected_point(render.view_projection, px, py, pz).z * 0.5 + 0.5;
                    depth[i] = uint32_t(std::lround(std::clamp(z, 0.0, 1.0) * 16777215.0)) << 8;
                    distances[i] = t;
                }
            }
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, targets.scene_color->color.gl_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sea_width, sea_height, GL_RGBA, GL_FLOAT, colors.data());
        glBindTexture(GL_TEXTURE_2D, targets.depth_pyramid->color.gl_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sea_width, sea_height, GL_RED, GL_FLOAT, distances.data());
        glBindTexture(GL_TEXTURE_2D, targets.gbuffer->depth.gl_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sea_width, sea_height, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                        depth.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // A sea patch of 240 x 240 m from 10 m behind the eye, in the ocean's vertex layout: the
    // swell's height and normal, its foam amount in u. 241 x 241 vertices fit 16-bit indices.
    mm_resource_geometry* make_patch()
    {
        constexpr int cells = 240;
        constexpr float size = 240.0f;
        std::vector<mm_vf_pos_uv_normal> vertices;
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j)
            {
                const float x = -size / 2 + size * j / cells, z = size * i / cells - 10.0f;
                const float e = 0.05f;
                const float h = swell(x, z);
                const float dx = (swell(x + e, z) - h) / e, dz = (swell(x, z + e) - h) / e;
                const float nl = std::sqrt(dx * dx + 1.0f + dz * dz);
                // Foam on the highest crests and where the swell breaks over a bar 22 m out.
                const float crest = std::clamp((h - 0.45f) * 4.0f, 0.0f, 1.0f);
                const float bar = std::exp(-(z - 22.0f) * (z - 22.0f) / 20.0f) * 0.8f;
                const float foam = std::clamp(std::max(crest, bar), 0.0f, 1.0f);
                mm_vf_pos_uv_normal v{};
                v.x = x, v.y = h, v.z = z;
                v.u = foam, v.v = 0.0f;
                v.nx = -dx / nl, v.ny = 1.0f / nl, v.nz = -dz / nl;
                vertices.push_back(v);
            }
        const int side = cells + 1;
        std::vector<uint16_t> list;
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j)
            {
                const uint16_t a = uint16_t(i * side + j), b = uint16_t(a + 1), c = uint16_t(a + side),
                               d = uint16_t(c + 1);
                list.insert(list.end(), {a, c, b, b, c, d});
            }
        return upload(vertices, list);
    }

    // A disc facing the eye, as a fan, at (cx, cy, cz).
    mm_resource_geometry* make_disc(float cx, float cy, float cz, float radius, uint32_t color)
    {
        std::vector<mm_vf_pos_clr_normal> vertices = {{cx, cy, cz, color, 0, 0, -1}};
        std::vector<uint16_t> list;
        constexpr int steps = 32;
        for (int k = 0; k <= steps; ++k)
        {
            const float a = 6.2831853f * k / steps;
            vertices.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), cz, color, 0, 0, -1});
            if (k > 0)
                list.insert(list.end(), {0, uint16_t(k), uint16_t(k + 1)});
        }
        return upload(vertices, list);
    }

    std::vector<float> read_scene() const
    {
        std::vector<float> out(size_t(sea_width) * sea_height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.scene_color->gl_framebuffer);
        glReadPixels(0, 0, sea_width, sea_height, GL_RGBA, GL_FLOAT, out.data());
        return out;
    }

    mm_camera_perspective render;
    mm_camera sun;
    std::vector<float> distances;
};

// Pixel probes first (the deep water darker than the shallows, foam white, the glass darker
// than what lies behind it, the lens glowing), then the picture a person judged
// (tests/data/render/sea_and_glass_picture.png; TIDEHOLLOW_WRITE_FIXTURES=1 writes it anew).
TEST_F(sea_and_glass_picture, sea_foam_glass_and_lamp_look_as_judged)
{
    c_material_ocean_foam foam;
    foam.init(manager, graphics);
    c_material_water water;
    water.init(manager, graphics);
    c_material_additive additive;
    additive.init(manager);
    c_material_glass glass;
    glass.init(manager);
    manager.create_pending(files);
    ASSERT_TRUE(foam.program->usable());
    ASSERT_TRUE(water.program->usable());
    ASSERT_TRUE(additive.program->usable());
    ASSERT_TRUE(glass.program->usable());
    mm_resource_geometry* patch = make_patch();
    // Open sea everywhere and no oil: the sea map at full height and an empty oil map, as the
    // world hands them to both sea materials.
    const auto byte_map = [&](uint8_t value) {
        mm_texture_description d;
        d.file = mm_file_path(mm_file_root_absolute, "");
        d.min_filter = 1;
        d.wrap = 1;
        mm_resource_texture* t = manager.get_texture(d);
        const std::vector<uint8_t> texels(256 * 256, value);
        t->set_pixels(1, 256, 256, texels.data());
        return t;
    };
    mm_resource_texture* sea_map = byte_map(255);
    mm_resource_texture* no_oil = byte_map(0);
    manager.create_pending(files);
    ASSERT_NE(sea_map->gl_name, 0u);
    ASSERT_NE(no_oil->gl_name, 0u);
    // The lens: one warm orange, added at 1.6 x.
    mm_resource_geometry* lens = make_disc(lamp_x, lamp_y, lamp_z, lamp_radius * 0.8f, 0xff1060ffu);
    // The pane: 3 x 3 m, 7 m out on the right, standing upright.
    std::vector<mm_vf_pos_clr_normal> pane_vertices = {
        {2.0f, 1.5f, 7.0f, 0xffffffffu, 0, 0, -1}, {5.0f, 1.5f, 7.0f, 0xffffffffu, 0, 0, -1},
        {5.0f, 4.5f, 7.0f, 0xffffffffu, 0, 0, -1}, {2.0f, 4.5f, 7.0f, 0xffffffffu, 0, 0, -1}};
    mm_resource_geometry* pane = upload(pane_vertices, {0, 1, 2, 2, 3, 0});
    fill_backdrop();
    if (HasFatalFailure())
        return;

    // The foam goes into the g-buffer against the scene's depth, offset towards the eye so the
    // water drawn later at the same depth leaves it; the light pass would leave it lit white in
    // scene_color, which the CPU does here from its albedo.
    targets.gbuffer->bind_and_clear_buffers(false, false, false);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilMask(0);
    foam.bind(render, render.view_projection, render.view_projection, targets.depth_pyramid->color.gl_name, sea_map,
              no_oil, no_oil, 0.0f, {0.0f, 0.2f, 0.3f}, true, 0.0f, {}, 0.0f, 0.0f, {});
    foam.draw(*patch, mm_mat4{});
    foam.unbind();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    const std::vector<rgba> albedo = read_attachment(1);
    std::vector<float> scene = read_scene();
    for (size_t i = 0; i < albedo.size(); ++i)
        if (albedo[i].a > 0.0f)
        {
            scene[4 * i] = albedo[i].r * 0.95f;
            scene[4 * i + 1] = albedo[i].g * 0.95f;
            scene[4 * i + 2] = albedo[i].b * 0.95f;
        }
    glBindTexture(GL_TEXTURE_2D, targets.scene_color->color.gl_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sea_width, sea_height, GL_RGBA, GL_FLOAT, scene.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // The scene's depth, the foam's included, as the frame shares it with scene_color.
    targets.gbuffer->blit_to(targets.scene_color, false, true, true);

    glBindFramebuffer(GL_FRAMEBUFFER, targets.scene_color->gl_framebuffer);
    glViewport(0, 0, sea_width, sea_height);
    // The lens, added, depth tested but not written, offset towards the eye.
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -100.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_CULL_FACE);
    additive.bind(render);
    additive.draw(*lens, 0, 0, mm_mat4{}, 0, 0xff1060ffu, 1.6f);
    additive.unbind();

    // The water over a copy of the scene, blend off, depth written, stencil equal 0.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_CLAMP);
    targets.scene_color->blit_to(targets.scene_color_b, true, false, false);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.scene_color->gl_framebuffer);
    glViewport(0, 0, sea_width, sea_height);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilMask(0);
    mm_srand(5);
    water.bind(render, sun, *targets.scene_color_b, targets.depth_pyramid->color.gl_name, sea_map, sea_horizon,
               sea_zenith, {0.0f, 0.2f, 0.3f}, 0.002f, 0.0f, {}, 1.0f, {1.0f, 0.95f, 0.85f}, 0, 0.0f, {}, 0.0f,
               0.0f, {});
    water.draw(*patch, mm_mat4{});
    water.unbind();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_CLAMP);

    // The glass, premultiplied over the scene, depth tested, back faces culled (the pane
    // is wound to face the eye).
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    targets.water_depth->bind_and_clear_buffers(false, true, false);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.scene_color->gl_framebuffer);
    glViewport(0, 0, sea_width, sea_height);
    mm_platform_base platform;
    platform.window_width = sea_width;
    platform.window_height = sea_height;
    const std::vector<float> before_glass = read_scene();
    glass.bind(platform, render, sea_zenith, sea_horizon, 0.002f, 0, *targets.water_depth);
    glass.draw(*pane, 0, 0, mm_mat4{}, 0x80ffffffu);
    glass.unbind();
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    const std::vector<float> drawn = read_scene();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // The pixel a render-space point falls on, and its colour in a read-back.
    const auto at = [&](const std::vector<float>& image, float x, float y, float z) {
        const mm_vec3 p = projected_point(render.view_projection, x, y, z);
        const size_t px = size_t(std::clamp((p.x * 0.5f + 0.5f) * sea_width, 0.0f, sea_width - 1.0f));
        const size_t py = size_t(std::clamp((p.y * 0.5f + 0.5f) * sea_height, 0.0f, sea_height - 1.0f));
        const float* c = &image[(py * sea_width + px) * 4];
        return sea_rgb{c[0], c[1], c[2]};
    };
    const auto same = [](const sea_rgb& a, const sea_rgb& b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    EXPECT_TRUE(same(at(drawn, 0.0f, 60.0f, 100.0f), at(scene, 0.0f, 60.0f, 100.0f))) << "the sky is left alone";
    EXPECT_TRUE(same(at(drawn, 25.0f, coast_top(25.0f) - 4.0f, sea_coast_distance),
                     at(scene, 25.0f, coast_top(25.0f) - 4.0f, sea_coast_distance)))
        << "the coast stays in front of the water beyond it";
    // The near water in the lower left, away from foam, the post and the pane: sand 4 to 6 m
    // down, seen through blue-green water.
    sea_rgb floor{}, sea{};
    for (uint32_t y = 5; y < 30; ++y)
        for (uint32_t x = 20; x < 80; ++x)
        {
            const size_t i = size_t(y) * sea_width + x;
            if (albedo[i].a > 0.0f)
                continue;
            floor = {floor.r + scene[4 * i], floor.g, floor.b + scene[4 * i + 2]};
            sea = {sea.r + drawn[4 * i], sea.g, sea.b + drawn[4 * i + 2]};
        }
    EXPECT_GT(floor.r, floor.b) << "sand under the water";
    EXPECT_GT(sea.b, sea.r * 1.5f) << "seen through blue-green water";
    uint32_t foamed = 0, white = 0;
    for (size_t i = 0; i < albedo.size(); ++i)
        if (albedo[i].a > 0.0f)
        {
            ++foamed;
            white += std::min({before_glass[4 * i], before_glass[4 * i + 1], before_glass[4 * i + 2]}) > 0.7f;
        }
    EXPECT_GT(foamed, 200u);
    EXPECT_GT(white, foamed / 2) << "the water leaves the foam white";
    const sea_rgb lens_centre = at(drawn, lamp_x, lamp_y, lamp_z);
    EXPECT_GT(lens_centre.r, 0.9f);
    EXPECT_LT(lens_centre.b, 0.4f) << "the lens glows orange";
    const sea_rgb behind = at(before_glass, 3.5f, 3.0f, 7.0f), through = at(drawn, 3.5f, 3.0f, 7.0f);
    EXPECT_LT(through.r + through.g + through.b, (behind.r + behind.g + behind.b) * 0.8f) << "the pane darkens";
    EXPECT_GT(through.r + through.g + through.b, 0.03f) << "yet lets the scene through";

    std::vector<uint8_t> picture(size_t(sea_width) * sea_height * 4, 255);
    for (uint32_t y = 0; y < sea_height; ++y)
        for (uint32_t x = 0; x < sea_width; ++x)
            for (int c = 0; c < 3; ++c)
                picture[(size_t(sea_height - 1 - y) * sea_width + x) * 4 + c] = uint8_t(
                    std::lround(std::clamp(drawn[(size_t(y) * sea_width + x) * 4 + c], 0.0f, 1.0f) * 255.0f));
    expect_judged_picture(picture, sea_width, sea_height, "render/sea_and_glass_picture.png");
}
