/*
 * Fills the G-buffer for one frame. The entry point clears the target, sets a baseline of depth,
 * culling and blend state, and then draws the solid lists, the particle lists, and last the sky
 * and foam decals. A list is mostly drawn by binding its material, resolving a record's mesh,
 * skipping the record if that fails, and drawing it. The steps share the GL state and the bound
 * target, so a step that changes either must put it back or leave it to a later step that sets it
 * again.
 */
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_resource_buffer.h"
#include "game/render/frame/clip_volume_culling.h"
#include "game/render/frame/renderer_frame_pass.h"
#include "game/render/frame/renderer_frame_rules.h"
#include "game/render/profiler/gpu_profiler_scope.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// A record's own polygon offset and front-face culling, undone when it is drawn.
class record_state
{
public:
    // Changes only what the record asks for. The offset of -1, -1 pulls the faces slightly towards
    // the camera, so that a surface lying on another one passes the compare_less depth test.
    record_state(mm_platform_api& platform, bool offset, bool front_face)
        : m_platform(platform), m_offset(offset), m_front(front_face)
    {
        if (m_offset)
        {
            m_platform.set_polygon_offset_fill(true);
            gl_set_polygon_offset(-1.0f, -1.0f);
        }
        if (m_front)
            m_platform.set_cull_face(face_front);
    }
    // Returns to the pass's baseline, offset off and back faces culled, not to whatever was set
    // before the constructor ran. Made with offset true inside a block that already has the offset
    // on, it would switch the offset off for the rest of that block.
    ~record_state()
    {
        if (m_offset)
            m_platform.set_polygon_offset_fill(false);
        if (m_front)
            m_platform.set_cull_face(face_back);
    }
    // A copy would run the destructor twice and drop the state while the first object still needs
    // it.
    record_state(const record_state&) = delete;
    record_state& operator=(const record_state&) = delete;

private:
    mm_platform_api& m_platform;
    bool m_offset;
    bool m_front;
};

// Serves the materials whose bind takes just the render camera and the two view projections; those
// that also need wind, noise or time are bound directly.
template <class Material>
void bind_scene(const c_render_frame_pass& f, Material& material)
{
    material.bind(f.cameras.render, f.cameras.previous.view_projection, f.cameras.next.view_projection);
}

// Draws a list whose records may be cut down to the index runs that can reach the view.
// solid_lists calls it twice with the same material, before and after the depth pyramid is made,
// so it binds and unbinds for itself.
void opaque_list(c_render_frame_pass& f, c_material_opaque& material, const mm_queue<c_render_mesh_instance>& list)
{
    bind_scene(f, material);
    // Kept outside the loop so its storage is reused. Both branches below must leave only the
    // current record's runs in it, as the loop does not clear it.
    std::vector<mesh_index_run> runs;
    for (const c_render_mesh_instance& r : list)
    {
        const mm_resource_geometry* g = frame_geometry(r.mesh);
        if (r.visible == 0 || g == nullptr)
            continue;
        // The same blended pose serves the clip test and the draw. Testing with the latest
        // transform instead could drop a moving mesh that is still on screen between two ticks.
        const mm_mat4 world = f.blended(r.previous_transform, r.transform);
        // The parts of the mesh that can reach the view, in the range as the material takes
        // it (count 0: to the last index; clamped to the indices held). A wireframe record is
        // drawn whole: its lines go over all its faces.
        const uint32_t first = std::min(r.first_index, g->index_count);
        // Clamping first beforehand keeps the unsigned subtraction from wrapping. With 300 indices
        // held, first_index 240 and index_count 0 give min(300, 60) = 60; first_index 500 gives
        // first 300 and count 0.
        const uint32_t count = std::min(r.index_count != 0 ? r.index_count : g->index_count, g->index_count - first);
        // These cases pass on the record's own numbers, not the clamped ones. A clamped count of 0
        // comes here too and does not reach mesh_clip_ranges.
        if (f.p.draw_out_of_view || r.wireframe != 0 || count == 0)
            runs.assign(1, {r.first_index, r.index_count});
        else
            mesh_clip_ranges(runs, *g, first, count, world, f.cameras.render.view_projection);
        // No part can reach the view, so the record is left before any state is touched.
        if (runs.empty())
            continue;
        // Lives to the end of the iteration, so one change of state covers all the record's runs.
        record_state state(f.platform, r.polygon_offset != 0, r.front_face != 0);
        for (const mesh_index_run& run : runs)
            material.draw(*g, run.first, run.count, world, r.previous_transform, r.transform, r.light_factor,
                          r.override_colors[0], r.override_colors[1], r.override_colors[2], r.preview, r.force_color,
                          r.disable_color_replace, r.wireframe);
    }
    material.unbind();
}

// A cell's standing or burnt trees: the tree mesh of the record's state and level, once per
// record of the cell's instance buffer (the record's own copy of it, so the main thread never
// reads the world's list), placed from the cell's origin.
void level_mesh_list(c_render_frame_pass& f, c_material_foliage_instanced& material,
                     const mm_queue<c_render_level_mesh_record>& list, float sway)
{
    if (f.shared == nullptr)
        return;
    std::vector<instance_run> runs;
    for (const c_render_level_mesh_record& r : list)
    {
        // The signs are tested before the casts below, because a negative value can wrap back into
        // range: kind -1 with level 3 would come out as mesh 0.
        if (r.visible == 0 || r.instances == nullptr || r.kind < 0 || r.level < 0)
            continue;
        // Meshes lie in threes, one group for each kind: kind 2, level 1 is mesh 7.
        const uint32_t mesh = uint32_t(r.kind) * 3 + uint32_t(r.level);
        if (mesh >= c_render_shared_resources::tree_mesh_count)
            continue;
        const mm_resource_geometry* g = frame_shared_mesh(f.shared->tree_meshes[mesh]);
        const c_resource_object_instance_buffer* buffer = r.instances;
        if (g == nullptr || buffer->buffer == nullptr)
            continue;
        const mm_resource_buffer_instance& instances = *buffer->buffer;
        // Only the translation is used; a rotation or scale in the record's transform has no
        // effect on the instances.
        const mm_vec3 offset = math_mat4_translation(r.transform);
        if (f.p.draw_out_of_view)
        {
            // words[0] is the record's instance count, passed here whole and from the start of the
            // buffer, since nothing is to be culled.
            material.draw(*g, 0, 0, instances, 0, r.words[0], offset, 1.0f, 0xffffffffu, 0, 0, 0);
            continue;
        }
        // Only records the GPU copy holds are drawn, as the material would bound them.
        instance_clip_runs(runs, *g, instances, 0, std::min(r.words[0], instances.uploaded_count), offset,
                           f.cameras.render.view_projection, sway);
        // A run counts in instances while the draw takes a position in the buffer, hence the
        // stride: with a stride of 16, a run starting at instance 40 begins at 640. Without any
        // run the record draws nothing.
        for (const instance_run& run : runs)
            material.draw(*g, 0, 0, instances, run.first * instances.stride, run.count, offset, 1.0f, 0xffffffffu, 0,
                          0, 0);
    }
}

// How far the trees' wind bends a vertex along x and z, at most, for each metre it stands
// above its mesh's origin: the wind's blended direction times its strength, the sway's
// largest factor 1 and the program's 0.02.
float tree_sway_reach(const mm_vec2& normal_a, const mm_vec2& normal_b, float blend, float intensity)
{
    // The length of a blend of two vectors is at most the blend of their lengths, so the bound
    // holds even when the two winds oppose each other. Absolute weights keep it true for a blend
    // outside 0 to 1: at 1.5 they are 0.5 and 1.5.
    const double a = std::hypot(double(normal_a.x), double(normal_a.y));
    const double b = std::hypot(double(normal_b.x), double(normal_b.y));
    const double t = double(blend);
    // Two unit normals, blend 0.5 and intensity 2 give (0.5 + 0.5) * 2 * 0.02 * 1.001 = 0.04004,
    // about 0.4 m at the top of a 10 m tree. The factor 1.001 leaves room for rounding on the way
    // to float.
    return float((a * std::abs(1.0 - t) + b * std::abs(t)) * std::abs(double(intensity)) * 0.02 * 1.001);
}

void foliage_lists(c_render_frame_pass& f)
{
    const c_render_draw_lists& lists = f.lists;
    // The wind is taken as horizontal, so the world's x and z become the x and y of the pair.
    const mm_vec2 normal_a{lists.wind_normal_a.x, lists.wind_normal_a.z};
    const mm_vec2 normal_b{lists.wind_normal_b.x, lists.wind_normal_b.z};
    f.p.trees.bind(f.cameras.render, f.cameras.previous.view_projection, f.cameras.next.view_projection,
                   tree_time_phase(lists.animation_tick), lists.wind_intensity, normal_a, normal_b,
                   lists.wind_blend_factor);
    // Built from the same wind values as the bind above, and the two must change together: too
    // small a sway would cut away trees whose bent tops still reach into the view.
    const float sway = tree_sway_reach(normal_a, normal_b, lists.wind_blend_factor, lists.wind_intensity);
    level_mesh_list(f, f.p.trees, lists.trees, sway);
    f.p.trees.unbind();
    // Time, strength and directions are all zero, so this material stands still and its clip test
    // needs no sway margin.
    f.p.foliage.bind(f.cameras.render, f.cameras.previous.view_projection, f.cameras.next.view_projection, 0.0f,
                     0.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f);
    level_mesh_list(f, f.p.foliage, lists.foliage, 0.0f);
    f.p.foliage.unbind();
}

// Called in the middle of the solid lists, so meshes drawn before the call are in the pyramid, and
// damageable, skinned and later ones are not. It leaves the G-buffer bound with depth test and
// writes on, as the next list expects.
void depth_pyramid_level_0(c_render_frame_pass& f)
{
    c_render_target_set& t = f.t;
    if (!t.has_ocean_foam || t.depth_copy == nullptr || t.depth_pyramid == nullptr)
        return;
    // Only depth is copied. The downsample reads this copy, so the G-buffer's own depth is not
    // sampled.
    t.gbuffer->blit_to(t.depth_copy, false, true, false);
    t.depth_pyramid->bind_and_clear_buffers(true, false, false);
    gl_set_depth_state(false, false);
    f.p.downsample_depth.bind(f.p.fullscreen_camera, f.cameras.render);
    f.p.downsample_depth.apply_from_target(f.p.fullscreen_quad, *t.depth_copy);
    f.p.downsample_depth.unbind();
    // Bound by hand, without a clear, to keep what the earlier lists drew. The viewport is set
    // back as well, since the pyramid's target can have another size.
    glBindFramebuffer(GL_FRAMEBUFFER, t.gbuffer->gl_framebuffer);
    glViewport(0, 0, GLsizei(t.gbuffer->width), GLsizei(t.gbuffer->height));
    gl_set_depth_state(true, true);
}

// The order matters in two places: the depth pyramid takes only what is drawn before it, and the
// damaged meshes come after the damageable ones so that their offset can win where surfaces
// coincide.
void solid_lists(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    const c_render_draw_lists& lists = f.lists;
    opaque_list(f, p.opaque, lists.opaque_meshes);
    foliage_lists(f);

    bind_scene(f, p.opaque_dither);
    // Blending is off in this pass, so a fade cannot come from it; the record's fade_alpha goes to
    // the material instead.
    for (const c_render_faded_mesh_instance& r : lists.dither_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
        {
            record_state state(f.platform, r.polygon_offset != 0, r.front_face != 0);
            p.opaque_dither.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                                 r.previous_transform, r.transform, r.light_factor, r.override_colors[0], r.preview,
                                 r.force_color, r.disable_color_replace, r.fade_alpha);
        }
    p.opaque_dither.unbind();

    bind_scene(f, p.opaque_clip);
    for (const c_render_clipped_mesh_instance& r : lists.clip_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
        {
            // This record type keeps its switches in an array: entry 3 picks front-face culling
            // here, and entries 0 to 2 go on to the draw.
            record_state state(f.platform, false, r.flags[3] != 0);
            p.opaque_clip.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                               r.previous_transform, r.transform, r.light_factor, r.color, r.flags[0], r.flags[1],
                               r.flags[2], r.clip);
        }
    p.opaque_clip.unbind();

    depth_pyramid_level_0(f);
    opaque_list(f, p.opaque, lists.damageable_meshes);

    // Held for the whole list rather than for each record, as compare_less rejects a surface at
    // equal depth to one already drawn.
    f.platform.set_polygon_offset_fill(true);
    gl_set_polygon_offset(-1.0f, -1.0f);
    p.opaque_damaged.bind(f.cameras.render, f.cameras.previous.view_projection, f.cameras.next.view_projection,
                          p.ocean_foam.noise1);
    for (const c_render_mesh_instance& r : lists.damaged_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr)
        {
            // The offset argument must stay false: with true, the destructor would turn the offset
            // off after the first record and leave the rest of the list without it.
            record_state state(f.platform, false, r.front_face != 0);
            p.opaque_damaged.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                                  r.previous_transform, r.transform, r.light_factor, r.override_colors[0], r.preview,
                                  r.force_color, r.disable_color_replace);
        }
    p.opaque_damaged.unbind();
    f.platform.set_polygon_offset_fill(false);

    bind_scene(f, p.opaque_anim);
    for (const c_render_skinned_mesh_instance& r : lists.skinned_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
        {
            record_state state(f.platform, false, r.front_face != 0);
            // The mesh's transform is blended before the call, but the bones are not: the material
            // gets both bone sets and the interpolation factor.
            p.opaque_anim.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                               r.previous_transform, r.transform, r.light_factor, r.force_color, r.color, r.preview,
                               r.bones.data, r.previous_bones.data, r.bone_count, lists.interpolation_factor,
                               r.hidden_bone, r.hidden_bone_scale);
        }
    p.opaque_anim.unbind();

    bind_scene(f, p.opaque_animated_vertices);
    for (const c_render_mesh_instance& r : lists.animated_vertex_meshes)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
        {
            record_state state(f.platform, r.polygon_offset != 0, r.front_face != 0);
            p.opaque_animated_vertices.draw(*g, r.first_index, r.index_count,
                                            f.blended(r.previous_transform, r.transform), r.previous_transform,
                                            r.transform, r.light_factor, r.override_colors[0], r.preview,
                                            r.force_color);
        }
    p.opaque_animated_vertices.unbind();
}

// No animation state is kept between frames: the phase is worked out anew from the animation tick
// and the record's rate, and time_phase_offset can set fish of the same rate apart.
void fish_list(c_render_frame_pass& f, c_material_fish& material, const mm_queue<c_render_fish_record>& list,
               bool glowing)
{
    const uint32_t tick = f.lists.animation_tick;
    bind_scene(f, material);
    for (const c_render_fish_record& r : list)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh); g != nullptr && r.visible != 0)
            material.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                          r.previous_transform, r.transform, r.light_factor, r.animation_scale,
                          fish_time_phase(tick, r.animation_rate), r.time_phase_offset,
                          glowing ? fish_light_phase(tick) : 0.0f);
    material.unbind();
}

// Each column over the ground its height map gives, rising with the eruption's progress as
// the frame sees it between two ticks.
void ash_clouds(c_render_frame_pass& f)
{
    const c_render_draw_lists& lists = f.lists;
    c_material_volcanic_ash& material = f.p.volcanic_ash;
    const mm_resource_texture* noise = f.p.ocean_foam.noise0;
    // Checked before the bind, so an empty list costs no material change. The noise also needs a
    // live GL texture; name 0 means there is none.
    if (lists.ash_clouds.empty() || noise == nullptr || noise->gl_name == 0)
        return;
    material.bind(f.cameras.render);
    for (const c_render_bounded_transform_record& r : lists.ash_clouds)
    {
        const mm_resource_geometry* g = frame_geometry(r.mesh);
        // The reference is untyped, so whoever fills the list must put a texture in slot 0; the
        // cast cannot check it.
        const mm_resource_texture* heightmap = frame_texture(static_cast<const c_resource_object_texture*>(r.references[0]));
        if (r.visible == 0 || g == nullptr || heightmap == nullptr)
            continue;
        const float t = lists.interpolation_factor;
        // Linear between ticks: from 0.2 to 0.4 at t 0.5 gives 0.3, and a column of height 100 is
        // then drawn 30 high. The transform itself is not blended.
        const float progress = r.previous_parameter + (r.parameter - r.previous_parameter) * t;
        material.draw(*noise, *heightmap, *g, 0, 0, r.transform, progress, r.points[0], r.points[1],
                      r.height * progress, r.radius);
    }
    material.unbind();
}

// The funnel is the shared spiral (the record's reference) stretched between its two points.
void tornadoes(c_render_frame_pass& f)
{
    const c_render_draw_lists& lists = f.lists;
    c_material_tornado& material = f.p.tornado;
    if (lists.tornadoes.empty())
        return;
    material.bind(f.in.animation_time, f.cameras.render);
    for (const c_render_parameter_segment_record& r : lists.tornadoes)
    {
        const mm_resource_geometry* g = frame_geometry(static_cast<const c_resource_object_geometry*>(r.reference));
        if (r.visible == 0 || g == nullptr)
            continue;
        // No transform is passed: the two end points place the funnel, and 0, 0 takes the whole
        // mesh.
        material.draw(*g, 0, 0, r.start, r.end, float(r.values[0]), float(r.values[1]), r.color);
    }
    material.unbind();
}

void particle_lists(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    const c_render_draw_lists& lists = f.lists;
    const c_render_frame_cameras& c = f.cameras;

    // Both effects are drawn from either side, so culling is off around the pair.
    gl_set_cull_enabled(false);
    ash_clouds(f);
    tornadoes(f);
    gl_set_cull_enabled(true);
    fish_list(f, p.fish, lists.fish, false);

    // The rain depth target is passed on by reference, so the null test must come first. Below the
    // sea surface no weather is drawn.
    if (lists.is_below_sea_surface == 0 && f.t.rain_depth != nullptr)
    {
        gl_set_cull_enabled(false);
        for (const c_render_transform_record& r : lists.weather_particles)
            if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            {
                // The colour is a bind parameter and is chosen for the record, so this material is
                // bound and unbound inside the loop.
                p.weather_particle.bind(c.render, c.previous.view_projection, c.next.view_projection, c.rain,
                                        weather_particle_color(r, f.in.particle_color));
                p.weather_particle.draw(*g, r.first_index, r.index_count, *f.t.rain_depth, r.transform);
                p.weather_particle.unbind();
            }
        gl_set_cull_enabled(true);
    }

    bind_scene(f, p.smoke);
    for (const c_render_coloured_mesh_record& r : lists.smoke_particles)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            p.smoke.draw(*g, 0, 0, f.blended(r.previous_transform, r.transform), r.previous_transform, r.transform,
                         r.color);
    p.smoke.unbind();

    p.smoke_disolve.bind(c.render, c.previous.view_projection, c.next.view_projection, f.in.main_light_color,
                         p.ocean_foam.noise1);
    // The first dissolve list is limited to pixels whose stencil value is 0. The second uses the
    // same bind with the test off, so it may cover the others too.
    platform.set_stencil_enabled(true);
    platform.set_stencil_func(compare_equal, 0);
    for (const c_render_transform_record& r : lists.smoke_dissolve_particles)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            p.smoke_disolve.draw(*g, r.first_index, r.index_count, r.transform, 0xffffffffu);
    platform.set_stencil_enabled(false);
    for (const c_render_transform_record& r : lists.smoke_dissolve_particles_b)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            p.smoke_disolve.draw(*g, r.first_index, r.index_count, r.transform, 0xffffffffu);
    p.smoke_disolve.unbind();

    bind_scene(f, p.bubbles);
    for (const c_render_flagged_transform_record& r : lists.bubbles)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            p.bubbles.draw(*g, r.first_index, r.index_count, r.transform, r.color);
    p.bubbles.unbind();

    // The spray's quads face the camera whichever way round the strip built them.
    gl_set_cull_enabled(false);
    bind_scene(f, p.water_jet);
    for (const c_render_transform_record& r : lists.water_jets)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            p.water_jet.draw(*g, r.first_index, r.index_count, r.transform);
    p.water_jet.unbind();
    gl_set_cull_enabled(true);

    // Culling goes off here and stays off past the end of this function, through the fire, flares,
    // rain splashes and sky; sky_and_decals turns it on again when it finishes.
    gl_set_cull_enabled(false);
    p.fire.bind(c.render, c.previous.view_projection, c.next.view_projection, f.in.animation_time);
    for (const c_render_transform_record& r : lists.fire_particles)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            p.fire.draw(*g, r.first_index, r.index_count, r.transform);
    p.fire.unbind();
    p.flare.bind(c.render, c.previous.view_projection, c.next.view_projection, f.in.animation_time);
    for (const c_render_transform_record& r : lists.flare_particles)
        if (const mm_resource_geometry* g = frame_geometry(r.mesh))
            p.flare.draw(*g, r.first_index, r.index_count, r.transform);
    p.flare.unbind();

    if (lists.is_below_sea_surface == 0 && f.t.rain_depth != nullptr)
    {
        // Splashes are tested against the scene but leave its depth alone. sky_and_decals turns
        // depth writes back on as its first step.
        gl_set_depth_state(true, false);
        p.rain_splash.bind(c.render, c.previous.view_projection, c.next.view_projection, c.rain, f.in.particle_color);
        for (const c_render_transform_record& r : lists.rain_splashes)
            if (const mm_resource_geometry* g = frame_geometry(r.mesh))
                p.rain_splash.draw(*g, r.first_index, r.index_count, *f.t.rain_depth, r.transform);
        p.rain_splash.unbind();
    }
}

// Also puts back state that particle_lists leaves changed, so it has to run after it even when no
// sky is drawn.
void sky_and_decals(c_render_frame_pass& f)
{
    c_render_pipeline& p = f.p;
    mm_platform_api& platform = f.platform;
    const c_render_draw_lists& lists = f.lists;
    const c_render_frame_cameras& c = f.cameras;
    gl_set_depth_state(true, true);
    // The sky's draws carry both previous and latest transforms, which matter when motion is
    // recorded or frames are combined over time. Without either, no sky mesh goes into the
    // G-buffer.
    if (f.t.has_velocity || f.t.temporal_antialiasing())
    {
        p.sky.bind(c.render, c.previous.view_projection, c.next.view_projection, f.in.sky_zenith, f.in.sky_horizon);
        for (const c_render_mesh_instance& r : lists.sky_meshes)
            if (const mm_resource_geometry* g = frame_geometry(r.mesh))
                p.sky.draw(*g, r.first_index, r.index_count, f.blended(r.previous_transform, r.transform),
                           r.previous_transform, r.transform);
        p.sky.unbind();
    }
    gl_set_cull_enabled(false);
    // The foam goes over surfaces already drawn, so it needs the offset to pass compare_less, and
    // it is kept to pixels whose stencil value is 0.
    platform.set_polygon_offset_fill(true);
    gl_set_polygon_offset(-1.0f, -1.0f);
    platform.set_stencil_enabled(true);
    platform.set_stencil_func(compare_equal, 0);
    // The same binds as on the water surface map: each foam counter moves once more.
    renderer_frame_foam(f);
    // The light passes set neither the stencil test nor the polygon offset, so both have to be off
    // when this returns.
    platform.set_stencil_enabled(false);
    gl_set_cull_enabled(true);
    platform.set_polygon_offset_fill(false);
}

} // namespace

void renderer_frame_gbuffer(c_render_frame_pass& f)
{
    profiler_scope timing(f.p.profiler_gbuffer);
    // The target is used without a null test, so it must exist before this pass runs.
    f.t.gbuffer->bind_and_clear_buffers(true, true, false);
    gl_set_depth_state(true, true);
    // Strictly less: of two surfaces at equal depth, the one drawn first stays. That is why
    // overlays in this pass use a polygon offset.
    f.platform.set_depth_func(compare_less);
    gl_set_cull_enabled(true);
    // record_state's destructor returns to this face, so a change of baseline here must be made
    // there too.
    f.platform.set_cull_face(face_back);
    // The G-buffer holds surface data rather than final colour, and a mix of two surfaces' values
    // would describe neither.
    f.platform.set_blend_enabled(false);
    solid_lists(f);
    particle_lists(f);
    sky_and_decals(f);
}
