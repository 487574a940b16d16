/*
 * Applies one step of a paint stroke along a ray. The step walks the ray's hits until paint_stroke
 * accepts one, then rebuilds the meshes that hit affected. For each hit the class finds the
 * surface, the mesh distances and the component mirrored across the symmetry plane, and hands the
 * work to the painter for a surface, mesh zone, sign pixel, additive colour or panel quadrant.
 * Painters bracket each change with before and after snapshots and note the component for the
 * rebuild. Replace and fill act once and end the stroke, while brush and add leave it running.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "game/editors/vehicle/paint/component_hit.h"
#include "game/editors/vehicle/paint/paint_composite_quadrant.h"
#include "game/editors/vehicle/paint/paint_zones.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/definitions/surfaces/surface_mirror.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr uint32_t tool_brush = 0;
constexpr uint32_t tool_replace = 1;
constexpr uint32_t tool_fill = 2;
constexpr uint32_t tool_add = 3;
// Surface shapes painted wherever the ray enters their voxel: the full face and the kinds
// that cover it; other shapes only where the ray meets their triangles.
bool is_whole_face_shape(int32_t shape)
{
    return shape == 1 || shape == 3 || shape == 4 || shape == 5;
}
// A face that shows its block's mesh colours rather than a surface colour of its own.
constexpr int32_t shape_mesh_colored = 3;
// The meshes a stroke paints: the main mesh, then the first part mesh.
constexpr uint32_t paint_mesh_first = 0;
constexpr uint32_t paint_mesh_second = 2;
// The sign's painted face, +y, or -y in a variant mirrored in y.
constexpr int32_t sign_front_face = 2;
constexpr int32_t sign_front_face_mirrored = 3;

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Returns a reference, so a coordinate can be both read and assigned by axis number.
int32_t& axis_of(mm_vec3_s32& v, int32_t axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

mm_vec3_f64 along(const mm_ray& ray, double distance)
{
    return {ray.origin.x + double(ray.direction.x) * distance, ray.origin.y + double(ray.direction.y) * distance,
            ray.origin.z + double(ray.direction.z) * distance};
}

// A surface's voxel and outward direction in body axes.
struct body_surface
{
    mm_vec3_s32 position;
    mm_vec3_s32 normal;
};

// Puts surfaces of differently placed and rotated components into one frame, so that they can be
// compared directly.
body_surface surface_in_body(const c_scene_vehicle_component_base& component, const component_surface_definition& s)
{
    return {add(component_rotate(component, s.position), component.voxel_position),
            component_rotate(component, s.get_normal())};
}

// One stroke step's walk over the hits of the pick ray.
class paint_stroke
{
public:
    // The editor and the ray are held by reference and must outlive the stroke. Without a
    // paint_mode the tool is 0, the brush.
    paint_stroke(c_game_state_vehicle_editor& editor_in, const mm_ray& ray_in)
        : editor(editor_in), ray(ray_in), tool(editor_in.paint_mode != nullptr ? *editor_in.paint_mode : 0)
    {
    }

    // Whether the hit was painted (or ended the stroke); false passes on to the next hit.
    bool try_hit(const vehicle_raycast_hit& hit);
    // The meshes of the touched components made again.
    void finish();

private:
    mm_mat4_f64 world_of(const c_scene_vehicle_component_base& component) const
    {
        return editor_component_world(*editor.vehicle, component);
    }
    bool mesh_hit(const c_scene_vehicle_component_base& component, uint32_t set, float& distance,
                  mm_color8& texel) const
    {
        return editor_component_mesh_hit(*editor.vehicle, component, set, ray, distance, texel);
    }
    // The surface of M that mirrors surface `s` of C across the plane; false when none.
    bool find_mirrored_surface(const component_surface_definition& s, uint32_t& out_index) const;
    void paint_mesh(mm_color8 texel);
    void paint_canvas(c_scene_vehicle_component_sign& sign, const mm_vec3_f64& point);
    void paint_additive();
    void paint_quadrant(c_scene_vehicle_component_composite& composite, const mm_vec3_f64& point);
    // With is_painting cleared, later steps return at once until it is set again. The full rebuild
    // is needed because a replace or fill recolours components that never enter the changed list.
    void end_stroke() { editor.is_painting = 0; rebuild_all = true; }
    void touched(c_scene_vehicle_component_base& component) { changed.push_back(&component); }

    c_game_state_vehicle_editor& editor;
    const mm_ray& ray;
    const uint32_t tool;
    // The component of the hit being tried and its mirror partner, both set again by each try_hit.
    // The partner is null without symmetry or when its voxel is empty, and can be the component
    // itself on the plane.
    c_scene_vehicle_component_base* c = nullptr;
    c_scene_vehicle_component_base* m = nullptr;
    // 0 to 2 for x, y or z, or -1 when there is no symmetry. The plane below is a voxel coordinate
    // on that axis and means nothing while this is -1.
    int32_t mirror_axis = -1;
    int32_t mirror_plane = 0;
    // Components to rebuild around; the pointers are borrowed, and the same component may appear
    // twice.
    mm_queue<c_scene_vehicle_component_base*> changed;
    c_scene_vehicle_component_sign* changed_sign = nullptr;
    bool rebuild_all = false;
};

bool paint_stroke::find_mirrored_surface(const component_surface_definition& s, uint32_t& out_index) const
{
    if (m == nullptr)
        return false;
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*m);
    if (surfaces == nullptr)
        return false;
    body_surface wanted = surface_in_body(*c, s);
    // Reflection through the plane's voxel: with the plane at 5, position 3 becomes 2 * 5 - 3 = 7,
    // and 5 stays 5. The normal only changes sign along that axis.
    axis_of(wanted.position, mirror_axis) = 2 * mirror_plane - axis_of(wanted.position, mirror_axis);
    axis_of(wanted.normal, mirror_axis) = -axis_of(wanted.normal, mirror_axis);
    int32_t shape = s.shape;
    int32_t turn = s.rotation;
    // Mirroring can change the shape, so candidates are compared with the mirrored one. The turn
    // goes in with it but takes no part in the match.
    mirror_surface_shape(shape, turn);
    // Limited by both lists, so a returned index can also be used on surface_colors without
    // another check.
    const uint32_t count = std::min(surfaces->size(), m->surface_colors.size());
    for (uint32_t j = 0; j < count; ++j)
    {
        const component_surface_definition& candidate = *surfaces->get(j);
        const body_surface placed = surface_in_body(*m, candidate);
        if (candidate.shape == shape && math_vec3_s32_equal(placed.position, wanted.position) &&
            math_vec3_s32_equal(placed.normal, wanted.normal))
        {
            out_index = j;
            return true;
        }
    }
    return false;
}

bool paint_stroke::try_hit(const vehicle_raycast_hit& hit)
{
    c = hit.component;
    if (c == nullptr || c->body == nullptr || c->definition == nullptr)
        return false;
    // Where the ray enters the hit voxel: the cast measures squared quarter metres.
    const mm_vec3_f64 entry = along(ray, 0.25 * std::sqrt(double(std::max(hit.distance, 0.0f))));
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*c);

    const component_surface_definition* s = nullptr;
    uint32_t s_index = 0;
    // Starts at the voxel entry point and is replaced when a surface is met at a point of its own.
    mm_vec3_f64 s_point = entry;
    if (editor_entered_face_surface(*editor.vehicle, hit, ray, is_whole_face_shape, s_index, s_point))
        s = surfaces->get(s_index);

    float d1 = 0.0f;
    float d2 = 0.0f;
    mm_color8 t1{};
    mm_color8 t2{};
    // Both meshes are tested up front, because a mesh-coloured surface needs the first texel and
    // the mesh branch needs both distances.
    bool h1 = mesh_hit(*c, paint_mesh_first, d1, t1);
    const bool h2 = mesh_hit(*c, paint_mesh_second, d2, t2);

    // Tried only when the entered face gave no surface, so a surface on that face takes
    // precedence.
    if (s == nullptr && editor_loose_surface_hit(*editor.vehicle, *c, ray, s_index, s_point))
        s = surfaces->get(s_index);

    m = nullptr;
    // The setting counts from 1: a value of 2 becomes axis 1, which is y. Values outside 1 to 3
    // turn mirroring off.
    mirror_axis = editor.symmetry_plane_active >= 1 && editor.symmetry_plane_active <= 3
                      ? editor.symmetry_plane_active - 1
                      : -1;
    if (mirror_axis >= 0)
    {
        mm_vec3_s32 plane = editor.symmetry_voxel;
        mirror_plane = axis_of(plane, mirror_axis);
        // The partner is looked up from the voxel that was hit, not from the component's own
        // position, which matters for components covering several voxels.
        mm_vec3_s32 mirrored = hit.voxel;
        axis_of(mirrored, mirror_axis) = 2 * mirror_plane - axis_of(mirrored, mirror_axis);
        m = editor.vehicle->find_component_at_voxel(mirrored.x, mirrored.y, mirrored.z);
    }

    // Surface painting.
    if (s != nullptr && s->shape != 0 && s_index < c->surface_colors.size() &&
        !editor.camera.is_behind_near_plane(s_point))
    {
        // The first mesh's texel chooses the zone here, without comparing the distances of the two
        // meshes.
        if (s->shape == shape_mesh_colored)
        {
            paint_mesh(t1);
            return true;
        }
        uint32_t m_index = 0;
        const bool mirrored = find_mirrored_surface(*s, m_index);
        c_scene_vehicle_component_sign* sign = c->as_sign();
        const int32_t front = (c->definition->mirror_flags & 2) != 0 ? sign_front_face_mirrored : sign_front_face;
        // The front of a sign is painted by pixel, so it is taken out before the tools that colour
        // a whole face. Its mirror partner is not painted.
        if (sign != nullptr && s->orientation == front)
        {
            paint_canvas(*sign, s_point);
            return true;
        }
        // The additive colour belongs to the whole component, so the surface index plays no part.
        if (tool == tool_add)
        {
            paint_additive();
            return true;
        }
        // A copy, because a replace overwrites the entry it was read from.
        const mm_color8 old_color = c->surface_colors.get(s_index);
        const bool differs = !paint_colors_equal(old_color, editor.paint_color);
        if (tool == tool_replace)
        {
            if (differs)
                editor.vehicle_editor_replace_color(old_color);
            // Ends the stroke even when the colours were equal, so holding the button does not
            // start a replace on the next component.
            end_stroke();
        }
        else if (tool == tool_fill)
        {
            if (differs)
            {
                // The mirrored fill reads its own starting colour. If the first fill already
                // reached that surface, it finds the new colour there and returns without doing
                // anything.
                editor.vehicle_editor_fill_surface(*c, s_index, editor.paint_color);
                if (mirrored)
                    editor.vehicle_editor_fill_surface(*m, m_index, editor.paint_color);
            }
            end_stroke();
        }
        else if (tool == tool_brush)
        {
            if (differs)
            {
                editor.paint_snapshot_before(*c);
                c->surface_colors.set(s_index, editor.paint_color);
                editor.paint_snapshot_after(*c, true);
                touched(*c);
            }
            // Judged apart from the surface that was hit, so the mirror is still painted where the
            // near side already has the colour.
            if (mirrored && !paint_colors_equal(m->surface_colors.get(m_index), editor.paint_color))
            {
                editor.paint_snapshot_before(*m);
                m->surface_colors.set(m_index, editor.paint_color);
                editor.paint_snapshot_after(*m, true);
                touched(*m);
            }
        }
        // True even if nothing needed changing; otherwise the stroke would go on and paint what
        // lies behind.
        return true;
    }

    // Mesh painting. A microcontroller is its voxels: the entry point stands for its mesh.
    if (!h1 && component_as_microprocessor(*c) != nullptr)
    {
        // Given the voxel entry distance, it competes with the second mesh like a real hit: a
        // hit.distance of 16 becomes 0.25 * 4 = 1.
        h1 = true;
        d1 = float(0.25 * std::sqrt(double(std::max(hit.distance, 0.0f))));
    }
    if (h1 && (!h2 || d1 <= d2) && !editor.camera.is_behind_near_plane(along(ray, double(d1))))
    {
        paint_mesh(t1);
        return true;
    }
    // Reached with the second mesh nearer, or the only one hit. Under the add tool a composite
    // panel is painted by quadrant here, while other components take the additive colour as a
    // whole.
    if (h2 && (!h1 || d2 <= d1))
    {
        if (tool != tool_add)
            paint_mesh(t2);
        else if (c_scene_vehicle_component_composite* composite = c->as_composite();
                 composite != nullptr &&
                 composite->get_composite_type() == c_scene_vehicle_component_composite::composite_panel)
            paint_quadrant(*composite, along(ray, double(d2)));
        else
            paint_additive();
        return true;
    }
    return false;
}

void paint_stroke::paint_mesh(mm_color8 texel)
{
    if (tool == tool_add)
    {
        paint_additive();
        return;
    }
    // Found once from the texel that was hit and used for the mirror partner too, so both sides
    // change the same slot.
    const uint32_t zone = paint_zone_of_texel(texel);
    const auto slot_of = [zone](c_scene_vehicle_component_base& component) -> mm_color8& {
        return zone == 1 ? component.color_base_2 : zone == 2 ? component.color_base_3 : component.color_base;
    };
    // A copy rather than a reference, since the replace writes to this slot while still comparing
    // against the old colour.
    const mm_color8 old_color = slot_of(*c);
    const bool differs = !paint_colors_equal(old_color, editor.paint_color);
    if (tool == tool_replace)
    {
        if (differs)
            editor.vehicle_editor_replace_color(old_color);
        end_stroke();
        return;
    }
    if (tool == tool_fill)
    {
        // Meshes have no surfaces to spread over.
        end_stroke();
        return;
    }
    if (tool != tool_brush)
        return;
    // When both pointers name the same component, the second pass finds the slot already painted
    // and skips it, so there is no double snapshot.
    for (c_scene_vehicle_component_base* target : {c, m})
        if (target != nullptr && !paint_colors_equal(slot_of(*target), editor.paint_color))
        {
            editor.paint_snapshot_before(*target);
            slot_of(*target) = editor.paint_color;
            editor.paint_snapshot_after(*target, true);
            touched(*target);
        }
}

void paint_stroke::paint_canvas(c_scene_vehicle_component_sign& sign, const mm_vec3_f64& point)
{
    const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(world_of(sign), point);
    // The pixel comes from the point in the sign's own axes, so the result does not depend on how
    // the vehicle is placed or turned.
    const uint32_t pixel = paint_sign_pixel(float(local.x), float(local.z), sign.definition->mirror_flags);
    const mm_color8 paint = editor.paint_color;
    // Recorded before any pixel is written. The matching after record follows whichever branch
    // runs, so each list gains one entry.
    editor.paint_snapshot_before(sign);
    bool painted = false;
    if (tool == tool_brush && !paint_colors_equal(sign.colors[pixel], paint))
    {
        sign.colors[pixel] = paint;
        painted = true;
    }
    else if (tool == tool_add && sign.has_additive_colors() && !paint_colors_equal(sign.additive_colors[pixel], paint))
    {
        sign.additive_colors[pixel] = paint;
        painted = true;
    }
    else if (tool == tool_replace)
    {
        // Copied first, because the loop also overwrites the pixel that was hit. Only this sign's
        // pixels are replaced, not the rest of the vehicle.
        const mm_color8 old_color = sign.colors[pixel];
        if (!paint_colors_equal(old_color, paint))
            for (mm_color8& each : sign.colors)
                if (paint_colors_equal(each, old_color))
                {
                    each = paint;
                    painted = true;
                }
        end_stroke();
    }
    else if (tool == tool_fill)
        end_stroke();
    editor.paint_snapshot_after(sign, true);
    if (painted)
    {
        // One pointer is enough, since a painted sign ends the walk over the hits for this step.
        changed_sign = &sign;
        touched(sign);
    }
}

void paint_stroke::paint_additive()
{
    // Covers the hit component and its mirror partner, skipping a null partner and one that
    // already has the colour.
    for (c_scene_vehicle_component_base* target : {c, m})
        if (target != nullptr && !paint_colors_equal(target->color_additive, editor.paint_color))
        {
            editor.paint_snapshot_before(*target);
            target->color_additive = editor.paint_color;
            editor.paint_snapshot_after(*target, true);
            touched(*target);
        }
}

void paint_stroke::paint_quadrant(c_scene_vehicle_component_composite& composite, const mm_vec3_f64& point)
{
    const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(world_of(composite), point);
    const mm_vec3 local_f{float(local.x), float(local.y), float(local.z)};
    // The cell points at the stored colour, so writing through it changes the component. A null
    // cell, for a point without a quadrant, paints nothing.
    mm_color8* cell = paint_composite_quadrant_cell(composite, local_f);
    if (cell == nullptr || paint_colors_equal(*cell, editor.paint_color))
        return;
    editor.paint_snapshot_before(composite);
    *cell = editor.paint_color;
    editor.paint_snapshot_after(composite, true);
    touched(composite);
}

void paint_stroke::finish()
{
    c_resource_manager_deferred& resources = *editor.resource_manager;
    // The sign's own render resources are made again from its new pixels, apart from the mesh
    // rebuild below. The old ones are destroyed before new ones are created.
    if (changed_sign != nullptr)
    {
        changed_sign->destroy_render_resources(resources);
        changed_sign->create_render_resources(resources, 0);
    }
    const uint32_t grid_lines = editor.render_grid_lines != nullptr && *editor.render_grid_lines ? 1u : 0u;
    if (rebuild_all)
    {
        // Rebuilds the whole vehicle, so there is no need to gather chunks afterwards.
        editor.vehicle->rebuild_render_meshes(resources, grid_lines);
        return;
    }
    mm_queue<body_mesh_chunk_ref> chunks;
    for (c_scene_vehicle_component_base* component : changed)
    {
        // Chunks from all changed components are gathered into one queue first, then rebuilt
        // together in a single call.
        c_scene_vehicle_body::collect_chunks_around_component(*component, chunks);
        // A multibody part can have a child component, so the chunks around that child are
        // gathered as well.
        if (c_scene_vehicle_component_multibody* part = component->as_multibody())
            if (c_scene_vehicle_component_base* child = part->get_child_component())
                c_scene_vehicle_body::collect_chunks_around_component(*child, chunks);
    }
    rebuild_group_chunks(resources, chunks, editor.vehicle.get(), grid_lines);
}

} // namespace

void c_game_state_vehicle_editor::vehicle_editor_paint_stroke_step(const mm_ray& ray, float length)
{
    // After a replace or fill has ended the stroke, is_painting is 0 and further steps stop here.
    if (vehicle == nullptr || is_painting == 0 || resource_manager == nullptr)
        return;
    mm_queue<vehicle_raycast_hit> hits;
    if (!vehicle_editor_pick_hits(ray, length, hits))
        return;
    paint_stroke stroke(*this, ray);
    // Only the first accepted hit is painted, and finish runs once for it. If every hit declines,
    // nothing is rebuilt.
    for (const vehicle_raycast_hit& hit : hits)
        if (stroke.try_hit(hit))
        {
            stroke.finish();
            return;
        }
}

void c_game_state_vehicle_editor::paint_at_pointer(const mm_platform& platform)
{
    mm_ray ray;
    float length = 0.0f;
    // When the pointer gives no ray, the step is skipped and the stroke stays active.
    if (vehicle_editor_pick_ray(platform, ray, length))
        vehicle_editor_paint_stroke_step(ray, length);
}
