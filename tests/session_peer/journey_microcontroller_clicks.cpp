// The "microcontroller_clicks" role: the editor clicks' route into the microcontroller mode.
#include "engine/platform/mm_platform.h"
#include "engine/ui/text/c_ui_element_editbox_adv.h"
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_float.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_icon_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/game/vehicle_editor_microcontroller_services.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_component_toolbar.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"
#include "game/editors/microcontroller/microprocessor_node_geometry.h"
#include "game/editors/microcontroller/script/c_ui_microprocessor_editor_script_editor.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_constant_number.h"
#include "session_peer/journey_editor_clicks.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_vehicle_editor.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace session_peer
{
namespace
{

// The microcontroller route: the toolbar's microcontroller button, LOGIC, then for each of
// the Constant Number, the Composite Write (number) and the Lua Script: the chooser's button,
// the type's name typed into its search box, its entry, the chooser closed and a click on the
// grid; then the constant's output dragged to the write's first channel and the write's
// output to the script's data input.
struct mc_node_step
{
    // The value that a placed node's get_type() and a chooser entry's node_type->type are compared
    // with.
    uint32_t type;
    // Typed into the chooser's search box to narrow its entries; the entry itself is then picked
    // by `type`, not by this text.
    const char* search;
    // In units of the logic grid, not pixels; mc_grid_pixel turns it into a pixel each time the
    // pointer needs one.
    mm_vec2 at;
};
// Placed in this order, two grid units apart. The link, aim and drawer steps name the types 15, 40
// and 56 again as literals, so a type changed here must change there too. Each type stands here
// once, because mc_node_of_type returns the first node of a type.
constexpr mc_node_step mc_nodes[] = {
    {15, "constant number", {-2.0f, 0.5f}},
    {40, "composite write", {0.0f, 0.5f}},
    {56, "lua script", {2.0f, 0.5f}},
};
// Typed into the script editor; a line each, so that the editor's own indenting has
// nothing to add.
constexpr const char* mc_script_text = "ticks = 0\n"
                                       "function onTick()\n"
                                       "ticks = ticks + 1\n"
                                       "if ticks % 60 == 0 then debug.log(\"mc-journey \" .. math.floor(input.getNumber(1))) end\n"
                                       "end\n";
// The entry of mc_nodes being placed. The steps from mc_logic to mc_placed run once for each
// entry, and mc_placed alone moves it on.
uint32_t mc_node_index = 0;
// Link 0 runs from the constant (15) to the write (40), link 1 from the write to the script (56).
// Once the vehicle has spawned, the same variable holds the network tick of that moment.
uint32_t mc_link_index = 0;
// While linking, the grid point of the output port; later the point on a node's title row that the
// focus steps click. It is kept as a grid point, since the step that presses or clicks runs in a
// later frame than the one that aims.
mm_vec2 mc_link_from{};
// The grid point of the input port where the drag ends, set together with mc_link_from before the
// pointer moves.
mm_vec2 mc_link_to{};

// Null without an editor, or when its services are not the microcontroller kind; dynamic_cast
// gives null for both a null and a foreign object. The steps therefore test the result before they
// use it.
c_microprocessor_editor* sub_editor_of(c_game_state_vehicle_editor* editor)
{
    auto* services = editor != nullptr ? dynamic_cast<vehicle_editor_microcontroller_services*>(editor->services) : nullptr;
    return services != nullptr ? &services->sub_editor : nullptr;
}

// The window pixel of a point of the logic grid through the sub-editor's camera.
ui_window_pixel mc_grid_pixel(const mm_platform& platform, const c_microprocessor_editor& sub, mm_vec2 point)
{
    // The point goes through three spaces: relative to the camera along its right and up axes (u,
    // v), then -1 to 1 across the camera's extents, then window pixels. With extents -4 to 4, a
    // window 1280 wide and u = 2, sx is (2 + 4) / 8 * 2 - 1 = 0.5 and the pixel 0.75 * 1280 = 960.
    const mm_camera_orthographic& camera = sub.camera;
    const mm_vec3_f64 origin = math_mat4_f64_translation(camera.transform);
    const double dx = double(point.x) - origin.x;
    const double dy = double(point.y) - origin.y;
    const double u = dx * double(camera.right.x) + dy * double(camera.right.y);
    const double v = dx * double(camera.up.x) + dy * double(camera.up.y);
    const double sx = (u - camera.extent_left) / double(camera.extent_right - camera.extent_left) * 2.0 - 1.0;
    const double sy = (v - camera.extent_bottom) / double(camera.extent_top - camera.extent_bottom) * 2.0 - 1.0;
    ui_window_pixel pixel;
    pixel.x = int32_t((sx + 1.0) * 0.5 * double(platform.window_width));
    // Window pixels count downwards while the grid's v grows upwards, so y is flipped: in a window
    // 720 high, sy = 0.5 gives 0.25 * 720 = 180, in the upper half. The cast drops the fraction.
    pixel.y = int32_t((1.0 - sy) * 0.5 * double(platform.window_height));
    return pixel;
}

// The first node of that type in the group, or null. The placing step takes a non-null result as
// proof that the click put the node down, and later steps look the node up again instead of
// keeping a pointer across frames.
c_microprocessor_component_base* mc_node_of_type(c_microprocessor_editor& sub, uint32_t type)
{
    for (c_microprocessor_component_base* node : sub.definition.group.nodes)
        if (node->get_type() == type)
            return node;
    return nullptr;
}

// Inputs are tried in their stored order, and one that is already linked is not passed over. So
// mc_linked, asking again after the drag, gets the same input that mc_link_hover aimed at and can
// look for the link on it.
const c_microprocessor_logic_node_input* mc_input_for(const c_microprocessor_component_base& node,
                                                      const c_microprocessor_logic_node_output& output)
{
    for (const c_microprocessor_logic_node_input* input : node.inputs)
        if (!input->disabled && input->get_data_type() == output.get_data_type())
            return input;
    return nullptr;
}

// The pixel is also noted in last_click, so that a later "hovers no port" or "hovers no node"
// failure can say where the pointer was sent. False means that the move failed.
bool mc_move_to(const mm_platform& platform, const c_microprocessor_editor& sub, mm_vec2 point)
{
    const ui_window_pixel at = mc_grid_pixel(platform, sub, point);
    script.window.last_click = std::to_string(at.x) + " " + std::to_string(at.y);
    return script.window.move(at.x, at.y);
}

} // namespace

// Runs one step of the route per call. A case returns until the editor's state shows that the
// previous action took effect, then makes one move, click or key press and names the step that
// follows. Moves and the clicks that depend on hovering are separate steps, so that the editor
// gets frames to notice the pointer in between.
void step_microcontroller_clicks(mm_platform& platform, c_application_state_game* game, const frame_view& view,
                                 c_game_state_vehicle_editor* editor)
{
    // Looked up afresh on every call, as the editor may come and go between steps. `ui` is null
    // whenever `sub` is, and can be null on its own, which mc_entered checks before the route goes
    // further.
    c_microprocessor_editor* sub = sub_editor_of(editor);
    c_ui_microprocessor_editor_interface* ui = sub != nullptr ? sub->interface : nullptr;
    // Frames since the last action, the clock for all of the waits below.
    const uint32_t since = script.frame - script.acted_frame;
    switch (script.step)
    {
    case mc_enter:
        if (editor == nullptr || editor->ui_root == nullptr || editor->ui_root->top_toolbar == nullptr)
            return;
        clicks_click(platform, editor->ui, editor->ui_root->top_toolbar->buttons[15], mc_entered);
        return;
    case mc_entered:
        expect_response("the microcontroller mode");
        // The mode, the sub-editor, its design view and the toolbar must all be there before the
        // logic toggle can be clicked; any one of them may lag behind the click that entered the
        // mode.
        if (editor == nullptr || editor->mode != mode_microcontroller || sub == nullptr || ui == nullptr ||
            sub->view != c_microprocessor_editor::view_design || ui->toolbar == nullptr)
            return;
        clicks_click(platform, editor->ui, ui->toolbar->logic_toggle, mc_logic);
        return;
    // Entered once from the logic toggle and then again from mc_placed for each further node, so
    // it must hold whether the view has just changed or was there all along.
    case mc_logic:
        expect_response("the logic view");
        if (sub == nullptr || sub->view != c_microprocessor_editor::view_logic || ui->component_toolbar == nullptr ||
            since < hover_frames)
            return;
        clicks_click(platform, editor->ui, ui->component_toolbar->inventory_button, mc_chooser_open);
        return;
    case mc_chooser_open:
        expect_response("the node chooser");
        // The name is typed without a click on the search box first, so the open chooser has to
        // hold the keyboard by the time the wait ends.
        if (sub == nullptr || ui->component_chooser == nullptr || ui->component_chooser->shown == 0 || since < 30)
            return;
        if (!script.window.type(mc_nodes[mc_node_index].search))
            return fail("no typing into the chooser's search");
        clicks_next_step(mc_searched);
        return;
    case mc_searched:
    {
        if (sub == nullptr || since < 30)
            return;
        const c_ui_component_chooser::chooser_panel* panel = ui->component_chooser->panel;
        if (panel == nullptr || panel->container == nullptr)
            return fail("the chooser has no grid");
        // An entry counts when the search matched it and its node type is the wanted one. Other
        // entries that the text also matches are passed over, so the search need not be unique.
        for (const auto* button : panel->container->buttons)
            if (button->matched != 0 && button->shown_entry != nullptr && button->shown_entry->node_type != nullptr &&
                button->shown_entry->node_type->type == mc_nodes[mc_node_index].type)
            {
                clicks_click(platform, editor->ui, button->button, mc_chosen);
                return;
            }
        // Until this limit the grid is simply searched again in the next frame, since the filter
        // may not have caught up with the typed text.
        if (since > click_response_frames)
            fail(std::string("the search \"") + mc_nodes[mc_node_index].search + "\" shows no entry of type " +
                 std::to_string(mc_nodes[mc_node_index].type));
        return;
    }
    case mc_chosen:
        expect_response("the chosen node type");
        // placing_type shows that the entry's click was taken. The same toolbar button that opened
        // the chooser is then clicked to close it, which leaves the grid free for the placing
        // click.
        if (sub == nullptr || sub->placing_type == nullptr || sub->placing_type->type != mc_nodes[mc_node_index].type)
            return;
        clicks_click(platform, editor->ui, ui->component_toolbar->inventory_button, mc_chooser_closed);
        return;
    case mc_chooser_closed:
        expect_response("the closed chooser");
        if (sub == nullptr || ui->component_chooser->shown != 0 || since < 30)
            return;
        if (!mc_move_to(platform, *sub, mc_nodes[mc_node_index].at))
            return fail("no move onto the grid");
        clicks_next_step(mc_place_hover);
        return;
    case mc_place_hover:
    {
        if (sub == nullptr || since < hover_frames)
            return;
        // Worked out again from the grid point at the moment of the click, so it fits the camera
        // of this frame.
        const ui_window_pixel at = mc_grid_pixel(platform, *sub, mc_nodes[mc_node_index].at);
        if (!script.window.click(at.x, at.y))
            return fail("no click on the grid");
        clicks_next_step(mc_placed);
        return;
    }
    case mc_placed:
        expect_response("the placed node");
        if (sub == nullptr || mc_node_of_type(*sub, mc_nodes[mc_node_index].type) == nullptr)
            return;
        // After the first node the index becomes 1, which is below 3, and the route goes back to
        // mc_logic for the next type. After the third it becomes 3 and the linking begins.
        if (++mc_node_index < std::size(mc_nodes))
            return clicks_next_step(mc_logic);
        clicks_next_step(mc_link_hover);
        return;
    case mc_link_hover:
    {
        if (sub == nullptr || since < hover_frames)
            return;
        c_microprocessor_component_base* from = mc_node_of_type(*sub, mc_link_index == 0 ? 15 : 40);
        c_microprocessor_component_base* to = mc_node_of_type(*sub, mc_link_index == 0 ? 40 : 56);
        if (from == nullptr || to == nullptr)
            return fail("a placed node went");
        // The first input that takes the output's kind: the write's first value channel (its
        // composite input comes first), the script's data input.
        const c_microprocessor_logic_node_input* target = mc_input_for(*to, *from->outputs.get(0));
        if (target == nullptr)
            return fail("no input takes the output's kind");
        // Both points come from the editor's own node geometry: the first output of the source,
        // and the slot given by the index of the chosen input.
        const mm_vec2 out = microprocessor_node_output_point(*from, 0);
        const mm_vec2 in = microprocessor_node_input_point(*to, target->index);
        mc_link_from = out;
        mc_link_to = in;
        if (!mc_move_to(platform, *sub, mc_link_from))
            return fail("no move to an output port");
        clicks_next_step(mc_link_press);
        return;
    }
    // Press and release share this code, as both need the pointer to hover a port first. A press
    // elsewhere would start no link and a release elsewhere would connect nothing, so hovered_port
    // is checked before the button is touched.
    case mc_link_press:
    case mc_link_release:
    {
        if (sub == nullptr || since < hover_frames)
            return;
        const bool press = script.step == mc_link_press;
        if (sub->hovered_port.kind == 0)
        {
            if (since > click_response_frames)
                fail("the pointer at " + script.window.last_click + " hovers no port");
            return;
        }
        const ui_window_pixel at = mc_grid_pixel(platform, *sub, press ? mc_link_from : mc_link_to);
        if (!(press ? script.window.press(at.x, at.y) : script.window.release(at.x, at.y)))
            return fail("no press or release on a port");
        // The steps' numbering carries the order here: mc_link_drag must directly follow
        // mc_link_press, and mc_linked must directly follow mc_link_release.
        clicks_next_step(script.step + 1);
        return;
    }
    case mc_link_drag:
        if (sub == nullptr || since < hover_frames)
            return;
        // The button is still held in this step. A link_drag without a kind means that the press
        // was not taken as the start of a link, so moving on would drag nothing.
        if (sub->link_drag.kind == 0)
            return fail("the press on an output port started no link");
        if (!mc_move_to(platform, *sub, mc_link_to))
            return fail("no move to an input port");
        clicks_next_step(mc_link_release);
        return;
    case mc_linked:
    {
        expect_response("the link");
        c_microprocessor_component_base* to = sub != nullptr ? mc_node_of_type(*sub, mc_link_index == 0 ? 40 : 56) : nullptr;
        c_microprocessor_component_base* from = sub != nullptr ? mc_node_of_type(*sub, mc_link_index == 0 ? 15 : 40) : nullptr;
        const c_microprocessor_logic_node_input* input =
            to != nullptr && from != nullptr ? mc_input_for(*to, *from->outputs.get(0)) : nullptr;
        // An input's component_id is 0 until a link feeds it, so a non-zero one proves that the
        // release connected it.
        if (input == nullptr || input->component_id == 0)
            return;
        // After the first link the index is 1 and the hover step runs again for the write and the
        // script; after the second it is 2 and the nodes' settings follow.
        if (++mc_link_index < 2)
            return clicks_next_step(mc_link_hover);
        clicks_next_step(mc_constant_aim);
        return;
    }
    case mc_constant_aim:
    case mc_script_aim:
    {
        // A click on the node's title row focuses it and opens its drawer.
        if (sub == nullptr || since < hover_frames)
            return;
        const c_microprocessor_component_base* node = mc_node_of_type(*sub, script.step == mc_constant_aim ? 15 : 56);
        if (node == nullptr)
            return fail("a placed node went");
        // pos is the node's lower left corner, so its height in cells gives the top edge, and half
        // a cell below that is the middle of the title row. With pos.y 0.5, a height of 3 and
        // cells of 0.25, the top is 1.25 and the click goes to 1.125.
        const float top = node->pos.y + float(microprocessor_node_get_size(*node).height) * microprocessor_cell;
        mc_link_from = {node->pos.x + 0.5f * microprocessor_node_width, top - 0.5f * microprocessor_cell};
        if (!mc_move_to(platform, *sub, mc_link_from))
            return fail("no move to a node's title");
        // Another place that relies on the steps' order: aim, focus and drawer must follow each
        // other for the constant and for the script alike.
        clicks_next_step(script.step + 1);
        return;
    }
    case mc_constant_focus:
    case mc_script_focus:
    {
        if (sub == nullptr || since < hover_frames)
            return;
        if (sub->hovered_node.kind == 0)
        {
            if (since > click_response_frames)
                fail("the pointer at " + script.window.last_click + " hovers no node");
            return;
        }
        const ui_window_pixel at = mc_grid_pixel(platform, *sub, mc_link_from);
        if (!script.window.click(at.x, at.y))
            return fail("no click on a node");
        clicks_next_step(script.step + 1);
        return;
    }
    case mc_constant_drawer:
    case mc_script_drawer:
    {
        expect_response("the node's drawer");
        const bool constant = script.step == mc_constant_drawer;
        // The focused node's type is compared as well, so that the rows read below belong to this
        // node and not to one focused earlier.
        if (sub == nullptr || sub->focused_node.node == nullptr ||
            sub->focused_node.node->get_type() != (constant ? 15u : 56u) || since < 30)
            return;
        // The row is recognised by its class: the constant is set through a number row's edit box,
        // the script is opened through a row with a button.
        for (c_ui_properties_element* row : sub->properties.rows)
        {
            if (constant)
            {
                if (auto* number = dynamic_cast<c_ui_properties_element_text_float*>(row);
                    number != nullptr && number->edit_box != nullptr)
                    clicks_click(platform, editor->ui, number->edit_box, mc_constant_typing);
            }
            else if (auto* button = dynamic_cast<c_ui_properties_element_text_icon_button*>(row);
                     button != nullptr && button->button != nullptr)
                clicks_click(platform, editor->ui, button->button, mc_script_open);
        }
        return;
    }
    case mc_constant_typing:
        if (!select_all_text(since))
            return;
        if (!script.window.type("7") || !script.window.key("Return"))
            return fail("no typing into the constant's box");
        clicks_next_step(mc_constant_set);
        return;
    case mc_constant_set:
    {
        // The failure message lists what each number box holds and whether it has the keyboard,
        // which tells a lost key press from a value that was typed but not taken over.
        if (since > click_response_frames && sub != nullptr)
        {
            std::string rows;
            for (c_ui_properties_element* row : sub->properties.rows)
                if (auto* number = dynamic_cast<c_ui_properties_element_text_float*>(row);
                    number != nullptr && number->edit_box != nullptr && number->edit_box->content != nullptr)
                    rows += std::string(" \"") + number->edit_box->content->text.c_str() + "\" " +
                            (ui_keyboard_element(editor->ui.ctx) == number->edit_box->content ? "with" : "without") +
                            " the keyboard";
            return fail("the constant's value stays; its box shows" + rows + ", text entry " +
                        (editor->ui.ctx.text_entry_active != 0 ? "on" : "off"));
        }
        auto* constant = sub != nullptr ? dynamic_cast<c_microprocessor_component_constant_number*>(mc_node_of_type(*sub, 15))
                                        : nullptr;
        // An exact comparison works, as 7 has an exact float value. The same 7 is what the script
        // should log at the end of the route.
        if (constant == nullptr || constant->value.value != 7.0f)
            return;
        clicks_next_step(mc_script_aim);
        return;
    }
    case mc_script_open:
        expect_response("the script editor");
        if (sub == nullptr || sub->view != c_microprocessor_editor::view_script || ui->script_editor == nullptr ||
            ui->script_editor->script_page == nullptr || since < 30)
            return;
        clicks_click(platform, editor->ui, ui->script_editor->script_page->edit_box, mc_script_typing);
        return;
    case mc_script_typing:
        if (!select_all_text(since))
            return;
    {
        // A line in one frame and its Return key in a later one: the platform queues the
        // typed characters apart from the keys, so within one frame their order is lost.
        static frame_sequence typing;
        // `typing` is static because its progress must outlast the call. A negative result means
        // that nothing is due in this frame; otherwise it is the number of the action to perform
        // now.
        const int32_t action = spaced_action(typing, since, hover_frames + 16, 10);
        if (action < 0)
            return;
        // The text is cut at its line breaks into five lines. The final line break leaves an empty
        // rest, which ends the loop without adding an empty sixth line.
        std::vector<std::string> lines;
        for (std::string rest = mc_script_text; !rest.empty();)
        {
            const size_t end = rest.find('\n');
            lines.push_back(rest.substr(0, end));
            rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
        }
        const uint32_t k = uint32_t(action);
        bool typed = true;
        // Action 0 deletes the selected text. After it, odd actions type a line and even ones
        // press Return: action 3 types lines[1], "function onTick()", and action 4 ends that line.
        // Testing for 0 first also keeps the unsigned k - 1 from wrapping.
        if (k == 0)
            typed = script.window.key("BackSpace");
        else if (k - 1 < lines.size() * 2)
            typed = (k - 1) % 2 == 0 ? script.window.type(lines[(k - 1) / 2]) : script.window.key("Return");
        if (!typed)
            return fail("no typing into the script editor");
        // With five lines the last action is number 10, the Return after "end"; the route stays in
        // this step until that one has been sent.
        if (k < lines.size() * 2)
            return;
    }
        clicks_next_step(mc_script_typed);
        return;
    case mc_script_typed:
        if (since < 30)
            return;
        clicks_click(platform, editor->ui, ui->script_editor->script_page->check_button, mc_script_checked);
        return;
    case mc_script_checked:
    {
        expect_response("the script's check");
        const c_ui_element_text* result = ui->script_editor->script_page->error_text;
        // Just this exact text passes. An empty result means that the check has not answered yet,
        // so the step goes on waiting; any other text fails once 60 frames have passed, which
        // leaves time for an older message to be replaced.
        if (result == nullptr || result->text != mm_string("no errors detected"))
        {
            if (result != nullptr && result->text.length != 0 && since > 60)
            {
                std::string typed;
                // The first 60 characters that the editor really holds go into the message, with
                // line breaks written as \n and \r so that it stays on one line.
                if (const c_ui_element_editbox_adv* box = ui->script_editor->script_page->edit_box;
                    box != nullptr && box->editor != nullptr)
                    for (const char c : std::string(box->editor->text.c_str()).substr(0, 60))
                        typed += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
                fail(std::string("the check found: ") + result->text.c_str() + " in \"" + typed + "\"");
            }
            return;
        }
        clicks_click(platform, editor->ui, ui->script_editor->script_page->done_button, mc_script_done);
        return;
    }
    case mc_script_done:
        expect_response("the logic view after Done");
        if (sub == nullptr || sub->view != c_microprocessor_editor::view_logic)
            return;
        // The pointer over empty grid, so that no port or node lights up in the picture.
        if (!mc_move_to(platform, *sub, {0.0f, -2.0f}))
            return fail("no move off the nodes");
        clicks_next_step(mc_logic_picture);
        return;
    case mc_logic_picture:
        if (since < workbench_picture_frames)
            return;
        // Taken before the save button is clicked, since that click replaces the logic view with
        // the save view.
        clicks_screenshot("logic.png");
        clicks_click(platform, editor->ui, ui->toolbar->save_button, mc_save_view);
        return;
    case mc_save_view:
        expect_response("the save view");
        if (sub == nullptr || ui->save_view == nullptr || ui->save_view->tab_saved == nullptr ||
            ui->save_view->tab_saved->grid == nullptr || sub->view != 4 || since < 30)
            return;
        clicks_click(platform, editor->ui, ui->save_view->tab_saved->grid->new_button, mc_save_name);
        return;
    case mc_save_name:
        expect_response("the name dialog");
        if (ui->name_dialog == nullptr || ui->name_dialog->visible == 0 || since < 30)
            return;
        if (!script.window.type("journey"))
            return fail("no typing into the name dialog");
        clicks_next_step(mc_saved);
        return;
    case mc_saved:
        // Enter in a later frame than the name's characters (see the script's typing).
        if (frame_reached(since, 20) && !script.window.key("Return"))
            return fail("no Enter in the name dialog");
        // The file on disk is the proof of saving. When it is still absent after 120 frames, the
        // name box's text shows whether the typing arrived at all.
        if (since > 120 && !journey_file_exists("data/microprocessors/journey.xml"))
        {
            const c_ui_element_editbox* box = ui->name_dialog != nullptr ? ui->name_dialog->name_editbox : nullptr;
            return fail(std::string("no journey.xml; the name box holds \"") +
                        (box != nullptr && box->content != nullptr ? box->content->text.c_str() : "") + "\"");
        }
        if (!journey_file_exists("data/microprocessors/journey.xml") || since < 30)
            return;
        // The main toolbar's back button returns to the vehicle editor.
        clicks_click(platform, editor->ui, ui->toolbar->back_button, mc_back);
        return;
    case mc_back:
        expect_response("the vehicle editor after the microcontroller mode");
        if (editor == nullptr || editor->mode == mode_microcontroller || editor->ui_root->bottom_toolbar == nullptr ||
            since < 30)
            return;
        clicks_click(platform, editor->ui, editor->ui_root->bottom_toolbar->inventory_button, mc_vehicle_chooser_open);
        return;
    case mc_vehicle_chooser_open:
        expect_response("the component chooser");
        if (editor == nullptr || !editor->ui_root->is_chooser_shown() || since < 30)
            return;
        if (!script.window.type("journey"))
            return fail("no typing into the chooser's search");
        clicks_next_step(mc_vehicle_searched);
        return;
    case mc_vehicle_searched:
    {
        if (editor == nullptr || since < 30)
            return;
        const c_ui_component_chooser::chooser_panel* panel = editor->ui_root->component_chooser->panel;
        if (panel == nullptr || panel->container == nullptr)
            return fail("the chooser has no grid");
        // Collects the names of the matched entries as they are passed, for the failure message
        // below.
        std::string listed;
        for (const auto* button : panel->container->buttons)
            if (button->matched != 0 && button->shown_entry != nullptr)
            {
                listed += std::string(" \"") + button->shown_entry->get_display_name().c_str() + "\"";
                // The saved design is recognised by its file path, not its display name, and an
                // entry without a design is skipped even when the search matches it.
                if (button->shown_entry->design != nullptr &&
                    std::string(button->shown_entry->design_path.c_str()).find("journey") != std::string::npos)
                {
                    clicks_click(platform, editor->ui, button->button, mc_vehicle_chosen);
                    return;
                }
            }
        if (since > click_response_frames)
        {
            // Here every microcontroller entry is listed, matched or not. That tells a design the
            // chooser never loaded from one that the search filtered out.
            std::string designs;
            for (const auto* button : panel->container->buttons)
                if (button->shown_entry != nullptr && button->shown_entry->kind == component_chooser_entry_microcontroller)
                    designs += std::string(" \"") + button->shown_entry->get_display_name().c_str() + "\" at " +
                               button->shown_entry->design_path.c_str();
            fail("the search \"journey\" shows no saved design but" + listed + "; the designs:" + designs);
        }
        return;
    }
    case mc_vehicle_chosen:
        // The first click after the typing picks the design: it does not only take the
        // keyboard from the search box.
        expect_response("the chosen design");
        // The selected definition has to be the microprocessor one; any other selection would make
        // the next click on the vehicle place a different piece.
        if (editor == nullptr || editor->selected_definition == nullptr ||
            editor->selected_definition != editor->microprocessor_definition_ref || since < 30)
            return;
        clicks_click(platform, editor->ui, editor->ui_root->bottom_toolbar->inventory_button, mc_vehicle_chooser_closed);
        return;
    case mc_vehicle_chooser_closed:
        expect_response("the closed chooser");
        // Placing again takes two steps, a move and then a click, so that the editor can find the
        // face under the pointer before the button goes down.
        if (editor != nullptr && !editor->ui_root->is_chooser_shown() && since >= 30)
            point_at_top_face(platform, *editor, mc_vehicle_hover);
        return;
    case mc_vehicle_hover:
        if (editor != nullptr && since >= hover_frames)
            click_top_face(platform, *editor, mc_vehicle_placed);
        return;
    case mc_vehicle_placed:
        expect_response("the placed microcontroller");
        // The count shows that something was placed on the piece that was there; the block check
        // after it shows that it was the microcontroller.
        if (editor == nullptr || editor_components(*editor) != 2)
            return;
        if (editor_blocks(*editor, "microprocessor") != 1)
            return fail("the click placed another piece than the design");
        click_toolbar_when(platform, editor, 2, toolbar_spawn, mc_spawning);
        return;
    case mc_spawning:
    {
        expect_response("the spawned vehicle");
        // The vehicle is looked for once the simulation runs; before that the result is null and
        // the step keeps waiting.
        const vehicle_view* spawned = in_simulation(view) && game != nullptr ? vehicle_at_workbench(view) : nullptr;
        if (spawned == nullptr)
            return;
        // The world's file of the vehicle, for the test to read: the block and the design.
        const std::optional<std::string> file = spawned_vehicle_file(platform, *spawned);
        if (!file)
            return fail("no file of the spawned vehicle " + std::to_string(spawned->id));
        // Written in binary mode so that the bytes stay as they were read. The unnamed stream
        // closes the file at the end of the statement, before the next step can begin.
        std::ofstream("spawned_vehicle.xml", std::ios::binary) << *file;
        // Both links are finished, so their index is free to hold the tick from which the script's
        // run is counted.
        mc_link_index = view.network_tick;
        clicks_next_step(mc_spawned);
        return;
    }
    case mc_spawned:
        // The script logs every 60 ticks; the test reads the game's stderr.
        if (view.network_tick < mc_link_index + 150)
            return;
        queue_codes(2, {1, 12, 11, 11});
        // Set directly instead of through clicks_next_step, as the way out is driven by the queued
        // codes and not by a click. This switch has no case for that step.
        script.step = editor_to_menu;
        return;
    default:
        return;
    }
}

// The role's step function is step_editor_clicks, the one for the editor routes, not
// step_microcontroller_clicks; the quit step is likewise one of the editor's steps.
const journey microcontroller_clicks_journey = {
    .name = "microcontroller_clicks",
    .role = role_microcontroller_clicks,
    .first_step = 0,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_editor_clicks,
    .quit_step = editor_quitting,
};

} // namespace session_peer
