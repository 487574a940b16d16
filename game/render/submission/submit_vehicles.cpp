/*
 * Turns the spawned vehicles into draw records, group by group and body by body. Each body gives
 * its chunk meshes and water effects; bodies near the camera also draw their components into a
 * temporary render list, which is then sorted by material into the frame's lists. Lamps and lit
 * panels are submitted at any distance. Groups and bodies remember the transform they were last
 * drawn with, and the previous world matrix is built from these, so they may only be overwritten
 * once that matrix has been computed.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "game/render/frame/spot_light_bounds.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/vehicle/body/assemblies/track_links.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/render/vehicle_water_effect_view.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/effects/c_foam_particles.h"
#include "game/world/effects/c_foam_trail.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{

constexpr uint32_t white = 0xffffffffu;
// Packed red-lowest: (0, 0, 0, 127) and (255, 32, 32, 255).
constexpr uint32_t glass_color = 0x7f000000u;
constexpr uint32_t laser_color = 0xff2020ffu;
constexpr uint32_t all_white[3] = {white, white, white};
constexpr float chunk_emissive_intensity = 5.0f;
// Squared distances: component detail within 750 m, the near flag within 150 m.
constexpr double detail_distance_squared = 562500.0;
constexpr double near_distance_squared = 22500.0;
// The laser mesh is 8 m long.
constexpr double laser_mesh_length = 8.0;
// A lamp at or below this supply level counts as off.
constexpr float lit_threshold = 0.01f;
// Two triangles per quad, so 10 quads are drawn with 60 indices.
constexpr uint32_t quad_indices = 6;

// The cast does not check the type, so the handle must hold geometry. An empty handle gives null,
// which callers use to skip a slot.
const c_resource_object_geometry* geometry_of(const c_resource_handle& handle)
{
    return static_cast<const c_resource_object_geometry*>(handle.object);
}

// Leaves out the square root, so the result must be compared with squared limits: offsets of 3, 0
// and 4 give 25, not 5.
double squared_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

// Maps bytes to 0..1 and then scales; alpha is ignored. A channel of 51 with f = 2 gives 0.4, and
// a large f takes the result above 1.
mm_vec3 color_of(const mm_color8& c, float f)
{
    return {float(c.r) / 255.0f * f, float(c.g) / 255.0f * f, float(c.b) / 255.0f * f};
}

// The chunk meshes: each part's opaque, glass and glowing geometry, then the damaged surfaces.
void submit_chunks(scene_submission& s, const c_scene_vehicle_body& body, const mm_mat4_f64& world,
                   const mm_mat4_f64& previous)
{
    c_render_draw_lists& lists = s.lists;
    for (const body_mesh_chunk* chunk : body.surface_chunks.chunks)
        for (const body_mesh_part* part : chunk->parts)
        {
            // One world-space box per part serves all three of its geometry slots.
            const mm_aabb_f64 box = math_aabb_f64_transform(world, part->bounds);
            // Slot 0 is opaque, slot 1 glass and slot 2 glowing, and any of them may be empty.
            // Only the opaque slot goes to the shadow and depth lists as well.
            if (const c_resource_object_geometry* opaque = geometry_of(part->geometry[0]))
            {
                lists.add_damageable_mesh(opaque, 0, 0, world, previous, box, 1.0f, all_white, 0);
                lists.add_shadow_caster(opaque, 0, 0, world, previous, box, 0, 0);
                lists.add_depth_mesh(opaque, 0, 0, world, previous, box, 0);
            }
            if (const c_resource_object_geometry* glass = geometry_of(part->geometry[1]))
                lists.add_glass_mesh(s.camera, glass, 0, 0, world, previous, box, 1.0f, glass_color, 0);
            if (const c_resource_object_geometry* glow = geometry_of(part->geometry[2]))
                lists.add_additive_mesh(s.camera, glow, 0, 0, world, previous, box, 1.0f, white,
                                        chunk_emissive_intensity, 0, 0);
        }
    // Damage chunks use slot 0 alone and go to the damaged list, on top of the surface submitted
    // above.
    for (const body_mesh_chunk* chunk : body.damage_chunks.chunks)
        for (const body_mesh_part* part : chunk->parts)
            if (const c_resource_object_geometry* damaged = geometry_of(part->geometry[0]))
                lists.add_damaged_mesh(damaged, 0, 0, world, previous, math_aabb_f64_transform(world, part->bounds),
                                       0);
}

void submit_water_effects(scene_submission& s, c_scene_vehicle_body& body)
{
    if (body.no_water_effects != 0)
        return;
    vehicle_water_effect_view view;
    view.camera_up = s.axes[1];
    view.camera_right = s.axes[0];
    view.tint = s.tint;
    // Must come before the quad counts and geometry handles below are read, so that the draws
    // match the geometry this call leaves behind.
    body.update_water_effect_geometry(s.requests, view);
    c_render_draw_lists& lists = s.lists;
    // The cast gives null both for a missing trail and for an object of another type, so one test
    // covers both. The trail is placed by the scene's foam transform, whereas the particles and
    // bubbles below use a default matrix.
    if (const auto* trail = dynamic_cast<const c_foam_trail*>(body.foam_trail); trail != nullptr && trail->quad_count > 0)
        lists.add_foam_particles(geometry_of(trail->geometry), trail->quad_count * quad_indices, s.foam_transform);
    if (const auto* foam = dynamic_cast<const c_foam_particles*>(body.foam_particles);
        foam != nullptr && foam->quad_count > 0)
        lists.add_smoke_particles_masked(geometry_of(foam->geometry), foam->quad_count * quad_indices,
                                         mm_mat4_f64{});
    // The test for a positive count also keeps a negative one from turning into a huge unsigned
    // index count in the cast.
    if (body.bubble_quad_count > 0)
        lists.add_bubbles(geometry_of(body.bubble_geometry), uint32_t(body.bubble_quad_count) * quad_indices,
                          mm_mat4_f64{}, white);
}

// What the body's and its vehicle's blocks drew into the render list.
void submit_render_list(scene_submission& s, const c_mesh_render_list& list)
{
    c_render_draw_lists& lists = s.lists;
    for (const light_record& light : list.lights)
    {
        // Such lights are left out entirely unless the view has night vision on.
        if (light.night_vision_only != 0 && !s.night_vision())
            continue;
        lists.add_light(light.start, light.end, scene_scaled(light.color, s.light_scale), light.range,
                        lists.fog_density, lists.fog_density, light.flag);
    }
    for (const monitor_screen_record& screen : list.screens)
    {
        // The monitor quad spans -1..1, so the half sizes cover the screen's face exactly.
        mm_mat4_f64 size;
        // A half width of 0.5 shrinks the quad to -0.5..0.5, which is 1 wide.
        math_mat4_f64_set_scale(size, double(screen.half_width), double(screen.half_height), 1.0);
        // A screen has a picture only if it is powered, is linked to a camera vehicle (id 0 means
        // none) and that camera has power too. An unfed monitor is still added, with the flag at
        // 0.
        const bool fed = screen.power > 0.0f && screen.camera_vehicle_id != 0 && screen.camera_power > 0.0f;
        lists.add_monitor(screen.screen_target, screen.resolve_target, screen.transform, screen.previous_transform,
                          size, uint8_t(fed ? 1 : 0), uint8_t(screen.mirrored ? 1 : 0), screen.power);
        lists.add_copied_record(screen);
    }
    const c_resource_mesh* laser =
        s.resources != nullptr ? s.resources->effect_meshes[c_render_shared_resources::effect_laser].get() : nullptr;
    const c_resource_object_geometry* laser_geometry =
        s.resources != nullptr ? scene_first_geometry(s.resources->effect_meshes[c_render_shared_resources::effect_laser])
                               : nullptr;
    for (const laser_beam_record& beam : list.lasers)
    {
        if (beam.infrared && !s.night_vision())
            continue;
        if (laser_geometry == nullptr)
            continue;
        // Stretches only the mesh's y axis to the beam's length: a 20 m beam scales it by 2.5. The
        // bounds below go through the same matrix, so the culling box grows with the beam.
        const mm_mat4_f64 m = scene_scaled(beam.transform, 1.0, double(beam.length) / laser_mesh_length, 1.0);
        // The beam's intensity rises with fog: a density of 0 gives 1 and a density of 0.5 gives
        // 3. The same matrix is passed twice, so a beam has no motion of its own.
        lists.add_additive_mesh(s.camera, laser_geometry, 0, 0, m, m,
                                math_aabb_f64_transform(m, laser->parts.at(0)->bounds), 1.0f, laser_color,
                                4.0f * lists.fog_density + 1.0f, 0, 1);
    }
    for (const mesh_draw_record& r : list.meshes)
    {
        const c_resource_object_geometry* mesh = geometry_of(r.geometry);
        const uint8_t front_face = r.flags[mesh_draw_record::flag_no_cull];
        // The material class decides which lists a record enters. A class without a case draws
        // nothing.
        switch (r.material_class)
        {
        case mesh_draw_record::material_opaque:
            // The extra pass adds a damaged draw of the same index range; the normal opaque draws
            // follow in either case.
            if (r.extra_pass != 0)
                lists.add_damaged_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds,
                                       front_face);
            lists.add_damageable_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds,
                                      1.0f, r.colors, front_face);
            lists.add_shadow_caster(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds,
                                    front_face, 0);
            lists.add_depth_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds, 0);
            break;
        case mesh_draw_record::material_glass:
            lists.add_glass_mesh(s.camera, mesh, r.first_index, r.index_count, r.world, r.previous_world,
                                 r.world_bounds, 1.0f, glass_color, front_face);
            // Glass casts a shadow too, but with a last argument of 1 where opaque meshes pass 0,
            // and it is not added to the depth list.
            lists.add_shadow_caster(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds,
                                    front_face, 1);
            break;
        case mesh_draw_record::material_additive:
            lists.add_additive_mesh(s.camera, mesh, r.first_index, r.index_count, r.world, r.previous_world,
                                    r.world_bounds, 1.0f, r.colors[0], r.intensity, front_face, r.flags[1]);
            break;
        case mesh_draw_record::material_animated:
            // Unlike the other classes, animated vertices are passed without world bounds.
            lists.add_animated_vertices_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world, 1.0f,
                                             r.colors[0], front_face);
            break;
        default:
            break;
        }
    }
}

// Submits one lamp as a point or a spot light, or not at all if it is unlit. The body's current
// world matrix must be passed in, because the lamp's own world transform is derived from it.
void submit_lamp(scene_submission& s, c_scene_vehicle_component_light& lamp, const mm_mat4_f64& body_world)
{
    const component_definition* definition = lamp.definition;
    if (definition == nullptr)
        return;
    // Runs before the lit test, so the transform is also kept up to date while the lamp is off,
    // and before world_transform is read below.
    lamp.update_light_transform(body_world);
    // In an editor scene the supply counts as full, so lamps shine without power; the light_is_on
    // switch still applies.
    const float b = s.lists.is_editor_scene != 0 ? 1.0f : lamp.get_supply_level();
    if (!lamp.light_is_on || b <= lit_threshold || (lamp.ir && !s.night_vision()))
        return;
    // Supply dims the lamp in proportion: a full channel with an intensity of 10, a supply of 0.5
    // and a light scale of 1 gives 5.
    const mm_vec3 color = color_of(lamp.color_additive, definition->light_intensity * b * s.light_scale);
    // Point lamps end here; every other light type is treated as a spot.
    if (definition->light_type == c_scene_vehicle_component_light::light_type_point)
    {
        s.add_light(math_mat4_f64_translation(lamp.world_transform),
                    math_mat4_f64_translation(lamp.previous_world_transform), color, definition->light_range);
        return;
    }
    // Works on a copy so that the lamp's own camera is not moved by the origin shift.
    mm_camera_perspective camera = lamp.spot_camera;
    camera.transform = lamp.world_transform;
    // Taken from the lamp, not from the camera, so the apex and the bounds stay free of the origin
    // that is added to the camera below.
    const mm_vec3_f64& apex = math_mat4_f64_translation(lamp.world_transform);
    mm_vec3_f64& t = math_mat4_f64_translation(camera.transform);
    t = {t.x + s.lists.origin.x, t.y + s.lists.origin.y, t.z + s.lists.origin.z};
    // Needs the shifted transform, so it must stay after the assignment to t.
    camera.update(1.0f);
    const mm_column4_f64& forward = math_mat4_f64_column(lamp.world_transform, 2);
    mm_aabb_f64 box{};
    spot_light_bounds(apex.x, apex.y, apex.z, forward[0], forward[1], forward[2], camera.field_of_view, box,
                      definition->light_range);
    // The frame reads the record as render_spot_light_fields.h names it: the volume flag
    // first, the profile texture and the shadow map as objects, and the three matrices.
    const uint32_t words[3] = {1, 0, 0};
    const float floats[3] = {color.x, color.y, color.z};
    const void* const references[3] = {
        static_cast<const c_resource_object_texture*>(lamp.ies_texture.object), nullptr,
        static_cast<const c_resource_object_target*>(lamp.shadow_target.object)};
    c_render_spot_light_record* record =
        s.lists.add_spot_light(camera, box, apex, &lamp, definition->light_range, words, floats, references);
    // Without a record there is nowhere to put the matrices, and the lamp is dropped for this
    // frame.
    if (record == nullptr)
        return;
    record->matrices[0] = s.lists.to_render(lamp.world_transform);
    record->matrices[1] = s.lists.to_render(lamp.previous_world_transform);
    // The unit cone stretched to the light's range and its half angle.
    const float reach = definition->light_range * std::tan(camera.field_of_view * 0.5f);
    record->matrices[2] = mm_mat4{};
    // Elements 0, 5 and 10 are the x, y and z scales. With a range of 20 and a field of view of 90
    // degrees, tan(45°) is 1, so the cone is scaled by 20 in all three; a narrower angle shrinks x
    // and y only.
    record->matrices[2].m[0] = reach;
    record->matrices[2].m[5] = reach;
    record->matrices[2].m[10] = definition->light_range;
}

void submit_panel_light(scene_submission& s, c_scene_vehicle_component_composite& panel, const mm_mat4_f64& body_world)
{
    const component_definition* definition = panel.definition;
    if (definition == nullptr || !panel.is_lit())
        return;
    // Must precede the reads of light_transform, which would otherwise lag behind the body.
    panel.update_light_transform(body_world);
    const mm_vec3 color = color_of(panel.color, s.light_scale);
    s.add_light(math_mat4_f64_translation(panel.light_transform), math_mat4_f64_translation(panel.light_transform_prev),
                color, definition->light_range);
    // Saved only after the light has been added, so the next submission can run from this position
    // to the new one.
    panel.light_transform_prev = panel.light_transform;
}

void submit_group(scene_submission& s, c_scene_vehicle_group& group)
{
    // On the first draw there is no earlier transform, so the current one is taken. Previous and
    // current then agree and the vehicle does not seem to fly in from elsewhere.
    if (group.drawn_before == 0)
    {
        group.drawn_transform = group.transform;
        group.drawn_before = 1;
    }
    bool group_drawn = false;
    for (c_scene_vehicle_body* body_entry : group.bodies)
    {
        c_scene_vehicle_body& body = *body_entry;
        if (body.drawn_before == 0)
        {
            body.drawn_local_transform = body.local_transform;
            body.drawn_before = 1;
        }
        // The body's transform is relative to its group. It is widened to double before the
        // multiplication, so a vehicle far from the world's origin keeps its precision.
        const mm_mat4_f64 world = math_mat4_f64_mul(group.transform, math_mat4_f64_from_mat4(body.local_transform));
        const mm_mat4_f64 previous =
            math_mat4_f64_mul(group.drawn_transform, math_mat4_f64_from_mat4(body.drawn_local_transform));
        // Safe to advance here, as previous has just been computed and nothing later in the loop
        // reads the old value.
        body.drawn_local_transform = body.local_transform;

        if (s.has(render_frame_flag_debug_vehicles))
        {
            // The merged body mesh is not built: the view shows the chunk meshes without their
            // shadows.
            for (const body_mesh_chunk* chunk : body.surface_chunks.chunks)
                for (const body_mesh_part* part : chunk->parts)
                    if (const c_resource_object_geometry* opaque = geometry_of(part->geometry[0]))
                        s.lists.add_damageable_mesh(opaque, 0, 0, world, previous,
                                                    math_aabb_f64_transform(world, part->bounds), 1.0f, all_white, 0);
        }
        else
            submit_chunks(s, body, world, previous);
        submit_water_effects(s, body);

        // Measured to the origin of the body's world matrix, not to its bounds, so a large body
        // can switch detail while part of it is closer.
        const double d2 = squared_distance(s.camera, math_mat4_f64_translation(world));
        if (d2 < detail_distance_squared)
        {
            // The list is fresh for each body, so records already submitted for one body are not
            // submitted again with the next.
            c_mesh_render_list list;
            list.night_vision = s.night_vision() ? 1 : 0;
            vehicle_component_draw_args args;
            args.draw_moving_parts = true;
            mm_queue<track_link_instance> track_links;
            body.draw(list, track_links, world, previous, args, nullptr, d2 < near_distance_squared);
            // The group's geometry goes in with the first body found within detail range, so it is
            // added once however many bodies are near. If no body is in range it is not drawn at
            // all.
            if (!group_drawn)
            {
                // The vehicle's own geometry is in world space.
                group.submit_extra_geometry(list, group.transform, group.transform);
                group_drawn = true;
            }
            submit_render_list(s, list);
        }

        // Outside the distance test, so the lights of far vehicles still shine although their
        // components are not drawn.
        for (c_scene_vehicle_component_base* component : body.components)
        {
            if (c_scene_vehicle_component_light* lamp = component->as_light())
                submit_lamp(s, *lamp, world);
            else if (c_scene_vehicle_component_composite* panel = component->as_composite())
                submit_panel_light(s, *panel, world);
        }
    }
    // Waits until after the loop because every body's previous matrix is built from the group's
    // old transform; advancing it earlier would drop the group's motion for the bodies that
    // follow.
    group.drawn_transform = group.transform;
}

} // namespace

// Entries that are not spawned are skipped before their group pointer is dereferenced.
void submit_vehicles(scene_submission& s)
{
    for (c_vehicle_local_container_entry* entry : s.world.vehicles.entries)
        if (entry->is_spawned())
            submit_group(s, *entry->group);
}
