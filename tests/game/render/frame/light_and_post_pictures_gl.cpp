/*
 * Draws five 128 x 128 panels with the light, point light, tonemap and FXAA materials, checks a
 * few pixels of them, then joins them into one picture for comparison. The g-buffer is ray traced
 * on the CPU and uploaded, so the two lighting passes shade a surface whose position and normal
 * are known exactly, while the tonemap and FXAA get input images of their own. The passes share
 * one output target, which is cleared before a pass and copied back to memory after it. The shadow
 * atlas has to be filled before the sun is drawn with shadows, and the shadowed panel is judged
 * against the unshadowed one.
 */
#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_fxaa.h"
#include "game/render/materials/c_material_light.h"
#include "game/render/materials/c_material_light_omni.h"
#include "game/render/materials/c_material_tonemap.h"

#include "support/gl/screen_pass_fixture.h"
#include "support/judged_picture.h"
#include "support/projected_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr int lit_panel = 128;
constexpr int lit_panel_count = 5;

struct picture_rgb
{
    float r, g, b;
};

// Sum of the three channels, so white is 3 and the thresholds in the test are on that scale. Float
// targets can give more, as nothing is clamped here.
float picture_brightness(const picture_rgb& c)
{
    return c.r + c.g + c.b;
}

} // namespace

// A hand-made g-buffer seen by a perspective camera at the origin looking along +z: a grey
// sphere of radius 1.5 at (0, 0, 5) over far depth. Each pass draws into a panel of its own;
// the panels side by side are the judged picture.
class light_and_post_pictures : public screen_pass_fixture
{
protected:
    void SetUp() override
    {
        screen_pass_fixture::SetUp();
        if (HasFatalFailure())
            return;
        graphics.shadow_quality = 0;
        graphics.ssao_quality = 0;
        make_gbuffer(lit_panel, lit_panel);
        render.near_plane = 0.1f;
        render.far_plane = 100.0f;
        render.update(1.0f);
        water = manager.create_target(lit_panel, lit_panel, 4, 1, "picture water");
        output = manager.create_target(lit_panel, lit_panel, 5, 0, "picture output");
        // The pending targets have to be created before water is bound and the g-buffer's textures
        // are written to.
        manager.create_pending(files);
        water->bind_and_clear(mm_color8{0, 0, 0, 255}, true);
        fill_sphere_gbuffer();
        // The sun behind the camera, to the upper right (screen x follows render x here).
        sun.forward = {-0.3f, -0.4f, 0.87f};
        // Length of the vector above, about 1.003. The squares repeat its components by hand, so a
        // new direction has to be changed in both places.
        const float l = std::sqrt(0.09f + 0.16f + 0.87f * 0.87f);
        sun.forward = {sun.forward.x / l, sun.forward.y / l, sun.forward.z / l};
        for (c_shadow_cascade& c : cascades)
            c.far = 100.0f;
    }

    void fill_sphere_gbuffer()
    {
        std::vector<float> normals(size_t(lit_panel) * lit_panel * 4, 0.0f);
        std::vector<uint8_t> colors(size_t(lit_panel) * lit_panel * 4, 0);
        // Far depth wherever no ray hits: the upper 24 bits all set are depth 1.0, and the low
        // byte is a stencil of 0.
        std::vector<uint32_t> depth(size_t(lit_panel) * lit_panel, 0xffffff00u);
        on_sphere.assign(size_t(lit_panel) * lit_panel, 0);
        const mm_mat4 inverse = math_mat4_inverse(render.view_projection);
        for (int y = 0; y < lit_panel; ++y)
            for (int x = 0; x < lit_panel; ++x)
            {
                // Pixel centre to normalised device coordinates: x = 0 gives 0.5 / 64 - 1 = -0.992
                // and x = 127 gives 0.992. Row 0 is the bottom one, as in GL.
                const float nx = (x + 0.5f) / (lit_panel / 2) - 1.0f, ny = (y + 0.5f) / (lit_panel / 2) - 1.0f;
                // The pixel's ray runs from its point on the near plane to its point on the far
                // plane, both found through the inverse matrix, so the sphere lands where the
                // camera would show it.
                const mm_vec3 a = projected_point(inverse, nx, ny, -1.0f);
                const mm_vec3 b = projected_point(inverse, nx, ny, 1.0f);
                mm_vec3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
                const float dl = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                d = {d.x / dl, d.y / dl, d.z / dl};
                const mm_vec3 oc = {a.x, a.y, a.z - 5.0f};
                // With d of unit length, the hits solve t * t + 2 * bb * t + cc = 0. Along the
                // view axis a.z is 0.1, so bb = -4.9, cc = 24.01 - 2.25 = 21.76 and disc = 2.25.
                const float bb = oc.x * d.x + oc.y * d.y + oc.z * d.z;
                const float cc = oc.x * oc.x + oc.y * oc.y + oc.z * oc.z - 1.5f * 1.5f;
                const float disc = bb * bb - cc;
                if (disc < 0.0f)
                    continue;
                // The smaller root is the side facing the camera. On the view axis t = 4.9 - 1.5 =
                // 3.4, which puts the hit at z = 3.5, the front of the sphere.
                const float t = -bb - std::sqrt(disc);
                const mm_vec3 hit = {a.x + d.x * t, a.y + d.y * t, a.z + d.z * t};
                const size_t i = size_t(y) * lit_panel + x;
                on_sphere[i] = 1;
                // Offset from the centre divided by the radius, which is already a unit normal and
                // needs no further scaling.
                normals[4 * i] = hit.x / 1.5f;
                normals[4 * i + 1] = hit.y / 1.5f;
                normals[4 * i + 2] = (hit.z - 5.0f) / 1.5f;
                normals[4 * i + 3] = 1.0f;
                colors[4 * i] = colors[4 * i + 1] = colors[4 * i + 2] = 150;
                colors[4 * i + 3] = 255;
                // Projected z runs from -1 to 1, while the depth buffer holds 0 to 1.
                const double z = projected_point(render.view_projection, hit.x, hit.y, hit.z).z * 0.5 + 0.5;
                // Packs depth as GL_UNSIGNED_INT_24_8 wants it: scaled to 2^24 - 1 in the upper 24
                // bits, with stencil 0 below.
                depth[i] = uint32_t(std::lround(z * 16777215.0)) << 8;
            }
        const mm_resource_target_multiple& g = *targets.gbuffer;
        // With a pixel unpack buffer bound, GL would take the data pointers below as offsets into
        // that buffer.
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, g.colors.get(0).gl_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, lit_panel, lit_panel, GL_RGBA, GL_FLOAT, normals.data());
        glBindTexture(GL_TEXTURE_2D, g.colors.get(1).gl_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, lit_panel, lit_panel, GL_RGBA, GL_UNSIGNED_BYTE, colors.data());
        glBindTexture(GL_TEXTURE_2D, g.depth.gl_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, lit_panel, lit_panel, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, depth.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        // Catches an upload whose format or size does not fit the target. A failure leaves only
        // this method, and SetUp goes on after it.
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // The output target cleared to black with nothing blended or depth-tested.
    void start_output(mm_resource_target* target)
    {
        target->bind_and_clear(mm_color8{0, 0, 0, 255}, false);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }

    // Copies the target into memory as unclamped floats, bottom row first, so the target can be
    // drawn over afterwards. Rows of four-float pixels are multiples of 16 bytes, so no pack
    // alignment adds padding.
    static std::vector<picture_rgb> read(const mm_resource_target* target)
    {
        std::vector<float> rgba(size_t(target->width) * target->height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
        glReadPixels(0, 0, GLsizei(target->width), GLsizei(target->height), GL_RGBA, GL_FLOAT, rgba.data());
        std::vector<picture_rgb> out(rgba.size() / 4);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]};
        return out;
    }

    std::vector<picture_rgb> sun_panel(int32_t shadow_quality)
    {
        // Set before init, which is given these settings. Each call therefore builds a light
        // material of its own and releases its program at the end.
        graphics.shadow_quality = shadow_quality;
        c_material_light light;
        light.init(manager, graphics);
        manager.create_pending(files);
        start_output(output);
        light.bind(fullscreen, render, sun, cascades, atlas, {0.75f, 0.8f, 0.85f}, {0.2f, 0.4f, 0.85f}, 0xff282828u,
                   0xff404040u, {1.0f, 0.95f, 0.85f}, 1.0f, 0.0f, 0, {0.0f, 0.2f, 0.3f}, 0.0f, {0.3f, 0.3f, 0.3f},
                   *targets.gbuffer, nullptr, water, {0.0f, 10.0f, 0.0f}, 0, {0.0, 0.0, 0.0});
        light.draw_fullscreen(quad);
        light.unbind();
        std::vector<picture_rgb> out = read(output);
        light.release_program(manager);
        return out;
    }

    // Cascade 0 looks along the sun at the sphere; its quadrant of the atlas holds the nearest
    // depth over its left half, far depth elsewhere.
    void shadow_left_half()
    {
        atlas.create(manager, 0);
        manager.create_pending(files);
        mm_camera_orthographic& c = cascades[0].camera;
        const mm_vec3 f = sun.forward;
        // The camera's right axis is world up crossed with f, and u below is f crossed with r. A
        // sun pointing straight up or down would make rl 0 and the division fail.
        mm_vec3 r = {f.z, 0.0f, -f.x};
        const float rl = std::sqrt(r.x * r.x + r.z * r.z);
        r = {r.x / rl, 0.0f, r.z / rl};
        const mm_vec3 u = {f.y * r.z - f.z * r.y, f.z * r.x - f.x * r.z, f.x * r.y - f.y * r.x};
        double* m = c.transform.m;
        m[0] = r.x, m[1] = r.y, m[2] = r.z;
        m[4] = u.x, m[5] = u.y, m[6] = u.z;
        m[8] = f.x, m[9] = f.y, m[10] = f.z;
        // Ten units back from the sphere's centre (0, 0, 5) against the sun's direction. The
        // sphere then lies at depths 8.5 to 11.5, between the planes 0.1 and 20, and its radius of
        // 1.5 fits well inside the extents of 3.
        m[12] = -f.x * 10.0, m[13] = -f.y * 10.0, m[14] = 5.0 - f.z * 10.0;
        c.set_extents(-3, 3, -3, 3);
        c.near_plane = 0.1f;
        c.far_plane = 20.0f;
        c.update(1.0f);
        const GLint a = GLint(atlas.target->width);
        atlas.target->bind_and_clear_buffers(false, true, false);
        glEnable(GL_SCISSOR_TEST);
        // A quadrant is half the atlas wide, so its left half is a quarter: 256 x 512 for an atlas
        // 1024 wide. The scissor limits the clear to that area.
        glScissor(0, 0, a / 4, a / 2);
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        // The clear value is GL state that outlives this method; left at 0, later depth clears
        // relying on it would fill with the nearest depth.
        glClearDepth(1.0);
        glDisable(GL_SCISSOR_TEST);
    }

    mm_camera_perspective render;
    // 1 where the sphere covers the pixel.
    std::vector<uint8_t> on_sphere;
    mm_camera sun;
    c_shadow_cascade cascades[4];
    // Created only by shadow_left_half, so the first sun panel is drawn with shadow quality 0
    // before the atlas exists.
    c_shadow_atlas atlas;
    mm_resource_target* water = nullptr;
    // Shared by the passes; start_output wipes the previous panel, so read has to come before the
    // next pass.
    mm_resource_target* output = nullptr;
};

// The sun lights the side of the sphere it faces and the sky's gradient fills the rest; a
// cascade whose map holds a nearer caster over half its area shadows that half; a point
// light lights only within its range; the tonemap keeps 0.5, 2 and 8 below white and in
// order; FXAA softens a hard diagonal. Pixel probes first, then the picture a person judged
// (tests/data/render/light_and_post_picture.png; TIDEHOLLOW_WRITE_FIXTURES=1 writes it anew).
TEST_F(light_and_post_pictures, lights_tonemap_and_fxaa_look_as_judged)
{
    std::vector<std::vector<picture_rgb>> panels;
    // The references lit, shadowed, point and mapped refer to elements of this vector, and lit is
    // still read after the second push_back. Without the reserved room, growth would move the
    // elements and leave it dangling.
    panels.reserve(lit_panel_count);
    const auto at = [](const std::vector<picture_rgb>& p, int x, int y) { return p[size_t(y) * lit_panel + x]; };

    // 1: the sun alone.
    panels.push_back(sun_panel(0));
    const std::vector<picture_rgb>& lit = panels.back();
    EXPECT_GT(picture_brightness(at(lit, 64 + 20, 64 + 15)), picture_brightness(at(lit, 64 - 28, 64 - 20)) + 0.6f)
        << "the sun-facing side is brighter";
    // Column 5 runs past the sphere, so both probes see sky. Blue minus red measures how deep the
    // blue is, whatever the brightness.
    const picture_rgb top = at(lit, 5, lit_panel - 3), bottom = at(lit, 5, 3);
    EXPECT_GT(top.b - top.r, bottom.b - bottom.r + 0.2f) << "the sky pales from the zenith to the horizon";

    // 2: half the sun's side in the cascade's shadow.
    shadow_left_half();
    // Has to follow shadow_left_half, which aims cascade 0 and fills the atlas this draw looks up.
    panels.push_back(sun_panel(2));
    const std::vector<picture_rgb>& shadowed = panels.back();
    int facing = 0, darker = 0;
    for (size_t i = 0; i < lit.size(); ++i)
        if (on_sphere[i] != 0 && picture_brightness(lit[i]) > 1.2f)
        {
            // Counts sphere pixels the sun lit clearly in panel 1, and how many of them lost more
            // than 0.3 in panel 2. With 1000 facing, 201 to 799 must be darker, so neither a
            // missing shadow nor a full one passes.
            ++facing;
            darker += picture_brightness(shadowed[i]) < picture_brightness(lit[i]) - 0.3f;
        }
    EXPECT_GT(facing, 200);
    EXPECT_GT(darker, facing / 5) << "part of the sunlit side is in shadow";
    EXPECT_LT(darker, facing * 4 / 5) << "and part of it is not";

    // 3: a point light of range 1.5 by the sphere's right front, its volume over the screen.
    {
        c_material_light_omni omni;
        omni.init(manager);
        // Corners at -1 and 1 span the screen, so the unlit pixels probed below are dark because
        // of the shading and not because the volume's outline missed them.
        std::vector<mm_vf_pos_clr_normal> cover = {{-1, -1, 0, 0, 0, 0, 1}, {1, -1, 0, 0, 0, 0, 1},
                                                   {1, 1, 0, 0, 0, 0, 1}, {-1, 1, 0, 0, 0, 0, 1}};
        mm_resource_geometry* volume = upload(cover, {0, 1, 2, 2, 3, 0});
        manager.create_pending(files);
        start_output(output);
        omni.bind(fullscreen, render, *targets.gbuffer, *water, {0, 0.2f, 0.3f}, {0.75f, 0.8f, 0.85f},
                  {0.2f, 0.4f, 0.85f}, 0);
        omni.draw(*volume, mm_mat4{}, 1.3f, 0.0f, 3.7f, {2.0f, 1.2f, 0.6f}, 1.5f, 0.0f, 0);
        omni.unbind();
        panels.push_back(read(output));
        const std::vector<picture_rgb>& point = panels.back();
        EXPECT_GT(picture_brightness(at(point, 64 + 22, 64)), 0.3f) << "lit within range";
        // An exact 0 can be asked for, since the output starts black and the light may add nothing
        // there. The sphere's left front is more than 2 units from the light.
        EXPECT_EQ(picture_brightness(at(point, 64 - 22, 64)), 0.0f) << "nothing beyond its range";
        EXPECT_EQ(picture_brightness(at(point, 5, 5)), 0.0f) << "nothing where no surface is";
    }

    // 4: three bands of 0.5, 2 and 8 tone-mapped.
    {
        mm_resource_target* ramp = manager.create_target(lit_panel, lit_panel, 5, 0, "picture ramp");
        c_material_tonemap tonemap;
        tonemap.init(manager);
        // The ramp's texture has to exist before the bands are uploaded into it.
        manager.create_pending(files);
        std::vector<float> bands(size_t(lit_panel) * lit_panel * 4, 1.0f);
        for (int y = 0; y < lit_panel; ++y)
            for (int x = 0; x < lit_panel; ++x)
            {
                // Integer thirds of 128: columns 0 to 41 hold 0.5, 42 to 84 hold 2 and 85 to 127
                // hold 8. The probes at 20, 64 and 108 lie well inside their bands.
                const float v = x < lit_panel / 3 ? 0.5f : x < 2 * lit_panel / 3 ? 2.0f : 8.0f;
                float* p = &bands[(size_t(y) * lit_panel + x) * 4];
                p[0] = p[1] = p[2] = v;
            }
        glBindTexture(GL_TEXTURE_2D, ramp->color.gl_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, lit_panel, lit_panel, GL_RGBA, GL_FLOAT, bands.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        start_output(output);
        render_colour_grading grading;
        tonemap.apply(1.0f, fullscreen, grading);
        tonemap.draw(quad, *ramp, mm_queue<mm_resource_target*>{});
        tonemap.unbind();
        panels.push_back(read(output));
        const std::vector<picture_rgb>& mapped = panels.back();
        const float a = at(mapped, 20, 64).r, b = at(mapped, 64, 64).r, c = at(mapped, 108, 64).r;
        EXPECT_LT(a, b);
        EXPECT_LT(b, c);
        EXPECT_LT(c, 1.0f) << "8 stays below white";
    }

    // 5: FXAA over a hard diagonal edge.
    {
        mm_resource_target* edge = manager.create_target(lit_panel, lit_panel, 4, 0, "picture edge");
        c_material_fxaa fxaa;
        fxaa.init(manager);
        manager.create_pending(files);
        std::vector<uint8_t> hard(size_t(lit_panel) * lit_panel * 4, 255);
        for (int y = 0; y < lit_panel; ++y)
            for (int x = 0; x < lit_panel; ++x)
            {
                uint8_t* p = &hard[(size_t(y) * lit_panel + x) * 4];
                // White left of a steep edge that moves one column every two rows: the bottom row
                // is white for x below 32, the top row up to x = 95.
                p[0] = p[1] = p[2] = (2 * x < y + lit_panel / 2 ? 255 : 0);
            }
        glBindTexture(GL_TEXTURE_2D, edge->color.gl_name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, lit_panel, lit_panel, GL_RGBA, GL_UNSIGNED_BYTE, hard.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        start_output(output);
        fxaa.bind(fullscreen);
        fxaa.apply(quad, *edge);
        fxaa.unbind();
        panels.push_back(read(output));
        int between = 0;
        // Pure black and white fall outside 0.08 to 0.92, so only blended pixels count. The bounds
        // of 64 and 768 mean more than one for every two rows, but fewer than six a row on
        // average.
        for (const picture_rgb& p : panels.back())
            between += p.r > 0.08f && p.r < 0.92f;
        EXPECT_GT(between, lit_panel / 2) << "the edge is softened";
        EXPECT_LT(between, lit_panel * 6) << "only along the edge";
    }

    // Stops the test here if a panel is missing, as the loop below indexes panels by
    // lit_panel_count.
    ASSERT_EQ(panels.size(), size_t(lit_panel_count));
    const uint32_t width = lit_panel * lit_panel_count;
    std::vector<uint8_t> picture(size_t(width) * lit_panel * 4, 255);
    for (int k = 0; k < lit_panel_count; ++k)
        for (int y = 0; y < lit_panel; ++y)
            for (int x = 0; x < lit_panel; ++x)
            {
                const picture_rgb& c = panels[k][size_t(y) * lit_panel + x];
                // Flips the rows, since GL's row 0 is the bottom and the picture's is the top: y =
                // 0 goes to row 127. Panel k starts at column 128 * k, so x = 10 of panel 2 lands
                // in column 266.
                uint8_t* p = &picture[(size_t(lit_panel - 1 - y) * width + size_t(k) * lit_panel + x) * 4];
                // Values above 1 are cut to white only here; the probes above worked on the
                // unclamped floats. Rounding takes 0.5 to 128.
                p[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
                p[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
                p[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            }
    expect_judged_picture(picture, width, lit_panel, "render/light_and_post_picture.png");
}
