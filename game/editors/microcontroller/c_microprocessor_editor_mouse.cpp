/*
 * Turns pointer movement and left clicks into edits of the logic view: placing, dragging, box
 * selecting, focusing and linking nodes, plus panning and zooming. A press notes what was under
 * the cursor, movement past a small travel decides between click and drag, and the release commits
 * the result to the history. The UI is offered events before the view, but some state is updated
 * ahead of it. Box mode with an empty selection means a box is being drawn; with entries it means
 * a group is held.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/microprocessor_node_geometry.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/services/settings/c_persistent_data.h"

#include <cmath>
#include <memory>

namespace
{

constexpr uint32_t left_button = 0;
constexpr uint32_t middle_button = 2;
// Compared with the summed horizontal and vertical movement since the press, not the distance from
// it, so moving out and back still counts as a drag.
constexpr float drag_start_travel = 0.01f;
constexpr float icon_drag_travel = 0.005f;
constexpr float wheel_zoom_step = 0.15f;

// Falls back to 1 for a zero or negative aspect, as the callers divide by it.
float aspect_of(const mm_platform& platform)
{
    return platform.aspect > 0.0f ? platform.aspect : 1.0f;
}

} // namespace

void c_microprocessor_editor::on_mouse_move(mm_platform& platform, const mm_platform_cursor& mouse, float dx,
                                            float dy, int32_t wheel)
{
    if (ui == nullptr)
        return;
    mm_ui_context& ctx = ui->ctx;
    const float aspect = aspect_of(platform);

    // The platform's y grows downward, the view's upward.
    pointer_position = {mouse.x, mouse.y};
    mm_ray ray;
    camera.screen_to_ray({mouse.x, -mouse.y}, ray, aspect);
    // The ray's origin, not its direction, gives the cursor's place on the design plane.
    cursor_position = {float(ray.origin.x), float(ray.origin.y)};
    ghost_position = {microprocessor_snap_ghost(cursor_position.x), microprocessor_snap_ghost(cursor_position.y)};

    const bool left = mouse.held[left_button] != 0;
    // The dragged icon follows the cursor; a pressed chooser or hotbar entry starts it.
    c_ui_component_dragged* dragged = interface != nullptr ? interface->dragged : nullptr;
    if (dragged != nullptr && dragged->dragging != 0)
    {
        // UI coordinates stretch the longer side. With aspect 2, a pointer at (0.5, 0.25) becomes
        // (1.0, -0.25); with aspect 0.5 it becomes (0.5, -0.5).
        dragged->target_x = aspect > 1.0f ? mouse.x * aspect : mouse.x;
        dragged->target_y = aspect > 1.0f ? -mouse.y : -mouse.y / aspect;
    }
    else if (dragged != nullptr && left && mouse_travel > icon_drag_travel &&
             (pressed_entry != nullptr || pressed_hotbar_slot >= 0))
    {
        const float ux = aspect > 1.0f ? mouse.x * aspect : mouse.x;
        const float uy = aspect > 1.0f ? -mouse.y : -mouse.y / aspect;
        if (pressed_entry != nullptr)
        {
            dragged->begin_drag(ctx, ux, uy, pressed_entry);
        }
        else if (c_ui_component_hotbar* hotbar = interface->hotbar;
                 hotbar != nullptr && uint32_t(pressed_hotbar_slot) < hotbar->slots.size())
        {
            c_ui_component_hotbar::hotbar_slot* slot = hotbar->slots.get(uint32_t(pressed_hotbar_slot));
            if (slot->entry != nullptr)
            {
                dragged->begin_drag(ctx, ux, uy, slot->entry);
                // The icon is lifted out of its slot, and the stored preference is blanked to
                // match, so the slot stays empty unless the drop fills it again.
                slot->entry = nullptr;
                slot->refresh(ctx);
                if (hotbar_preferences != nullptr && uint32_t(pressed_hotbar_slot) < c_editor_preferences::hotbar_slot_count)
                    hotbar_preferences->microprocessor_hotbar_slots[pressed_hotbar_slot] = mm_string();
            }
        }
        // Cleared even if no drag began, so one press tries to start an icon drag only once.
        pressed_entry = nullptr;
        pressed_hotbar_slot = -1;
    }

    // Added before the UI sees the event, so travel counts over UI elements too. Movement with alt
    // held is panning and must not turn a click into a drag.
    if (left && alt_held == 0)
        mouse_travel += std::fabs(dx) + std::fabs(dy);

    if (ui->on_cursor_move(platform, mouse, dx, dy, wheel) || view != view_logic)
        return;

    // Pan with the middle button, or the left one with alt.
    if (mouse.held[middle_button] != 0 || (left && alt_held != 0))
    {
        // Panning scales with zoom, so a drag covers more of the plane when zoomed out. At zoom 1
        // and aspect 2, a dx of 0.1 moves the target by 0.6. The signs differ because the
        // platform's y grows downward.
        const float f = zoom * 3.0f;
        camera_target.x -= aspect > 1.0f ? dx * f * aspect : dx * f;
        camera_target.y += aspect > 1.0f ? dy * f : dy * f / aspect;
    }

    if (wheel != 0 && !is_pointer_over_ui(platform, pointer_position.x, pointer_position.y))
        zoom_target -= float(wheel) * wheel_zoom_step;

    // Alt turns the left button into panning only.
    if (dragged_node.kind == 0 && mouse_travel > drag_start_travel && left_held != 0 && alt_held == 0)
    {
        if (hovered_node.kind != 0)
        {
            // Grabbing a node outside the held group lets the group go and drags that node alone;
            // grabbing a member drags them all.
            if (box_selecting != 0 && !is_selected(*hovered_node.node))
            {
                selection.clear();
                box_selecting = 0;
            }
            clear_focus();
            dragged_node = hovered_node;
        }
        else if (link_drag.kind == 0 && hovered_port.kind == 0 && placing_type == nullptr &&
                 !is_pointer_over_ui(platform, pointer_position.x, pointer_position.y))
        {
            box_selecting = 1;
        }
    }

    if (dragged_node.kind == 0 || dragged_node.node == nullptr)
        return;
    // The button is up but the drag was not ended by a release in the view. It stops here, and no
    // move is recorded.
    if (!left)
    {
        dragged_node = node_pick{};
        return;
    }
    // Keeps the grabbed point under the cursor: a node at x 5 grabbed at 5.3 has offset 0.3, so a
    // cursor at 7.3 aims it at 7.
    const mm_vec2 target = {cursor_position.x - grab_offset.x, cursor_position.y - grab_offset.y};
    if (box_selecting == 0)
    {
        dragged_node.node->pos = {microprocessor_snap(target.x), microprocessor_snap(target.y)};
    }
    else if (selection.size() != 0)
    {
        // The shift is worked out once, before the loop, because the dragged node is itself in the
        // selection and its position changes on the way. From (1, 1) to a target of (3, 1), each
        // entry moves by (2, 0) and is then snapped.
        const mm_vec2 d = {target.x - dragged_node.node->pos.x, target.y - dragged_node.node->pos.y};
        for (const selection_entry& entry : selection)
            if (entry.node != nullptr)
                entry.node->pos = {microprocessor_snap(entry.node->pos.x + d.x), microprocessor_snap(entry.node->pos.y + d.y)};
    }
}

void c_microprocessor_editor::on_mouse_button(mm_platform& platform, const mm_platform_cursor& mouse,
                                              uint32_t button, uint32_t action)
{
    if (ui == nullptr)
        return;
    mm_ui_context& ctx = ui->ctx;
    const bool press = action == 1;

    // Before the UI.
    if (button == left_button && press)
        mouse_travel = 0.0f;
    // Done before the UI can take the event, so a release over a UI element still clears the held
    // flag and ends an icon drag.
    if (button == left_button && !press)
    {
        left_held = 0;
        c_ui_component_dragged* dragged = interface != nullptr ? interface->dragged : nullptr;
        if (dragged != nullptr && dragged->dragging != 0)
        {
            if (interface->hotbar != nullptr && hotbar_preferences != nullptr)
                interface->hotbar->drop_entry(platform, ctx, hotbar_preferences->microprocessor_hotbar_slots,
                                              dragged->entry, mouse.x, mouse.y);
            dragged->dragging = 0;
        }
        pressed_entry = nullptr;
        pressed_hotbar_slot = -1;
    }

    if (ui->on_mouse_button(platform, mouse, button, action) || view != view_logic || button != left_button)
        return;

    if (press)
        left_press();
    else
        left_release();
}

void c_microprocessor_editor::left_press()
{
    left_held = 1;
    // The held flag is already set, but with alt the press only pans and picks nothing up.
    if (alt_held != 0)
        return;
    if (placing_type != nullptr)
    {
        std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(placing_type->type));
        if (node == nullptr)
            return;
        node->id = take_node_id();
        node->pos = ghost_position;
        // The group takes ownership on the next line, so a plain pointer is kept for the label and
        // the snapshot.
        c_microprocessor_component_base* placed = node.get();
        definition.group.nodes.push_back_owned(node.release());
        definition.build_label(*placed);
        auto* action = new c_microprocessor_editor_action(undo_add_nodes, redo_add_nodes, this);
        // Taken after the id and position are set, so that redoing brings the node back under the
        // same id in the same place.
        action->add_node_snapshot(*placed, snapshots());
        history_push(action);
        // With shift held the type stays chosen, and the next click places another.
        if (shift_held == 0)
            set_placing_type(nullptr);
        // The release of this same click must not go on to focus a node or finish a link.
        skip_next_release = 1;
        return;
    }
    if (hovered_node.kind != 0 && hovered_node.node != nullptr)
    {
        press_position = cursor_position;
        grab_offset = {cursor_position.x - hovered_node.node->pos.x, cursor_position.y - hovered_node.node->pos.y};
    }
    else if (link_drag.kind == 0 && hovered_port.kind != 0)
    {
        link_drag = hovered_port;
    }
    else if (box_selecting == 0)
    {
        // Remembered as the first corner, in case this press grows into a box.
        press_position = cursor_position;
    }
    else if (selection.size() != 0)
    {
        // A click on empty space lets the kept selection go.
        press_position = cursor_position;
        selection.clear();
        box_selecting = 0;
    }
}

// Finishes whatever the press began, in a fixed order: focus, link, move, box. The box comes last
// and is filled only while the selection is empty, so a group that was just moved keeps its
// members.
void c_microprocessor_editor::left_release()
{
    if (skip_next_release != 0)
    {
        skip_next_release = 0;
        return;
    }
    if (focused_node.kind != 0)
        clear_focus();
    // Too little travel and no drag makes this a click, which focuses the node under the cursor
    // instead of any group.
    if (mouse_travel < drag_start_travel && dragged_node.kind == 0 && hovered_node.kind != 0)
    {
        box_selecting = 0;
        selection.clear();
        focus_node(hovered_node);
    }
    drop_link();
    if (dragged_node.kind != 0)
    {
        // The nodes already stand at their new places, so the action only records the offset from
        // press to release. Undo and redo snap again after applying it.
        const mm_vec2 offset = {cursor_position.x - press_position.x, cursor_position.y - press_position.y};
        auto* action = new c_microprocessor_editor_action(undo_move_nodes, redo_move_nodes, this);
        if (box_selecting != 0 && selection.size() != 0)
        {
            for (const selection_entry& entry : selection)
                if (entry.node != nullptr)
                    action->add_move(entry.node->id, offset);
        }
        else if (dragged_node.node != nullptr)
        {
            action->add_move(dragged_node.node->id, offset);
        }
        history_push(action);
        dragged_node = node_pick{};
        hovered_node = node_pick{};
    }
    // An empty selection in box mode means the box was just drawn. Entries are tagged 1 for nodes
    // and 2 for bridges, and a box that catches nothing ends the mode.
    if (box_selecting != 0 && selection.size() == 0)
    {
        for (c_microprocessor_component_base* node : definition.group.nodes)
            if (microprocessor_node_in_box(*node, press_position, cursor_position))
                selection.push_back({1, node});
        for (c_microprocessor_component_base* bridge : definition.group.bridges)
            if (microprocessor_node_in_box(*bridge, press_position, cursor_position))
                selection.push_back({2, bridge});
        if (selection.size() == 0)
            box_selecting = 0;
    }
}

// Links the dragged port to the hovered one when they are different ports of the same data type
// and one is an input, the other an output. Otherwise the design is left alone.
void c_microprocessor_editor::drop_link()
{
    if (link_drag.kind == 0)
        return;
    const port_pick& target = hovered_port;
    if (target.kind != 0 && target.port != link_drag.port && target.data_type == link_drag.data_type &&
        target.mode != link_drag.mode && target.port != nullptr && link_drag.port != nullptr)
    {
        // Sorts the ends so that a link can be dragged from either side. These are references into
        // the editor's state, so the dragged port must not be reset until they are done with.
        const port_pick& in = link_drag.mode == logic_node_mode_input ? link_drag : target;
        const port_pick& out = link_drag.mode == logic_node_mode_input ? target : link_drag;
        c_microprocessor_logic_node_input* input = in.port->as_input();
        if (input != nullptr && in.node != nullptr && out.node != nullptr)
        {
            auto* action = new c_microprocessor_editor_action(undo_relink, redo_relink, this);
            // The history owns the action from here on, and its records are filled in through the
            // pointer kept above.
            history_push(action);
            const uint32_t input_index = uint32_t(in.port_index);
            const uint32_t output_index = uint32_t(out.port_index);
            if (input->component_id == out.node_id && input->node_index == output_index)
            {
                // Dropping on the link that is there removes it.
                action->add_previous_link(in.node_id, input_index, input->component_id, input->node_index);
                input->component_id = 0;
                input->node_index = 0;
                input->link(nullptr);
            }
            else
            {
                // An input with id 0 had no source, so there is nothing to restore. Dropping node
                // 5's output 1 on an input fed by node 3's output 0 records (3, 0) as previous and
                // (5, 1) as new.
                if (input->component_id != 0)
                    action->add_previous_link(in.node_id, input_index, input->component_id, input->node_index);
                input->component_id = out.node_id;
                input->node_index = output_index;
                action->add_link(in.node_id, input_index, out.node_id, output_index);
            }
            // Only this input changed, so it alone is resolved, after its ids are written.
            definition.group.resolve_port_link(*input);
            definition.build_label(*in.node);
            definition.build_label(*out.node);
        }
    }
    // With control held the link stays on its port for the next drop.
    if (ctrl_held == 0)
        link_drag = port_pick{};
}
