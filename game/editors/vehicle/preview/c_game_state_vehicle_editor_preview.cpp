/*
 * Turns the pointer position into what the vehicle editor shows each frame: the hovered component
 * or node, the pieces about to be placed or erased, and the tooltip. update_placement_preview sets
 * the drag state, clears the old hover and passes control by mode to the logic node pick or to
 * update_placement_cursor. That one casts the ray, then handles either a single piece or a dragged
 * box, refilling placement_list and erase_list from empty. The cursor voxels, cursor_anchor and
 * the drag ends carry over between frames, so changes are measured against them before they are
 * overwritten.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/geometry/mm_geometry_lines.h"
#include "engine/foundation/math/mm_rounding.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "game/editors/vehicle/preview/component_ports.h"
#include "game/editors/vehicle/preview/placement_geometry.h"
#include "game/editors/vehicle/preview/vehicle_editor_port_verdict.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"
#include "game/editors/vehicle/preview/vehicle_voxel_world.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

namespace
{
// Drag-box ends further out than this leave the box as it was.
constexpr int32_t drag_voxel_limit = 255;
constexpr double voxel_metres = 0.25;
// Rope hooks of this kind link with any other.
constexpr uint32_t rope_kind_universal = 3;
// The six directions in the order the neighbours are looked at.
constexpr mm_vec3_s32 neighbour_directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
mm_vec3_s32 sub(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
mm_vec3_s32 mul(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
mm_vec3_s32 neg(const mm_vec3_s32& a)
{
    return {-a.x, -a.y, -a.z};
}

// Selecting and merging count too, since they need the pick; update_placement_cursor stops for
// them once the hover is known.
bool is_placing_mode(int32_t mode)
{
    return mode == mode_build || mode == mode_erase || mode == mode_paint || mode == mode_select ||
           mode == mode_merge || mode == mode_selection;
}

// Gives a reference so that a coordinate can be set as well as read; any axis but 0 and 1 means z.
double& axis_of(mm_vec3_f64& v, int32_t axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Rope hooks of two different kinds, neither universal, never link.
bool are_unlinkable_rope_hooks(c_scene_vehicle_component_base* a, c_scene_vehicle_component_base* b)
{
    if (a == nullptr || b == nullptr || a->as_rope_hook() == nullptr || b->as_rope_hook() == nullptr ||
        a->definition == nullptr || b->definition == nullptr)
        return false;
    // For a rope hook, logic_gate_subtype holds its kind. Kinds 1 and 2 give true; 1 and 3, or 2
    // and 2, give false.
    const uint32_t ka = a->definition->logic_gate_subtype;
    const uint32_t kb = b->definition->logic_gate_subtype;
    return ka != kb && ka != rope_kind_universal && kb != rope_kind_universal;
}
} // namespace

void c_game_state_vehicle_editor::update_placement_preview(mm_platform& platform)
{
    is_dragging = left_button_down != 0 && drag_distance > 1e-10f ? 1 : 0;

    // Over a panel the vehicle shows nothing.
    if (is_pointer_over_ui(platform, mouse_x, mouse_y))
    {
        is_hovering_vehicle = 0;
        placement_list.clear();
        erase_list.clear();
        hovered_logic_node = nullptr;
        hovered_logic_voxel = {};
        hovered_component = nullptr;
        return;
    }

    // Cleared each frame, so a node counts as hovered only if this pass sets it again; the check
    // at the end relies on this to hide the tooltip.
    hovered_logic_node = nullptr;
    hovered_logic_voxel = {};
    if (mode == mode_logic)
        update_logic_node_hover(platform);
    else if (is_placing_mode(mode))
        update_placement_cursor(platform);

    if (hovered_logic_node == nullptr && logic_tooltip != nullptr && logic_tooltip->shown != 0)
        logic_tooltip->hide(false);
}

void c_game_state_vehicle_editor::update_placement_cursor(mm_platform& platform)
{
    // The lists start again; whether the last frame placed anything steers a drag off the
    // vehicle.
    const bool placed_last_frame = !placement_list.empty();
    placement_list.clear();
    erase_list.clear();
    mm_ray ray;
    float length = 0.0f;
    mm_queue<vehicle_raycast_hit> hits;
    const bool has_ray = vehicle_editor_pick_ray(platform, ray, length);
    const bool has_hit = has_ray && vehicle_editor_pick_hits(ray, length, hits);
    is_hovering_vehicle = has_hit ? 1 : 0;
    const component_definition* definition = selected_definition;
    // These factors multiply a drag's extent on each axis, so a zero keeps the box from growing
    // there.
    const mm_vec3_s32 multiples = definition != nullptr
                                      ? placement_multiple_mask(placement.placed_rotation(), definition->flags)
                                      : mm_vec3_s32{0, 0, 0};

    mm_vec3_s32 h{}, f{};
    c_scene_vehicle_body* b = nullptr;
    c_scene_vehicle_component_base* c = nullptr;
    hovered_component = nullptr;
    if (has_hit)
    {
        const vehicle_raycast_hit& nearest = hits.get(0);
        h = nearest.voxel;
        f = add(nearest.voxel, nearest.normal);
        b = nearest.body;
        c = nearest.component;
        hovered_component = c;
        // In select mode a component with properties wins even when something without them lies in
        // front of it; if none has any, the nearest hit stays.
        if (mode == mode_select)
            for (const vehicle_raycast_hit& each : hits)
                if (each.component != nullptr && each.component->has_properties())
                {
                    hovered_component = each.component;
                    break;
                }
    }

    // The select, merge and selection modes, and any mode without a selected definition, end here
    // with only the hover updated.
    const bool places = (mode == mode_build || mode == mode_erase || mode == mode_paint) && definition != nullptr;
    if (!places)
        return;
    // The index is updated below only while not dragging, so in a drag this is the body hovered
    // before it began. An index past the end of the list gives null.
    c_scene_vehicle_body* cursor_body =
        cursor_body_index < vehicle->bodies.size() ? vehicle->bodies.get(cursor_body_index) : nullptr;

    // One piece where the mouse points.
    if (is_dragging == 0)
    {
        if (!has_hit || b == nullptr)
            return;
        mm_vec3_s32 p = vehicle_editor_anchor_placement(h, f, *definition);
        // Compared before the new values are stored below. Moving to another face of the same
        // voxel changes f alone and still counts.
        hover_changed = !math_vec3_s32_equal(h, cursor_voxel) || !math_vec3_s32_equal(f, cursor_front_voxel) ? 1 : 0;
        uint32_t body_index = 0;
        if (vehicle->find_body_index(b, body_index))
            cursor_body_index = body_index;
        cursor_voxel = h;
        cursor_front_voxel = f;
        if (mode == mode_build)
        {
            // Orienting only on a new face or piece leaves the base alone while the pointer rests;
            // doing it every frame could undo a base set in between, as by
            // vehicle_editor_align_to_port.
            if (definition->type != vehicle_component_type_transmission && (hover_changed != 0 || piece_changed != 0))
            {
                orient_placement_to_surface(c, h, f, p, *b);
                orient_placement_to_open_end(c, h, f, *b);
                // The turn may move the anchor.
                p = vehicle_editor_anchor_placement(h, f, *definition);
            }
            // Cleared only in build mode, so a piece changed while erasing still gets oriented at
            // the next build hover.
            piece_changed = 0;
            placement_list.push_back({{p, b}, definition});
            // Read before cursor_anchor is overwritten. Positions are in the axes of one body, so
            // on a change of body the old position means nothing and the piece starts at its
            // target.
            const bool same_body = cursor_anchor.body == b;
            cursor_anchor = {p, b};
            const mm_vec3 to{float(p.x), float(p.y), float(p.z)};
            // Calling start() only for a new target lets the movement run on while the pointer
            // stays on one spot.
            if (to.x != placement.to_position.x || to.y != placement.to_position.y ||
                to.z != placement.to_position.z || !same_body)
            {
                placement.from_position = same_body ? placement.position : to;
                placement.to_position = to;
                placement.start();
            }
        }
        else
        {
            const mm_vec3 at{float(f.x), float(f.y), float(f.z)};
            placement.position = placement.from_position = placement.to_position = at;
            if (c_scene_vehicle_component_base* erasable = vehicle_editor_erasable_component_at({h, b}))
                erase_list.push_back(erasable);
        }
        show_port_tooltip(platform, c, h, f, *b);
        // The preview has followed the new hover.
        hover_changed = 0;
        return;
    }

    // A box dragged out from the press.
    const microprocessor_definition* design = microcontroller_definition.get();
    // Each box grows from its own start: the hit box through the struck voxels, the place box
    // through the voxels in front of them.
    if (has_hit && b != nullptr && b == cursor_body)
    {
        mm_vec3_s32 d1 = drag_drop_flat_axis(sub(h, drag_hit_start.voxel_position));
        mm_vec3_s32 d2 = drag_drop_flat_axis(sub(f, drag_place_start.voxel_position));
        if (mode == mode_build)
        {
            // With factors (1, 0, 1) a drag of (3, 2, 0) becomes (3, 0, 0). As the extents are
            // masked here, the box fill below is given plain ones.
            d1 = mul(d1, multiples);
            d2 = mul(d2, multiples);
        }
        drag_hit_end = {add(drag_hit_start.voxel_position, d1), b};
        drag_place_end = {add(drag_place_start.voxel_position, d2), b};
        if (mode == mode_build)
            vehicle_editor_fill_placement_box(*definition, design, 1, 1, 1);
        else
            vehicle_editor_collect_erase_box();
        return;
    }
    const bool off_the_body = !has_hit || (b != cursor_body && mode != mode_erase);
    // Off the body the box goes on only if the last frame left entries in placement_list, or if
    // build mode meets another body; otherwise both lists stay empty. The ray is needed as well,
    // since the drag is then measured on a plane.
    if (!off_the_body || !(placed_last_frame || (has_hit && mode == mode_build)) || cursor_anchor.body == nullptr ||
        drag_hit_start.body == nullptr || cursor_body == nullptr || !has_ray)
        return;
    const vehicle_voxel_address& start = mode == mode_build ? drag_place_start : drag_hit_start;
    if (start.body == nullptr)
        return;
    const mm_vec3_f64 origin = vehicle_voxel_world_position(*vehicle, *start.body, start.voxel_position);
    const int32_t axis = drag_plane_normal_axis(camera.forward, shift_down != 0);
    // The plane runs through the start voxel across one world axis: with axis 1 and a start y of
    // 3.5 it is y = 3.5.
    mm_plane plane;
    plane.normal = {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
    mm_vec3_f64 start_point = origin;
    plane.distance = axis_of(start_point, axis);
    const mm_segment_f64 segment{ray.origin,
                                 {ray.origin.x + double(ray.direction.x) * length,
                                  ray.origin.y + double(ray.direction.y) * length,
                                  ray.origin.z + double(ray.direction.z) * length}};
    mm_vec3_f64 crossing;
    if (math_segment_plane_intersect(segment, plane, crossing))
    {
        const double m[3] = {double(multiples.x), double(multiples.y), double(multiples.z)};
        mm_vec3_f64 moved = origin;
        for (int32_t k = 0; k < 3; ++k)
        {
            // Snaps the move to whole voxels from the start: 0.6 m becomes 0.5 m, two voxels, and
            // a factor of 0 gives no move at all.
            const double offset = (axis_of(crossing, k) - axis_of(start_point, k)) * m[k];
            axis_of(moved, k) = axis_of(start_point, k) + math_round_to_step_f64(offset, voxel_metres);
        }
        const mm_vec3_s32 voxel = vehicle_voxel_from_world(*vehicle, *cursor_body, moved);
        const auto inside = [](int32_t v) { return v >= -drag_voxel_limit && v <= drag_voxel_limit; };
        if (inside(voxel.x) && inside(voxel.y) && inside(voxel.z))
        {
            drag_hit_end = {voxel, cursor_body};
            drag_place_end = {voxel, cursor_body};
        }
    }
    // Runs even when the drag ends were not updated, because the lists were emptied above and the
    // box must be built again from the last ends kept.
    if (mode == mode_build)
        vehicle_editor_fill_placement_box(*definition, design, multiples.x, multiples.y, multiples.z);
    else
        vehicle_editor_collect_erase_box();
}

// Takes the first candidate with a matching surface and derives placement.base from that surface's
// normal, so the struck face outranks the neighbours of the anchor p. It returns even if the base
// already fits; with no surface found the base is left as it was.
void c_game_state_vehicle_editor::orient_placement_to_surface(c_scene_vehicle_component_base* hit_component,
                                                              const mm_vec3_s32& h, const mm_vec3_s32& f,
                                                              const mm_vec3_s32& p, c_scene_vehicle_body& body)
{
    // The hit face first, then the pieces beside the placement, facing it.
    struct candidate
    {
        c_scene_vehicle_component_base* component;
        mm_vec3_s32 voxel;
        mm_vec3_s32 direction;
    };
    // Room for the hit face and all six neighbours; when f is one step from h, the way back is
    // skipped and six are filled.
    candidate candidates[7];
    uint32_t count = 0;
    candidates[count++] = {hit_component, h, sub(f, h)};
    const mm_vec3_s32 back = sub(h, f);
    for (const mm_vec3_s32& d : neighbour_directions)
    {
        if (math_vec3_s32_equal(d, back))
            continue;
        const mm_vec3_s32 voxel = add(p, d);
        candidates[count++] = {body.find_component_at_voxel(voxel), voxel, neg(d)};
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const candidate& each = candidates[i];
        if (each.component == nullptr)
            continue;
        const int32_t face = int32_t(voxel_index_from_direction(each.direction));
        const component_surface_definition* surface =
            each.component->find_surface(component_cell_of_voxel(*each.component, each.voxel), face);
        if (surface == nullptr)
            continue;
        const mm_mat3_s32 base = placement_base_for_face(component_rotate(*each.component, surface->get_normal()));
        if (!math_mat3_s32_equal(base, placement.base))
        {
            placement.base = base;
            placement.start();
        }
        return;
    }
}

void c_game_state_vehicle_editor::show_port_tooltip(mm_platform& platform, c_scene_vehicle_component_base* component,
                                                    const mm_vec3_s32& h, const mm_vec3_s32& f,
                                                    c_scene_vehicle_body& body)
{
    // A torque or fluid port on the hovered face names itself.
    if (component == nullptr)
        return;
    const mm_vec3_s32 n = sub(f, h);
    if (find_port_surface(*component, h, n, false) == nullptr)
        return;
    const mm_queue<component_logic_node_definition>* nodes = component_logic_node_list(*component);
    if (nodes == nullptr)
        return;
    const mm_vec3_s32 cell = component_cell_of_voxel(*component, h);
    for (uint32_t i = 0; i < nodes->size(); ++i)
    {
        const component_logic_node_definition& node = *nodes->at(i);
        if (node.type != logic_node_type_torque && node.type != logic_node_type_fluid)
            continue;
        // The node's position and orientation are in the component's own axes, so the voxel is
        // turned back for one comparison and the direction turned into body axes for the other.
        if (!math_vec3_s32_equal(node.position, cell) ||
            !math_vec3_s32_equal(component_rotate(*component, voxel_direction_from_index(uint32_t(node.orientation))),
                                 n))
            continue;
        // A link begun at a rope hook that cannot join this one shows nothing: hovered_logic_node
        // stays null and update_placement_preview hides the tooltip.
        if (link_start_node != nullptr &&
            are_unlinkable_rope_hooks(link_start_voxel.body != nullptr
                                          ? link_start_voxel.body->find_component_at_voxel(link_start_voxel.voxel_position)
                                          : nullptr,
                                      component))
            return;
        hovered_logic_node = &node;
        hovered_logic_voxel = {h, &body};
        show_logic_tooltip(platform, node, *component, i, vehicle_voxel_face_world_position(*vehicle, body, h, n), true);
        // What the piece being placed there would do to the end, in words.
        const vehicle_editor_port_verdict verdict = vehicle_editor_describe_port_verdict(
            *this, *component, {h, n, node.type == logic_node_type_torque ? 1 : 2});
        // The verdict is added after show_logic_tooltip has filled the content and laid it out, so
        // the tooltip must be laid out again with the added text.
        if (logic_tooltip_content != nullptr && logic_tooltip != nullptr && !verdict.text.empty())
        {
            logic_tooltip_content->set_verdict(ui.ctx, verdict.text, verdict.joins);
            logic_tooltip->layout(ui.ctx);
        }
        return;
    }
}
