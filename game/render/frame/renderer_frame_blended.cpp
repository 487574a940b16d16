/*
 * Draws the frame's blended stages and, between them, the sea. Additive meshes and quads come
 * first, then the ocean surface, then light flares, monitors, glass, overlay quads and wind
 * streaks. All stages work on one frame pass, which carries the pipeline, cameras, lists and
 * targets. They also share the blend, depth, culling and polygon offset state, and several rely on
 * what the stage before them left set, so moving a call means checking that state again.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/mm_gl.h"
#include "game/render/frame/renderer_frame_pass.h"
#include "game/render/frame/renderer_frame_rules.h"
#include "game/render/materials/clear_air_variant.h"
#include "game/render/profiler/gpu_profiler_scope.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <bit>

namespace
{

// `front` names the faces that are culled, not the ones that stay: true leaves the back faces
// showing.
void front_faces(mm_platform_api& platform, bool front)
{
    platform.set_cull_face(front ? face_front : face_back);
}

// A quad's colour, which its submitter wrote as float bits.
float quad_channel(const c_render_transform_pair_record& r, int channel)
{
    // A numeric conversion would be wrong here: the word 0x3F800000 stands for 1.0, not for
    // 1065353216.
    return std::bit_cast<float>(r.words[channel]);
}

void additive_textured_quads(c_render_frame_pass& f)
{
    c_material_additive_textured& m = f.p.additive_textured;
    m.bind(f.cameras.render);
    for (const c_render_transform_pair_record& r : f.lists.additive_textured_meshes)
    {
        const mm_resource_geometry* g = frame_geometry(r.mesh);
        const mm_resource_texture* t = frame_texture(r.texture);
        // First 0 with count 0 asks for the whole mesh. A record lacking its mesh or its texture
        // is skipped.
        if (g != nullptr && t != nullptr)
            m.draw(*g, 0, 0, f.blended(r.previous_transform, r.transform), *t, quad_channel(r, 0),
                   quad_channel(r, 1), quad_channel(r, 2), r.scale);
    }
    m.unbind();
}

// Untinted, at the texture's own alpha: the texture and the vertex colours give the quad its look.
void plain_textured_quads(c_render_frame_pass& f, const mm_queue<c_render_transform_pair_record>& list)
{
    constexpr mm_color8 white{255, 255, 255, 255};
    // Sets no blend function: the caller's decides whether a list is added to the scene or laid
    // over it by alpha, and the two calls in this pass differ in just that.
    c_material_basic_texture& m = f.p.basic_texture;
    m.bind(f.cameras.render);
    for (const c_render_transform_pair_record& r : list)
    {
        const mm_resource_geometry* g = frame_geometry(r.mesh);
        const mm_resource_texture* t = frame_texture(r.texture);
        if (g != nullptr && t != nullptr)
            m.draw_geometry(*g, *t, f.blended(r.previous_transform, r.transform), 1.0f, white);
    }
    m.unbind();
}

void additive_lists(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    const c_render_draw_lists& lists = f.lists;
    const mm_camera& camera = f.cameras.render;

    p.additive_anim.bind(camera, p.current_view_projection);
    for (const c_render_skinned_mesh_instance& r : lists.additive_skinned_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            p.additive_anim.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                                 r.intensity, r.force_color, r.color, r.preview, r.bones.data, r.previous_bones.data,
                                 r.bone_count, lists.interpolation_factor, r.hidden_bone, r.hidden_bone_scale);
    p.additive_anim.unbind();

    // A fish gets both of its end transforms beside the blended one, to go with the previous and
    // next view projections bound here. Its phases are worked out from the lists' tick, so no
    // animation state is kept in this pass.
    p.fish_b.bind(camera, f.cameras.previous.view_projection, f.cameras.next.view_projection);
    for (const c_render_fish_record& r : lists.fish_b)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
            p.fish_b.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                          r.previous_transform, r.transform, r.light_factor, r.animation_scale,
                          fish_time_phase(lists.animation_tick, r.animation_rate), r.time_phase_offset,
                          fish_light_phase(lists.animation_tick));
    p.fish_b.unbind();

    // Culling is on from here through the lava meshes; the shock waves need it to choose which
    // half of the sphere shows.
    gl_set_cull_enabled(true);
    p.shockwave.bind(camera);
    // Without the shared resources or the sphere mesh no shock wave is drawn, but the material is
    // still bound and unbound.
    const mm_resource_geometry* sphere = f.shared != nullptr ? frame_shared_mesh(f.shared->sky_sphere_mesh) : nullptr;
    if (sphere != nullptr)
        for (const c_render_segment_record& r : lists.shockwaves)
        {
            if (r.visible == 0)
                continue;
            // The squared length from eye to centre goes to the inside test together with the
            // plain radius.
            const mm_vec3 d{r.start.x - f.eye.x, r.start.y - f.eye.y, r.start.z - f.eye.z};
            // The sphere faces outwards: from outside its near half, from inside its back faces.
            front_faces(platform, omni_light_camera_inside(math_vec3_length_squared(d), r.radius));
            // Scales by the radius along the diagonal and moves to the start point: with a radius
            // of 30, a mesh point 1 unit from the sphere's centre lands 30 m from `start`.
            mm_mat4 world = math_mat4_make_identity();
            world.m[0] = world.m[5] = world.m[10] = r.radius;
            math_mat4_translation(world) = r.start;
            p.shockwave.draw(1.0f, *sphere, world);
        }
    p.shockwave.unbind();
    // The last shock wave may have left front faces culled, which would turn the additive and lava
    // meshes inside out.
    platform.set_cull_face(face_back);

    p.additive.bind(camera);
    for (const c_render_mesh_instance& r : lists.additive_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
            p.additive.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                            r.force_color, r.override_colors[0], r.intensity);
    p.additive.unbind();
    p.additive_lava.bind(camera);
    for (const c_render_mesh_instance& r : lists.lava_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
            p.additive_lava.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                                 r.intensity, lists.ash_density, f.in.fog_density, f.in.animation_time);
    p.additive_lava.unbind();
    // Clipped meshes and the textured quads show both of their sides.
    gl_set_cull_enabled(false);
    p.additive_clip.bind(camera);
    for (const c_render_clipped_mesh_instance& r : lists.additive_clip_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
            p.additive_clip.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                                 r.flags[1], r.color, r.parameter, r.clip);
    p.additive_clip.unbind();
    additive_textured_quads(f);
    plain_textured_quads(f, lists.textured_quads);
}

void ocean_surface(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    c_render_target_set& t = f.t;
    const c_render_draw_lists& lists = f.lists;
    profiler_scope timing(p.profiler_ocean);
    // Undoes the additive stage's state. The sea is drawn as an opaque surface, with blending off
    // and depth written, so that nearer tiles can hide the farther ones drawn after them.
    platform.set_polygon_offset_fill(false);
    gl_set_cull_enabled(true);
    platform.set_blend_enabled(false);
    gl_set_depth_state(true, true);
    // With clamping, triangles reaching past the near or far plane are not cut there; their depth
    // is held at the limit instead.
    platform.set_depth_clamp(true);
    // The copy of the scene so far is for the sea's program alone (the stages after it clear
    // that target before they write it): the editor's backdrop has no sea to read it.
    const bool sea_drawn = !f.in.editor_look && t.depth_pyramid != nullptr;
    // The water program reads this copy while it writes to scene_color, since sampling the target
    // being drawn into gives undefined results. The copy must therefore be taken before the bind
    // below.
    if (sea_drawn)
        t.scene_color->blit_to(t.scene_color_b, true, false, false);
    // Bound even when no sea is drawn: the stages after this one bind no framebuffer themselves.
    glBindFramebuffer(GL_FRAMEBUFFER, t.scene_color->gl_framebuffer);
    glViewport(0, 0, GLsizei(t.scene_color->width), GLsizei(t.scene_color->height));
    if (sea_drawn)
    {
        platform.set_draw_buffer(0);
        platform.set_stencil_enabled(true);
        // The sea covers only pixels whose stencil value is 0, so any that earlier stages marked
        // otherwise keep their picture.
        platform.set_stencil_func(compare_equal, 0);
        gl_set_cull_enabled(false);
        const auto* sea_map = static_cast<const c_resource_object_texture*>(lists.wave_texture);
        const bool clear_air = clear_air_variant_draws_alike(lists.is_below_sea_surface, lists.ash_density);
        // The clear-air program is taken only when it would draw alike and full programs are not
        // forced. Holding the choice in one reference keeps bind, draw and unbind on the same
        // material.
        c_material_water& water = clear_air && !p.light_and_sea_full_programs ? p.water_clear_air : p.water;
        water.bind(f.cameras.render, f.cameras.sun, *t.scene_color_b, t.depth_pyramid->color.gl_name,
                   sea_map != nullptr ? sea_map->texture : nullptr, lists.sky_color_horizon, lists.sky_color_zenith,
                   lists.underwater_color, f.in.fog_density, lists.ash_density, lists.ash_color,
                   lists.light_intensity, lists.light_color, lists.is_below_sea_surface, f.in.wave_timer,
                   {float(lists.wave_origin.x), float(lists.wave_origin.y), float(lists.wave_origin.z)},
                   lists.wave_magnitude, float(lists.whirlpool_factor), lists.origin);
        // Seen from above in the debug view, the sea is left out so that it does not cover what
        // lies under it.
        if (!p.debug_view_from_above)
        {
            // The order holds indices into lists.ocean_tiles, so it has to be built from this same
            // list; a tile missing from it is not drawn.
            for (const uint32_t i : f.sea_order)
            {
                const c_render_single_transform_mesh_record& tile = *lists.ocean_tiles.at(i);
                if (const mm_resource_geometry* g = frame_geometry(tile.mesh); g != nullptr && tile.visible != 0)
                    water.draw(*g, tile.transform, tile.first_index, tile.index_count);
            }
        }
        water.unbind();
        gl_set_cull_enabled(true);
        platform.set_stencil_enabled(false);
        gl_set_depth_state(false, false);
    }
    // Clamping ends with the sea, and blending comes back on for the flares, monitors and glass.
    platform.set_depth_clamp(false);
    platform.set_blend_enabled(true);
    platform.set_cull_face(face_back);
}

void light_flares(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    const c_render_draw_lists& lists = f.lists;
    platform.set_blend_enabled(true);
    platform.set_cull_face(face_back);
    // The sea switched the offset off. Set again here, it also serves the depth-tested stages that
    // follow, which do not set it themselves.
    platform.set_polygon_offset_fill(true);
    gl_set_polygon_offset(-1.0f, -100.0f);
    platform.set_blend_func(blend_src_alpha, blend_one);
    gl_set_cull_enabled(false);
    gl_set_depth_state(false, false);
    const mm_camera& camera = f.cameras.render;
    // Flares are drawn with the depth state off, so scene depth does not cut their quads; the
    // program is handed the geometry buffer and the water depth instead.
    p.light_flare.bind(f.in.fog_density, camera, lists.is_underwater, *f.t.gbuffer, *f.t.water_depth);
    for (const c_render_light_record& r : lists.lights)
    {
        if (r.visible == 0)
            continue;
        // Blending takes the older value first, as with previous_transform elsewhere, so `end`
        // serves as the light's previous position and `start` as its latest.
        const mm_vec3 at = f.blended(r.end, r.start);
        float size = 0.0f;
        mm_vec3 color;
        // A false result means this light gives no flare; otherwise size and colour have been
        // filled in.
        if (!light_flare(r.color, r.range, lists.fog_density, lists.view_distance, math_vec3_distance(f.eye, at), size,
                         color))
            continue;
        mm_mat4 world = math_mat4_make_identity();
        // Copying the camera's rotation turns the quad to face the view. A size of 2 doubles the
        // first two columns, its width and height, and leaves the third at its own length; the
        // translation is the light's, not the camera's.
        const float scale[3] = {size, size, 1.0f};
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row)
                world.m[4 * c + row] = float(camera.transform.m[4 * c + row]) * scale[c];
        math_mat4_translation(world) = at;
        p.light_flare.draw(p.fullscreen_quad, color.x, color.y, color.z, at.x, at.y, at.z, world);
    }
    p.light_flare.unbind();
}

void glass_lists(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    const c_render_draw_lists& lists = f.lists;
    const mm_camera& camera = f.cameras.render;
    gl_set_cull_enabled(false);
    platform.set_blend_enabled(true);
    // Depth is tested but not written, so a pane drawn first does not hide another behind it.
    gl_set_depth_state(true, false);
    gl_set_cull_enabled(true);
    platform.set_cull_face(face_back);
    // The source colour is added as it stands, so it must already be multiplied by its alpha: at
    // alpha 0.25 the scene keeps 0.75 of its value and the glass colour is added whole.
    platform.set_blend_func(blend_one, blend_one_minus_src_alpha);
    const mm_resource_target& water_depth = *f.t.water_depth;
    p.glass.bind(platform, camera, f.in.sky_zenith, f.in.sky_horizon, f.in.fog_density, lists.is_underwater,
                 water_depth);
    for (const c_render_mesh_instance& r : lists.glass_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
        {
            // The culled side can change with each record, which is why back-face culling is
            // restored before the skinned and clipped glass.
            front_faces(platform, r.front_face != 0);
            p.glass.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                         r.override_colors[0]);
        }
    platform.set_cull_face(face_back);
    p.glass.unbind();
    p.glass_anim.bind(platform, camera, f.in.sky_zenith, f.in.sky_horizon, f.in.fog_density, lists.is_underwater,
                      water_depth);
    for (const c_render_skinned_mesh_instance& r : lists.glass_skinned_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
            p.glass_anim.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform), r.color,
                              r.bones.data, r.previous_bones.data, r.bone_count, lists.interpolation_factor,
                              r.hidden_bone, r.hidden_bone_scale);
    p.glass_anim.unbind();
    p.glass_clip.bind(platform, camera, f.in.sky_zenith, f.in.sky_horizon, f.in.fog_density, lists.is_underwater,
                      water_depth);
    for (const c_render_clipped_mesh_instance& r : lists.glass_clip_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
            p.glass_clip.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform), r.color,
                              r.clip);
    p.glass_clip.unbind();
}

// Each screen shows its camera's picture under its scripts' drawing, at full brightness of
// its colours; a screen whose targets are not made is left dark.
void monitor_screens(c_render_frame_pass& f)
{
    constexpr uint32_t opaque_white = 0xFFFFFFFFu;
    c_material_additive_monitor& m = f.p.additive_monitor;
    m.bind(f.cameras.render);
    for (const c_render_triple_transform_record& r : f.lists.monitors)
    {
        front_faces(f.platform, r.cull_front != 0);
        // Only the record's own transform is blended between its two states; the third transform
        // is used as it is. The picture is added under the blend function light_flares left, so
        // this runs before the glass changes it.
        m.draw(f.p.monitor_quad, frame_target(r.video_target), frame_target(r.overlay_target),
               math_mat4_mul(f.blended(r.previous_transform, r.transform), r.third_transform),
               r.video_flag != 0 ? 1.0f : 0.0f, r.alpha, opaque_white);
    }
    f.platform.set_cull_face(face_back);
    m.unbind();
}

// The streaks are in world space on their owner's mesh; the material moves them by the origin.
void wind_particles(c_render_frame_pass& f)
{
    const c_render_draw_lists& lists = f.lists;
    // Under water there are no wind streaks, and the material is not even bound.
    if (lists.is_below_sea_surface != 0)
        return;
    c_material_wind_particle& m = f.p.wind_particle;
    const mm_vec3& sky = lists.sky_color_horizon;
    m.bind(lists.wind_intensity, f.cameras.render, sky.x, sky.y, sky.z, int32_t(lists.wind_max_tick), lists.origin);
    for (const c_render_owner_record& r : lists.wind_particles)
    {
        const mm_resource_geometry* g = frame_geometry(r.mesh);
        const mm_resource_texture* t = frame_texture(r.texture);
        if (g != nullptr && t != nullptr)
            m.draw(*g, *t, r.count);
    }
    m.unbind();
}

} // namespace

void renderer_frame_blended(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    {
        // The inner block ends this timing before the sea starts its own; the second scope below
        // times the remaining blended stages.
        profiler_scope timing(p.profiler_blended);
        platform.set_blend_enabled(true);
        // Tested against the scene but not written: glowing meshes must not hide one another or
        // the sea drawn after them.
        gl_set_depth_state(true, false);
        platform.set_cull_face(face_back);
        platform.set_polygon_offset_fill(true);
        // A negative offset pulls depths towards the eye, so a quad lying on a wall wins over it
        // instead of flickering.
        gl_set_polygon_offset(-1.0f, -100.0f);
        // Adds the source times its alpha: a colour of 0.4 at alpha 0.5 adds 0.2. Sums do not
        // depend on order, so these lists need no sorting.
        platform.set_blend_func(blend_src_alpha, blend_one);
        gl_set_cull_enabled(false);
        additive_lists(f);
    }
    // Comes after the additive lists because it copies scene_color for the water to read, and
    // before the flares and glass, which the opaque sea would otherwise paint over.
    ocean_surface(f);
    profiler_scope timing(p.profiler_blended);
    light_flares(f);
    // The flares turned depth testing off; the monitors, glass, overlay quads and wind need it
    // back.
    gl_set_depth_state(true, false);
    monitor_screens(f);
    glass_lists(f);
    // Unlike the glass, these quads have colours not yet multiplied by alpha, so the blend does
    // it.
    platform.set_blend_func(blend_src_alpha, blend_one_minus_src_alpha);
    plain_textured_quads(f, f.lists.overlay_textured_quads);
    // The glass left culling on, which would drop streaks seen from behind.
    gl_set_cull_enabled(false);
    wind_particles(f);
    // Leaves additive blending with depth off as the state handed to whatever draws next.
    platform.set_blend_func(blend_src_alpha, blend_one);
    gl_set_depth_state(false, false);
}
