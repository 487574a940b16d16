/*
 * Lights the scene held in the G-buffer, in three stages. The first sums heat from lava and lights
 * in its own target; the second draws the full-screen directional light into scene_color, applies
 * the heat and adds the omni, tube and spot lights and the stars; the third gathers flares and
 * volumes in a separate target and adds that to scene_color. They must run in this order, since
 * later stages use targets and blend state left by earlier ones. Local lights are drawn as meshes
 * scaled to their reach.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/mm_gl.h"
#include "game/render/frame/render_spot_light_fields.h"
#include "game/render/frame/renderer_frame_pass.h"
#include "game/render/frame/renderer_frame_rules.h"
#include "game/render/frame/renderer_post_processing.h"
#include "game/render/materials/clear_air_variant.h"
#include "game/render/profiler/gpu_profiler_scope.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

namespace
{

// Scales first and then translates, in a column-major matrix whose diagonal is at 0, 5 and 10.
// With sx 8, the point (1, 0, 0) lands 8 along x from position.
mm_mat4 scaled_at(const mm_vec3& position, float sx, float sy, float sz)
{
    mm_mat4 m = math_mat4_make_identity();
    m.m[0] = sx;
    m.m[5] = sy;
    m.m[10] = sz;
    math_mat4_translation(m) = position;
    return m;
}

// Left squared to spare the root. omni_light_camera_inside takes this value beside the plain
// range, so do not hand it a plain distance.
float distance_squared(const mm_vec3& a, const mm_vec3& b)
{
    const mm_vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return math_vec3_length_squared(d);
}

// Null when the shared resources are absent. Callers then skip their loop, while their binds and
// state changes still happen.
const mm_resource_geometry* light_sphere(const c_render_frame_pass& f)
{
    return f.shared != nullptr ? frame_shared_mesh(f.shared->sky_sphere_mesh) : nullptr;
}

// The light sphere's triangles face outwards (only its normals point in, for the sky): from
// inside, the camera sees its back faces, from outside its front ones over the lit surfaces.
void cull_light_sphere(mm_platform_api& platform, bool camera_inside)
{
    // From inside, the back faces may lie behind the scene's surfaces and would fail the depth
    // test, leaving those surfaces unlit, so the test is off. Depth is not written either way, as
    // the sphere only picks the pixels to light.
    gl_set_depth_state(!camera_inside, false);
    // This state outlasts the draw, so code after the loop has to set its own again.
    platform.set_cull_face(camera_inside ? face_front : face_back);
}

const mm_resource_geometry* unit_quad(const c_render_frame_pass& f)
{
    return f.shared != nullptr ? frame_geometry(f.shared->unit_quad) : nullptr;
}

const mm_resource_geometry* spot_cone(const c_render_frame_pass& f)
{
    return f.shared != nullptr ? frame_geometry(f.shared->spot_cone) : nullptr;
}

// A light record's place this frame: from its previous (end) to its latest (start) point.
mm_vec3 light_position(const c_render_frame_pass& f, const c_render_light_record& r)
{
    // The older point goes first, as in the other blended calls; swapped, a moving light would run
    // backwards between ticks.
    return f.blended(r.end, r.start);
}

// A spot light's camera at the light's place, square, for its shadow map.
struct spot_frame
{
    // The light's pose without the cone's shape, which is multiplied in at the draw.
    mm_mat4 world;
    mm_vec3 position;
    mm_vec3 direction;
    mm_camera_perspective camera;
    // Chooses the faces to draw: the cone's back faces from inside, its front faces from outside.
    bool camera_inside = false;
};

// Lighting, flares and volumes each call this for the same record, so they agree on where the
// light is without storing it.
spot_frame spot_at(const c_render_frame_pass& f, const c_render_spot_light_record& r)
{
    spot_frame s;
    s.world = f.blended(spot_light_previous_transform(r), spot_light_transform(r));
    s.position = math_mat4_translation(s.world);
    // The light looks along its own positive z axis.
    s.direction = math_mat4_rotate_vec3(s.world, {0.0f, 0.0f, 1.0f});
    // The copy keeps the record's other camera values while its transform is replaced by the
    // blended one, widened to double. The record itself stays unchanged.
    s.camera = r.camera;
    for (int i = 0; i < 16; ++i)
        s.camera.transform.m[i] = double(s.world.m[i]);
    // Must follow the change of transform, as the draws read view_projection from this camera. The
    // 1.0 is the aspect ratio of a square map.
    s.camera.update(1.0f);
    s.camera_inside =
        spot_light_camera_inside(f.eye, s.position, s.direction, spot_light_range(r), spot_light_angle(r));
    return s;
}

// Either the resource object or the texture in it can be missing; both cases come out as null,
// which is passed to the draw as it is.
const mm_resource_texture* profile_of(const c_render_spot_light_record& r)
{
    const c_resource_object_texture* t = spot_light_profile(r);
    return t != nullptr ? t->texture : nullptr;
}

const mm_resource_target* shadow_of(const c_render_spot_light_record& r)
{
    const c_resource_object_target* t = spot_light_shadow_map(r);
    return t != nullptr ? t->target : nullptr;
}

// Goes over the same list twice: kind 0 lights are drawn as spheres in the scene, kind 1 lights as
// a full-screen quad, and a record of another kind by neither. The blend state set here is also
// what the tube and spot lights draw with.
void omni_lights(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    const c_render_draw_lists& lists = f.lists;
    const c_render_target_set& t = f.t;
    profiler_scope timing(p.profiler_omni_lights);
    platform.set_blend_enabled(true);
    // Adds light weighted by its alpha: 0.3 in the target and 0.4 at alpha 0.5 give 0.5. A sum
    // does not depend on the order of the lights.
    platform.set_blend_func(blend_src_alpha, blend_one);
    // The first camera places the geometry, the second is the one the scene was seen with. For the
    // quads, the later bind swaps only the first.
    p.light_omni.bind(f.cameras.render, f.cameras.render, *t.gbuffer, *t.water_depth, lists.underwater_color,
                      lists.sky_color_horizon, lists.sky_color_zenith, lists.is_underwater);
    if (const mm_resource_geometry* sphere = light_sphere(f))
        for (const c_render_light_record& r : lists.lights)
        {
            if (r.visible == 0 || r.kind != 0)
                continue;
            const mm_vec3 at = light_position(f, r);
            const bool inside = omni_light_camera_inside(distance_squared(f.eye, at), r.range);
            cull_light_sphere(platform, inside);
            p.light_omni.draw(*sphere, scaled_at(at, r.range, r.range, r.range), at.x, at.y, at.z, r.color, r.range,
                              r.fog_density, r.halo);
        }
    // The last sphere may have left front-face culling on and the depth test off, so both are set
    // again for the quads.
    gl_set_depth_state(true, false);
    platform.set_cull_face(face_back);
    p.light_omni.bind(p.fullscreen_camera, f.cameras.render, *t.gbuffer, *t.water_depth, lists.underwater_color,
                      lists.sky_color_horizon, lists.sky_color_zenith, lists.is_underwater);
    if (const mm_resource_geometry* quad = unit_quad(f))
        for (const c_render_light_record& r : lists.lights)
        {
            if (r.visible == 0 || r.kind != 1)
                continue;
            const mm_vec3 at = light_position(f, r);
            // The full-screen camera fits the quad, so it needs no transform; the light's place
            // and range reach the material as values.
            p.light_omni.draw(*quad, math_mat4_make_identity(), at.x, at.y, at.z, r.color, r.range, r.fog_density,
                              r.halo);
        }
    p.light_omni.unbind();
}

// Sets no blend state and relies on the additive blending from omni_lights, so it must run after
// it.
void tube_lights(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    profiler_scope timing(p.profiler_tube_lights);
    p.light_tube.bind(f.cameras.render, f.cameras.render, *f.t.gbuffer);
    if (const mm_resource_geometry* sphere = light_sphere(f))
        for (const c_render_tube_light_record& r : f.lists.tube_lights)
        {
            if (r.visible == 0)
                continue;
            // In the tube's own space the test needs only its length and range, whichever way the
            // tube points.
            const mm_vec3 local = math_mat4_inverse_transform_point(r.transform, f.eye);
            const bool inside = tube_light_camera_inside(local, r.length, r.range);
            cull_light_sphere(f.platform, inside);
            // The stretch is applied in the tube's space, before its transform, so it follows the
            // tube's own z axis. Range 2 and length 6 scale the sphere by 2, 2 and 8.
            const mm_mat4 world = math_mat4_mul(r.transform, scaled_at({}, r.range, r.range, r.range + r.length));
            p.light_tube.draw(*sphere, world, r.start, r.end, r.range, r.color);
        }
    p.light_tube.unbind();
}

void spot_lights(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    const c_render_draw_lists& lists = f.lists;
    profiler_scope timing(p.profiler_spot_lights);
    p.light_spot.bind(f.in.fog_density, f.cameras.render, *f.t.gbuffer, *f.t.water_depth, lists.underwater_color,
                      lists.is_underwater);
    if (const mm_resource_geometry* cone = spot_cone(f))
        for (const c_render_spot_light_record& r : lists.spot_lights)
        {
            if (r.visible == 0)
                continue;
            const spot_frame s = spot_at(f, r);
            // The same rule as in cull_light_sphere, applied to the cone.
            gl_set_depth_state(!s.camera_inside, false);
            f.platform.set_cull_face(s.camera_inside ? face_front : face_back);
            // The cone's shape is applied first and the light's pose after it. The view projection
            // comes from the camera at the same blended pose and goes with the shadow map.
            p.light_spot.draw(*cone, math_mat4_mul(s.world, spot_light_cone_transform(r)), spot_light_range(r),
                              spot_light_color(r), profile_of(r), shadow_of(r), s.camera.view_projection);
        }
    p.light_spot.unbind();
}

// Sets culling and depth again because the spot loop leaves those of its last light. The blend
// function is not set and is still the additive one.
void stars(c_render_frame_pass& f)
{
    f.platform.set_blend_enabled(true);
    // The test hides stars behind geometry, using the depth that renderer_frame_lights copies into
    // scene_color at its start.
    gl_set_depth_state(true, false);
    f.platform.set_cull_face(face_back);
    f.p.stars.bind(f.cameras.render, int32_t(f.lists.animation_tick));
    for (const c_render_transform_record& r : f.lists.stars)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            f.p.stars.draw(*g, r.first_index, r.index_count, r.transform, r.parameter);
    f.p.stars.unbind();
}

void flares_into_volumes(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    gl_set_depth_state(false, false);
    p.light_spot_flare.bind(f.cameras.render, *f.t.gbuffer);
    for (const c_render_spot_light_record& r : f.lists.spot_lights)
    {
        if (r.visible == 0)
            continue;
        const spot_frame s = spot_at(f, r);
        mm_mat4 world;
        mm_vec3 color;
        float fade = 0.0f;
        // Fills world, color and fade; on false the light gets no flare and the three are not
        // used.
        if (spot_light_flare(f.eye, s.position, s.direction, spot_light_angle(r), spot_light_range(r),
                             spot_light_color(r), world, color, fade))
            p.light_spot_flare.draw(p.fullscreen_quad, color.x, color.y, color.z, s.position.x, s.position.y,
                                    s.position.z, fade, world);
    }
    for (const c_render_light_record& r : f.lists.lights)
    {
        if (r.visible == 0 || r.flare == 0)
            continue;
        const mm_vec3 at = light_position(f, r);
        mm_mat4 world;
        mm_vec3 color;
        float fade = 0.0f;
        // Has no result to test, unlike the spot version, so the visible and flare flags above
        // decide alone.
        light_volume_flare(f.eye, at, r.range, r.color, world, color, fade);
        p.light_spot_flare.draw(p.fullscreen_quad, color.x, color.y, color.z, at.x, at.y, at.z, fade, world);
    }
    p.light_spot_flare.unbind();
}

// Makes the same two rounds as omni_lights with the volume material. The depth test is off, so the
// scene's depth reaches the material only through the targets given to bind.
void omni_volumes(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    const c_render_target_set& t = f.t;
    const c_render_draw_lists& lists = f.lists;
    profiler_scope timing(p.profiler_omni_volumes);
    gl_set_cull_enabled(true);
    gl_set_depth_state(false, false);
    f.platform.set_cull_face(face_back);
    const int32_t level = int32_t(t.light_volume_level);
    p.light_omni_volume.bind(f.cameras.render, f.cameras.render, *t.gbuffer, *t.water_depth, *t.depth_pyramid, level);
    if (const mm_resource_geometry* sphere = light_sphere(f))
        for (const c_render_light_record& r : lists.lights)
            if (r.visible != 0 && r.kind == 0)
            {
                const mm_vec3 at = light_position(f, r);
                p.light_omni_volume.draw(*sphere, scaled_at(at, r.range, r.range, r.range), at.x, at.y, at.z, r.color,
                                         r.range, r.fog_density, r.fog_density_underwater, r.halo, 1.0f,
                                         lists.is_underwater);
            }
    // Only the first camera changes, so the quad covers the screen while the light is still worked
    // out for the scene's view.
    p.light_omni_volume.bind(p.fullscreen_camera, f.cameras.render, *t.gbuffer, *t.water_depth, *t.depth_pyramid,
                             level);
    if (const mm_resource_geometry* quad = unit_quad(f))
        for (const c_render_light_record& r : lists.lights)
            if (r.visible != 0 && r.kind == 1)
            {
                const mm_vec3 at = light_position(f, r);
                p.light_omni_volume.draw(*quad, math_mat4_make_identity(), at.x, at.y, at.z, r.color, r.range,
                                         r.fog_density, r.fog_density_underwater, r.halo, 100000.0f,
                                         lists.is_underwater);
            }
    p.light_omni_volume.unbind();
}

void spot_volumes(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    const c_render_target_set& t = f.t;
    profiler_scope timing(p.profiler_spot_volumes);
    // The water height is passed on by reference below, so without it no spot volume is drawn.
    if (t.water_height == nullptr)
        return;
    p.light_spot_volume.bind(f.in.fog_density, f.cameras.render, f.cameras.water, *t.depth_pyramid, *t.water_height,
                             f.lists.underwater_color, int32_t(t.light_volume_steps));
    if (const mm_resource_geometry* cone = spot_cone(f))
        for (const c_render_spot_light_record& r : f.lists.spot_lights)
        {
            // Lights without a volume are left out here but still light surfaces in spot_lights
            // and may have a flare.
            if (r.visible == 0 || !spot_light_has_volume(r))
                continue;
            const spot_frame s = spot_at(f, r);
            // Off whether the camera is inside or not, unlike in spot_lights; the material has the
            // depth pyramid to compare with.
            gl_set_depth_state(false, false);
            f.platform.set_cull_face(s.camera_inside ? face_front : face_back);
            p.light_spot_volume.draw(*cone, math_mat4_mul(s.world, spot_light_cone_transform(r)), s.direction,
                                     spot_light_range(r), spot_light_angle(r), spot_light_color(r), profile_of(r),
                                     shadow_of(r), s.camera.view_projection, s.camera_inside ? 1 : 0);
        }
    p.light_spot_volume.unbind();
}

} // namespace

void renderer_frame_heatmap(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    c_render_target_set& t = f.t;
    const c_render_draw_lists& lists = f.lists;
    // Returns before any state is changed, so a frame without these targets goes on with the state
    // it had.
    if (t.heatmap == nullptr || t.heatmap_blur == nullptr)
        return;
    // Cleared to zero because everything that follows is added up.
    t.heatmap->bind_and_clear({0, 0, 0, 0}, true);
    platform.set_blend_enabled(true);
    // A plain sum: two sources of 0.25 on one pixel give 0.5.
    platform.set_blend_func(blend_one, blend_one);
    gl_set_depth_state(false, false);
    gl_set_cull_enabled(true);
    platform.set_cull_face(face_back);
    // Lava goes first so that the blur spreads lava alone; the light spheres are added afterwards
    // and stay unblurred. Without lava the blur is skipped.
    if (lists.lava_meshes.size() != 0)
    {
        p.light_lava_heatmap.bind(f.cameras.heatmap, *t.gbuffer);
        for (const c_render_mesh_instance& r : lists.lava_meshes)
            if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
                p.light_lava_heatmap.draw(*g, r.first_index, r.index_count,
                                          f.blended(r.previous_transform, r.transform), r.intensity);
        p.light_lava_heatmap.unbind();
        // The blur has to replace pixels; with the summing blend it would add to what the target
        // already holds.
        platform.set_blend_enabled(false);
        renderer_blur_pair(p, platform, *t.heatmap, *t.heatmap_blur, 10.0f, t, false);
        renderer_blur_pair(p, platform, *t.heatmap, *t.heatmap_blur, 10.0f, t, false);
        platform.set_blend_enabled(true);
        // The blur works through a second target, so the heatmap and its viewport are bound again,
        // without a clear that would wipe the lava.
        glBindFramebuffer(GL_FRAMEBUFFER, t.heatmap->gl_framebuffer);
        glViewport(0, 0, GLsizei(t.heatmap->width), GLsizei(t.heatmap->height));
    }
    p.light_omni_heatmap.bind(f.cameras.heatmap, *t.gbuffer);
    // A record's value is used twice: 5 scales the sphere by 5 and is also passed to the material.
    if (const mm_resource_geometry* sphere = light_sphere(f))
        for (const c_render_point_record& r : lists.heatmap_lights)
            if (r.visible != 0)
                p.light_omni_heatmap.draw(*sphere, scaled_at(r.position, r.value, r.value, r.value), r.value);
    p.light_omni_heatmap.unbind();
    gl_set_depth_state(false, false);
    platform.set_cull_face(face_back);
    // Blending stays enabled with this function on return. The heatmap step in
    // renderer_frame_lights sets none itself and draws with what it finds.
    platform.set_blend_func(blend_src_alpha, blend_one);
}

void renderer_frame_lights(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    c_render_target_set& t = f.t;
    const c_render_draw_lists& lists = f.lists;
    const c_render_frame_inputs& in = f.in;
    // The local lights and stars are tested against this depth, so it has to be copied before they
    // are drawn. The clear that follows touches colour only, and the copied depth survives it.
    t.gbuffer->blit_to(t.scene_color, false, true, true);
    t.scene_color->bind_and_clear_buffers(true, false, false);
    gl_set_depth_state(false, false);
    {
        profiler_scope timing(p.profiler_directional_light);
        const mm_vec3_f64& at = math_mat4_f64_translation(f.cameras.render.transform);
        // Subtracted in double and only then narrowed. At 10000000.25 with the origin at 10000000
        // the result is 0.25; narrowing first would lose the fraction, as floats of that size are
        // 1 apart.
        const mm_vec3 camera_world{float(at.x - lists.origin.x), float(at.y - lists.origin.y),
                                   float(at.z - lists.origin.z)};
        const bool clear_air = clear_air_variant_draws_alike(in.is_underwater, in.ash_density);
        // The clear-air program is taken only when the inputs make both draw alike, and
        // light_and_sea_full_programs forces the full one. Both have the same type, so one bind
        // serves.
        c_material_light& light = clear_air && !p.light_and_sea_full_programs ? p.light_clear_air : p.light;
        // The SSAO target and the flag near the end come from the same test, so the flag is 0
        // whenever null is passed for it.
        light.bind(p.fullscreen_camera, f.cameras.render, f.cameras.sun, f.cameras.cascades, t.shadow_atlas,
                   in.sky_horizon, in.sky_zenith, lists.ambient_color_low, lists.ambient_color_high, in.light_color,
                   in.light_intensity, in.fog_density, in.is_underwater, in.underwater_color, in.ash_density,
                   in.ash_color, *t.gbuffer, t.has_ssao ? t.ssao : nullptr, t.water_depth, camera_world,
                   t.has_ssao ? 1 : 0, lists.origin);
        light.draw_fullscreen(p.fullscreen_quad);
        light.unbind();
        // The target is dereferenced in the bind, so the list's flag alone is not enough.
        if (lists.has_heatmap != 0 && t.heatmap != nullptr)
        {
            p.light_heatmap_apply.bind(p.fullscreen_camera, f.cameras.render, f.cameras.heatmap, *t.gbuffer,
                                       *t.water_depth, *t.heatmap, lists.underwater_color, lists.sky_color_horizon,
                                       lists.sky_color_zenith, lists.is_underwater);
            p.light_heatmap_apply.draw(p.fullscreen_quad);
            p.light_heatmap_apply.unbind();
        }
    }
    // Has to come first of the four, as it turns on the additive blending that the others draw
    // with.
    omni_lights(f);
    tube_lights(f);
    spot_lights(f);
    stars(f);
}

// Must follow renderer_frame_lights: the three steps that fill the volume target set no blend
// state and add up with the one left there. If a target is missing, the lit scene stays as it is.
void renderer_frame_light_volumes(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    c_render_target_set& t = f.t;
    if (t.light_volumes == nullptr || t.light_volumes_blur == nullptr || t.depth_pyramid == nullptr)
        return;
    // Black adds nothing under additive blending, so pixels without a flare or volume leave the
    // scene unchanged.
    t.light_volumes->bind_and_clear({0, 0, 0, 255}, false);
    flares_into_volumes(f);
    omni_volumes(f);
    spot_volumes(f);
    platform.set_cull_face(face_back);
    // A divisor of 1 goes to the composite unblurred. Blending is off during the blur so that it
    // replaces pixels instead of adding to them, and on again for the composite.
    if (t.light_volume_divisor >= 2)
    {
        platform.set_blend_enabled(false);
        renderer_blur_pair(p, platform, *t.light_volumes, *t.light_volumes_blur, 5.0f, t, true);
        platform.set_blend_enabled(true);
    }
    // Bound without a clear, as the lit scene is already in this target.
    glBindFramebuffer(GL_FRAMEBUFFER, t.scene_color->gl_framebuffer);
    glViewport(0, 0, GLsizei(t.scene_color->width), GLsizei(t.scene_color->height));
    platform.set_blend_func(blend_src_alpha, blend_one);
    p.light_spot_volume_composite.bind(p.fullscreen_camera, *t.light_volumes);
    p.light_spot_volume_composite.draw(p.fullscreen_quad);
    p.light_spot_volume_composite.unbind();
    // Leaves depth tested but not written, and the usual transparency function chosen with
    // blending off, so a later step that wants it only has to enable blending.
    gl_set_depth_state(true, false);
    platform.set_cull_face(face_back);
    platform.set_blend_func(blend_src_alpha, blend_one_minus_src_alpha);
    platform.set_blend_enabled(false);
    gl_set_cull_enabled(true);
}
