/*
 * Draws the coloured overlays of two editor modes. Both passes walk the components of the edited
 * vehicle and take each accepted one through the same steps: its world matrix, its records
 * gathered in a temporary list, then the opaque records of that list added to the frame in the
 * chosen colour. The selectable pass takes components with properties and colours them by what is
 * hovered or selected; the logic pass takes those with a node the filter mask shows. Without a
 * vehicle both add nothing.
 */
#include "game/editors/vehicle_render/vehicle_editor_highlights.h"

#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle_render/editor_scene_records.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>

namespace
{

constexpr mm_color8 selectable = {64, 145, 180, 255};
constexpr mm_color8 pressed = {230, 230, 230, 255};
constexpr mm_color8 chosen = {192, 120, 86, 255};
constexpr mm_color8 logic_grey = {150, 150, 150, 255};
constexpr uint32_t white = 0xffffffffu;
// Definitions whose components keep the selectable colour whatever the cursor does.
constexpr uint32_t flag_fixed_highlight = 0x80;
constexpr int32_t category_logic = 5;

// Null stands both for a component that is no multibody and for one without a child, so callers
// must test it before comparing it with another pointer.
c_scene_vehicle_component_base* child_of(c_scene_vehicle_component_base& component)
{
    if (component.as_multibody() == nullptr)
        return nullptr;
    c_scene_vehicle_component_dynamic_base* dynamic = component.as_dynamic();
    return dynamic != nullptr ? dynamic->get_child_component() : nullptr;
}

// The list's opaque records only, over the vehicle with a depth offset. `unforced_logic`
// leaves a record's own colours to the block where it is not the microcontroller's body.
void add_highlight_records(c_render_draw_lists& lists, const c_mesh_render_list& list,
                           const c_scene_vehicle_component_base& component, const mm_color8& color,
                           float light_factor, bool unforced_logic)
{
    for (const mesh_draw_record& r : list.meshes)
    {
        // Glass and additive records are left out, so only the opaque surfaces of a component are
        // tinted.
        if (r.material_class != mesh_draw_record::material_opaque)
            continue;
        c_render_mesh_instance& o =
            lists.add_opaque_mesh(editor_record_geometry(r), r.first_index, r.index_count, r.world, r.world,
                                  r.world_bounds);
        o.light_factor = light_factor;
        // Only the first colour is the highlight; the other two are the component's own paint. The
        // record's colours are not read here.
        o.override_colors[0] = packed(color);
        o.override_colors[1] = packed(component.color_base_2);
        o.override_colors[2] = packed(component.color_base_3);
        // With `unforced_logic` set, a record with body flag 0 gets 0 and one with body flag 1
        // gets 1; with it clear, every record gets 1.
        o.force_color =
            uint8_t(unforced_logic && r.flags[editor_record_flag::microcontroller_body] == 0 ? 0 : 1);
        o.polygon_offset = 1;
        // A mirrored matrix reverses the winding of the triangles, so the front face has to follow
        // the flag or the inner sides would count as the front.
        o.front_face = r.flags[editor_record_flag::mirrored];
    }
}

// The order of the tests is the priority: the component itself, hovered before selected, then its
// child in the same order. A selected component whose child is hovered with the button down
// therefore stays `chosen`, while one that is itself both selected and hovered turns `pressed`.
// The definition must not be null; the caller has already skipped such components.
mm_color8 selectable_color(const c_game_state_vehicle_editor& editor, c_scene_vehicle_component_base& component)
{
    if ((component.definition->flags & flag_fixed_highlight) != 0)
        return selectable;
    const c_scene_vehicle_component_base* hovered = editor.hovered_component;
    const c_scene_vehicle_component_base* property = editor.selected_component;
    // Until the left button goes down, hovering gives the same colour as being selected.
    const mm_color8 hover = editor.left_button_down != 0 ? pressed : chosen;
    if (&component == hovered)
        return hover;
    if (&component == property)
        return chosen;
    // The base of a joint lights up together with its child part. Without the null tests, a
    // component with no child would equal an empty hover and light up whenever the cursor is over
    // nothing.
    const c_scene_vehicle_component_base* child = child_of(component);
    if (child != nullptr && hovered != nullptr && child == hovered)
        return hover;
    if (child != nullptr && property != nullptr && child == property)
        return chosen;
    return selectable;
}

c_scene_vehicle_component_base* component_at(const vehicle_voxel_address& at)
{
    return at.body != nullptr ? at.body->find_component_at_voxel(at.voxel_position) : nullptr;
}

// A null end matches nothing, which also keeps a missing child from matching a missing end. The
// child counts too, so a node on the jointed part marks its base.
bool linked_to(c_scene_vehicle_component_base& component, const c_scene_vehicle_component_base* end)
{
    return end != nullptr && (&component == end || child_of(component) == end);
}

// Bit k of the mask stands for node type k, so a mask of 5 lets types 0 and 2 through. One
// matching node is enough, and an empty queue gives false.
bool shows_logic(const mm_queue<component_logic_node_definition>& nodes, uint32_t mask)
{
    for (const component_logic_node_definition& node : nodes)
    {
        const int32_t k = node.type;
        // The range test must come before the shift, because shifting a 32-bit value by a negative
        // amount or by 32 or more is undefined.
        if (k >= 0 && k < 32 && (mask & (1u << k)) != 0 && k != logic_node_type_torque && k != logic_node_type_fluid)
            return true;
    }
    return false;
}

} // namespace

mm_mat4_f64 vehicle_editor_component_world(const mm_mat4_f64& group, const c_scene_vehicle_body& body,
                            const c_scene_vehicle_component_base& component)
{
    mm_mat3 own;
    for (uint32_t i = 0; i < 9; ++i)
        own.m[i] = float(component.rotation[i]);
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation(m, math_mat3_mul(math_mat3_from_mat4_f64(group), own));
    const mm_vec3_s32& v = component.voxel_position;
    // A voxel is 0.25 m wide, so voxel (4, 0, -2) becomes the body point (1, 0, -0.5) before the
    // body and group transforms are applied.
    math_mat4_f64_translation(m) =
        editor_body_point(group, body.local_transform, {float(v.x) * 0.25f, float(v.y) * 0.25f, float(v.z) * 0.25f});
    return m;
}

// The child part is drawn from its definition with the rotation of m, not from the live child
// component, so the joint's present pose does not show. The component's definition must not be
// null.
void vehicle_editor_fill_component(const c_game_state_vehicle_editor& editor, const block_shape_meshes& shapes,
                    c_mesh_render_list& list, c_scene_vehicle_component_base& component, const mm_mat4_f64& m,
                    const uint32_t (&colors)[3], const uint32_t (&child_colors)[3])
{
    component.draw_editor(shapes, list, m, false, colors[0], colors[1], colors[2]);
    const component_definition& definition = *component.definition;
    if (definition.child_name.empty() || editor.scene == nullptr)
        return;
    const component_definition* child = editor.scene->components.find_by_name(definition.child_name);
    if (child == nullptr)
        return;
    // The low three bits choose one of eight variants, so a mirrored parent gets the child
    // mirrored in the same way; an empty slot falls back to the child definition itself.
    const component_definition* variant = child->variants[definition.mirror_flags & 7u];
    const mm_vec3_s32& o = definition.voxel_location_child;
    mm_mat4_f64 at = m;
    // The offset goes through m and so turns with the parent: (0, 1, 0) voxels is 0.25 m along the
    // parent's own y axis, not the world's.
    math_mat4_f64_translation(at) = math_mat4_f64_transform_point(m, mm_vec3_f64{o.x * 0.25, o.y * 0.25, o.z * 0.25});
    (variant != nullptr ? *variant : *child)
        .draw(shapes, list, at, 0, child_colors[0], child_colors[1], child_colors[2], 0);
}

void vehicle_editor_draw_selectable_highlights(const c_game_state_vehicle_editor& editor,
                                               const block_shape_meshes& shapes, c_render_draw_lists& lists,
                                               float light_factor)
{
    if (editor.vehicle == nullptr)
        return;
    const mm_mat4_f64& group = editor.vehicle->transform;
    for (c_scene_vehicle_body* body : editor.vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            if (component->definition == nullptr || !component->has_properties())
                continue;
            const mm_mat4_f64 m = vehicle_editor_component_world(group, *body, *component);
            const mm_color8 color = selectable_color(editor, *component);
            // The list must be new for each component, since all its records are tinted alike; a
            // shared one would add the earlier components again in the later one's colour.
            c_mesh_render_list list;
            const uint32_t c = packed(color);
            vehicle_editor_fill_component(editor, shapes, list, *component, m, {c, white, white}, {c, c, c});
            // Both tests must hold here, while the logic pass accepts either. A component of the
            // logic category that is no microprocessor is therefore forced to the highlight colour
            // throughout.
            const bool unforced = component->definition->category == category_logic &&
                                  component->as_microprocessor() != nullptr;
            add_highlight_records(lists, list, *component, color, light_factor, unforced);
        }
}

void vehicle_editor_draw_logic_highlights(const c_game_state_vehicle_editor& editor, const block_shape_meshes& shapes,
                                          c_render_draw_lists& lists, float light_factor)
{
    if (editor.vehicle == nullptr)
        return;
    const uint32_t mask = editor.get_logic_filter_mask();
    // The stored voxel counts only while a node is hovered, and the link's start voxel only while
    // a link has a start node; otherwise the end is null and brightens nothing.
    const c_scene_vehicle_component_base* hovered_end =
        editor.hovered_logic_node != nullptr ? component_at(editor.hovered_logic_voxel) : nullptr;
    const c_scene_vehicle_component_base* drag_end =
        editor.link_start_node != nullptr ? component_at(editor.link_start_voxel) : nullptr;
    const mm_mat4_f64& group = editor.vehicle->transform;
    for (c_scene_vehicle_body* body : editor.vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            if (component->definition == nullptr)
                continue;
            c_scene_vehicle_component_microprocessor* micro = component->as_microprocessor();
            const bool micro_flag = component->definition->category == category_logic || micro != nullptr;
            // A microprocessor's nodes come from its own design, so two with the same definition
            // can differ in whether they are shown.
            const mm_queue<component_logic_node_definition>& nodes =
                micro != nullptr ? micro->design.logic_nodes : component->definition->logic_nodes;
            if (!shows_logic(nodes, mask))
                continue;
            mm_color8 color = micro_flag ? component->color_base : logic_grey;
            // One condition covers both ends, so a component that is hovered and also starts the
            // link is brightened once, not twice.
            if (linked_to(*component, hovered_end) || linked_to(*component, drag_end))
                color = editor_color_toward(color, {255, 255, 255, 255}, 0.5f);
            const mm_mat4_f64 m = vehicle_editor_component_world(group, *body, *component);
            c_mesh_render_list list;
            const uint32_t own[3] = {packed(component->color_base), packed(component->color_base_2),
                                     packed(component->color_base_3)};
            vehicle_editor_fill_component(editor, shapes, list, *component, m, own, own);
            add_highlight_records(lists, list, *component, color, light_factor, micro_flag);
        }
}
