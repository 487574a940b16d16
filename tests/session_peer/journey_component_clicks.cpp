// The "component_clicks" role: a block made in the component editor, then found in the
// chooser.
//
// The component clicks: from the title screen's "Component Editor" (the peer is privileged),
// with the X display's own pointer and keyboard only: "01_block" typed into the file box and
// loaded (Yes); "Add Voxel", a right-drag that turns the view to the block's +x face and a
// click there; "Add Logic Node" and a click on the new voxel; the node's label "journey in"
// and its variable type stepped to "electric"; the box renamed "journey_block" and "Save
// Component"; Escape and No back to the title screen. Then the editor clicks' route to the
// start workbench, where the chooser lists the saved block with its electric connection, and a
// block placed from it fills both of its cells; then back to the menu and quit.
#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_question_box.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_entry.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/world/objects/properties/c_properties_element_mode.h"
#include "game/world/objects/properties/c_properties_element_string.h"
#include "session_peer/journey_editor_clicks.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_vehicle_editor.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace session_peer
{
namespace
{

constexpr const char* journey_block_name = "journey_block";
constexpr const char* journey_node_label = "journey in";
// The node's variable type "electric" (the panel's list: bool, float, torque, water, electric...).
constexpr int32_t journey_node_type = 4;

c_application_state_component_editor* running_component_editor(c_application& application)
{
    if (application.phase != 4)
        return nullptr;
    return dynamic_cast<c_application_state_component_editor*>(application.current_state);
}

// The shown question's text lines, for a failure's message.
std::string question_texts()
{
    const auto* question = dynamic_cast<const mm_dev_ui_question_box*>(question_box_registered());
    std::string texts;
    if (question != nullptr && question->panel != nullptr)
        for (const mm_dev_ui_element* child : question->panel->children)
            if (const auto* line = dynamic_cast<const mm_dev_ui_item_text*>(child))
                texts += std::string(" \"") + line->text.c_str() + "\"";
    return texts;
}

// The world point of a voxel's face centre in the component editor (0.25 m cells).
mm_vec3_f64 component_face_point(const mm_vec3_s32& voxel, const mm_vec3_s32& out)
{
    return {(voxel.x + 0.5 * out.x) * 0.25, (voxel.y + 0.5 * out.y) * 0.25, (voxel.z + 0.5 * out.z) * 0.25};
}

// The component editor's pick under a window pixel, as its own click reads the cursor.
c_application_state_component_editor::pick component_pick_at(mm_platform& platform,
                                                             c_application_state_component_editor& editor,
                                                             const ui_window_pixel& at)
{
    // The platform's cursor runs from -1 at the window's top-left to 1 at its bottom-right.
    const float x = (float(at.x) + 0.5f) / (float(platform.window_width) * 0.5f) - 1.0f;
    const float y = (float(at.y) + 0.5f) / (float(platform.window_height) * 0.5f) - 1.0f;
    return editor.pick_voxel(platform, x, y);
}

// Aims the pointer at the face's centre once the editor's pick there finds that very voxel
// and face; false while it does not (or, with a failure, when the camera does not show it).
bool component_aim(mm_platform& platform, c_application_state_component_editor& editor, const mm_vec3_s32& voxel,
                   int32_t face, const mm_vec3_s32& out)
{
    const std::optional<ui_window_pixel> at = camera_pixel(platform, editor.camera, component_face_point(voxel, out));
    if (!at)
    {
        fail("the component editor's camera does not show the face");
        return false;
    }
    const c_application_state_component_editor::pick seen = component_pick_at(platform, editor, *at);
    if (!seen.hit || seen.face != face || seen.voxel.position.x != voxel.x || seen.voxel.position.y != voxel.y ||
        seen.voxel.position.z != voxel.z)
    {
        if (script.frame - script.acted_frame > click_response_frames)
            fail("the pick at " + std::to_string(at->x) + " " + std::to_string(at->y) + " finds " +
                 (seen.hit ? "face " + std::to_string(seen.face) : std::string("no voxel")));
        return false;
    }
    if (!script.window.move(at->x, at->y))
    {
        fail("no move to a voxel face");
        return false;
    }
    script.window.last_click = std::to_string(at->x) + " " + std::to_string(at->y);
    return true;
}

// The row of the property panel: the first string row, or the choice of the label.
c_properties_element_string* component_string_row(c_application_state_component_editor& editor)
{
    for (c_properties_element* row : editor.properties.rows)
        if (auto* text = dynamic_cast<c_properties_element_string*>(row))
            return text;
    return nullptr;
}

c_properties_element_mode* component_choice_row(c_application_state_component_editor& editor, const char* label)
{
    for (c_properties_element* row : editor.properties.rows)
        if (auto* choice = dynamic_cast<c_properties_element_mode*>(row); choice != nullptr && choice->label == mm_string(label))
            return choice;
    return nullptr;
}

// Where the right-drag that turns the component editor's view started, and how far it went.
int32_t orbit_x = 0;
int32_t orbit_y = 0;
int32_t orbit_moved = 0;
// The clicks on the variable type's next so far.
uint32_t type_clicks = 0;

void step_component_editor_clicks(mm_platform& platform, c_application& application)
{
    check_gl_errors();
    c_application_state_menu* menu = running_menu(application);
    c_application_state_component_editor* editor = running_component_editor(application);
    const uint32_t since = script.frame - script.acted_frame;
    switch (script.step)
    {
    case ce_title:
        if (!menu_shown(application) || since < title_settle_frames)
            return;
        if (menu->component_editor_button == nullptr)
            return fail("the title screen shows no \"Component Editor\": the peer is not privileged");
        if (clicks_click(platform, menu->ui, menu->component_editor_button, ce_opening))
            clicks_screenshot("title.png");
        return;
    case ce_opening:
        // The editor's load makes every block's meshes: minutes under the sanitizers on a busy
        // machine, while the loading screen keeps the frames going.
        if (since % 300 == 0)
            std::fprintf(stderr, "session_peer: waiting for the component editor, phase %d\n", application.phase);
        if (std::chrono::steady_clock::now() - script.step_started > settle_limit)
            return fail("the title screen's \"Component Editor\" at " + script.window.last_click +
                        " opened no component editor (application phase " + std::to_string(application.phase) +
                        (menu != nullptr ? ", the menu shows" : "") + ")");
        if (editor == nullptr || editor->file_box == nullptr || since < 30)
            return;
        script.window.focus();
        dev_ui_click(platform, editor->ui, editor->file_box, "the file box", ce_box_focus);
        return;
    case ce_box_focus:
        expect_response("the file box's focus");
        if (editor == nullptr || editor->ui.own_style.active != editor->file_box || since < hover_frames)
            return;
        if (!script.window.type("01_block"))
            return fail("no typing into the file box");
        clicks_next_step(ce_box_typed);
        return;
    case ce_box_typed:
        expect_response("the typed name");
        if (editor == nullptr || editor->file_box->text != mm_string("01_block"))
            return;
        dev_ui_click(platform, editor->ui, editor->load_button, "Load Component", ce_load_question);
        return;
    case ce_load_question:
    {
        expect_response("the load question");
        if (editor == nullptr || since < hover_frames)
            return;
        const mm_dev_ui_item_button_press* yes = question_button("Yes");
        if (yes != nullptr)
            dev_ui_click(platform, editor->ui, yes, "the question's Yes", ce_loaded);
        return;
    }
    case ce_loaded:
        if (editor != nullptr && since > click_response_frames)
            return fail("after the load the editor holds " + std::to_string(editor->definition.voxels.size()) +
                        " voxels of \"" + editor->definition.name.c_str() + "\", the question " +
                        (dev_ui_dialogs_question_open() ? "still open" : "closed") + question_texts());
        if (editor == nullptr || dev_ui_dialogs_question_open())
            return;
        // The block's file: one voxel at the origin and the name "Block".
        if (editor->definition.voxels.size() != 1 || editor->definition.name != mm_string("Block"))
            return;
        dev_ui_click(platform, editor->ui, editor->mode_toggles[0], "Add Voxel", ce_add_voxel_mode);
        return;
    case ce_add_voxel_mode:
    {
        expect_response("the add voxel mode");
        if (editor == nullptr || editor->edit_mode != 1)
            return;
        // The view starts looking along +z at the block's -z face: a right-drag over an empty
        // part of the view turns it until the +x face looks at the camera.
        // The pointer first, alone: a motion in the frame of the press would turn the view too.
        orbit_x = platform.window_width / 2;
        orbit_y = platform.window_height * 3 / 4;
        orbit_moved = 0;
        if (!script.window.move(orbit_x, orbit_y))
            return fail("no move onto the view");
        clicks_next_step(ce_orbit_start);
        return;
    }
    case ce_orbit_start:
        if (editor == nullptr || since < hover_frames)
            return;
        if (!script.window.press(orbit_x, orbit_y, 3))
            return fail("no right press on the view");
        clicks_next_step(ce_orbit_press);
        return;
    case ce_orbit_press:
    case ce_orbit_turn:
    {
        if (editor == nullptr || since < 3)
            return;
        // The camera stands at the target minus ten metres along its forward axis.
        const double forward_x = editor->camera.transform.m[8];
        if (forward_x < -0.5)
        {
            if (!script.window.release(orbit_x, orbit_y, 3))
                return fail("no right release on the view");
            // Then closer: the wheel away from the user brings the camera towards the block.
            if (!script.window.wheel_up(orbit_x, orbit_y, 40))
                return fail("no wheel on the view");
            clicks_next_step(ce_zoom);
            return;
        }
        if (orbit_moved > platform.window_width * 2)
            return fail("a right-drag of " + std::to_string(orbit_moved) + " pixels left the camera's forward x at " +
                        std::to_string(forward_x));
        // A drag to the left, and back the other way if that turned the view wrong.
        const int32_t step = script.step == ce_orbit_press ? -20 : 20;
        if (script.step == ce_orbit_press && orbit_moved >= 60 && forward_x > 0.05)
        {
            orbit_moved = 0;
            clicks_next_step(ce_orbit_turn);
            return;
        }
        orbit_x = std::clamp(orbit_x + step, 10, platform.window_width - 10);
        if (!script.window.move(orbit_x, orbit_y))
            return fail("no drag on the view");
        orbit_moved += 20;
        script.acted_frame = script.frame - 2;
        script.acted_drawn = script.drawn - 2;
        return;
    }
    case ce_zoom:
        expect_response("the camera's zoom");
        if (editor == nullptr || editor->distance < -5.0f)
            return;
        clicks_next_step(ce_face_aim);
        return;
    case ce_face_aim:
        if (editor == nullptr || since < hover_frames)
            return;
        if (component_aim(platform, *editor, {0, 0, 0}, 0, {1, 0, 0}))
            clicks_next_step(ce_face_click);
        return;
    case ce_face_click:
    case ce_node_click:
    {
        if (editor == nullptr || since < hover_frames)
            return;
        const mm_vec3_s32 voxel = script.step == ce_face_click ? mm_vec3_s32{0, 0, 0} : mm_vec3_s32{1, 0, 0};
        const std::optional<ui_window_pixel> at =
            camera_pixel(platform, editor->camera, component_face_point(voxel, {1, 0, 0}));
        if (!at || !script.window.click(at->x, at->y))
            return fail("no click on a voxel's +x face");
        clicks_next_step(script.step + 1);
        return;
    }
    case ce_voxel_added:
    {
        expect_response("the added voxel");
        if (editor == nullptr || editor->definition.voxels.size() < 2)
            return;
        const component_voxel_definition& added = editor->definition.voxels.get(1);
        if (editor->definition.voxels.size() != 2 || added.position.x != 1 || added.position.y != 0 ||
            added.position.z != 0 || added.flags != editor->definition.voxels.get(0).flags)
            return fail("the click added " + std::to_string(editor->definition.voxels.size() - 1) +
                        " voxels, the second at " + std::to_string(added.position.x) + " " +
                        std::to_string(added.position.y) + " " + std::to_string(added.position.z));
        dev_ui_click(platform, editor->ui, editor->mode_toggles[6], "Add Logic Node", ce_node_mode);
        return;
    }
    case ce_node_mode:
        expect_response("the add logic node mode");
        if (editor == nullptr || editor->edit_mode != 7)
            return;
        clicks_next_step(ce_node_aim);
        return;
    case ce_node_aim:
        if (editor == nullptr || since < hover_frames)
            return;
        if (component_aim(platform, *editor, {1, 0, 0}, 0, {1, 0, 0}))
            clicks_next_step(ce_node_click);
        return;
    case ce_node_added:
    {
        expect_response("the added logic node");
        if (editor == nullptr || editor->definition.logic_nodes.size() == 0 || editor->panel_kind != 3)
            return;
        const component_logic_node_definition& node = editor->definition.logic_nodes.get(0);
        if (editor->definition.logic_nodes.size() != 1 || node.position.x != 1 || node.position.y != 0 ||
            node.position.z != 0)
            return fail("the click added " + std::to_string(editor->definition.logic_nodes.size()) +
                        " nodes, the first at " + std::to_string(node.position.x) + " " +
                        std::to_string(node.position.y) + " " + std::to_string(node.position.z));
        // Off the view, so that no hover box covers the block in the picture.
        if (!script.window.move(platform.window_width / 2, platform.window_height - 20))
            return fail("no move off the block");
        c_properties_element_string* label = component_string_row(*editor);
        if (label == nullptr || label->box.item == nullptr)
            return fail("the node's page shows no label row");
        dev_ui_click(platform, editor->ui, label->box.item, "the node's label", ce_label_focus);
        return;
    }
    case ce_label_focus:
    {
        expect_response("the label box's focus");
        c_properties_element_string* label = editor != nullptr ? component_string_row(*editor) : nullptr;
        if (label == nullptr || editor->ui.own_style.active != label->box.item || since < hover_frames)
            return;
        if (!script.window.type(journey_node_label) || !script.window.key("Return"))
            return fail("no typing into the label box");
        clicks_next_step(ce_label_typed);
        return;
    }
    case ce_label_typed:
        expect_response("the node's new label");
        if (editor == nullptr || editor->definition.logic_nodes.size() != 1 ||
            editor->definition.logic_nodes.get(0).label != mm_string(journey_node_label))
            return;
        clicks_next_step(ce_type_stepping);
        return;
    case ce_type_stepping:
    {
        // The variable type's "next" button, a click at a time until the type is electric.
        if (editor == nullptr || since < hover_frames || editor->rebuild_panel != 0)
            return;
        if (int32_t(editor->definition.logic_nodes.get(0).type) == journey_node_type)
            return clicks_next_step(ce_type_set);
        if (type_clicks > 20)
            return fail("twenty clicks on the variable type's next did not reach electric");
        c_properties_element_mode* type = component_choice_row(*editor, "variable type");
        if (type == nullptr || type->steps[1].item == nullptr)
            return fail("the node's page shows no variable type");
        ++type_clicks;
        const std::optional<ui_window_pixel> at = dev_ui_pixel(platform, editor->ui, type->steps[1].item);
        if (!at || !script.window.click(at->x, at->y))
            return fail("no click on the variable type's next");
        script.acted_frame = script.frame;
        script.acted_drawn = script.drawn;
        return;
    }
    case ce_type_set:
    {
        if (editor == nullptr || since < hover_frames)
            return;
        c_properties_element_mode* type = component_choice_row(*editor, "variable type");
        if (type == nullptr || type->text == nullptr ||
            std::string(type->text->text.c_str()).find("electric") == std::string::npos)
            return fail("the variable type row does not show electric");
        dev_ui_click(platform, editor->ui, editor->file_box, "the file box", ce_rename_focus);
        return;
    }
    case ce_rename_focus:
        expect_response("the file box's focus");
        if (editor == nullptr || editor->ui.own_style.active != editor->file_box || since < hover_frames)
            return;
        if (!script.window.type(journey_block_name))
            return fail("no typing into the file box");
        clicks_next_step(ce_rename_typed);
        return;
    case ce_rename_typed:
        expect_response("the new name");
        if (editor == nullptr || editor->file_box->text != mm_string(journey_block_name))
            return;
        dev_ui_click(platform, editor->ui, editor->save_button, "Save Component", ce_saving);
        return;
    case ce_saving:
    {
        expect_response("the saved block");
        const char* data = std::getenv("TIDEHOLLOW_DATA");
        if (editor == nullptr || data == nullptr ||
            !std::filesystem::exists(std::filesystem::path(data) / "rom/data/definitions/journey_block.xml"))
            return;
        // The pointer rests below the block, where the view shows no voxel.
        if (!script.window.move(platform.window_width / 2, platform.window_height - 20))
            return fail("no move off the block");
        clicks_next_step(ce_saved_picture);
        return;
    }
    case ce_saved_picture:
        if (!take_picture("component_saved", workbench_picture_frames))
            return;
        if (!script.window.key("Escape"))
            return fail("no Escape in the component editor");
        clicks_next_step(ce_exit_question);
        return;
    case ce_exit_question:
    {
        expect_response("the exit question");
        if (editor == nullptr || since < hover_frames)
            return;
        const mm_dev_ui_item_button_press* no = question_button("No");
        if (no == nullptr)
            return;
        if (question_texts() != " \"Exit\" \"Do you wish to save your changes before exiting?\"")
            return fail("the exit question reads" + question_texts());
        dev_ui_click(platform, editor->ui, no, "the question's No", ce_to_title);
        return;
    }
    case ce_to_title:
        // The menu's world loads again behind the loading screen.
        if (std::chrono::steady_clock::now() - script.step_started > settle_limit)
            return fail("the title screen did not follow the exit question's No at " + script.window.last_click);
        if (!menu_shown(application))
            return;
        // The editor clicks' route from the title screen to the start workbench.
        clicks_next_step(editor_title);
        return;
    default:
        return;
    }
}

// The rows of the chooser's statistics as "heading: label=value ..." lines, for checks and
// failures.
std::string statistics_text(const c_ui_vehicle_component_data_table& table)
{
    std::string text;
    for (const c_ui_element_composite_ext* row : table.rows)
    {
        if (const auto* heading = dynamic_cast<const c_ui_element_text*>(row))
            text += std::string(text.empty() ? "" : "\n") + heading->text.c_str() + ":";
        else if (const auto* entry = dynamic_cast<const c_ui_vehicle_component_data_entry*>(row))
            text += std::string(" ") + entry->label.c_str() + "=" + entry->value.c_str();
    }
    return text;
}

// The component editor's steps, then the editor clicks' route, whose chooser steps are this
// journey's again.
void step_component_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    if (script.step >= ce_title && script.step < cc_chooser_open)
        step_component_editor_clicks(platform, application);
    else
        step_editor_clicks(platform, application, view);
}

} // namespace

void step_component_chooser_clicks(mm_platform& platform, c_application_state_game* game, const frame_view& view,
                                   c_game_state_vehicle_editor* editor)
{
    const uint32_t since = script.frame - script.acted_frame;
    switch (script.step)
    {
    case cc_chooser_open:
        if (editor == nullptr || editor->ui_root->bottom_toolbar == nullptr || since < 30)
            return;
        clicks_click(platform, editor->ui, editor->ui_root->bottom_toolbar->inventory_button, cc_searched);
        return;
    case cc_searched:
    {
        expect_response("the component chooser");
        if (editor == nullptr || !editor->ui_root->is_chooser_shown() || since < 30)
            return;
        const c_ui_component_chooser::chooser_panel* panel = editor->ui_root->component_chooser->panel;
        if (panel == nullptr || panel->container == nullptr)
            return fail("the chooser has no grid");
        // Both blocks are named "Block": the saved one is told by its file.
        std::string listed;
        for (const auto* button : panel->container->buttons)
            if (button->shown_entry != nullptr && button->shown_entry->definition != nullptr)
            {
                const std::string file = button->shown_entry->definition->file_name.c_str();
                listed += " " + file;
                if (file == journey_block_name)
                {
                    clicks_click(platform, editor->ui, button->button, cc_statistics);
                    return;
                }
            }
        if (since > click_response_frames)
            fail("the chooser lists no journey_block but" + listed);
        return;
    }
    case cc_statistics:
    {
        expect_response("the saved block's statistics");
        const c_ui_component_chooser* chooser = editor != nullptr ? editor->ui_root->component_chooser : nullptr;
        if (chooser == nullptr || chooser->info == nullptr || chooser->info->shown_entry == nullptr ||
            chooser->info->shown_entry->definition == nullptr ||
            chooser->info->shown_entry->definition->file_name != mm_string(journey_block_name) || since < 30)
            return;
        const std::string shown = statistics_text(*chooser->info->overview->table);
        std::ofstream("chooser_statistics.txt") << shown << "\n";
        const std::string connections = std::string("\n") + localisation_get_text(1269).c_str() + ":";
        const size_t heading = shown.find(connections);
        const std::string wanted = std::string(" electric=") + journey_node_label;
        if (heading == std::string::npos || shown.find(wanted, heading) != heading + connections.size())
            return fail("the saved block's statistics lack an electric \"journey in\" under the connections:\n" + shown);
        clicks_screenshot("chooser.png");
        clicks_click(platform, editor->ui, editor->ui_root->bottom_toolbar->inventory_button, cc_chooser_closed);
        return;
    }
    case cc_chooser_closed:
        expect_response("the closed chooser");
        if (editor != nullptr && !editor->ui_root->is_chooser_shown() && since >= 30)
            point_at_top_face(platform, *editor, cc_hover);
        return;
    case cc_hover:
        if (editor != nullptr && since >= hover_frames)
            click_top_face(platform, *editor, cc_placed);
        return;
    case cc_placed:
    {
        expect_response("the placed journey block");
        if (editor == nullptr || editor_components(*editor) != 2)
            return;
        const c_scene_vehicle_component_base* placed = editor_component(*editor, journey_block_name);
        if (placed == nullptr || placed->body == nullptr)
            return fail("the click placed another piece than the saved block");
        // Both of its cells hold it, and the added one takes no other block.
        mm_vec3_s32 cells[2];
        if (!component_body_cell(*placed, {0, 0, 0}, cells[0]) || !component_body_cell(*placed, {1, 0, 0}, cells[1]))
            return fail("the saved block's cells lie outside its body");
        for (const mm_vec3_s32& cell : cells)
            if (placed->body->find_component_at_voxel(cell) != placed)
                return fail("the cell " + std::to_string(cell.x) + " " + std::to_string(cell.y) + " " +
                            std::to_string(cell.z) + " does not hold the saved block");
        const component_definition* block = editor_component(*editor, "01_block") != nullptr
                                                ? editor_component(*editor, "01_block")->definition
                                                : nullptr;
        if (block == nullptr)
            return fail("the workbench's block is gone");
        if (editor->placement_fits(*block, vehicle_voxel_address{cells[1], placed->body}, false))
            return fail("a block fits into the saved block's added cell");
        std::fprintf(stderr, "session_peer: the saved block fills %d %d %d and %d %d %d\n", cells[0].x, cells[0].y,
                     cells[0].z, cells[1].x, cells[1].y, cells[1].z);
        clicks_next_step(cc_spawn);
        return;
    }
    case cc_spawn:
        click_toolbar_when(platform, editor, 2, toolbar_spawn, cc_done);
        return;
    case cc_done:
        expect_response("the world after the spawn");
        if (!in_simulation(view) || game == nullptr || vehicle_at_workbench(view) == nullptr)
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = editor_to_menu;
        return;
    default:
        return;
    }
}

const journey component_clicks_journey = {
    .name = "component_clicks",
    .role = role_component_clicks,
    .first_step = ce_title,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_component_clicks,
    .quit_step = editor_quitting,
};

} // namespace session_peer
