/*
 * Keeps the vehicle editor's shared state in step: cost tally, cursor, workbench placement, paint
 * mode, section plane and input tests. The cost is held twice, in component_costs.total and
 * vehicle_cost. recount_components rebuilds both, on_component_removed adjusts them by one block,
 * and both end in refresh_cost_label. reset_cursor_state records the vehicle's transform as
 * workbench_origin, which clamp_vehicle_to_workbench measures against, so the reset has to come
 * first. clip_ray_to_section_plane gets its plane from get_section_plane, which depends on where
 * the camera looks at that moment.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/paint_toolshelf.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/vehicle_link.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace
{
// A ray whose slope against the plane is no larger than this counts as parallel, because dividing
// by so small a number would give a huge or infinite distance.
constexpr float ray_epsilon = 1.1920929e-7f;
constexpr float clipped_ray_longest = 1000.0f;
// The section plane lies this far (0.4 of a voxel) on the camera's side of its voxel plane.
constexpr double section_plane_lead = 0.1;
// One entry per filter toggle, in the order of logic_filter_toggles. An entry may set several
// bits, as the first does.
constexpr uint32_t logic_filter_bits[6] = {0x3, 0x20, 0x10, 0x40, 0x80, 0x100};
// The cost display's colours: the money covers the vehicle, or not.
constexpr mm_color8 cost_covered{60, 244, 130, 255};
constexpr mm_color8 cost_not_covered{220, 0, 0, 255};
// Locked-component scan: blocks of these flags or this type are never taken off.
constexpr uint32_t never_locked_flags = (1u << 11) | (1u << 7);

// Works in double because the position is double: narrowing it to float first would lose fine
// detail far from the origin.
double dot(const mm_vec3& a, const mm_vec3_f64& b)
{
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}
}

// The corners are stored as given, not sorted, so the first is not necessarily the minimum on each
// axis.
void c_game_state_vehicle_editor::set_selection_corners(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    selection_corners[0] = a;
    selection_corners[1] = b;
}

void c_game_state_vehicle_editor::clear_held_keys()
{
    left_button_down = right_button_down = control_down = alt_down = shift_down = 0;
    camera_move_forward = camera_move_back = camera_move_left = camera_move_right = 0;
    camera_move_up = camera_move_down = 0;
    held_key_frames = 0;
}

// Mode 1 is the free camera, as create_ui_root reads it too. The button is tested first, so
// camera_mode is dereferenced only while the right button is down.
bool c_game_state_vehicle_editor::is_world_input_enabled()
{
    return right_button_down != 0 && *camera_mode == 1;
}

void c_game_state_vehicle_editor::refresh_logic_node_connections()
{
    // Told of every link again, an electric port would count a link twice: it counts afresh.
    for (c_scene_vehicle_body* body : vehicle->bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            component->clear_node_connections();
    // Both ends of each link are offered to every dynamic component; nothing here checks which
    // component an end belongs to.
    for (const vehicle_link& link : vehicle->links)
        for (c_scene_vehicle_body* body : vehicle->bodies)
            for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
                for (const mm_vec3_s32& end : {link.voxel_pos_0, link.voxel_pos_1})
                {
                    // The end is taken relative to the component and then turned by its rotation,
                    // one row of three per coordinate. For a component at (2,0,0) and an end at
                    // (3,0,0) the offset is (1,0,0), which becomes (r[0], r[3], r[6]).
                    const int32_t dx = end.x - component->voxel_position.x;
                    const int32_t dy = end.y - component->voxel_position.y;
                    const int32_t dz = end.z - component->voxel_position.z;
                    const int32_t* r = component->rotation;
                    component->set_node_connected(r[0] * dx + r[1] * dy + r[2] * dz, r[3] * dx + r[4] * dy + r[5] * dz,
                                                  r[6] * dx + r[7] * dy + r[8] * dz, int32_t(link.type), true);
                }
}

bool c_game_state_vehicle_editor::counts_toward_cost(const component_definition& definition)
{
    // One matching flag is enough to leave a block out of the cost.
    return (definition.flags & uncounted_flags) == 0;
}

void c_game_state_vehicle_editor::recount_components()
{
    // Starting from an empty tally makes this repeatable: calling it twice gives the same cost,
    // whatever was added or removed in between.
    component_costs.clear();
    for (const c_scene_vehicle_body* body : vehicle->bodies)
        for (const c_scene_vehicle_component_base* component : body->components)
            if (component->definition != nullptr && counts_toward_cost(*component->definition))
                component_costs.add(*component->definition, 1);
    vehicle_cost = component_costs.total;
    refresh_cost_label();
}

// Takes off blocks the player has not unlocked and tallies the ones that stay. The tally is added
// to, not cleared, so entries already in it remain in the total. With all components unlocked by
// the game mode nothing is removed, but the counting still happens.
void c_game_state_vehicle_editor::remove_locked_components()
{
    const bool all_unlocked = game_settings_get_game_mode_settings().unlock_all_components;
    // Neither loop header advances its index, because a removal moves another element into the
    // current place and stepping on would skip it.
    for (uint32_t b = 0; b < vehicle->bodies.size();)
    {
        c_scene_vehicle_body* body = vehicle->bodies.get(b);
        bool body_removed = false;
        for (uint32_t c = 0; c < body->components.size();)
        {
            c_scene_vehicle_component_base* component = body->components.get(c);
            const component_definition* definition = component->definition;
            if (definition == nullptr || (definition->flags & never_locked_flags) != 0 ||
                definition->type == always_available_type)
            {
                ++c;
                continue;
            }
            // The unlocked state is read from the primary definition, not from the block's own.
            if (!all_unlocked && definition->get_primary().unlocked == 0)
            {
                // The name is noted for the UI's list of missing components before the block goes;
                // without a UI the block is removed all the same.
                if (ui_root != nullptr)
                    name_count_list_add(ui_root->missing_components, definition->get_display_name(), 1);
                c_scene_vehicle_body* partner_body = nullptr;
                mm_queue<vehicle_link> removed_links;
                vehicle->remove_component(*resource_manager, &scene->physics, component, partner_body, body_removed,
                                          removed_links);
                // The component that took its place is next; a removed body's place is
                // taken by another body, scanned from its start.
                if (body_removed)
                    break;
                continue;
            }
            component_costs.add(*definition, 1);
            ++c;
        }
        if (!body_removed)
            ++b;
    }
    vehicle_cost = component_costs.total;
    refresh_cost_label();
}

void c_game_state_vehicle_editor::reset_cursor_state()
{
    // The cursor refers to body 0, so it is reset only when the vehicle has a body.
    if (!vehicle->bodies.empty())
    {
        cursor_voxel = cursor_front_voxel = {};
        cursor_normal = cursor_front_normal = {0, 1, 0};
        cursor_body_index = 0;
        for (mm_vec3_s32& normal : placement_normals)
            normal = {0, 1, 0};
    }
    workbench_origin = vehicle->transform;
    vehicle_offset = mm_mat4_f64{};
    // The offset is an element-by-element difference of two matrices, so a vehicle resting at the
    // workbench origin has sixteen zeros, not an identity matrix.
    for (double& element : vehicle_offset.m)
        element = 0.0;
    camera_focus_target = {vehicle->transform.m[12], vehicle->transform.m[13], vehicle->transform.m[14]};
    placement_list.clear();
    erase_list.clear();
    is_hovering_vehicle = 0;
}

// Moves the vehicle by the least amount that keeps its bounds on the workbench, axis by axis, then
// stores the resulting offset. The body bounds are refreshed first because the limits are computed
// from them.
void c_game_state_vehicle_editor::clamp_vehicle_to_workbench()
{
    vehicle->refresh_body_bounds();
    mm_aabb_f64 bounds{};
    vehicle->get_bounds(bounds);
    const float size[3] = {workbench_size.x, workbench_size.y, workbench_size.z};
    const double lower[3] = {bounds.min.x, bounds.min.y, bounds.min.z};
    const double upper[3] = {bounds.max.x, bounds.max.y, bounds.max.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        // Half the usable span: three voxels are taken off the bench and a voxel is 0.25 units. A
        // bench 23 voxels across gives h = 2.5; with the origin at 0 and bounds from -1 to 1, the
        // translation may run from -1.5 to 1.5.
        const double h = (double(size[axis]) - 3.0) * 0.5 * 0.25;
        const double c = workbench_origin.m[12 + axis];
        double& t = vehicle->transform.m[12 + axis];
        const double lowest = c - h - lower[axis];
        const double highest = c + h - upper[axis];
        // A vehicle wider than the usable span (which is 0 on a bench 3 voxels across) sits
        // in the bench's middle rather than against one side.
        t = highest < lowest ? c - (lower[axis] + upper[axis]) * 0.5 : std::min(std::max(t, lowest), highest);
    }
    for (int i = 0; i < 16; ++i)
        vehicle_offset.m[i] = vehicle->transform.m[i] - workbench_origin.m[i];
}

void c_game_state_vehicle_editor::set_paint_mode(uint32_t new_mode)
{
    *paint_mode = new_mode;
    // The icons and the buttons further down share one order, the numeric value of the mode, so a
    // new mode has to be added at the same place in both.
    static const char* const icons[] = {"paint_mode", "paint_replace", "paint_fill", "paint_add"};
    // The mode is already stored at this point, so it takes effect without a UI. The range test
    // also protects the index into the buttons array.
    if (new_mode >= std::size(icons) || ui_root == nullptr || ui_root->paint_box == nullptr)
        return;
    c_ui_vehicle_editor_paint_box& box = *ui_root->paint_box;
    if (box.paint_tool_button != nullptr)
        box.paint_tool_button->set_icon(ui.ctx, mm_string(icons[new_mode]));
    if (::paint_toolshelf* tools = box.paint_toolshelf)
    {
        c_ui_element_point_button_toggle* buttons[] = {tools->brush_button, tools->replace_button, tools->fill_button,
                                                       tools->additive_button};
        if (buttons[new_mode] != nullptr)
            tools->toggle_group.toggle(ui.ctx, buttons[new_mode]);
    }
}

// Any axis value other than 1 or 3 gives the Y axis, even 0, which means no section plane; callers
// therefore test for 0 themselves.
void c_game_state_vehicle_editor::get_section_plane(mm_plane& out) const
{
    const mm_mat4_f64& t = vehicle->transform;
    const mm_vec3_f64 p = {t.m[12] + 0.25 * section_plane_voxel.x, t.m[13] + 0.25 * section_plane_voxel.y,
                           t.m[14] + 0.25 * section_plane_voxel.z};
    const mm_vec3_f64 axis = section_plane_axis == 1   ? mm_vec3_f64{1.0, 0.0, 0.0}
                             : section_plane_axis == 3 ? mm_vec3_f64{0.0, 0.0, 1.0}
                                                       : mm_vec3_f64{0.0, 1.0, 0.0};
    const mm_vec3_f64 turned = math_mat4_f64_rotate_vec3(t, axis);
    mm_vec3 n = {float(turned.x), float(turned.y), float(turned.z)};
    // Facing away from the camera.
    if (n.x * camera.forward.x + n.y * camera.forward.y + n.z * camera.forward.z < 0.0f)
        n = {-n.x, -n.y, -n.z};
    // The normal now points away from the camera, so subtracting moves the plane toward it. With
    // the voxel plane at x = 1 and the camera looking along +x the plane lies at x = 0.9; looking
    // along -x it lies at 1.1.
    const mm_vec3_f64 through = {p.x - section_plane_lead * n.x, p.y - section_plane_lead * n.y,
                                 p.z - section_plane_lead * n.z};
    math_plane_from_point_normal(out, through, n);
}

// Keeps the part of the ray beyond the plane, as seen from the camera. Returns false when the ray
// starts on the near side and heads away, so that no part of it remains. The length is rewritten
// only for a ray coming back toward the plane, and the origin moves only for one crossing from the
// near side.
bool c_game_state_vehicle_editor::clip_ray_to_section_plane(mm_ray& ray, float& length) const
{
    if (section_plane_axis == 0)
        return true;
    mm_plane plane;
    get_section_plane(plane);
    const mm_vec3& n = plane.normal;
    const mm_vec3& d = ray.direction;
    const double along = double(d.x) * n.x + double(d.y) * n.y + double(d.z) * n.z;
    const double origin_side = dot(n, ray.origin);
    if (origin_side > plane.distance)
    {
        // Already beyond the plane: a ray coming back toward it stops there.
        if (along > 0.0)
            return true;
        if (std::fabs(along) > double(ray_epsilon))
        {
            const double t = (plane.distance - origin_side) / along;
            // t counts multiples of the direction, so it is scaled by the direction's length to
            // give a distance. With the plane at 5, the origin at 8 and a unit direction straight
            // back, t = (5 - 8) / -1 = 3 and the ray ends after 3.
            const double reach = std::sqrt(t * t * (double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z));
            length = float(std::min(double(clipped_ray_longest), reach));
        }
        return true;
    }
    if (std::fabs(along) <= double(ray_epsilon))
        return true;
    if (along <= 0.0)
        return false;
    // The ray starts again where it meets the plane, so nothing on the near side can be hit. With
    // the plane at 5, the origin at 2 and a slope of 0.5, t is 6.
    const double t = (plane.distance - origin_side) / along;
    ray.origin = {ray.origin.x + t * d.x, ray.origin.y + t * d.y, ray.origin.z + t * d.z};
    return true;
}

bool c_game_state_vehicle_editor::is_section_plane_active() const
{
    return section_plane_axis != 0 && (mode == mode_build || mode == mode_erase || mode == mode_paint);
}

// Joins the bits of the toggles that are on: the first and third give 0x3 | 0x10 = 0x13, and none
// gives 0.
uint32_t c_game_state_vehicle_editor::get_logic_filter_mask() const
{
    uint32_t mask = 0;
    for (uint32_t i = 0; i < 6; ++i)
        if (logic_filter_toggles[i] != 0)
            mask |= logic_filter_bits[i];
    return mask;
}

// Only the properties panel is tested against the cursor position. An open chooser in build mode,
// or a view other than editing, claims the pointer wherever it is.
bool c_game_state_vehicle_editor::is_pointer_over_ui(const mm_platform& platform, float cursor_x,
                                                     float cursor_y) const
{
    if (ui_root == nullptr)
        return false;
    const c_ui_component_properties_drawer* panel = properties_builder.drawer;
    if (mode == mode_select && panel != nullptr && panel->shown != 0 &&
        panel->contains_cursor(platform, cursor_x, cursor_y))
        return true;
    if (mode == mode_build && ui_root->is_chooser_shown())
        return true;
    return ui_root->view != c_ui_vehicle_editor_interface::view_editing;
}

void c_game_state_vehicle_editor::refresh_cost_label()
{
    c_ui_vehicle_editor_bottom_toolbar* toolbar = ui_root != nullptr ? ui_root->bottom_toolbar : nullptr;
    if (toolbar == nullptr || toolbar->money_display == nullptr)
        return;
    // The longest text, a dollar sign with the lowest 32-bit number, takes 12 characters and a
    // terminator, so 24 bytes are enough.
    char text[24];
    std::snprintf(text, sizeof(text), "$%d", vehicle_cost);
    toolbar->money_display->set_text(ui.ctx, mm_string(text));
    if (c_ui_element_text* label = toolbar->money_display->label)
    {
        // Money exactly equal to the cost counts as covering it.
        label->color = scene->career.currency >= vehicle_cost ? cost_covered : cost_not_covered;
        label->update_color(ui.ctx);
    }
}

void c_game_state_vehicle_editor::on_component_removed(const component_definition& definition)
{
    // The tally is searched by the lower-case file name. A definition that was never tallied
    // changes no cost.
    component_tally::entry* found = component_costs.find(definition.file_name.to_lower());
    if (found == nullptr)
    {
        refresh_cost_label();
        return;
    }
    component_tally::entry& entry = *found;
    if (entry.count <= 0)
    {
        // A count already spent: nothing more comes off than was counted.
        vehicle_cost -= entry.unit_value * entry.count;
        entry.count = 0;
    }
    else
    {
        // The price comes off as it was tallied: with two blocks at 50 and a cost of 120, one
        // remains and the cost becomes 70.
        entry.count -= 1;
        vehicle_cost -= entry.unit_value;
    }
    // The total is written back so that later additions to the tally continue from the reduced
    // cost.
    component_costs.total = vehicle_cost;
    refresh_cost_label();
}
