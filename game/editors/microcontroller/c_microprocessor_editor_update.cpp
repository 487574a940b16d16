/*
 * Advances the editor by one step: widgets, camera, hover, toolbar buttons, help popups and
 * upload, in that order. The hover step looks for the node or port under the cursor, drops picks
 * that clash with what the user is already doing, and points the port tooltip at what is left.
 * get_port_state decides which ports of ordinary nodes can be hit while a link is dragged.
 * is_selected answers both for a box still being drawn and for a finished selection.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"
#include "game/editors/microcontroller/microprocessor_node_geometry.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr float zoom_min = 0.25f;
constexpr float zoom_max = 6.0f;
// These are squared distances, compared without a square root: 0.0125 is a radius of about 0.112,
// and 0.0078125 one of about 0.088.
constexpr float input_reach = 0.0125f;
constexpr float output_reach = 0.0078125f;
constexpr float tooltip_flip_height = 0.86f;

float squared_distance(const mm_vec2& a, const mm_vec2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The panel extends from pos, its lowest corner, by the node's size in cells. The edges are
// excluded, so a point on the border between two touching nodes hits neither.
bool strictly_inside(const c_microprocessor_component_base& node, const mm_vec2& p)
{
    const microprocessor_node_size size = microprocessor_node_get_size(node);
    return node.pos.x < p.x && p.x < node.pos.x + float(size.width) * microprocessor_cell && node.pos.y < p.y &&
           p.y < node.pos.y + float(size.height) * microprocessor_cell;
}

// Does nothing when the interface, the container or the popup is null, so update can call it
// without checks of its own.
void set_popup(c_ui_microprocessor_editor_interface* interface, mm_ui_context& ctx, c_ui_help_popup* popup,
               bool open)
{
    if (interface != nullptr && interface->help_popups != nullptr && popup != nullptr)
        interface->help_popups->set_popup_open(ctx, popup, open);
}

} // namespace

// update_camera has to come before update_hover, which projects the tooltip's point through the
// camera set up there.
void c_microprocessor_editor::update(mm_platform& platform)
{
    if (ui == nullptr)
        return;
    mm_ui_context& ctx = ui->ctx;
    if (view == view_logic && focused_node.kind != 0 && focused_node.node != nullptr)
        definition.build_label(*focused_node.node);
    ui->update(platform);
    if (properties.drawer != nullptr)
        properties.commit_all(platform, ctx, audio);
    if (port_tooltip != nullptr)
        port_tooltip->update(platform, ctx);
    update_camera(platform);
    update_hover(platform);
    update_toolbar_buttons();
    // Each popup explains a modifier key and closes while that key is held: shift for placing
    // several nodes, ctrl for drawing several links.
    set_popup(interface, ctx, multi_place_popup, view == view_logic && placing_type != nullptr && shift_held == 0);
    set_popup(interface, ctx, multi_link_popup, ctrl_held == 0 && link_drag.kind != 0);
    update_upload(platform.file_system);
}

// Each call covers a fixed share of the remaining way and takes no account of elapsed time, so the
// speed follows the call rate. From 0 towards a target of 1, the position reads 0.55, then 0.7975.
void c_microprocessor_editor::update_camera(const mm_platform& platform)
{
    camera_position.x += (camera_target.x - camera_position.x) * 0.55f;
    camera_position.y += (camera_target.y - camera_position.y) * 0.55f;
    zoom += (zoom_target - zoom) * 0.28f;
    // The target is clamped after it was used, so a request out of range can pull zoom for one
    // call; zoom's own clamp holds it within the limits meanwhile.
    zoom = std::clamp(zoom, zoom_min, zoom_max);
    zoom_target = std::clamp(zoom_target, zoom_min, zoom_max);

    // The y limits use the x extent too: the grid is square.
    const float limit = grid_extent.x * 0.5f * microprocessor_cell;
    // The targets are held in as well as the position. Otherwise a target could run far past the
    // edge, and the camera would stick there until it came back.
    camera_position.x = std::clamp(camera_position.x, -limit, limit);
    camera_position.y = std::clamp(camera_position.y, -limit, limit);
    camera_target.x = std::clamp(camera_target.x, -limit, limit);
    camera_target.y = std::clamp(camera_target.y, -limit, limit);

    // A zero or negative aspect counts as 1, which also keeps it out of the division below.
    const float aspect = platform.aspect > 0.0f ? platform.aspect : 1.0f;
    const float s = zoom * 6.0f;
    // The shorter side spans s and the longer one grows with the window's shape: at zoom 1, an
    // aspect of 2 gives 12 by 6 and an aspect of 0.5 gives 6 by 12.
    const float width = aspect > 1.0f ? s * aspect : s;
    const float height = aspect > 1.0f ? s : s / aspect;
    camera.set_extents(-width / 2.0f, width / 2.0f, -height / 2.0f, height / 2.0f);
    camera.transform.m[12] = double(camera_position.x);
    camera.transform.m[13] = double(camera_position.y);
    camera.transform.m[14] = -1.0;
    camera.update(aspect);

    // A full fade takes 30 calls. It follows zoom_target instead of zoom, so it starts as soon as
    // a zoom is asked for and does not wait for the easing.
    label_fade += zoom_target > 1.5f ? 1.0f / 30.0f : -1.0f / 30.0f;
    label_fade = std::clamp(label_fade, 0.0f, 1.0f);
}

// Starts from empty picks on each call, so a pick lasts no longer than the cursor stays on it.
// Among overlapping panels the last one visited wins, and bridges are visited after the other
// nodes.
void c_microprocessor_editor::update_hover(mm_platform& platform)
{
    hovered_node = node_pick{};
    hovered_port = port_pick{};
    if (view == view_logic && !is_pointer_over_ui(platform, pointer_position.x, pointer_position.y))
    {
        // Shared by inputs, outputs and bridge ports, so the nearest port in reach wins across all
        // three. At equal distance the earlier one stays.
        float best = std::numeric_limits<float>::max();
        for (c_microprocessor_component_base* node : definition.group.nodes)
        {
            // Port discs reach past the panel's edges, so every node's ports are tried.
            if (strictly_inside(*node, cursor_position))
                hovered_node = {1, node};
            for (c_microprocessor_logic_node_input* input : node->inputs)
            {
                // The state depends on link_drag: during a drag, just the ports of the same data
                // type and the opposite mode get past this test.
                const port_state state = get_port_state(*input);
                if (!state.drawn || state.dimmed)
                    continue;
                const float d = squared_distance(microprocessor_node_input_point(*node, input->index), cursor_position);
                if (d < input_reach && d < best)
                {
                    // Kind 1 marks a port of an ordinary node and leaves the bridge field null.
                    // Kind 2, further down, marks a bridge's port and carries the component's node
                    // there.
                    hovered_port = {1,       nullptr,     input, int32_t(input->index), node, node->id,
                                    int32_t(input->get_data_type()), int32_t(input->get_mode())};
                    best = d;
                }
            }
            for (c_microprocessor_logic_node_output* output : node->outputs)
            {
                const port_state state = get_port_state(*output);
                if (!state.drawn || state.dimmed)
                    continue;
                const float d =
                    squared_distance(microprocessor_node_output_point(*node, output->index), cursor_position);
                if (d < output_reach && d < best)
                {
                    hovered_port = {1,       nullptr,      output, int32_t(output->index), node, node->id,
                                    int32_t(output->get_data_type()), int32_t(output->get_mode())};
                    best = d;
                }
            }
        }
        for (const microprocessor_io_node* io_node : definition.nodes)
        {
            c_microprocessor_component_base* bridge = io_node->bridge;
            if (bridge == nullptr)
                continue;
            if (strictly_inside(*bridge, cursor_position))
                hovered_node = {2, bridge};
            // A bridge faces the other way from the component node it stands for: a node in input
            // mode brings a value into the circuit, so its bridge offers an output to link from.
            const bool is_output = io_node->node.mode == logic_node_mode_input;
            c_microprocessor_logic_node* port = nullptr;
            if (is_output && bridge->outputs.size() != 0)
                port = bridge->outputs.get(0);
            else if (!is_output && bridge->inputs.size() != 0)
                port = bridge->inputs.get(0);
            if (port == nullptr)
                continue;
            // Bridge ports use the wider input reach in both directions.
            const float d = squared_distance(microprocessor_bridge_port_point(*bridge, is_output), cursor_position);
            if (d < input_reach && d < best)
            {
                hovered_port = {2, &io_node->node, port, 0, bridge, bridge->id, int32_t(port->get_data_type()),
                                int32_t(port->get_mode())};
                best = d;
            }
        }
    }

    // From here the picks are narrowed by what is under way. A selection rules out ports, and
    // while its box is still being drawn, with no entries yet, it rules out nodes too.
    if (box_selecting != 0)
    {
        hovered_port = port_pick{};
        if (selection.size() == 0)
            hovered_node = node_pick{};
    }
    if (focused_node.kind != 0)
        hovered_port = port_pick{};
    if (dragged_node.kind != 0)
    {
        hovered_node = node_pick{};
        hovered_port = port_pick{};
    }
    // A link ends on a port, so panels do not react while one is being dragged.
    if (link_drag.kind != 0)
        hovered_node = node_pick{};
    // Has to be the last step: a port that an earlier step cleared must not hide the node beneath
    // it.
    if (hovered_port.kind != 0)
        hovered_node = node_pick{};

    if (port_tooltip == nullptr || port_tooltip_content == nullptr || ui == nullptr)
        return;
    mm_ui_context& ctx = ui->ctx;
    const bool typed_port = hovered_port.kind == 1 && hovered_port.node != nullptr;
    if (!typed_port && !(hovered_port.kind == 2 && hovered_port.bridge != nullptr))
    {
        if (port_tooltip->shown != 0)
            port_tooltip->hide(false);
        return;
    }
    mm_vec2 point = hovered_port.node->pos;
    // The mode is that of the bridge's own port, so output here means the same as is_output in the
    // search above.
    if (hovered_port.kind == 2)
        point = microprocessor_bridge_port_point(*hovered_port.node, hovered_port.mode == logic_node_mode_output);
    else if (hovered_port.mode == logic_node_mode_input)
        point = microprocessor_node_input_point(*hovered_port.node, uint32_t(hovered_port.port_index));
    else
        point = microprocessor_node_output_point(*hovered_port.node, uint32_t(hovered_port.port_index));
    const mm_vec2 screen = camera.project_point({double(point.x), double(point.y), 0.0});
    const float aspect = platform.aspect > 0.0f ? platform.aspect : 1.0f;
    // Only x is scaled by the aspect: a projected 0.5 becomes 1.0 at an aspect of 2, while y is
    // used as it is.
    port_tooltip->point = {screen.x * aspect, screen.y};
    // Changes side when the tooltip would pass the flip height: one 0.2 high does so once screen.y
    // exceeds 0.66.
    port_tooltip->set_pointer_side(ctx, port_tooltip->height + screen.y > tooltip_flip_height ? 1 : 0);
    if (typed_port)
    {
        microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
        const uint32_t type = hovered_port.node->get_type();
        // The type is used directly as an index into the catalogue, so it has to be below count.
        if (type < catalogue.count)
            port_tooltip_content->set_node_type_port(ctx, catalogue.data[type], uint32_t(hovered_port.port_index),
                                                     hovered_port.mode == logic_node_mode_input);
    }
    else
    {
        port_tooltip_content->set_component_node(ctx, *hovered_port.bridge, definition.name, nullptr, 0);
    }
    port_tooltip->layout(ctx);
    port_tooltip->show();
}

// history_cursor counts the actions in effect: with three in the history and a cursor of 1, both
// undo and redo are possible. Both are off during a drag, since either could change the nodes
// while dragged_node points at one.
void c_microprocessor_editor::update_toolbar_buttons()
{
    if (interface == nullptr || interface->toolbar == nullptr || ui == nullptr)
        return;
    mm_ui_context& ctx = ui->ctx;
    c_ui_vehicle_editor_microprocessor_toolbar& toolbar = *interface->toolbar;
    const bool dragging = dragged_node.kind != 0;
    const auto enable = [&ctx](c_ui_element_point_button* button, bool value) {
        if (button != nullptr)
            button->set_enabled(ctx, value);
    };
    enable(toolbar.undo_button, history_cursor > 0 && !dragging);
    enable(toolbar.redo_button, history_cursor < history.size() && !dragging);
    enable(toolbar.update_button, edited_block != nullptr);
    enable(toolbar.copy_button, selection.size() != 0 && view == view_logic);
    enable(toolbar.cut_button, selection.size() != 0 && view == view_logic);
    enable(toolbar.paste_button, clipboard_nodes.size() != 0 && view == view_logic);
}

// Works in two phases. While the selection is empty, the box between the press and the cursor is
// tested afresh on each call; once it has entries, they alone decide, whatever the cursor does.
bool c_microprocessor_editor::is_selected(const c_microprocessor_component_base& node) const
{
    if (box_selecting == 0)
        return false;
    if (selection.size() == 0)
        return microprocessor_node_in_box(node, press_position, cursor_position);
    for (const selection_entry& entry : selection)
        if (entry.node == &node)
            return true;
    return false;
}

// Without a drag the defaults stand. While an output is dragged, an input of its data type is
// drawn and pulses, another output of that type is drawn but dimmed, and ports of other types are
// not drawn.
c_microprocessor_editor::port_state c_microprocessor_editor::get_port_state(c_microprocessor_logic_node& port) const
{
    port_state state;
    // Disabled inputs leave before the link test, so a drag has no say over them.
    if (c_microprocessor_logic_node_input* input = port.as_input(); input != nullptr && input->disabled)
        return {false, true, false};
    if (link_drag.kind != 0)
    {
        state.drawn = int32_t(port.get_data_type()) == link_drag.data_type;
        state.dimmed = int32_t(port.get_mode()) == link_drag.mode;
        state.pulsing = state.drawn && !state.dimmed;
    }
    return state;
}
