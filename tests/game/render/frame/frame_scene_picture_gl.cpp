#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_buffer.h"
#include "engine/render/mm_resource_texture.h"
#include "game/render/frame/renderer_render_camera.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/materials/c_material_motion_blur.h"
#include "game/render/profiler/c_gpu_profiler_section.h"
#include "game/render/profiler/gpu_profiler_timing.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_cull_draw_lists.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/ocean/ocean_foam_ranges.h"

#include "support/gl/gbuffer_material_fixture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t scene_width = 960, scene_height = 540;

uint32_t scene_rgba(uint8_t r, uint8_t g, uint8_t b)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xff000000u;
}

struct scene_mesh
{
    std::vector<mm_vf_pos_clr_normal> vertices;
    std::vector<uint16_t> indices;

    // Both windings, so a shape reads the same from either side.
    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
    {
        for (uint16_t i : {a, b, c, a, c, d, a, c, b, a, d, c})
            indices.push_back(i);
    }

    void box(const mm_vec3& lo, const mm_vec3& hi, uint32_t color)
    {
        const mm_vec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
        for (int face = 0; face < 6; ++face)
        {
            const int axis = face / 2;
            const float fixed = face % 2 == 0 ? (&lo.x)[axis] : (&hi.x)[axis];
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const uint16_t first = uint16_t(vertices.size());
            for (int corner = 0; corner < 4; ++corner)
            {
                float p[3];
                p[axis] = fixed;
                p[u] = (corner == 1 || corner == 2) ? (&hi.x)[u] : (&lo.x)[u];
                p[v] = corner >= 2 ? (&hi.x)[v] : (&lo.x)[v];
                const mm_vec3& n = normals[face];
                vertices.push_back({p[0], p[1], p[2], color, n.x, n.y, n.z});
            }
            quad(first, uint16_t(first + 1), uint16_t(first + 2), uint16_t(first + 3));
        }
    }
};

// A low round island: a sandy shore rising from below the sea to a grassy plateau.
scene_mesh scene_island(float radius, float height)
{
    scene_mesh m;
    constexpr int segments = 40;
    const float rings[4][2] = {{radius, -1.5f}, {radius * 0.8f, 0.8f}, {radius * 0.55f, height}, {0.0f, height + 0.5f}};
    const uint32_t colors[4] = {scene_rgba(196, 178, 128), scene_rgba(214, 196, 140), scene_rgba(70, 130, 50),
                                scene_rgba(60, 120, 45)};
    for (int r = 0; r < 4; ++r)
        for (int s = 0; s < segments; ++s)
        {
            const float a = float(s) * 2.0f * float(std::numbers::pi) / float(segments);
            const float slope = r < 2 ? 0.5f : 0.9f;
            m.vertices.push_back({rings[r][0] * std::cos(a), rings[r][1], rings[r][0] * std::sin(a), colors[r],
                                  std::cos(a) * (1.0f - slope), slope, std::sin(a) * (1.0f - slope)});
        }
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < segments; ++s)
        {
            const int t = (s + 1) % segments;
            m.quad(uint16_t(r * segments + s), uint16_t(r * segments + t), uint16_t((r + 1) * segments + t),
                   uint16_t((r + 1) * segments + s));
        }
    return m;
}

// An ocean patch's indices: 64 rows of 64 quads running along x one after another in z, over
// 65 x 65 vertices.
std::vector<uint16_t> ocean_grid_indices()
{
    std::vector<uint16_t> indices;
    for (uint16_t i = 0; i < 64; ++i)
        for (uint16_t j = 0; j < 64; ++j)
        {
            const uint16_t v = uint16_t(i * 65 + j);
            indices.insert(indices.end(),
                           {v, uint16_t(v + 66), uint16_t(v + 65), v, uint16_t(v + 1), uint16_t(v + 66)});
        }
    return indices;
}

// The frame's stages are its profiler sections, each begun and ended by a timer query. While
// one of these lives, those two calls are caught on their way to the driver and the GL error
// is read there, so an error is told by the stage that left it.
class stage_error_watch
{
public:
    struct stage
    {
        std::string name;
        // What the code between the previous stage and this one left.
        GLenum before = GL_NO_ERROR;
        GLenum during = GL_NO_ERROR;
    };

    explicit stage_error_watch(const c_render_pipeline& pipeline)
    {
        s_pipeline = &pipeline;
        s_stages.clear();
        s_begin = __glewBeginQuery;
        s_end = __glewEndQuery;
        __glewBeginQuery = begin_query;
        __glewEndQuery = end_query;
    }
    ~stage_error_watch()
    {
        __glewBeginQuery = s_begin;
        __glewEndQuery = s_end;
        s_pipeline = nullptr;
    }
    stage_error_watch(const stage_error_watch&) = delete;
    stage_error_watch& operator=(const stage_error_watch&) = delete;

    const std::vector<stage>& stages() const { return s_stages; }

private:
    // The first error since the last reading; the rest are dropped so the next reading is fresh.
    static GLenum read_error()
    {
        const GLenum first = glGetError();
        if (first != GL_NO_ERROR)
            gl_drain_errors();
        return first;
    }

    static void GLAPIENTRY begin_query(GLenum target, GLuint id)
    {
        stage next;
        next.name = "(not a stage)";
        for (uint32_t i = 0; i < s_pipeline->profiler_sections.size(); ++i)
            if (s_pipeline->profiler_sections.get(i)->query == id)
                next.name = s_pipeline->profiler_sections.get(i)->name.c_str();
        next.before = read_error();
        s_stages.push_back(next);
        s_begin(target, id);
    }

    static void GLAPIENTRY end_query(GLenum target)
    {
        s_end(target);
        if (!s_stages.empty())
            s_stages.back().during = read_error();
    }

    static inline const c_render_pipeline* s_pipeline = nullptr;
    static inline std::vector<stage> s_stages;
    static inline PFNGLBEGINQUERYPROC s_begin = nullptr;
    static inline PFNGLENDQUERYPROC s_end = nullptr;
};

} // namespace

// The judged picture of one frame of a small world at 960 x 540: sky, sea, an island with
// firs, a boat with glass and a glowing lamp, the sun, an omni and a spot light with its
// shadow map, all through the game's own materials and shared meshes.
class frame_scene_picture : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        if (HasFatalFailure())
            return;
        mm_srand(1);
        application.graphics.reset_to_defaults(mm_video_mode{});
        platform.window_width = int32_t(scene_width);
        platform.window_height = int32_t(scene_height);
        renderer_create_materials(pipeline, platform, application, manager, application.graphics);
        shared.load(deferred, files);
        deferred.execute_all(manager);
        manager.create_pending(files);
        manager.flush_and_release(files);
        output.target = manager.create_target(scene_width, scene_height, 4, 3, "scene picture");
        spot_shadow.target = manager.create_target(512, 512, 0, 2, "spot shadow");
        manager.create_pending(files);
        renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, 5000);
        manager.create_pending(files);

        const std::vector<mm_vf_pos_uv_normal> sea_vertices = {{-2000, 0, -2000, 0, 0, 0, 1, 0},
                                                               {2000, 0, -2000, 1, 0, 0, 1, 0},
                                                               {2000, 0, 2000, 1, 1, 0, 1, 0},
                                                               {-2000, 0, 2000, 0, 1, 0, 1, 0}};
        sea.geometry = upload(sea_vertices, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
        scene_mesh seabed_mesh;
        seabed_mesh.box({-2000.0f, -16.0f, -2000.0f}, {2000.0f, -15.0f, 2000.0f}, scene_rgba(150, 140, 100));
        seabed.geometry = upload(seabed_mesh.vertices, seabed_mesh.indices);
        const scene_mesh island_mesh = scene_island(30.0f, 5.0f);
        island.geometry = upload(island_mesh.vertices, island_mesh.indices);
        scene_mesh hull_mesh;
        hull_mesh.box({-2.0f, -0.6f, -5.0f}, {2.0f, 1.0f, 5.0f}, scene_rgba(150, 90, 50));
        hull_mesh.box({-1.5f, 1.0f, -1.0f}, {1.5f, 2.6f, 2.0f}, scene_rgba(230, 230, 225));
        hull.geometry = upload(hull_mesh.vertices, hull_mesh.indices);
        scene_mesh pane_mesh;
        pane_mesh.box({-1.3f, 1.4f, -1.06f}, {1.3f, 2.4f, -1.02f}, scene_rgba(120, 170, 200) & 0x80ffffffu);
        pane.geometry = upload(pane_mesh.vertices, pane_mesh.indices);
        scene_mesh lens_mesh;
        lens_mesh.box({-0.2f, 2.6f, -0.2f}, {0.2f, 3.0f, 0.2f}, scene_rgba(255, 220, 120));
        lens.geometry = upload(lens_mesh.vertices, lens_mesh.indices);

        camera.field_of_view = 0.9f;
        math_mat4_f64_translation(camera.transform) = {0.0, 7.0, -45.0};
        camera.update(float(scene_width) / float(scene_height));
    }

    void TearDown() override
    {
        profiler_sections_release_queries(pipeline);
        shared.release(deferred);
        deferred.execute_all(manager);
        gbuffer_material_fixture::TearDown();
    }

    void fill(c_render_draw_lists& l, bool omni)
    {
        l.output_target.object = &output;
        // Held still, so two frames differ only by what the test changes.
        l.freeze_foam = 1;
        l.render_flags = render_frame_flag_world_light;
        l.sky_color_zenith = {0.18f, 0.38f, 0.85f};
        l.sky_color_horizon = {0.62f, 0.78f, 0.95f};
        l.light_color = {1.0f, 0.95f, 0.85f};
        l.light_intensity = 1.3f;
        l.ambient_color_low = scene_rgba(60, 70, 90);
        l.ambient_color_high = scene_rgba(120, 140, 170);
        l.underwater_color = {0.05f, 0.25f, 0.3f};
        l.fog_density = 0.0004f;
        mm_mat3 rx, ry;
        math_mat3_rotation_x(rx, 0.75f);
        math_mat3_rotation_y(ry, -0.5f);
        l.sun_rotation = math_mat3_mul(rx, ry);
        l.rain_rotation = l.sun_rotation;
        const mm_mat4_f64 origin;

        auto at = [](double x, double y, double z) {
            mm_mat4_f64 m;
            math_mat4_f64_translation(m) = {x, y, z};
            return m;
        };
        l.add_ocean_tile(&sea, origin, {{-2000.0, -1.0, -2000.0}, {2000.0, 1.0, 2000.0}}, 0);
        l.add_opaque_mesh(&seabed, 0, 0, origin, origin, {{-2000.0, -16.0, -2000.0}, {2000.0, -15.0, 2000.0}});
        const mm_mat4_f64 island_at = at(-28.0, 0.0, 60.0);
        const mm_aabb_f64 island_box{{-58.0, -1.5, 30.0}, {2.0, 6.0, 90.0}};
        l.add_opaque_mesh(&island, 0, 0, island_at, island_at, island_box);
        l.add_shadow_caster(&island, 0, 0, island_at, island_at, island_box, 0, 0);

        const c_resource_mesh* fir = shared.tree_meshes[0].get();
        const double firs[][2] = {{-24.0, 55.0}, {-32.0, 62.0}, {-20.0, 66.0}, {-36.0, 52.0}, {-27.0, 72.0}};
        const uint32_t white[3] = {0xffffffffu, 0xffffffffu, 0xffffffffu};
        if (fir != nullptr && fir->parts.count != 0)
            for (const auto& p : firs)
            {
                const mm_mat4_f64 tree = at(p[0], 5.0, p[1]);
                const auto* g = dynamic_cast<const c_resource_object_geometry*>(fir->parts.at(0)->geometry.object);
                const mm_aabb_f64 box{{p[0] - 4.0, 5.0, p[1] - 4.0}, {p[0] + 4.0, 20.0, p[1] + 4.0}};
                l.add_damageable_mesh(g, 0, 0, tree, tree, box, 1.0f, white, 0);
                l.add_shadow_caster(g, 0, 0, tree, tree, box, 0, 0);
            }

        const mm_mat4_f64 boat = at(8.0, 0.0, 5.0);
        const mm_aabb_f64 boat_box{{6.0, -0.6, 0.0}, {10.0, 3.0, 10.0}};
        l.add_opaque_mesh(&hull, 0, 0, boat, boat, boat_box);
        l.add_shadow_caster(&hull, 0, 0, boat, boat, boat_box, 0, 0);
        l.add_glass_mesh(math_mat4_f64_translation(camera.transform), &pane, 0, 0, boat, boat, boat_box, 1.0f,
                         scene_rgba(140, 190, 220) & 0x80ffffffu, 0);
        l.add_additive_mesh(math_mat4_f64_translation(camera.transform), &lens, 0, 0, boat, boat, boat_box, 1.0f,
                            scene_rgba(255, 220, 120), 3.0f, 0, 0);
        if (omni)
            l.add_light({8.0, 3.4, 5.0}, {8.0, 3.4, 5.0}, {3.0f, 2.2f, 1.0f}, 9.0f, l.fog_density, l.fog_density, 1);

        // A spot light on the bow, looking ahead and down onto the sea.
        mm_camera_perspective spot;
        spot.field_of_view = 0.8f;
        spot.near_plane = 0.1f;
        spot.far_plane = 40.0f;
        mm_mat3 down;
        math_mat3_rotation_x(down, 0.5f);
        math_mat4_f64_set_rotation(spot.transform, down);
        math_mat4_f64_translation(spot.transform) = {8.0, 2.2, 0.5};
        spot.update(1.0f);
        const float range = 30.0f;
        const float reach = range * std::tan(0.4f);
        const void* references[3] = {nullptr, nullptr, &spot_shadow};
        const uint32_t words[3] = {1, 0, 0};
        const float color[3] = {2.5f, 2.5f, 2.2f};
        c_render_spot_light_record* record =
            l.add_spot_light(spot, {{-22.0, -10.0, -30.0}, {38.0, 30.0, 40.0}}, {8.0, 2.2, 0.5}, nullptr, range,
                             words, color, references);
        const mm_mat4 placed = l.to_render(spot.transform);
        record->matrices[0] = record->matrices[1] = placed;
        record->matrices[2] = mm_mat4{};
        record->matrices[2].m[0] = record->matrices[2].m[5] = reach;
        record->matrices[2].m[10] = range;
    }

    // The output, rows top first; `change` alters the filled lists before the frame.
    std::vector<uint8_t> render(bool omni, const std::function<void(c_render_draw_lists&)>& change = {})
    {
        c_render_draw_lists lists;
        fill(lists, omni);
        if (change)
            change(lists);
        mm_srand(1);
        c_material_motion_blur::pass_counter = 0;
        c_material_motion_blur::draws_next = true;
        renderer_render_frame(pipeline, platform, lists, &shared, pipeline.main_targets, camera, camera, camera);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        std::vector<uint8_t> rows(size_t(scene_width) * scene_height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, output.target->gl_framebuffer);
        glReadPixels(0, 0, GLsizei(scene_width), GLsizei(scene_height), GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        std::vector<uint8_t> top_first(rows.size());
        const size_t row = size_t(scene_width) * 4;
        for (uint32_t y = 0; y < scene_height; ++y)
            std::copy_n(rows.data() + (scene_height - 1 - y) * row, row, top_first.data() + y * row);
        lists.output_target.object = nullptr;
        return top_first;
    }

    mm_platform platform;
    c_application_data application;
    c_render_pipeline pipeline;
    c_resource_manager_deferred deferred;
    c_render_shared_resources shared;
    c_resource_object_target output;
    c_resource_object_target spot_shadow;
    c_resource_object_geometry sea, seabed, island, hull, pane, lens, waves;
    mm_camera_perspective camera;
};

TEST_F(frame_scene_picture, matches_the_judged_picture_and_the_omni_light_lights_only_its_area)
{
    const std::vector<uint8_t> lit = render(true);
    expect_judged_picture(lit, scene_width, scene_height, "render/frame_scene_picture.png", 16, 2);

    const std::vector<uint8_t> dark = render(false);
    // Project the lamp to find the area it lights.
    mm_camera_perspective view;
    renderer_build_render_camera(view, camera, c_render_draw_lists{}, float(scene_width) / float(scene_height));
    const mm_vec2 ndc = view.project_point({8.0, 3.4, 5.0});
    const int lamp_x = int((ndc.x + 1.0f) * 0.5f * float(scene_width));
    const int lamp_y = int((1.0f - (ndc.y + 1.0f) * 0.5f) * float(scene_height));
    uint32_t darker_near = 0, changed_far = 0, far = 0;
    for (uint32_t y = 0; y < scene_height; y += 2)
        for (uint32_t x = 0; x < scene_width; x += 2)
        {
            const size_t i = (size_t(y) * scene_width + x) * 4;
            const int diff = int(lit[i]) + lit[i + 1] + lit[i + 2] - int(dark[i]) - dark[i + 1] - dark[i + 2];
            const int dx = int(x) - lamp_x, dy = int(y) - lamp_y;
            if (dx * dx + dy * dy < 40 * 40)
                darker_near += diff > 6;
            else if (dx * dx + dy * dy > 300 * 300)
            {
                ++far;
                changed_far += std::abs(diff) > 9;
            }
        }
    EXPECT_GT(darker_near, 20u) << "the omni light lit around the lamp";
    // Far from it, beyond the reach of its bloom, at most a trace of the frame's noise.
    EXPECT_LE(changed_far, far / 1000) << "and nothing far from it";
}

// The sea as an ocean patch's mesh, 64 rows of 64 quads running along x one after another in
// z, its vertices moved by waves: the rows the render camera's culling leaves out of the
// draws change no pixel of the frame.
TEST_F(frame_scene_picture, the_ocean_rows_the_culling_leaves_out_change_no_pixel)
{
    std::vector<mm_vf_pos_uv_normal> vertices;
    for (int r = 0; r <= 64; ++r)
        for (int c = 0; c <= 64; ++c)
            vertices.push_back({float((c - 32) * 3.25 + 1.5 * std::sin(r * 0.7)),
                                float(0.8 * std::sin(c * 0.9 + r * 0.4)),
                                float((r - 32) * 3.25 + 1.5 * std::cos(c * 0.5)), 0.2f, 0.0f, 0.0f, 1.0f, 0.0f});
    const std::vector<uint16_t> indices = ocean_grid_indices();
    waves.geometry = upload(vertices, indices);
    uint32_t kept = 0;
    const auto sea_of_waves = [&](bool rows_culled) {
        return [&, rows_culled](c_render_draw_lists& l) {
            c_render_single_transform_mesh_record& tile = *l.ocean_tiles.at(0);
            tile.mesh = &waves;
            tile.bounds = {{-104.0, -1.0, -104.0}, {104.0, 1.0, 104.0}};
            renderer_cull_draw_lists(platform, l, camera);
            ASSERT_EQ(tile.visible, 1);
            if (rows_culled)
                kept = tile.index_count;
            else
                tile.first_index = tile.index_count = 0;
        };
    };
    const std::vector<uint8_t> culled = render(false, sea_of_waves(true));
    const std::vector<uint8_t> whole = render(false, sea_of_waves(false));
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, uint32_t(indices.size())) << "the rows behind the camera are left out";
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i)
        differing += culled[i] != whole[i];
    EXPECT_EQ(differing, 0u);
}

// Waves carrying foam in a few places (a patch of whitecaps, a few crests just under the
// amount that shows) over a mesh laid out as the ocean's: leaving the triangles without foam
// out of the foam's draws, by the runs the ocean makes, changes no pixel, whether the oil maps
// are missing, clear, or hold oil that shows on the foamless water.
TEST_F(frame_scene_picture, the_sea_without_foam_left_out_of_the_foam_draws_changes_no_pixel)
{
    // The foamy runs as the ocean makes them with its upload.
    std::vector<ocean_index_range> foamy_runs;
    const auto sea_mesh = [&](bool foamy) {
        std::vector<mm_vf_pos_uv_normal> vertices;
        std::vector<float> foam_amounts;
        for (int r = 0; r <= 64; ++r)
            for (int c = 0; c <= 64; ++c)
            {
                float foam = 0.0f;
                if (foamy && ((r >= 28 && r <= 31 && c >= 30 && c <= 36) || (r >= 6 && r <= 7 && c >= 24 && c <= 27)))
                    foam = 0.9f;
                else if (foamy && (r + c) % 7 == 0)
                    foam = 0.038f;
                vertices.push_back({float((c - 32) * 3.25), float(0.6 * std::sin(c * 0.9 + r * 0.4)),
                                    float((r - 32) * 3.25), foam, 0.0f, 0.0f, 1.0f, 0.0f});
                foam_amounts.push_back(foam);
            }
        if (foamy)
            ocean_foam_ranges(64, foam_amounts.data(), foamy_runs);
        return upload(vertices, ocean_grid_indices());
    };
    waves.geometry = sea_mesh(true);
    ASSERT_GE(foamy_runs.size(), 2u) << "the two patches lie apart";
    c_resource_object_geometry calm;
    calm.geometry = sea_mesh(false);
    const auto oil_map = [&](uint8_t value) {
        mm_texture_description d;
        d.file = mm_file_path(mm_file_root_absolute, "");
        d.min_filter = 1;
        mm_resource_texture* t = manager.get_texture(d);
        const std::vector<uint8_t> texels(256 * 256, value);
        t->set_pixels(1, 256, 256, texels.data());
        return t;
    };
    c_resource_object_texture clear_oil, oil;
    clear_oil.texture = oil_map(0);
    oil.texture = oil_map(200);
    manager.create_pending(files);
    ASSERT_NE(oil.texture->gl_name, 0u);
    const auto sea = [&](c_resource_object_geometry& mesh, const c_resource_object_texture* oil_map_given) {
        return [&, oil_map_given](c_render_draw_lists& l) {
            c_render_single_transform_mesh_record& tile = *l.ocean_tiles.at(0);
            tile.mesh = &mesh;
            tile.bounds = {{-104.0, -1.0, -104.0}, {104.0, 1.0, 104.0}};
            l.oil_spill_texture_a = l.oil_spill_texture_b = oil_map_given;
            // As the oil map's own count says of these maps.
            l.oil_spill_clear = oil_map_given == &oil ? 0 : 1;
            if (&mesh == &waves)
            {
                *l.ocean_foam_meshes.emplace_back() = {&waves, 0, uint32_t(foamy_runs.size())};
                for (const ocean_index_range& r : foamy_runs)
                {
                    l.ocean_foam_ranges.push_back(r.first);
                    l.ocean_foam_ranges.push_back(r.end);
                }
            }
            renderer_cull_draw_lists(platform, l, camera);
        };
    };
    const auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i];
        return n;
    };
    const std::vector<uint8_t> foamless = render(false, sea(calm, nullptr));
    const c_resource_object_texture* const oil_maps[] = {nullptr, &clear_oil, &oil};
    for (const c_resource_object_texture* given : oil_maps)
    {
        SCOPED_TRACE(given == nullptr ? "no oil maps" : given == &oil ? "oil" : "clear oil maps");
        pipeline.foam_every_triangle = false;
        const std::vector<uint8_t> left_out = render(false, sea(waves, given));
        pipeline.foam_every_triangle = true;
        const std::vector<uint8_t> every = render(false, sea(waves, given));
        pipeline.foam_every_triangle = false;
        EXPECT_EQ(differing(left_out, every), 0u);
        if (given != &oil)
        {
            EXPECT_GT(differing(left_out, foamless), 0u) << "the whitecaps show";
        }
    }
}

// The sea as the ocean lays it out round the camera, patch upon patch of tall waves out to the
// view distance: drawing its surface nearest patch first rather than in the lists' order (the
// far coarse patches first) changes no pixel.
TEST_F(frame_scene_picture, the_sea_drawn_nearest_patch_first_changes_no_pixel)
{
    std::vector<mm_vf_pos_uv_normal> vertices;
    for (int r = 0; r <= 64; ++r)
        for (int c = 0; c <= 64; ++c)
        {
            const double height = 2.5 * std::sin(c * 0.45 + r * 0.2) + 1.2 * std::cos(r * 0.7 - c * 0.3);
            vertices.push_back({float((c - 32) * 3.25), float(height), float((r - 32) * 3.25), 0.2f, 0.0f, 0.0f,
                                1.0f, 0.0f});
        }
    waves.geometry = upload(vertices, ocean_grid_indices());
    mm_queue<ocean_patch_draw> patches;
    ocean_collect_patches(math_mat4_f64_translation(camera.transform), 8000.0f, patches);
    ASSERT_GT(patches.size(), 100u);
    const auto patch_sea = [&](c_render_draw_lists& l) {
        l.ocean_tiles.clear();
        for (const ocean_patch_draw& patch : patches)
        {
            const mm_aabb_f64 box{{patch.box.min.x, -4.0, patch.box.min.z}, {patch.box.max.x, 4.0, patch.box.max.z}};
            l.add_ocean_tile(&waves, patch.transform, box, patch.level);
        }
        renderer_cull_draw_lists(platform, l, camera);
    };
    // The sea's depths from the render camera, which the foam, the glass and the flares test
    // against. (Its colour holds the foam's state, which moves on from frame to frame.)
    const auto water_depth = [&] {
        const mm_resource_target& w = *pipeline.main_targets.water_depth;
        std::vector<float> depths(size_t(w.width) * w.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, w.gl_framebuffer);
        glReadPixels(0, 0, GLsizei(w.width), GLsizei(w.height), GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        return depths;
    };
    pipeline.sea_in_list_order = true;
    const std::vector<uint8_t> listed = render(false, patch_sea);
    const std::vector<float> listed_depth = water_depth();
    pipeline.sea_in_list_order = false;
    const std::vector<uint8_t> nearest_first = render(false, patch_sea);
    const std::vector<float> nearest_first_depth = water_depth();
    size_t differing = 0;
    for (size_t i = 0; i < listed.size(); ++i)
        differing += listed[i] != nearest_first[i];
    EXPECT_EQ(differing, 0u);
    size_t depths_differing = 0;
    for (size_t i = 0; i < listed_depth.size(); ++i)
        depths_differing += std::memcmp(&listed_depth[i], &nearest_first_depth[i], sizeof(float)) != 0;
    EXPECT_EQ(depths_differing, 0u);
    EXPECT_NE(listed, render(false)) << "the patches' sea shows";
}

// Above the water with no ash in the air the sun's light and the sea are drawn by programs
// built without the underwater view and the ash: at the default and at the lowest settings
// the frame is the full programs' byte for byte. With ash in the air or the eye below the
// surface the full programs still draw (what they add shows).
TEST_F(frame_scene_picture, the_light_and_sea_without_underwater_and_ash_draw_a_clear_view_alike)
{
    struct view
    {
        const char* what;
        std::function<void(c_render_draw_lists&)> change;
    };
    const view views[] = {
        {"clear air", {}},
        {"ash",
         [](c_render_draw_lists& l) {
             l.ash_density = 0.004f;
             l.ash_color = {0.3f, 0.28f, 0.25f};
         }},
        {"below the surface",
         [](c_render_draw_lists& l) {
             l.is_underwater = 1;
             l.is_below_sea_surface = 1;
         }},
    };
    c_persistent_data_graphics lowest = application.graphics;
    lowest.flags = 0;
    lowest.antialiasing_mode = 0;
    lowest.ssao_quality = 0;
    lowest.shadow_quality = 0;
    lowest.shadow_resolution = 0;
    lowest.light_volume_quality = 0;
    for (const c_persistent_data_graphics& settings : {application.graphics, lowest})
    {
        SCOPED_TRACE(settings.flags == 0 ? "lowest settings" : "default settings");
        renderer_create_render_targets(pipeline, platform, manager, 0, settings, 6000);
        manager.create_pending(files);
        ASSERT_EQ(pipeline.light_clear_air.shadow_quality, settings.shadow_quality);
        // The first frame on new targets has no history behind it; the compared ones do.
        render(false);
        std::vector<uint8_t> clear_frame;
        for (const view& v : views)
        {
            SCOPED_TRACE(v.what);
            pipeline.light_and_sea_full_programs = true;
            const std::vector<uint8_t> full = render(false, v.change);
            pipeline.light_and_sea_full_programs = false;
            const std::vector<uint8_t> chosen = render(false, v.change);
            size_t differing = 0;
            for (size_t i = 0; i < full.size(); ++i)
                differing += full[i] != chosen[i];
            EXPECT_EQ(differing, 0u);
            if (clear_frame.empty())
                clear_frame = chosen;
            else
                EXPECT_NE(chosen, clear_frame) << "the view shows what the full programs add";
        }
    }
}

// The bloom's chain and the occlusion's passes (the depth pyramid's first level among them)
// each write every pixel of their targets, so they are not cleared first: whatever those targets held from before, the frame is the same
// byte for byte (a pass that blended, tested or missed a pixel would show the nonsense).
TEST_F(frame_scene_picture, the_bloom_and_occlusion_targets_need_no_clearing)
{
    c_render_target_set& t = pipeline.main_targets;
    ASSERT_TRUE(t.has_bloom && t.has_ssao) << "the defaults draw both";
    render(false);
    const std::vector<uint8_t> clean = render(false);
    std::vector<mm_resource_target*> held = {t.scene_color_b, t.ssao, t.ssao_blur};
    for (uint32_t i = 0; i < t.bloom_levels.size(); ++i)
        held.insert(held.end(), {t.bloom_levels.get(i), t.bloom_levels_blur.get(i)});
    std::vector<mm_resource_target_base*> held_bases(held.begin(), held.end());
    held_bases.push_back(t.depth_pyramid);
    for (mm_resource_target_base* target : held_bases)
    {
        ASSERT_NE(target, nullptr);
        target->bind_and_clear_buffers(false, false, false);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.37f, 6.0f, -3.0f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    const std::vector<uint8_t> held_frame = render(false);
    size_t differing = 0;
    for (size_t i = 0; i < clean.size(); ++i)
        differing += clean[i] != held_frame[i];
    EXPECT_EQ(differing, 0u);
}

// A forest laid over the whole scene and beyond it, turned and scaled tree by tree and bent
// by a strong wind, so that trees stand across every edge of the view and of each cascade:
// leaving out of each pass's draws the trees, and the meshes or parts of meshes (hills of
// many triangles, the island, the boat) outside its view changes no pixel of the frame and
// no depth of the shadow atlas.
TEST_F(frame_scene_picture, the_trees_and_casters_outside_a_pass_left_out_of_its_draws_change_no_pixel)
{
    const c_resource_mesh* fir = shared.tree_meshes[0].get();
    ASSERT_TRUE(fir != nullptr && fir->parts.count != 0);
    std::vector<mm_mat4> records;
    for (int row = 0; row < 70; ++row)
        for (int column = 0; column < 70; ++column)
        {
            const float turn = float(row * 7 + column * 3) * 0.37f;
            const float scale = 0.5f + 0.9f * float((row * 13 + column * 5) % 11) / 10.0f;
            mm_mat4 m;
            m.m[0] = std::cos(turn) * scale;
            m.m[2] = -std::sin(turn) * scale;
            m.m[5] = scale;
            m.m[8] = std::sin(turn) * scale;
            m.m[10] = std::cos(turn) * scale;
            m.m[12] = float(column - 35) * 9.3f + float(row % 3);
            m.m[13] = -1.0f + float((row + column) % 4);
            m.m[14] = float(row - 10) * 8.7f;
            records.push_back(m);
        }
    auto forest = std::make_unique<c_resource_object_instance_buffer>();
    forest->buffer = manager.buffers.add(new mm_resource_buffer_instance(uint32_t(records.size()), 64));
    std::memcpy(forest->buffer->data, records.data(), records.size() * 64);
    manager.flush_and_release(files);
    const auto* fir_mesh = dynamic_cast<const c_resource_object_geometry*>(fir->parts.at(0)->geometry.object);
    ASSERT_TRUE(fir_mesh != nullptr && fir_mesh->geometry != nullptr && fir_mesh->geometry->has_position_box);

    // Hills of 20,000 triangles, turned and moved by their record's matrix, across the view's
    // and the cascades' edges, drawn and casting shadows.
    std::vector<mm_vf_pos_clr_normal> hill_vertices;
    std::vector<uint16_t> hill_indices;
    for (int row = 0; row <= 100; ++row)
        for (int column = 0; column <= 100; ++column)
            hill_vertices.push_back({float(column - 50) * 4.0f, 1.5f + 2.5f * std::sin(float(row + column) * 0.3f),
                                     float(row - 50) * 4.0f, scene_rgba(90, 130, 60), 0.0f, 1.0f, 0.0f});
    for (int row = 0; row < 100; ++row)
        for (int column = 0; column < 100; ++column)
        {
            const auto at = [](int r, int c) { return uint16_t(r * 101 + c); };
            for (uint16_t i : {at(row, column), at(row + 1, column), at(row + 1, column + 1), at(row, column),
                               at(row + 1, column + 1), at(row, column + 1)})
                hill_indices.push_back(i);
        }
    c_resource_object_geometry hills;
    hills.geometry = upload(hill_vertices, hill_indices);
    mm_mat4_f64 hills_at;
    mm_mat3 hills_turn;
    math_mat3_rotation_y(hills_turn, 0.6f);
    math_mat4_f64_set_rotation(hills_at, hills_turn);
    math_mat4_f64_translation(hills_at) = {120.0, 0.0, 260.0};
    const mm_aabb_f64 hills_box{{-200.0, -2.0, 0.0}, {450.0, 5.0, 600.0}};

    const auto with_forest = [&](bool trees) {
        return [&, trees](c_render_draw_lists& l) {
            l.wind_intensity = 60.0f;
            l.wind_normal_a = {1.0f, 0.0f, 0.0f};
            l.wind_normal_b = {0.6f, 0.0f, 0.8f};
            l.wind_blend_factor = 0.4f;
            l.animation_tick = 37;
            if (!trees)
                return;
            l.add_opaque_mesh(&hills, 0, 0, hills_at, hills_at, hills_box);
            l.add_shadow_caster(&hills, 0, 0, hills_at, hills_at, hills_box, 0, 0);
            const mm_mat4_f64 cell;
            const mm_aabb_f64 box{{-400.0, -20.0, -200.0}, {400.0, 40.0, 600.0}};
            l.add_foliage(0, 0, 0, uint32_t(records.size()), 0, cell, cell, box, 0.0f, nullptr).instances =
                forest.get();
            l.add_tree_shadow_caster(0, 0, uint32_t(records.size()), 0, cell, cell, box).instances = forest.get();
        };
    };
    const auto atlas_depths = [&] {
        const mm_resource_target& atlas = *pipeline.main_targets.shadow_atlas.target;
        std::vector<float> depths(size_t(atlas.width) * atlas.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, atlas.gl_framebuffer);
        glReadPixels(0, 0, GLsizei(atlas.width), GLsizei(atlas.height), GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        return depths;
    };
    const auto differing = [](const auto& a, const auto& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += std::memcmp(&a[i], &b[i], sizeof a[i]) != 0;
        return n;
    };
    const std::vector<uint8_t> treeless = render(false, with_forest(false));
    const std::vector<uint8_t> left_out = render(false, with_forest(true));
    const std::vector<float> left_out_atlas = atlas_depths();
    pipeline.draw_out_of_view = true;
    const std::vector<uint8_t> every = render(false, with_forest(true));
    const std::vector<float> every_atlas = atlas_depths();
    pipeline.draw_out_of_view = false;
    EXPECT_EQ(differing(left_out, every), 0u);
    EXPECT_EQ(differing(left_out_atlas, every_atlas), 0u);
    EXPECT_GT(differing(left_out, treeless), 0u) << "the forest shows";
}

TEST_F(frame_scene_picture, no_stage_of_the_frame_leaves_a_gl_error)
{
    const stage_error_watch watch(pipeline);
    render(true);
    std::string previous = "the frame's start";
    for (const stage_error_watch::stage& s : watch.stages())
    {
        EXPECT_EQ(s.before, GLenum(GL_NO_ERROR)) << "between " << previous << " and " << s.name;
        EXPECT_EQ(s.during, GLenum(GL_NO_ERROR)) << "in " << s.name;
        previous = s.name;
    }
    // The scene runs every stage of the frame, so each must have been seen and checked.
    const char* const stages[] = {"shadow map: rain",
                                  "shadow map: water height",
                                  "shadow map: water surface",
                                  "stencil",
                                  "shadow map cascade",
                                  "shadow map: spotlights",
                                  "gbuffer",
                                  "ssao",
                                  "directional light",
                                  "omni lights",
                                  "tube lights",
                                  "spot lights",
                                  "blended materials",
                                  "ocean",
                                  "omni volumes",
                                  "spot volumes",
                                  "bloom",
                                  "motion blur",
                                  "tonemap",
                                  "aa"};
    for (const char* name : stages)
    {
        bool seen = false;
        for (const stage_error_watch::stage& s : watch.stages())
            seen = seen || s.name == name;
        EXPECT_TRUE(seen) << name << " did not run";
    }
}

// A shockwave's shell is drawn seen from outside and from inside it alike. The shared sphere
// is wound facing outwards, so from inside the shell is its back faces: a camera half a metre
// inside the shell's near wall sees the shell graze its view on the left, bright at the rim.
TEST_F(frame_scene_picture, a_shockwave_shows_its_shell_from_outside_and_from_inside)
{
    const std::vector<uint8_t> plain = render(false);
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    struct shell_case
    {
        const char* what;
        mm_vec3_f64 centre;
        float radius;
    };
    const shell_case cases[] = {
        {"from outside", {8.0, 1.0, 5.0}, 6.0f},
        {"from inside", {eye.x + 12.0, eye.y, eye.z}, 12.5f},
    };
    for (const shell_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> shell =
            render(false, [&](c_render_draw_lists& l) { l.add_shockwave(c.centre, c.centre, c.radius, nullptr); });
        size_t brighter = 0;
        for (size_t p = 0; p < plain.size(); p += 4)
            brighter += int(shell[p]) + int(shell[p + 1]) + int(shell[p + 2]) >
                                int(plain[p]) + int(plain[p + 1]) + int(plain[p + 2]) + 30
                            ? 1
                            : 0;
        EXPECT_GT(brighter, size_t(scene_width * scene_height / 400)) << "pixels the shell brightens";
    }
}
