// The "editor_clicks" role: a vehicle built, saved, cleared, loaded and spawned in the editor
// with the real pointer and keyboard.
//
// The editor clicks: from a fresh user folder the title screen's New Game starts Career, the
// wardrobe is left through Complete, and the start island's workbench opens in the editor with
// its one block (the host's use_workbench message, as the workbench role sends it). Then, with
// the X display's own pointer and keyboard only: a click on the block's top face adds a block;
// SAVE, the "new" tile, the name typed and Enter write "data/vehicles/journey_buggy.xml"; NEW
// VEHICLE and its confirm leave one block; LOAD and the saved entry bring both blocks back;
// SPAWN leaves the editor with a new vehicle on the workbench; then back to the menu and quit.
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/preview/component_ports.h"
#include "game/editors/vehicle/preview/vehicle_voxel_world.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "session_peer/journey_editor_clicks.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_vehicle_editor.h"
#include "support/vehicle_lifecycle_fixtures.h"
#include "support/xml_element_count.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace session_peer
{
namespace
{

constexpr const char* journey_vehicle_name = "journey_buggy";

c_game_state_vehicle_editor* current_editor(c_application_state_game* game)
{
    if (game == nullptr || game->vehicle_editor == nullptr || game->game_states.active_state != game->vehicle_editor)
        return nullptr;
    return game->vehicle_editor;
}

// Types the name as a player does, a key each.
void type_text(const std::string& text)
{
    for (const char c : text)
        script.window.key(c == '_' ? std::string("underscore") : std::string(1, c));
}

// The two side faces of the first block that face the editor camera most, the nearer first.
std::vector<mm_vec3_f64> camera_side_faces(const c_game_state_vehicle_editor& editor)
{
    std::vector<std::pair<double, mm_vec3_f64>> faces;
    const c_scene_vehicle_body* body = editor.vehicle != nullptr && !editor.vehicle->bodies.empty()
                                           ? editor.vehicle->bodies.get(0)
                                           : nullptr;
    if (body == nullptr)
        return {};
    const mm_vec3_f64 eye = math_mat4_f64_translation(editor.camera.transform);
    const mm_vec3_f64 centre = vehicle_voxel_world_position(*editor.vehicle, *body, {0, 0, 0});
    for (const mm_vec3_s32 direction : {mm_vec3_s32{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}})
    {
        const mm_vec3_f64 face = vehicle_voxel_face_world_position(*editor.vehicle, *body, {0, 0, 0}, direction);
        const mm_vec3_f64 out{face.x - centre.x, face.y - centre.y, face.z - centre.z};
        const mm_vec3_f64 to_eye{eye.x - face.x, eye.y - face.y, eye.z - face.z};
        faces.push_back({-(out.x * to_eye.x + out.y * to_eye.y + out.z * to_eye.z), face});
    }
    std::sort(faces.begin(), faces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return {faces[0].second, faces[1].second};
}

// The world centre of the component's first logic node of the mode (the point the editor
// picks the node at); nothing without one.
std::optional<mm_vec3_f64> editor_node_point(const c_game_state_vehicle_editor& editor, const char* name, int32_t mode)
{
    const c_scene_vehicle_component_base* component = editor_component(editor, name);
    if (component == nullptr || component->body == nullptr)
        return std::nullopt;
    const mm_queue<component_logic_node_definition>* nodes = component_logic_node_list(*component);
    if (nodes == nullptr)
        return std::nullopt;
    for (uint32_t i = 0; i < nodes->size(); ++i)
    {
        mm_vec3_s32 voxel;
        if (nodes->at(i)->mode == mode && component_body_cell(*component, nodes->at(i)->position, voxel))
            return vehicle_voxel_world_position(*editor.vehicle, *component->body, voxel);
    }
    return std::nullopt;
}

// Aims the pointer at a world point; false (and a failure) when the camera does not show it.
bool aim_at(const mm_platform& platform, const c_game_state_vehicle_editor& editor, const mm_vec3_f64& point,
            const char* what)
{
    const std::optional<ui_window_pixel> at = editor_world_pixel(platform, editor, point);
    if (!at || !script.window.move(at->x, at->y))
    {
        fail(std::string("no move to ") + what);
        return false;
    }
    script.window.last_click = std::to_string(at->x) + " " + std::to_string(at->y);
    return true;
}

// The middle of the face the palette's red is painted on, the upper block's top, on the
// block's own frame (the block stands on the bench's one at the origin).
constexpr mm_vec3_f64 painted_face{0.0, 0.37, 0.0};
constexpr int32_t top_face_orientation = 2;

// The colour of the top surface of the block at the voxel; nothing without one.
std::optional<mm_color8> top_surface_color(const c_game_state_vehicle_editor& editor, const mm_vec3_s32& voxel)
{
    const c_scene_vehicle_component_base* block =
        editor.vehicle != nullptr ? editor.vehicle->find_component_at_voxel(voxel.x, voxel.y, voxel.z) : nullptr;
    const mm_queue_owned<component_surface_definition>* surfaces =
        block != nullptr ? component_surface_list(*block) : nullptr;
    for (uint32_t i = 0; surfaces != nullptr && i < surfaces->size() && i < block->surface_colors.size(); ++i)
        if (surfaces->get(i)->orientation == top_face_orientation)
            return block->surface_colors.get(i);
    return std::nullopt;
}

// The side faces the button and the lamp go on, and the nodes the link joins.
mm_vec3_f64 button_face{};
mm_vec3_f64 lamp_face{};
mm_vec3_f64 link_from{};
mm_vec3_f64 link_to{};
// Where the spawned vehicle's main body stands.
mm_vec3_f64 spawned_at{};
uint32_t spawned_id = 0;
// The camera and the spawned vehicle at the last frame, and the frames they have stood still.
mm_mat4_f64 spawn_picture_camera{};
uint32_t spawn_picture_still_frames = 0;

} // namespace

void step_editor_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    c_application_state_menu* menu = running_menu(application);
    c_application_state_game* game = running_game(application);
    c_game_state_vehicle_editor* editor = current_editor(game);
    c_ui_vehicle_editor_interface* root = editor != nullptr ? editor->ui_root : nullptr;
    if (script.step >= dc_build)
        return step_drive_clicks(platform, view, game, editor);
    if (script.step >= cc_chooser_open)
        return step_component_chooser_clicks(platform, game, view, editor);
    if (script.step >= mc_enter)
        return step_microcontroller_clicks(platform, game, view, editor);
    switch (script.step)
    {
    case editor_title:
        if (!menu_shown(application))
            return;
        if (script.acted_frame == 0)
        {
            script.acted_frame = script.frame;
            script.acted_drawn = script.drawn;
            return;
        }
        if (script.frame - script.acted_frame > title_settle_frames)
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button, editor_career_loading);
        return;
    case editor_career_loading:
    {
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view) || game == nullptr || !view.has_character)
            return;
        if (!pause_button_enabled(*game, pause_save_button) || !pause_button_enabled(*game, pause_load_button))
            return;
        script.window.focus();
        clicks_next_step(editor_reaching);
        return;
    }
    case editor_reaching:
    {
        // Standing where the game put it, the character looks at the workbench's terminal:
        // the interact key alone opens the editor.
        if (game == nullptr || game->simulation == nullptr)
            return;
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        hold_weather_for_pictures();
        opened_workbench = start_workbench(*game->scene, view.character);
        c_scene_object* hovered = game->simulation->logic.hovered_object;
        const c_scene_object_interactable* terminal = hovered != nullptr ? hovered->as_interactable() : nullptr;
        const bool at_terminal = terminal != nullptr &&
                                 terminal->interact_type == c_scene_object_interactable::interact_type_workbench &&
                                 opened_workbench != nullptr && terminal->target_object_id == opened_workbench->id;
        if (locked)
            game->thread.logic_lock.unlock();
        if (opened_workbench == nullptr)
            return fail("no workbench on the start island");
        if (!at_terminal)
        {
            if (script.frame - script.acted_frame > click_response_frames)
                fail("the character at " + std::to_string(view.character.x) + " " + std::to_string(view.character.y) +
                     " " + std::to_string(view.character.z) + " looks at no workbench terminal");
            return;
        }
        script.window.key_down("e");
        clicks_next_step(editor_interacting);
        return;
    }
    case editor_interacting:
        // The key held over a few frames, as a player's press lasts.
        if (script.frame - script.acted_frame < hover_frames)
            return;
        script.window.key_up("e");
        clicks_next_step(editor_opening);
        return;
    case editor_opening:
        if (editor == nullptr && script.frame - script.acted_frame > click_response_frames && game != nullptr &&
            game->simulation != nullptr)
        {
            const c_network_peer* own = application.data.network.local_peer;
            return fail(std::string("the interact key opened no editor: the world's UI ") +
                        (game->simulation->ui.ctx.captured != nullptr ? "held" : "lacked") + " the keyboard, text entry " +
                        (application.data.text_input_active ? "on" : "off") + ", the player " +
                        (own != nullptr && (own->is_admin || own->is_authorised) ? "may" : "may not") + " edit, " +
                        (game->simulation->logic.hovered_object != nullptr ? "still" : "no longer") +
                        " at the terminal");
        }
        expect_response("the vehicle editor");
        if (editor == nullptr || root == nullptr)
            return;
        if (editor_components(*editor) != 1)
            return fail("the editor opened with " + std::to_string(editor_components(*editor)) + " components");
        script.window.focus();
        clicks_next_step(editor_settling);
        return;
    case editor_settling:
    {
        // The panels past their slide, the camera eased onto the vehicle.
        if (editor == nullptr || script.frame - script.acted_frame < workbench_picture_frames)
            return;
        if (script.role == role_microcontroller_clicks)
            return clicks_next_step(mc_enter);
        if (script.role == role_component_clicks)
            return clicks_next_step(cc_chooser_open);
        if (script.role == role_drive_built || script.role == role_drive_joined)
            return clicks_next_step(dc_build);
        if (script.role == role_drive_preset)
            return clicks_next_step(dc_preset_load);
        const std::optional<ui_window_pixel> top = editor_vehicle_pixel(platform, *editor, {0.0, 0.12, 0.0});
        if (!top)
            return fail("the block's top face lies behind the editor camera");
        // The pointer first: the editor places what its preview showed under the pointer at
        // the last frame, so the press waits until the preview has followed it there.
        if (!script.window.move(top->x, top->y))
            return fail("no move to the block's top face");
        script.window.last_click = std::to_string(top->x) + " " + std::to_string(top->y);
        clicks_next_step(editor_hovering);
        return;
    }
    case editor_hovering:
    {
        if (editor == nullptr || script.frame - script.acted_frame < hover_frames)
            return;
        const std::optional<ui_window_pixel> top = editor_vehicle_pixel(platform, *editor, {0.0, 0.12, 0.0});
        if (!top || !script.window.click(top->x, top->y))
            return fail("no click on the block's top face");
        clicks_next_step(editor_placing);
        return;
    }
    case editor_placing:
        // xdotool's click sends the press and the release between two of the game's frames:
        // no frame may see the button held, and the one click still places its block.
        if (editor != nullptr && editor->left_button_down != 0)
            return fail("a frame saw the click's button held: its press and release came in different frames");
        expect_response("a second block");
        if (editor != nullptr && editor_components(*editor) == 2 && editor_blocks(*editor, "01_block") != 2)
            return fail("the click placed another piece than the hotbar's block");
        if (editor == nullptr || editor_components(*editor) != 2 || editor_view(editor) != c_ui_vehicle_editor_interface::view_editing)
            return;
        {
            const std::vector<mm_vec3_f64> faces = camera_side_faces(*editor);
            if (faces.size() != 2)
                return fail("the block has no side faces");
            button_face = faces[0];
            lamp_face = faces[1];
        }
        // The hotbar's sixth slot holds the button.
        script.window.key("6");
        clicks_next_step(editor_button_aim);
        return;
    case editor_button_aim:
    case editor_lamp_aim:
        if (editor == nullptr || script.frame - script.acted_frame < hover_frames)
            return;
        if (aim_at(platform, *editor, script.step == editor_button_aim ? button_face : lamp_face, "a side face"))
            clicks_next_step(script.step + 1);
        return;
    case editor_button_click:
    case editor_lamp_click:
    {
        if (editor == nullptr || script.frame - script.acted_frame < hover_frames)
            return;
        const std::optional<ui_window_pixel> at =
            editor_world_pixel(platform, *editor, script.step == editor_button_click ? button_face : lamp_face);
        if (!at || !script.window.click(at->x, at->y))
            return fail("no click on a side face");
        clicks_next_step(script.step + 1);
        return;
    }
    case editor_button_placed:
        expect_response("the button");
        if (editor == nullptr || editor_components(*editor) != 3)
            return;
        if (editor_blocks(*editor, "button_push") != 1)
            return fail("the sixth slot placed another piece than the button");
        script.window.key("7");
        clicks_next_step(editor_lamp_aim);
        return;
    case editor_lamp_placed:
        expect_response("the lamp");
        if (editor == nullptr || editor_components(*editor) != 4)
            return;
        if (editor_blocks(*editor, "small_light") != 1)
            return fail("the seventh slot placed another piece than the lamp");
        if (root->top_toolbar != nullptr)
            clicks_click(platform, editor->ui, root->top_toolbar->buttons[toolbar_logic], editor_logic_mode);
        return;
    case editor_logic_mode:
    {
        expect_response("the logic mode");
        if (editor == nullptr || editor->mode != mode_logic)
            return;
        const std::optional<mm_vec3_f64> from = editor_node_point(*editor, "button_push", logic_node_mode_output);
        const std::optional<mm_vec3_f64> to = editor_node_point(*editor, "small_light", logic_node_mode_input);
        if (!from || !to)
            return fail("the button has no output or the lamp no input");
        link_from = *from;
        link_to = *to;
        clicks_next_step(editor_link_aim);
        return;
    }
    case editor_link_aim:
        if (editor == nullptr || script.frame - script.acted_frame < hover_frames)
            return;
        if (aim_at(platform, *editor, link_from, "the button's output"))
            clicks_next_step(editor_link_press);
        return;
    case editor_link_press:
    case editor_link_release:
    {
        if (editor == nullptr || script.frame - script.acted_frame < hover_frames)
            return;
        const bool press = script.step == editor_link_press;
        // The editor picks a node under the pointer once a frame has seen it there.
        if (editor->hovered_logic_node == nullptr)
        {
            if (script.frame - script.acted_frame > click_response_frames)
                fail("the pointer at " + script.window.last_click + " hovers no node of the " +
                     (press ? "button" : "lamp"));
            return;
        }
        const std::optional<ui_window_pixel> at = editor_world_pixel(platform, *editor, press ? link_from : link_to);
        if (!at || !(press ? script.window.press(at->x, at->y) : script.window.release(at->x, at->y)))
            return fail(press ? "no press on the button's output" : "no release on the lamp's input");
        clicks_next_step(script.step + 1);
        return;
    }
    case editor_link_drag:
        if (editor == nullptr || script.frame - script.acted_frame < hover_frames)
            return;
        if (editor->link_start_node == nullptr)
            return fail("the press on the button's output started no link");
        if (aim_at(platform, *editor, link_to, "the lamp's input"))
            clicks_next_step(editor_link_release);
        return;
    case editor_linked:
        expect_response("the link");
        if (editor == nullptr || editor->vehicle == nullptr || editor->vehicle->links.size() != 1)
            return;
        // The pointer off the vehicle, so that no node's tooltip hides the wire in the picture.
        if (!script.window.move(platform.window_width / 8, platform.window_height * 3 / 4))
            return fail("no move off the vehicle");
        clicks_next_step(editor_wired_picture);
        return;
    case editor_wired_picture:
        if (script.frame - script.acted_frame < workbench_picture_frames)
            return;
        clicks_screenshot("wired.png");
        clicks_next_step(editor_paint_mode);
        return;
    case editor_paint_mode:
        click_toolbar_when(platform, editor, 4, toolbar_paint, editor_paint_swatch);
        return;
    case editor_paint_swatch:
    {
        expect_response("the paint mode");
        if (editor == nullptr || editor->mode != mode_paint || root->paint_box == nullptr ||
            script.frame - script.acted_frame < hover_frames)
            return;
        for (const c_ui_vehicle_editor_paint_button* swatch : root->paint_box->swatch_grid->swatches)
            if (same_color(swatch->color, journey_paint))
            {
                clicks_click(platform, editor->ui, swatch->swatch_button, editor_paint_aim);
                return;
            }
        return fail("the palette has no red swatch");
    }
    case editor_paint_aim:
        expect_response("the chosen red");
        if (editor == nullptr || !same_color(editor->paint_color, journey_paint))
            return;
        {
            const std::optional<ui_window_pixel> top = editor_vehicle_pixel(platform, *editor, painted_face);
            if (!top || !script.window.move(top->x, top->y))
                return fail("no move to the upper block's top face");
            script.window.last_click = std::to_string(top->x) + " " + std::to_string(top->y);
        }
        clicks_next_step(editor_paint_click);
        return;
    case editor_paint_click:
    {
        if (editor == nullptr || script.frame - script.acted_frame < hover_frames)
            return;
        const std::optional<ui_window_pixel> top = editor_vehicle_pixel(platform, *editor, painted_face);
        if (!top || !script.window.click(top->x, top->y))
            return fail("no click on the upper block's top face");
        clicks_next_step(editor_painted);
        return;
    }
    case editor_painted:
    {
        expect_response("the painted face");
        const std::optional<mm_color8> top = editor != nullptr ? top_surface_color(*editor, {0, 1, 0}) : std::nullopt;
        if (!top || !same_color(*top, journey_paint))
            return;
        // The probe: the painted face's middle, with the pointer off the vehicle.
        std::FILE* probes = std::fopen("painted_probes.txt", "w");
        if (probes == nullptr)
            return fail("no painted_probes.txt");
        if (const std::optional<ui_window_pixel> at = editor_vehicle_pixel(platform, *editor, painted_face))
            std::fprintf(probes, "%d %d\n", at->x, at->y);
        std::fclose(probes);
        if (!script.window.move(platform.window_width / 8, platform.window_height * 3 / 4))
            return fail("no move off the vehicle");
        clicks_next_step(editor_painted_picture);
        return;
    }
    case editor_painted_picture:
        if (script.frame - script.acted_frame < workbench_picture_frames)
            return;
        clicks_screenshot("painted.png");
        clicks_next_step(editor_wired);
        return;
    case editor_wired:
        click_toolbar_when(platform, editor, 4, toolbar_save, editor_save_view);
        return;
    case editor_save_view:
        expect_response("the save view");
        if (editor_view(editor) == 3 && root->save_vehicle_view->grid->new_button != nullptr)
            clicks_click(platform, editor->ui, root->save_vehicle_view->grid->new_button, editor_save_name);
        return;
    case editor_save_name:
        expect_response("the name dialog");
        if (editor_view(editor) != 5 || script.frame - script.acted_frame < 30)
            return;
        type_text(journey_vehicle_name);
        script.window.key("Return");
        clicks_next_step(editor_saved);
        return;
    case editor_saved:
        if (editor_view(editor) == 5 && script.frame - script.acted_frame > 60)
        {
            const c_ui_element_editbox& box = *root->dialog_vehicle_name->name_editbox;
            return fail(std::string("the name dialog stays with \"") + box.content->text.c_str() + "\", the edit box " +
                        (editor->ui.ctx.modal == box.content ? "has" : "lacks") + " the keyboard");
        }
        expect_response("the saved file");
        if (journey_file_exists("data/vehicles/journey_buggy.xml"))
            click_toolbar_when(platform, editor, 4, toolbar_new, editor_clear_dialog);
        return;
    case editor_clear_dialog:
        expect_response("the new vehicle question");
        if (editor_view(editor) == 7)
            clicks_click(platform, editor->ui, root->dialog_clear_vehicle->confirm_button, editor_cleared);
        return;
    case editor_cleared:
        expect_response("the cleared vehicle");
        click_toolbar_when(platform, editor, 1, toolbar_load, editor_load_view);
        return;
    case editor_load_view:
    {
        expect_response("the load view's saved entry");
        if (editor_view(editor) != 2)
            return;
        const c_ui_element_file_grid& grid = *root->load_vehicle_view->tab_saved->grid;
        const c_ui_element_file_thumbnail* entry = nullptr;
        std::string listed;
        for (const c_ui_element_file_thumbnail* tile : grid.entries)
        {
            listed += std::string(" \"") + tile->path.c_str() + "\"";
            if (std::string(tile->path.c_str()).find(journey_vehicle_name) != std::string::npos)
                entry = tile;
        }
        if (entry == nullptr && script.frame - script.acted_frame > 300)
            return fail("the saved tab lists no journey_buggy file but" + listed);
        if (entry != nullptr)
            clicks_click(platform, editor->ui, entry, editor_loaded);
        return;
    }
    case editor_loaded:
        expect_response("the loaded vehicle");
        if (editor != nullptr && editor->vehicle != nullptr && editor->vehicle->links.size() == 1)
            click_toolbar_when(platform, editor, 4, toolbar_save, editor_save_over_view);
        return;
    case editor_save_over_view:
    {
        expect_response("the save view's entry");
        if (editor_view(editor) != 3 || root->save_vehicle_view->grid == nullptr)
            return;
        std::string listed;
        for (const c_ui_element_file_thumbnail* tile : root->save_vehicle_view->grid->entries)
        {
            listed += std::string(" \"") + tile->name.c_str() + "\"";
            if (!tile->deleted && tile->name == mm_string(journey_vehicle_name))
            {
                clicks_click(platform, editor->ui, tile, editor_overwrite_dialog);
                return;
            }
        }
        if (script.frame - script.acted_frame > 300)
            fail("the save view lists no journey_buggy file but" + listed);
        return;
    }
    case editor_overwrite_dialog:
        expect_response("the overwrite question");
        if (editor_view(editor) == 6)
            clicks_click(platform, editor->ui, root->dialog_overwrite_vehicle->confirm_button, editor_saved_over);
        return;
    case editor_saved_over:
        expect_response("the saved-over file");
        if (journey_file_exists("data/backups/vehicles/autosave0.xml"))
            click_toolbar_when(platform, editor, 4, toolbar_spawn, editor_spawning);
        return;
    case editor_spawning:
        expect_response("the world after the spawn");
        if (!in_simulation(view) || game == nullptr)
            return;
        clicks_next_step(editor_spawned);
        return;
    case editor_spawned:
    {
        expect_response("the spawned vehicle");
        const vehicle_view* spawned = vehicle_at_workbench(view);
        if (spawned == nullptr)
            return;
        // The world keeps the spawned vehicle in its own file: all four parts and the wire.
        const std::optional<std::string> file = spawned_vehicle_file(platform, *spawned);
        if (!file)
            return fail("no file of the spawned vehicle " + std::to_string(spawned->id));
        const std::string& xml = *file;
        if (xml_element_count(xml, "c") != 4 || xml_element_count(xml, "logic_node_link") != 1)
            return fail("the spawned vehicle's file holds " + std::to_string(xml_element_count(xml, "c")) +
                        " components and " + std::to_string(xml_element_count(xml, "logic_node_link")) + " links");
        spawned_at = spawned->position;
        spawned_id = spawned->id;
        clicks_next_step(editor_spawn_picture);
        return;
    }
    case editor_spawn_picture:
    {
        // The character still looks over the bench, where the vehicle stands. The picture is
        // taken once the camera and the vehicle have both stood still for a while (a loaded
        // machine runs more ticks a frame, so the vehicle may still settle on the bench), and
        // the probe follows the vehicle to where it rests.
        if (script.frame - script.acted_frame < workbench_picture_frames || game == nullptr || game->simulation == nullptr)
            return;
        const mm_camera_perspective& camera = game->simulation->camera_controller.camera_main;
        const vehicle_view* resting = nullptr;
        for (const vehicle_view& v : view.vehicles)
            if (v.id == spawned_id)
                resting = &v;
        if (resting == nullptr)
            return fail("the spawned vehicle " + std::to_string(spawned_id) + " left the world");
        // Still enough: the vehicle moves under 5 mm a frame and the camera's matrix by under
        // 1e-3 an element (the body's rest and the view's breathing keep tiny motions).
        const double vehicle_moved = math_vec3_f64_distance(resting->position, spawned_at);
        double camera_moved = 0.0;
        for (int i = 0; i < 16; ++i)
            camera_moved = std::max(camera_moved, std::abs(camera.transform.m[i] - spawn_picture_camera.m[i]));
        spawned_at = resting->position;
        spawn_picture_camera = camera.transform;
        spawn_picture_still_frames = vehicle_moved < 0.005 && camera_moved < 1e-3 ? spawn_picture_still_frames + 1 : 0;
        if ((script.frame - script.acted_frame) % 20 == 0)
            std::fprintf(stderr, "session_peer: spawned vehicle at %.3f %.3f %.3f, moved %.4f m, camera %.6f\n",
                         spawned_at.x, spawned_at.y, spawned_at.z, vehicle_moved, camera_moved);
        if (spawn_picture_still_frames < 20 && script.frame - script.acted_frame < workbench_picture_frames + 400)
            return;
        clicks_screenshot("spawned.png");
        // The probe: the lower block's middle, which lies on the vehicle whatever the world
        // behind it shows (the upper one is too small at this distance to hold a probe's
        // square whole).
        std::FILE* probes = std::fopen("spawned_probes.txt", "w");
        if (probes == nullptr)
            return fail("no spawned_probes.txt");
        if (const std::optional<ui_window_pixel> at = camera_pixel(platform, camera, spawned_at))
            std::fprintf(probes, "%d %d\n", at->x, at->y);
        std::fclose(probes);
        queue_codes(2, {1, 12, 11, 11});
        clicks_next_step(editor_to_menu);
        return;
    }
    default:
        back_to_menu_then_quit(application, editor_quitting);
        return;
    }
}

const journey editor_clicks_journey = {
    .name = "editor_clicks",
    .role = role_editor_clicks,
    .first_step = 0,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_editor_clicks,
    .quit_step = editor_quitting,
};

} // namespace session_peer
