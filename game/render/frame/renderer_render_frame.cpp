#include "game/render/frame/renderer_render_frame.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/mm_gl.h"
#include "game/render/frame/environment_map_readers.h"
#include "game/render/frame/ocean_tile_order.h"
#include "game/render/frame/render_spot_light_fields.h"
#include "game/render/frame/renderer_frame_pass.h"
#include "game/render/frame/renderer_interior_stencil.h"
#include "game/render/frame/renderer_post_processing.h"
#include "game/render/frame/taa_apply_jitter.h"
#include "game/render/profiler/gpu_profiler_scope.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/shadows/renderer_draw_shadow_casters.h"
#include "game/render/shadows/renderer_shadow_maps.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace
{

// The profiler's times are read back every this many frames.
constexpr uint32_t profiler_visit_interval = 120;

mm_vec3 narrowed(const mm_vec3_f64& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

mm_vec3 wave_origin(const c_render_draw_lists& lists)
{
    return narrowed(lists.wave_origin);
}

const mm_resource_texture* wave_texture(const c_render_draw_lists& lists)
{
    return lists.wave_texture != nullptr ? lists.wave_texture->texture : nullptr;
}

const mm_resource_texture* texture_of(const void* reference)
{
    const auto* object = static_cast<const c_resource_object_texture*>(reference);
    return object != nullptr ? object->texture : nullptr;
}

// The ocean's depth from `camera`: the tiles the culling left visible (`visible_only`, for
// the render camera), or those that reach `frustum`, the view of a map's own camera.
void draw_ocean_depth(c_render_frame_pass& f, c_material_depth_ocean& material, const mm_camera& camera,
                      bool visible_only, const view_frustum* frustum)
{
    const c_render_draw_lists& lists = f.lists;
    material.bind(camera, narrowed(math_mat4_f64_translation(camera.transform)), wave_texture(lists),
                  f.in.wave_timer, wave_origin(lists), lists.wave_magnitude, float(lists.whirlpool_factor),
                  lists.origin);
    // The render camera's view of the sea in its surface's order; a map's in the lists'.
    std::vector<uint32_t> every;
    if (!visible_only)
        for (uint32_t i = 0; i < lists.ocean_tiles.size(); ++i)
            every.push_back(i);
    if (!(visible_only && f.p.debug_view_from_above))
        for (const uint32_t i : visible_only ? f.sea_order : every)
        {
            const c_render_single_transform_mesh_record& tile = *lists.ocean_tiles.at(i);
            if (visible_only && tile.visible == 0)
                continue;
            if (frustum != nullptr && !ocean_tile_in_frustum(*frustum, tile))
                continue;
            if (const mm_resource_geometry* g = frame_geometry(tile.mesh))
            {
                // The rows the render camera's culling kept are its own: a map's camera
                // sees others.
                if (visible_only)
                    material.draw(*g, tile.transform, tile.first_index, tile.index_count);
                else
                    material.draw(*g, tile.transform);
            }
        }
    material.unbind();
}

// The ocean's depth from one of the maps' orthographic cameras.
void draw_ocean_depth(c_render_frame_pass& f, c_material_depth_ocean& material, const mm_camera_orthographic& camera)
{
    view_frustum frustum;
    frustum_from_orthographic_camera(frustum, camera);
    draw_ocean_depth(f, material, camera, false, &frustum);
}

// B: the rain, water height and water surface maps. False when a debug stop ended the frame.
bool environment_maps(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    c_render_target_set& t = f.t;
    const c_render_frame_cameras& c = f.cameras;
    // A map nothing reads this frame is not drawn; the state its pass would leave is set
    // all the same, so that the stages after it draw as they would have.
    {
        profiler_scope timing(p.profiler_rain);
        if (rain_map_read(f.lists))
        {
            renderer_draw_rain_casters(p, f.shared, f.lists, t, c.rain);
            if (t.rain_depth != nullptr)
            {
                draw_ocean_depth(f, p.shadow_depth_ocean, c.rain);
                renderer_draw_rain_glass(p, f.lists, c.rain);
            }
        }
        else
        {
            gl_set_enabled(GL_POLYGON_OFFSET_FILL, false);
            if (t.rain_depth != nullptr)
            {
                gl_set_depth_state(true, true);
                platform.set_depth_func(compare_less);
                gl_set_polygon_offset(0.0f, 0.0f);
            }
        }
    }
    {
        profiler_scope timing(p.profiler_water_height);
        if (t.water_height != nullptr)
        {
            const bool read = water_height_map_read(f.lists, t, !p.is_amd_gpu && t.has_light_volumes);
            if (read)
                t.water_height->bind_and_clear_buffers(true, true, false);
            gl_set_cull_enabled(false);
            gl_set_depth_state(true, true);
            platform.set_depth_func(compare_less);
            if (read)
                draw_ocean_depth(f, p.shadow_depth_ocean, c.water);
        }
    }
    profiler_scope timing(p.profiler_water_surface);
    gl_set_cull_enabled(true);
    platform.set_cull_face(face_back);
    platform.set_stencil_write_mask(255);
    t.water_depth->bind_and_clear_buffers(true, true, true);
    platform.set_stencil_write_mask(0);
    if (p.debug_stop_stage == 1)
    {
        renderer_show_stencil_debug(p, platform, f.lists, *t.water_depth, t);
        return false;
    }
    gl_set_cull_enabled(false);
    gl_set_depth_state(true, true);
    platform.set_seamless_cube_map(true);
    draw_ocean_depth(f, p.depth_ocean, c.render, true, nullptr);
    renderer_frame_foam(f);
    platform.set_seamless_cube_map(false);
    p.depth_particle.bind(c.render, p.ocean_foam.noise1);
    for (const c_render_transform_record& r : f.lists.smoke_dissolve_particles)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            p.depth_particle.draw(*g, r.first_index, r.index_count, r.transform);
    p.depth_particle.unbind();
    return true;
}

// D.3: each visible spot light with a shadow map, from its own camera.
void spot_shadow_maps(c_render_frame_pass& f)
{
    profiler_scope timing(f.p.profiler_spotlights);
    for (const c_render_spot_light_record& light : f.lists.spot_lights)
    {
        const c_resource_object_target* map = spot_light_shadow_map(light);
        if (light.visible == 0 || map == nullptr || map->target == nullptr)
            continue;
        mm_camera_perspective camera = light.camera;
        const mm_mat4 world = f.blended(spot_light_previous_transform(light), spot_light_transform(light));
        for (int i = 0; i < 16; ++i)
            camera.transform.m[i] = double(world.m[i]);
        camera.update(1.0f);
        map->target->bind_and_clear_buffers(false, true, false);
        view_frustum frustum;
        frustum_from_camera(frustum, 1.0f, camera);
        renderer_draw_shadow_casters(f.p, f.shared, camera.view_projection, frustum, f.lists, {2.5f, 1.0f},
                                     {0.0f, 0.0f}, 1, false);
    }
}

void depth_pyramid_and_ssao(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    c_render_target_set& t = f.t;
    profiler_scope timing(p.profiler_ssao);
    // Its readers: the occlusion, the light volumes, the sea and the foam (a frame later).
    // The editor's backdrop has no sea; at its lowest settings nothing reads the pyramid.
    const bool read = t.has_ssao || (t.has_light_volumes && !p.is_amd_gpu) || !f.in.editor_look || t.has_ocean_foam;
    if (!read)
        gl_set_depth_state(false, false);
    else if (t.depth_pyramid != nullptr)
    {
        // Its full-screen pass writes every texel of the first level, and the others are made
        // from that one: nothing is cleared first.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        t.depth_pyramid->bind_and_clear_buffers(false, false, false);
        gl_set_depth_state(false, false);
        p.downsample_depth.bind(p.fullscreen_camera, f.cameras.render);
        p.downsample_depth.apply(p.fullscreen_quad, *t.gbuffer);
        p.downsample_depth.unbind();
        // Only the occlusion and the light volumes read above level 0; the sea and the foam
        // read it pixel for pixel at full size.
        if (t.has_ssao || t.has_light_volumes)
            t.depth_pyramid->generate_mipmaps();
    }
    if (!t.has_ssao || t.ssao == nullptr || t.ssao_blur == nullptr || t.depth_pyramid == nullptr)
        return;
    // Each of the three passes writes every texel of its target: none is cleared first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    t.ssao->bind_and_clear_buffers(false, false, false);
    p.ssao.bind(p.fullscreen_camera, f.cameras.render, int32_t(t.ssao_quality), t.ssao->width, t.ssao->height);
    p.ssao.apply(p.fullscreen_quad, *t.gbuffer, *t.depth_pyramid);
    p.ssao.unbind();
    t.ssao_blur->bind_and_clear_buffers(false, false, false);
    p.ssao_blur_horizontal.bind(p.fullscreen_camera);
    p.ssao_blur_horizontal.apply(p.fullscreen_quad, *t.ssao);
    p.ssao_blur_horizontal.unbind();
    t.ssao->bind_and_clear_buffers(false, false, false);
    p.ssao_blur_vertical.bind(p.fullscreen_camera);
    p.ssao_blur_vertical.apply(p.fullscreen_quad, *t.ssao_blur);
    p.ssao_blur_vertical.unbind();
}

bool targets_ready(const c_render_target_set& t)
{
    return t.gbuffer != nullptr && t.scene_color != nullptr && t.scene_color_b != nullptr &&
           (t.antialiasing_mode != 2 || t.history != nullptr) &&
           t.ssao != nullptr && t.water_depth != nullptr && t.shadow_atlas.target != nullptr;
}

} // namespace

mm_mat4 c_render_frame_pass::blended(const mm_mat4& previous, const mm_mat4& latest) const
{
    mm_mat4 out;
    return math_transform_slerp(previous, latest, lists.interpolation_factor, out);
}

mm_vec3 c_render_frame_pass::blended(const mm_vec3& previous, const mm_vec3& latest) const
{
    const float k = lists.interpolation_factor;
    return {previous.x + (latest.x - previous.x) * k, previous.y + (latest.y - previous.y) * k,
            previous.z + (latest.z - previous.z) * k};
}

const mm_resource_geometry* frame_geometry(const c_resource_object_geometry* mesh)
{
    const mm_resource_geometry* g = mesh != nullptr ? mesh->geometry : nullptr;
    return g != nullptr && g->gl_vertex_buffer != 0 && g->gl_index_buffer != 0 ? g : nullptr;
}

const mm_resource_geometry* frame_geometry(const c_resource_handle& handle)
{
    return frame_geometry(dynamic_cast<const c_resource_object_geometry*>(handle.object));
}

void renderer_frame_foam(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    const c_render_draw_lists& lists = f.lists;
    const c_render_frame_cameras& c = f.cameras;
    if (f.t.has_ocean_foam && f.t.depth_pyramid != nullptr)
    {
        // Without both oil maps the material leaves their units as they were; the zero
        // texture (or none) there keeps stale textures from reading as an oil spill.
        const mm_resource_texture* oil_a = texture_of(lists.oil_spill_texture_a);
        const mm_resource_texture* oil_b = texture_of(lists.oil_spill_texture_b);
        const bool oil_given = oil_a != nullptr && oil_b != nullptr;
        if (!oil_given)
        {
            oil_a = oil_b = f.shared != nullptr ? texture_of(f.shared->textures[0].object) : nullptr;
            for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE2})
            {
                glActiveTexture(unit);
                glBindTexture(GL_TEXTURE_2D, 0);
            }
            glActiveTexture(GL_TEXTURE0);
        }
        // An oil spill shows on foamless water too; without its maps the zero texture
        // shows none.
        const bool whole_tiles = p.foam_every_triangle || (oil_given && lists.oil_spill_clear == 0);
        p.ocean_foam.bind(c.render, c.previous.view_projection, c.next.view_projection,
                          f.t.depth_pyramid->color.gl_name, wave_texture(lists), oil_a, oil_b,
                          lists.oil_spill_blend, lists.underwater_color,
                          f.in.foam_advance, f.in.wave_timer, wave_origin(lists), lists.wave_magnitude,
                          float(lists.whirlpool_factor), lists.origin);
        for (const c_render_single_transform_mesh_record& tile : lists.ocean_tiles)
        {
            const mm_resource_geometry* g = tile.visible != 0 ? frame_geometry(tile.mesh) : nullptr;
            if (g == nullptr)
                continue;
            const c_render_foam_mesh_record* foam = nullptr;
            if (!whole_tiles)
                for (const c_render_foam_mesh_record& m : lists.ocean_foam_meshes)
                    if (m.mesh == tile.mesh)
                    {
                        foam = &m;
                        break;
                    }
            if (foam == nullptr)
            {
                p.ocean_foam.draw(*g, tile.transform, tile.first_index, tile.index_count);
                continue;
            }
            // The rows the culling kept (none given: the whole grid), less the foamless runs.
            const uint32_t first = std::min(tile.first_index, g->index_count);
            const uint32_t end =
                tile.index_count != 0 ? std::min(g->index_count, first + tile.index_count) : g->index_count;
            const uint32_t pairs = lists.ocean_foam_ranges.size() / 2;
            for (uint32_t k = foam->first_range; k < pairs && k - foam->first_range < foam->range_count; ++k)
            {
                const uint32_t a = std::max(first, *lists.ocean_foam_ranges.at(2 * k));
                const uint32_t b = std::min(end, *lists.ocean_foam_ranges.at(2 * k + 1));
                if (a < b)
                    p.ocean_foam.draw(*g, tile.transform, a, b - a);
            }
        }
        p.ocean_foam.unbind();
    }
    if (f.t.has_foam_particles && f.t.water_height != nullptr)
    {
        p.foam_particle.bind(c.render, c.previous.view_projection, c.next.view_projection, c.water,
                             *f.t.water_height, lists.underwater_color, f.in.foam_advance, lists.is_underwater,
                             lists.is_below_sea_surface);
        for (const c_render_transform_record& r : lists.foam_particles)
            if (const mm_resource_geometry* g = frame_geometry(r.mesh))
                p.foam_particle.draw(*g, r.first_index, r.index_count, r.transform);
        p.foam_particle.unbind();
    }
}

void renderer_render_frame(c_render_pipeline& p, mm_platform_api& platform, c_render_draw_lists& lists,
                           const c_render_shared_resources* shared, c_render_target_set& t,
                           const mm_camera_perspective& current, const mm_camera_perspective& previous,
                           const mm_camera_perspective& next)
{
    // Targets come from the manager's next creation pass; an output target not made yet
    // would send the view to the window instead.
    if (!targets_ready(t) || (!lists.output_target.empty() && renderer_output_target(lists) == nullptr))
        return;

    // A: cameras.
    if (p.is_first_frame && p.profiler_sections.size() == 0)
        profiler_build_sections(p);
    if (p.debug_view_from_above)
        lists.is_underwater = 0;
    c_render_frame_pass f{p, platform, lists, shared, t, {}, renderer_frame_inputs(lists), {}, {}};
    renderer_build_frame_cameras(f.cameras, p, platform, lists, t, current, previous, next);
    if ((lists.render_flags & render_frame_flag_secondary_view) == 0)
    {
        p.current_view_projection = f.cameras.render.view_projection;
        if (t.temporal_antialiasing())
            taa_apply_jitter(uint32_t(platform.window_width), uint32_t(platform.window_height), f.cameras.render,
                             p.taa_jitter.x, p.taa_jitter.y);
    }
    f.eye = narrowed(math_mat4_f64_translation(f.cameras.render.transform));
    if (p.sea_in_list_order)
        for (uint32_t i = 0; i < lists.ocean_tiles.size(); ++i)
            f.sea_order.push_back(i);
    else
        ocean_tiles_near_first(lists.ocean_tiles, f.eye, f.sea_order);

    // B, C.
    if (!environment_maps(f))
        return;
    {
        profiler_scope timing(p.profiler_stencil);
        if (!renderer_interior_stencil(p, platform, lists, t, f.cameras.render, f.cameras.water))
            return;
    }

    // D: shadow maps.
    platform.set_polygon_offset_fill(true);
    {
        profiler_scope timing(p.profiler_cascades);
        renderer_draw_shadow_cascades(p, shared, lists, t, f.cameras.cascades, f.in.editor_look);
    }
    spot_shadow_maps(f);
    platform.set_polygon_offset_fill(false);
    platform.set_blend_enabled(false);

    // E to J.
    renderer_frame_gbuffer(f);
    depth_pyramid_and_ssao(f);
    if (lists.has_heatmap != 0)
        renderer_frame_heatmap(f);
    renderer_frame_lights(f);
    renderer_frame_blended(f);
    if (!p.is_amd_gpu && t.has_light_volumes)
        renderer_frame_light_volumes(f);

    // K, L.
    renderer_post_process(p, platform, lists, t, f.in);
    gl_set_depth_state(true, true);
    platform.set_blend_enabled(true);
    // The blended stage's depth offset would follow into whatever is drawn after the frame.
    platform.set_polygon_offset_fill(false);
    if (p.frame_count % profiler_visit_interval == 0)
        profiler_sections_collect(p);
    ++p.frame_count;
    p.is_first_frame = false;
}
