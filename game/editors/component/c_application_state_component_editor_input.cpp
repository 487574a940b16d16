/*
 * Turns keyboard and mouse input into edits of the definition: voxels, surfaces, logic nodes and
 * couplings are added, removed or selected according to edit_mode. Input is offered first to an
 * open question, then to the overlay, and only then to the 3D view. Mouse edits start from
 * pick_voxel, which casts a ray at the voxels, while the space key applies the mode to the box
 * between the two cursor corners. The held-key flags set in on_key change what both kinds of edit
 * do. Edits that add or remove entries also refresh the property page, since its rows can point
 * into the changed list.
 */
#include "game/editors/component/c_application_state_component_editor.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_question_box.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/definitions/block_rotation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr uint32_t button_left = 0;
constexpr uint32_t button_right = 1;
// Limits for apply_box, both inclusive: 100 cells on each axis.
constexpr int32_t box_low = -50;
constexpr int32_t box_high = 49;


bool same(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Takes a lower-case letter and relies on the letter key codes following key_a without gaps.
e_key_code letter(char c)
{
    return e_key_code(key_a + (c - 'a'));
}

// w, a, s, d, q, e, in the order of direction_keys.
int32_t direction_index(e_key_code key)
{
    const e_key_code keys[6] = {letter('w'), letter('a'), letter('s'), letter('d'), letter('q'), letter('e')};
    for (int32_t i = 0; i < 6; ++i)
        if (keys[i] == key)
            return i;
    return -1;
}

// Faces come in pairs, the even number for the positive direction and the odd one for the
// negative: a normal of (0, -1, 0) gives 3. The 0.9 threshold leaves room for rounding; a normal
// along no axis falls through to 0.
int32_t face_from_normal(const mm_vec3& n)
{
    if (n.x < -0.9f)
        return 1;
    if (n.x > 0.9f)
        return 0;
    if (n.y < -0.9f)
        return 3;
    if (n.y > 0.9f)
        return 2;
    if (n.z < -0.9f)
        return 5;
    if (n.z > 0.9f)
        return 4;
    return 0;
}
} // namespace

void c_application_state_component_editor::on_char(mm_platform&, c_application_data&, uint32_t code_point)
{
    if (dev_ui_dialogs_question_open())
        return;
    // The focused item may queue a command in ui.events, which the next fixed step handles.
    // Without a focused item the character is dropped.
    if (mm_dev_ui_element* focused = ui.own_style.active)
        focused->on_char(ui.events, code_point);
}

mm_queue_owned<component_surface_definition>& c_application_state_component_editor::current_surfaces()
{
    return surface_list == 1 ? definition.buoyancy_surfaces : definition.surfaces;
}

// Filter 0, outside, admits connecting surfaces only, and filter 1, inside, admits only the
// others. Finding, removing and clicking surfaces all go through this test, so the hidden side is
// not touched.
bool c_application_state_component_editor::admitted(const component_surface_definition& surface) const
{
    return surface.is_connecting() == (side_filter == 0);
}

bool c_application_state_component_editor::find_surface(const mm_vec3_s32& position, int32_t face)
{
    for (const component_surface_definition* s : current_surfaces())
        if (same(s->position, position) && s->orientation == face && admitted(*s))
            return true;
    return false;
}

bool c_application_state_component_editor::find_logic_node(const mm_vec3_s32& position) const
{
    for (const component_logic_node_definition& node : definition.logic_nodes)
        if (same(node.position, position))
            return true;
    return false;
}

// selected_surface can outlive its entry, because a removal shortens the list without adjusting
// the index; the range is therefore checked on each call. The list keeps ownership, and the
// pointer is good only until that surface is removed.
component_surface_definition* c_application_state_component_editor::get_selected_surface()
{
    if (surface_list != 0 && surface_list != 1)
        return nullptr;
    auto& list = current_surfaces();
    return selected_surface >= 0 && uint32_t(selected_surface) < list.size() ? *list.at(uint32_t(selected_surface))
                                                                            : nullptr;
}

// Builds a ray from the cursor, tests each voxel's box against it and keeps the nearest hit. The
// result holds copies of the voxel record, so it stays usable while the caller changes the list.
// On a miss, hit is false and the other members keep their defaults.
c_application_state_component_editor::pick c_application_state_component_editor::pick_voxel(mm_platform& platform,
                                                                                         float x, float y)
{
    pick out;
    // The camera is brought up to date before the ray is taken from it, with the same aspect in
    // both calls. An aspect of zero or less is replaced by 1.
    camera.update(platform.aspect > 0.0f ? platform.aspect : 1.0f);
    mm_ray ray;
    camera.screen_to_ray({x, y}, ray, platform.aspect > 0.0f ? platform.aspect : 1.0f);
    mm_segment_f64 segment;
    segment.start = ray.origin;
    // The ray ends 100 units out, which is 400 cells of 0.25; voxels further away cannot be
    // picked.
    segment.end = {ray.origin.x + double(ray.direction.x) * 100.0, ray.origin.y + double(ray.direction.y) * 100.0,
                   ray.origin.z + double(ray.direction.z) * 100.0};
    float best = FLT_MAX;
    mm_vec3 normal{};
    for (const component_voxel_definition& v : definition.voxels)
    {
        // A cell is 0.25 wide and centred on its position times 0.25: x = 4 has its centre at 1.0
        // and reaches from 0.875 to 1.125.
        const mm_vec3_f64 centre{v.position.x * 0.25, v.position.y * 0.25, v.position.z * 0.25};
        const mm_aabb_f64 box{{centre.x - 0.125, centre.y - 0.125, centre.z - 0.125},
                              {centre.x + 0.125, centre.y + 0.125, centre.z + 0.125}};
        const double s[3] = {segment.start.x, segment.start.y, segment.start.z};
        const double e[3] = {segment.end.x, segment.end.y, segment.end.z};
        const double lo[3] = {box.min.x, box.min.y, box.min.z};
        const double hi[3] = {box.max.x, box.max.y, box.max.z};
        // A cheap test before the exact one: when both ends of the segment lie beyond the same
        // side of the box on some axis, the segment cannot touch it.
        bool beyond = false;
        for (int a = 0; a < 3; ++a)
            beyond = beyond || (s[a] < lo[a] && e[a] < lo[a]) || (s[a] > hi[a] && e[a] > hi[a]);
        if (beyond)
            continue;
        mm_geometry_hit hit;
        // Only a strictly nearer hit replaces the best one, so the first of two equally distant
        // voxels wins.
        if (!math_segment_aabb_intersect(box, segment, hit) || !(hit.distance < best))
            continue;
        best = hit.distance;
        normal = hit.normal;
        out.hit = true;
        out.voxel = v;
    }
    if (!out.hit)
        return out;
    out.face = face_from_normal(normal);
    out.neighbour = out.voxel;
    // Rounds each component to the nearest whole step: 1 gives floor(1.5) = 1, 0 gives 0 and -1
    // gives floor(-0.5) = -1. The neighbour is thus one cell away through the face that was hit
    // and keeps the voxel's other values.
    out.neighbour.position.x += int32_t(std::floor(normal.x + 0.5f));
    out.neighbour.position.y += int32_t(std::floor(normal.y + 0.5f));
    out.neighbour.position.z += int32_t(std::floor(normal.z + 0.5f));
    return out;
}

void c_application_state_component_editor::list_changed(int32_t kind)
{
    // Pages of another kind do not show the changed list and stay open.
    if (panel_kind != kind)
        return;
    int32_t index = 0;
    uint32_t count = 0;
    if (kind == 1)
    {
        index = selected_voxel;
        count = definition.voxels.size();
    }
    else if (kind == 3)
    {
        index = selected_logic_node;
        count = definition.logic_nodes.size();
    }
    else if (kind == 4)
    {
        index = selected_coupling;
        count = definition.couplings.size();
    }
    // The index is kept, not the entry: after a removal the page shows whatever now stands there.
    // With index 4 in a list that shrank from 5 to 4, the test fails and the definition page
    // opens.
    if (index >= 0 && uint32_t(index) < count)
        fill_property_panel(kind, index);
    else
        fill_property_panel(0, 0);
}

void c_application_state_component_editor::add_surface(const mm_vec3_s32& position, int32_t face)
{
    auto* surface = new component_surface_definition();
    surface->shape = surface_list == 1 ? 1 : 0;
    surface->position = position;
    surface->orientation = face;
    // Remembered for the space key, which has no face under a cursor: apply_box adds and removes
    // surfaces on the face used last.
    current_face = face;
    // A new surface has turn 0. The matrix is set before the geometry is built, the order that
    // every change of face or turn keeps.
    surface->rotation_matrix = block_rotation_matrix_from_face_and_turn(uint32_t(face), 0);
    surface->build_geometry(surface_list == 1);
    // The list owns the surface from here on, and the page is then opened on the last index, where
    // it was appended.
    current_surfaces().push_back_owned(surface);
    fill_property_panel(2, int32_t(current_surfaces().size()) - 1);
}

void c_application_state_component_editor::remove_surfaces(const mm_vec3_s32& position, int32_t face)
{
    auto& list = current_surfaces();
    // Runs from the end so that a removal shifts only entries already visited. The reference s is
    // dead after remove_at and must not be read again.
    for (uint32_t i = list.size(); i-- > 0;)
    {
        const component_surface_definition& s = **list.at(i);
        if (same(s.position, position) && s.orientation == face && admitted(s))
            list.remove_at(i);
    }
}

// Handles modes 1, 2, 4 and 5; in the other modes the loop changes nothing. Corners may be in any
// order on each axis.
void c_application_state_component_editor::apply_box()
{
    int32_t lo[3];
    int32_t hi[3];
    for (int a = 0; a < 3; ++a)
    {
        // The clamp cuts a box at the limits: corners at 40 and 60 give 40 to 49. A box wholly
        // outside, such as 60 to 60, gets a low end of 60 and a high end of 49, so the loop does
        // not run.
        lo[a] = std::max(std::min(cursor_a[a], cursor_b[a]), box_low);
        hi[a] = std::min(std::max(cursor_a[a], cursor_b[a]), box_high);
    }
    // Bit 0 is set unless shift is held, bit 1 by control and bit 2 by alt: no modifier gives 1,
    // shift with control gives 2, and control with alt gives 7.
    const uint32_t wanted = (shift_held == 0 ? 1u : 0u) | (control_held != 0 ? 2u : 0u) | (alt_held != 0 ? 4u : 0u);
    bool voxels_changed = false;
    for (int32_t x = lo[0]; x <= hi[0]; ++x)
        for (int32_t y = lo[1]; y <= hi[1]; ++y)
            for (int32_t z = lo[2]; z <= hi[2]; ++z)
            {
                const mm_vec3_s32 cell{x, y, z};
                if (edit_mode == 1)
                {
                    component_voxel_definition* existing = nullptr;
                    for (component_voxel_definition& v : definition.voxels)
                        if (same(v.position, cell))
                            existing = &v;
                    if (existing != nullptr)
                        existing->flags = (existing->flags & ~7u) | wanted;
                    else
                    {
                        component_voxel_definition v;
                        v.position = cell;
                        v.flags = wanted;
                        definition.voxels.push_back(v);
                    }
                    // Flag bit 0 moves the physics bounds, so a changed voxel counts too.
                    definition.update_voxel_bounds();
                    voxels_changed = true;
                }
                else if (edit_mode == 2)
                {
                    for (uint32_t i = definition.voxels.size(); i-- > 0;)
                        if (same(definition.voxels.at(i)->position, cell))
                        {
                            definition.voxels.erase(i);
                            definition.update_voxel_bounds();
                            voxels_changed = true;
                        }
                }
                else if (edit_mode == 4)
                {
                    // The check keeps a second press of space from stacking another surface on the
                    // same cell and face. It looks only at the side that the filter admits.
                    if (!find_surface(cell, current_face))
                        add_surface(cell, current_face);
                }
                else if (edit_mode == 5)
                    remove_surfaces(cell, current_face);
            }
    // Done once after the loop, since adding or erasing voxels can move the entries that the open
    // voxel page points at.
    if (voxels_changed)
        list_changed(1);
}

// Changes the shape or turn of the selected surface whatever the edit mode is. Left and right step
// through the shapes and wrap at both ends; keypad 1 to 9 choose shapes 0 to 8 directly.
bool c_application_state_component_editor::edit_selected_surface(e_key_code key)
{
    component_surface_definition* s = get_selected_surface();
    if (s == nullptr)
        return false;
    if (key == key_left)
        s->shape = s->shape <= 0 ? int32_t(surface_shape_count) - 1 : s->shape - 1;
    else if (key == key_right)
        s->shape = s->shape >= int32_t(surface_shape_count) - 1 ? 0 : s->shape + 1;
    else if (key >= key_kp_0 + 1 && key <= key_kp_0 + 9)
        s->shape = int32_t(key) - int32_t(key_kp_0) - 1;
    else if (key == key_down || key == key_up)
    {
        // Adding 3 modulo 4 is one quarter turn back without a negative remainder: turn 0 goes to
        // 3 with down and to 1 with up. The matrix depends on the turn and is recomputed with it.
        s->rotation = (s->rotation + (key == key_down ? 3 : 1)) % 4;
        s->rotation_matrix = block_rotation_matrix_from_face_and_turn(uint32_t(s->orientation), uint32_t(s->rotation));
    }
    else
        return false;
    s->build_geometry(surface_list == 1);
    return true;
}

void c_application_state_component_editor::leave(mm_platform& platform, c_application_data& data)
{
    // The answer may come after this call has returned, and its callback receives only the editor,
    // so both objects are kept here.
    leaving_platform = &platform;
    leaving_data = &data;
    mm_question_box* question = question_box_registered();
    // Without a name there is no file to save to, and without a question box nobody can answer, so
    // the editor leaves as if the answer were No.
    if (file_box->text.length == 0 || question == nullptr)
    {
        leave_answered(this, false);
        return;
    }
    question->ask(mm_string("Exit"), mm_string("Do you wish to save your changes before exiting?"), false,
                  &c_application_state_component_editor::leave_answered, this);
}

// Both answers leave the editor; Yes only saves first, while the definition and the box are still
// there.
void c_application_state_component_editor::leave_answered(void* user, bool yes)
{
    auto* editor = static_cast<c_application_state_component_editor*>(user);
    if (yes && editor->leaving_platform != nullptr)
        editor->save_definition(*editor->leaving_platform);
    if (c_application_data* data = editor->leaving_data)
    {
        data->request_state(1);
        data->transition_value_a = 1.0f;
        data->transition_value_b = 1.0f;
    }
}

void c_application_state_component_editor::on_key(mm_platform& platform, c_application_data& data, e_key_code key,
                                                  uint32_t pressed)
{
    // An open question takes every key.
    if (dev_ui_dialogs_take_key(key, pressed))
        return;
    // A focused item comes before the shortcuts, so that keys it uses, such as letters typed into
    // the name box, do not also move the cursor or edit voxels.
    if (mm_dev_ui_element* focused = ui.own_style.active)
        if (focused->on_key(ui.events, uint32_t(key), pressed))
            return;
    const bool press = pressed == 1;
    const int32_t direction = direction_index(key);
    // The flag is updated before move_cursor runs, so a press moves one cell at once and the
    // release adds no step for that key. Resetting the counter restarts the delay before repeats.
    if (direction >= 0)
        direction_keys[direction] = press ? 1 : 0;
    repeat_counter = 0;
    move_cursor();

    if (key == key_left_shift)
        shift_held = press ? 1 : 0;
    else if (key == key_left_control)
        control_held = press ? 1 : 0;
    else if (key == key_left_alt)
        alt_held = press ? 1 : 0;
    // Releases matter only to the held flags above; the commands below act once, on the press.
    if (!press)
        return;
    if (key == key_space)
        apply_box();
    else if (key == letter('s') && control_held != 0)
        save_definition(platform);
    else if (key == key_escape)
    {
        leave(platform, data);
        return;
    }
    edit_selected_surface(key);
}

// Applies the current mode to one picked voxel. Modes 4 and 5 have no case here because
// on_mouse_move adds and removes surfaces while the left button is held.
void c_application_state_component_editor::click(const pick& at)
{
    // Refers to the copy inside the pick, so it stays valid while the loops below erase voxels.
    const mm_vec3_s32& p = at.voxel.position;
    switch (edit_mode)
    {
    case 1:
        if (at.hit)
        {
            for (const component_voxel_definition& v : definition.voxels)
                if (same(v.position, at.neighbour.position) && v.flags == 1u)
                    return;
            // Starts from the picked voxel's values in the next cell, so its flags carry over and
            // the modifiers only adjust them: flags of 1 with control held become 3. apply_box, by
            // contrast, computes the low bits from the modifiers alone.
            component_voxel_definition added = at.neighbour;
            if (shift_held != 0)
                added.flags &= ~1u;
            if (control_held != 0)
                added.flags |= 2u;
            if (alt_held != 0)
                added.flags |= 4u;
            definition.voxels.push_back(added);
            definition.update_voxel_bounds();
            list_changed(1);
        }
        break;
    case 2:
        // The voxel at the origin cannot be removed by a click.
        if (at.hit && !same(p, {0, 0, 0}))
        {
            for (uint32_t i = definition.voxels.size(); i-- > 0;)
            {
                const component_voxel_definition& v = *definition.voxels.at(i);
                if (same(v.position, p) && v.flags == at.voxel.flags)
                {
                    definition.voxels.erase(i);
                    definition.update_voxel_bounds();
                }
            }
            list_changed(1);
        }
        break;
    case 3:
        if (!at.hit)
        {
            fill_property_panel(0, 0);
            break;
        }
        for (uint32_t i = 0; i < definition.voxels.size(); ++i)
            if (same(definition.voxels.at(i)->position, p))
                fill_property_panel(1, int32_t(i));
        // A plain click puts both corners on the voxel. With shift held only B jumps, which
        // stretches the box from the old A to the clicked voxel, ready for the space key.
        cursor_b[0] = p.x;
        cursor_b[1] = p.y;
        cursor_b[2] = p.z;
        if (shift_held == 0)
        {
            cursor_a[0] = p.x;
            cursor_a[1] = p.y;
            cursor_a[2] = p.z;
        }
        break;
    case 6:
        if (!at.hit)
        {
            fill_property_panel(0, 0);
            break;
        }
        for (uint32_t i = 0; i < current_surfaces().size(); ++i)
        {
            const component_surface_definition& s = **current_surfaces().at(i);
            if (same(s.position, p) && s.orientation == at.face && admitted(s))
                fill_property_panel(2, int32_t(i));
        }
        break;
    case 7:
        // Keeps logic nodes to one per cell when they are placed by clicking.
        if (at.hit && !find_logic_node(p))
        {
            component_logic_node_definition node;
            node.position = p;
            definition.logic_nodes.push_back(std::move(node));
            fill_property_panel(3, int32_t(definition.logic_nodes.size()) - 1);
        }
        break;
    case 8:
        if (at.hit)
        {
            for (uint32_t i = definition.logic_nodes.size(); i-- > 0;)
                if (same(definition.logic_nodes.at(i)->position, p))
                    definition.logic_nodes.erase(i);
            // The open page may describe a node that was just erased, so the definition page takes
            // its place.
            fill_property_panel(0, 0);
        }
        break;
    case 9:
        if (!at.hit)
        {
            fill_property_panel(0, 0);
            break;
        }
        for (uint32_t i = 0; i < definition.logic_nodes.size(); ++i)
            if (same(definition.logic_nodes.at(i)->position, p))
                fill_property_panel(3, int32_t(i));
        break;
    case 10:
        if (at.hit)
        {
            // One cell can hold several couplings, one for each face; only the same cell and face
            // together count as a duplicate.
            for (const component_coupling_definition& c : definition.couplings)
                if (same(c.position, p) && c.orientation == at.face)
                    return;
            component_coupling_definition coupling;
            coupling.position = p;
            coupling.orientation = at.face;
            // Derived from the face, so it must be set whenever the orientation is.
            coupling.rotation_matrix = coupling_orientation_matrix(uint32_t(at.face));
            definition.couplings.push_back(std::move(coupling));
            fill_property_panel(4, int32_t(definition.couplings.size()) - 1);
        }
        break;
    case 11:
        if (at.hit)
        {
            for (uint32_t i = definition.couplings.size(); i-- > 0;)
            {
                const component_coupling_definition& c = *definition.couplings.at(i);
                if (same(c.position, p) && c.orientation == at.face)
                    definition.couplings.erase(i);
            }
            fill_property_panel(0, 0);
        }
        break;
    case 12:
        if (!at.hit)
        {
            fill_property_panel(0, 0);
            break;
        }
        for (uint32_t i = 0; i < definition.couplings.size(); ++i)
        {
            const component_coupling_definition& c = *definition.couplings.at(i);
            if (same(c.position, p) && c.orientation == at.face)
                fill_property_panel(4, int32_t(i));
        }
        break;
    default:
        break;
    }
}

void c_application_state_component_editor::on_mouse_button(mm_platform& platform, c_application_data&,
                                                           const mm_platform_cursor& mouse, uint32_t button,
                                                           uint32_t pressed)
{
    // An open question takes every click; only its own buttons see them.
    if (dev_ui_dialogs_take_click(ui, button, pressed))
        return;
    if (ui.on_mouse_button(button, pressed))
        return;
    const pick at = pick_voxel(platform, mouse.x, mouse.y);
    // Tells on_mouse_move that a drag is on. It is rewritten by each button event that gets this
    // far, so only a left press turns it on and any other event turns it off.
    left_button = button == button_left && pressed == 1 ? 1 : 0;
    if (left_button == 0)
        return;
    click(at);
}

void c_application_state_component_editor::on_mouse_move(mm_platform& platform, c_application_data&,
                                                         const mm_platform_cursor& mouse, float dx, float dy,
                                                         int32_t wheel)
{
    // Stored before any early return, so that the frame's hover has the latest position even when
    // the overlay takes the move.
    mouse_x = mouse.x;
    mouse_y = mouse.y;
    if (ui.update_hover(platform, mouse.x, mouse.y, dx, dy))
        return;
    const pick at = pick_voxel(platform, mouse.x, mouse.y);
    if (left_button != 0 && at.hit)
    {
        // A drag passes over the same face many times, and the check lets only the first pass add
        // a surface.
        if (edit_mode == 4 && !find_surface(at.voxel.position, at.face))
            add_surface(at.voxel.position, at.face);
        else if (edit_mode == 5)
        {
            remove_surfaces(at.voxel.position, at.face);
            // The surface on the open page may be among those removed, so the definition page is
            // shown instead.
            fill_property_panel(0, 0);
        }
    }

    const int32_t width = platform.get_window_width();
    const int32_t height = platform.get_window_height();
    if (mm_dev_ui_layout_column* column = properties.panel)
    {
        // Converts from the range -1 to 1 into whole pixels with y pointing down: in a 1280 by 720
        // window, x = 0 gives 640 and y = 1 gives 0, the top row.
        const int32_t px = int32_t(std::floor((mouse.x * 0.5 + 0.5) * width + 0.5));
        const int32_t py = int32_t(std::floor(height * (0.5 - mouse.y * 0.5) + 0.5));
        const int32_t panel_width = int32_t(column->width);
        const int32_t panel_height = int32_t(column->height);
        if (px > width - panel_width - 10 && py > 10 && py < panel_height + 10)
        {
            const int32_t lowest = -10;
            // A 1000-pixel panel in a 720-pixel window scrolls between -10 and 290. A panel that
            // fits would get a limit below -10; max raises it to -10, which pins the panel and
            // keeps the bounds in the order std::clamp requires.
            const int32_t highest = std::max(panel_height - height + 10, lowest);
            column->y = std::clamp(column->y - 15 * wheel, lowest, highest);
            // Over the panel the wheel scrolls and must not also change the camera distance.
            return;
        }
    }
    if (mouse.held[button_right] != 0)
    {
        yaw += dx * 2.5f;
        pitch += dy * 2.5f;
    }
    // The distance is negative while the camera is behind the target, so a positive wheel step
    // moves it closer: -10 becomes -9.85.
    if (wheel != 0)
        distance += float(wheel) * 0.15f;
}
