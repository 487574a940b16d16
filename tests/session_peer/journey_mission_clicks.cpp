// The "mission_clicks" role: an addon made in the mission editor, then run in a new game.
#include "engine/platform/mm_platform.h"
#include "engine/ui/text/c_ui_element_editbox_adv.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_toolbars.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace session_peer
{
namespace
{

// The mission clicks: from a fresh user folder the title screen's New Game starts Career and
// the wardrobe is left through Complete; Escape and the pause menu's mission editor button
// open the editor. There, with the X display's own pointer and keyboard only, the author names
// the addon, adds a location on the Starter Base, renames it "HARBOUR" and opens it, places a
// zone on the pier and the test boat on the water by the slipway, types the addon's script
// ("mission_script.lua" of the working folder, written by the test), saves the addon as
// "harbour_test" and leaves. Back in the menu a new game on island12 with only that addon
// enabled must spawn the location: the script's announcements reach the chat and a vehicle
// stands where the boat stood in the editor, moved to the island's cell.
enum e_mission_clicks_step : uint32_t
{
    // The values run on from 4000, and each case of step_mission_clicks names its own successor,
    // so the order here only mirrors the usual course. mj_to_menu and mj_quitting have no case of
    // their own and are handled by the default branch.
    mj_title = 4000,
    mj_career_loading,
    mj_pause,
    mj_editor_button,
    mj_editor_shown,
    mj_name_typing,
    mj_add_location,
    mj_tile_card,
    mj_card_shown,
    mj_rename_typing,
    mj_overview_picture,
    mj_open_location,
    mj_location_loaded,
    mj_zone_aim,
    mj_zone_click,
    mj_zone_placed,
    mj_vehicle_list,
    mj_boat_pending,
    mj_boat_aim,
    mj_boat_click,
    mj_boat_placed,
    mj_boat_focus,
    mj_boat_zoom,
    mj_location_picture,
    mj_script_open,
    mj_script_typing,
    mj_script_done,
    mj_save_view,
    mj_save_new_row,
    mj_save_name_typing,
    mj_saved,
    mj_exit,
    mj_leave_pause,
    mj_leave_quit_dialog,
    mj_leave_unsaved_dialog,
    mj_menu_again,
    mj_new_game_view,
    mj_base_chooser,
    mj_base_chosen,
    mj_addons_view,
    mj_saved_tab,
    mj_addon_enabled,
    mj_addons_back,
    mj_confirm,
    mj_game_loading,
    mj_spawned,
    mj_game_picture,
    mj_to_menu,
    mj_quitting,
};

// Typed twice, as the addon's name and as the name in the save dialog, and then looked for in the
// new game's list of saved addons. The path that mj_saved waits for spells the same name out, so
// the two must change together.
constexpr const char* mission_addon_name = "harbour_test";
// Compared character for character with the location's name after typing, so upper and lower case
// matter.
constexpr const char* mission_location_name = "HARBOUR";
// Island12's pier and slipway, in the tile's own frame (data/tiles/island12.xml).
const mm_vec3_f64 mission_pier{75.0, 1.6, 262.0};
// The base that mission_water_offsets are added to. Only x and z are used, because the aim is put
// on height 0.
const mm_vec3_f64 mission_slipway{40.0, 0.0, 244.0};
// Where the boat may float beside the slipway, off its ramp (which the pointer's ray passes
// through to the sea): tried in turn until the pointer there finds the sea.
const mm_vec3_f64 mission_water_offsets[] = {{-20.0, 0.0, 25.0}, {-25.0, 0.0, 35.0}, {-20.0, 0.0, 15.0},
                                             {-30.0, 0.0, 25.0}, {-15.0, 0.0, 40.0}};
// The new game must spawn the location within this (wall clock, from the simulation's first
// frame).
constexpr auto mission_spawn_limit = std::chrono::seconds(60);
// The largest horizontal distance, in metres, between the place worked out for the boat and a
// vehicle that still counts as it.
constexpr double mission_vehicle_reach = 3.0;

// What one step learns and a later one needs. step_mission_clicks returns after every frame, so
// nothing can be kept in its local variables.
struct mission_journey
{
    // Index into mission_water_offsets of the place being tried. It goes back to 0 when the boat
    // is pending and grows by one for each place turned down.
    uint32_t water_try = 0;
    // The boat's component in the editor, in the tile's frame.
    mm_vec3_f64 boat_local{};
    // The water point of the current try. The aim, the check of the placement point and the click
    // all use this one value.
    mm_vec3_f64 boat_aim{};
    // The whole file as read. The script kept by the addon is compared with this, not with the
    // lines below.
    std::string script_text;
    // The same text cut at its line breaks, since a line and its Return are sent in different
    // frames.
    std::vector<std::string> script_lines;
    // Set in the first frame in which the new game simulates and has a character;
    // mission_spawn_limit is measured from here.
    std::chrono::steady_clock::time_point game_started;
    uint32_t spawned_vehicle = 0;
};
// The journey's one instance, shared by all its steps. Fields are set by the steps that need them
// rather than cleared together at the start.
mission_journey mission;

// Finds the mission editor only while it is the game's active state. An editor object that exists
// but is not active gives null, which is how the steps tell the editor from the world around it.
c_game_state_mission_editor* running_mission_editor(c_application_state_game* game)
{
    if (game == nullptr || game->mission_editor == nullptr ||
        game->game_states.active_state != static_cast<c_game_state*>(game->mission_editor))
        return nullptr;
    return game->mission_editor;
}

// The editor's view once nothing moves in it any more: its page slid in.
bool mission_view_is(const c_game_state_mission_editor* editor, uint32_t view)
{
    // Compares the view's number and does not measure movement, so steps that need a page at rest
    // also wait title_settle_frames. A true result means that editor and its ui_root are set, and
    // the steps rely on that when they use root right after this test.
    return editor != nullptr && editor->ui_root != nullptr && editor->current_view == view;
}

// Gives the window pixel at which the editor's camera shows a point, or nothing when that pixel
// lies outside the window. In a window 1280 wide, x 1279 is still inside and 1280 is not.
std::optional<ui_window_pixel> mission_pixel(const mm_platform& platform, const c_game_state_mission_editor& editor,
                                             const mm_vec3_f64& point)
{
    // Worked out from the camera as it is now. A pixel kept from an earlier step would be wrong
    // once the camera has moved, so the steps ask again before they click.
    const std::optional<ui_window_pixel> at = camera_pixel(platform, editor.camera, point);
    if (!at || at->x < 0 || at->y < 0 || at->x >= int32_t(platform.window_width) ||
        at->y >= int32_t(platform.window_height))
        return std::nullopt;
    return at;
}

// Moves the pointer onto a point without pressing anything. The click belongs to a later step,
// which gives the editor some frames to follow the pointer. A point out of view ends in fail, so
// callers that can do without the point test mission_pixel first.
bool mission_aim(const mm_platform& platform, const c_game_state_mission_editor& editor, const mm_vec3_f64& point,
                 const char* what)
{
    const std::optional<ui_window_pixel> at = mission_pixel(platform, editor, point);
    if (!at || !script.window.move(at->x, at->y))
    {
        fail(std::string("the editor's view does not show ") + what);
        return false;
    }
    // The aimed pixel is noted as "x y" although no button was pressed.
    script.window.last_click = std::to_string(at->x) + " " + std::to_string(at->y);
    return true;
}

// The first component of the wanted kind in the open location, or null when no location is open or
// it holds none of that kind. The first one is enough here, as the journey places one zone and one
// vehicle.
const c_playlist_location_component* mission_component_of(const c_game_state_mission_editor& editor, uint32_t kind)
{
    if (editor.current_location == nullptr)
        return nullptr;
    for (const c_playlist_location_component* component : editor.current_location->components)
        if (component->component_type == kind)
            return component;
    return nullptr;
}

// The translation part of the component's 4 by 4 matrix, elements 12 to 14, widened to double so
// that it can be compared with the f64 points.
mm_vec3_f64 mission_component_position(const c_playlist_location_component& component)
{
    return {double(component.spawn_transform.m[12]), double(component.spawn_transform.m[13]),
            double(component.spawn_transform.m[14])};
}

// The overview's card of the addon's one location.
c_ui_mission_editor_playlist_view::location_card* mission_card(c_game_state_mission_editor& editor)
{
    // The editor's ui_root must be set. The result is null until the list holds exactly one card,
    // so a list that is not filled yet looks the same as one with too many cards.
    c_ui_mission_editor_playlist_view* overview = editor.ui_root->playlist_view;
    if (overview == nullptr || overview->locations == nullptr || overview->locations->thumbnails.size() != 1)
        return nullptr;
    return overview->locations->thumbnails.get(0);
}

// Selects all of the edit box the keyboard is in, deletes it and types the text a few frames
// later; true once done.
bool mission_retype(uint32_t since, const std::string& text, bool then_return)
{
    // Called every frame with the frames since the step began. With B for hover_frames + 16,
    // BackSpace goes out at B, the text at B + 5 and Return, if wanted, at B + 10; the function is
    // true from B + 17 on. The gaps let the game take in one input before the next arrives.
    if (!select_all_text(since))
        return false;
    const uint32_t base = hover_frames + 16;
    if (frame_reached(since, base))
        script.window.key("BackSpace");
    if (frame_reached(since, base + 5))
        script.window.type(text);
    // Return is left out for a dialog that is confirmed with its own button.
    if (frame_reached(since, base + 10) && then_return)
        script.window.key("Return");
    // The frames after the last key give the game time to store the text before the caller
    // compares it.
    return since > base + 16;
}

// The text shown in an edit box, or an empty string when the box or its content is not there.
std::string mission_edit_text(const c_ui_element_editbox* box)
{
    return box != nullptr && box->content != nullptr ? std::string(box->content->text.c_str()) : std::string();
}

// The first card of a location chooser whose location is the one wanted; null without one.
template <typename wanted_t>
const c_ui_mission_editor_location_selector::location* mission_selector_card(
    const c_ui_mission_editor_location_selector& selector, wanted_t wanted)
{
    // Walks the grid in its own order. Items of another type, and cards without a location option,
    // are passed over before the predicate sees them, so the predicate may take its option for
    // granted.
    for (c_ui_element_composite_ext* item : selector.grid->items)
        if (const auto* card = dynamic_cast<const c_ui_mission_editor_location_selector::location*>(item);
            card != nullptr && card->location_option != nullptr && wanted(*card->location_option))
            return card;
    return nullptr;
}

// The chat lines the script announced, "harbour: <type>".
bool mission_announced(c_application_state_game& game, const char* type)
{
    // A chat box that is missing or has no message list yet counts as not announced, so the caller
    // goes on waiting.
    c_ui_element_chat_box* chat = chat_box_of(game);
    if (chat == nullptr || chat->messages == nullptr)
        return false;
    for (c_ui_element_composite_ext* item : chat->messages->items)
    {
        // The cast is unchecked: it relies on the message list holding chat_message items. The
        // whole text must equal the given type; a text that merely contains "zone" does not match.
        const auto* line = static_cast<const c_ui_element_chat_box::chat_message*>(item);
        if (line->text == mm_string(type))
            return true;
    }
    return false;
}

// One call handles one frame. The case for the current step either returns to wait for another
// frame, calls fail, or acts and names the next step, through clicks_next_step or as the last
// argument of clicks_click. No case may block, because the game has to run on between the calls
// for the awaited change to happen.
void step_mission_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    c_application_state_menu* menu = running_menu(application);
    c_application_state_game* game = running_game(application);
    // Looked up afresh in every call, since the journey goes from menu to game to editor and back,
    // and a pointer kept from an earlier frame could belong to a state that has ended. Those not
    // running now are null.
    c_game_state_mission_editor* editor = running_mission_editor(game);
    c_ui_mission_editor_interface* root = editor != nullptr ? editor->ui_root : nullptr;
    // Frames since the last action, the measure for the waits below. The subtraction is unsigned,
    // so acted_frame must not be ahead of frame: the result would wrap to a huge number and the
    // waits would pass at once.
    const uint32_t since = script.frame - script.acted_frame;
    switch (script.step)
    {
    case mj_title:
    {
        if (!menu_shown(application))
            return;
        // An acted_frame of 0 means that nothing was done yet. The first frame that shows the menu
        // becomes the starting point, so title_settle_frames counts from the menu's appearance and
        // not from the start of the program.
        if (script.acted_frame == 0)
        {
            script.acted_frame = script.frame;
            script.acted_drawn = script.drawn;
            return;
        }
        // Read in binary so that the bytes stay as they are for the exact comparison after Done.
        // This runs in every frame until the click, which is why script_lines is cleared before it
        // is filled.
        std::ifstream typed("mission_script.lua", std::ios::binary);
        mission.script_text.assign(std::istreambuf_iterator<char>(typed), std::istreambuf_iterator<char>());
        if (mission.script_text.empty())
            return fail("no mission_script.lua to type");
        mission.script_lines.clear();
        // Cuts the text at each '\n'. An empty line in the middle is kept and a final line break
        // adds no line: "a\n\nb" gives "a", "" and "b", while "a\n" gives just "a".
        for (std::string rest = mission.script_text; !rest.empty();)
        {
            const size_t end = rest.find('\n');
            // Without a further line break end is npos, and substr then takes all that is left.
            mission.script_lines.push_back(rest.substr(0, end));
            rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
        }
        // The settle time has to pass before the click, as the title screen's button could still
        // be moving when the menu first counts as shown.
        if (since > title_settle_frames)
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button, mj_career_loading);
        return;
    }
    case mj_career_loading:
        // Called in every frame of the wait, because the wardrobe may come up at some point before
        // the world simulates with a character in it.
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view) || game == nullptr || !view.has_character)
            return;
        // The next step sends a key rather than a click, so the keyboard has to be in the game's
        // window.
        script.window.focus();
        clicks_next_step(mj_pause);
        return;
    case mj_pause:
        if (since < hover_frames)
            return;
        script.window.key("Escape");
        clicks_next_step(mj_editor_button);
        return;
    case mj_editor_button:
        expect_response("the pause menu");
        // The button is picked by its place in the panel: 6 opens the mission editor, and 7, used
        // on the way out, leads to the quit question. A change in the panel's button order has to
        // be followed in both places.
        if (game != nullptr && game->pause_menu != nullptr && game->pause_menu->current_view == pause_menu_view_main)
            clicks_click(platform, game->ui, game->pause_menu->main_panel->tool_buttons[6], mj_editor_shown);
        return;
    case mj_editor_shown:
    {
        expect_response("the mission editor");
        if (!mission_view_is(editor, mission_editor_view_overview) || root->playlist_view == nullptr ||
            root->playlist_view->properties == nullptr || since < title_settle_frames)
            return;
        const c_ui_element_named_editbox* name = root->playlist_view->properties->name_box;
        clicks_click(platform, editor->ui, name->editbox, mj_name_typing);
        return;
    }
    case mj_name_typing:
        if (!mission_retype(since, mission_addon_name, true))
            return;
        // Reads the addon's own data and not the edit box, so it shows that the typed name was
        // taken over and not merely displayed.
        if (std::string(editor->playlist.name.c_str()) != mission_addon_name)
            return fail("the addon is named \"" + std::string(editor->playlist.name.c_str()) + "\" after typing");
        clicks_next_step(mj_add_location);
        return;
    case mj_add_location:
        if (root != nullptr && root->playlist_view->locations != nullptr)
            clicks_click(platform, editor->ui, root->playlist_view->locations->new_button, mj_tile_card);
        return;
    case mj_tile_card:
    {
        expect_response("the tile chooser");
        if (!mission_view_is(editor, mission_editor_view_choose_location_tile) || since < title_settle_frames)
            return;
        // The choice is made by the displayed name, as an author would make it. The step after it
        // checks which tile that name stands for.
        const auto* card = mission_selector_card(*root->location_selector, [](const mission_location_entry& option) {
            return option.display_name.equals_c_string("Starter Base");
        });
        if (card == nullptr)
            return fail("the tile chooser offers no Starter Base");
        clicks_click(platform, editor->ui, card->button, mj_card_shown);
        return;
    }
    case mj_card_shown:
    {
        expect_response("the location's card");
        // The count must be exactly 1: mission_card gives no card for any other number, and the
        // later steps read location 0.
        if (!mission_view_is(editor, mission_editor_view_overview) || editor->playlist.locations.size() != 1 ||
            since < title_settle_frames)
            return;
        const c_playlist_location& added = *editor->playlist.locations.get(0);
        // mission_pier and mission_slipway are positions within this one tile, so on another tile
        // the aims below would point at unrelated ground.
        if (std::string(added.tile.c_str()) != "data/tiles/island12.xml")
            return fail(std::string("the location's tile is ") + added.tile.c_str());
        // Without a card yet, the step stays where it is and looks again in the next frame.
        if (c_ui_mission_editor_playlist_view::location_card* card = mission_card(*editor))
            clicks_click(platform, editor->ui, card->name_box, mj_rename_typing);
        return;
    }
    case mj_rename_typing:
        if (!mission_retype(since, mission_location_name, true))
            return;
        // The test is on the location's stored name, while the message quotes the text on the
        // card; a difference between the two shows where the typing got lost.
        if (std::string(editor->playlist.locations.get(0)->name.c_str()) != mission_location_name)
            return fail("the location is named \"" + mission_edit_text(mission_card(*editor)->name_box) +
                        "\" on its card");
        // The pointer off the card, so that no button of it is lit in the picture.
        script.window.move(platform.window_width / 2, platform.window_height - 4);
        clicks_next_step(mj_overview_picture);
        return;
    case mj_overview_picture:
        if (since < workbench_picture_frames)
            return;
        // The probe and the picture are asked for before the click on the edit button, since that
        // click leaves the view they are about.
        write_probes(platform, editor->ui, "overview", {mission_card(*editor)->image});
        clicks_screenshot("overview.png");
        clicks_click(platform, editor->ui, mission_card(*editor)->edit_button, mj_open_location);
        return;
    case mj_open_location:
        expect_response("the location view");
        // The view alone is not enough: aiming and placing need the tile's ground, so the step
        // also waits for the preview world to have loaded it.
        if (!mission_view_is(editor, mission_editor_view_location) || !editor->preview_world.tile_loaded)
            return;
        clicks_next_step(mj_location_loaded);
        return;
    case mj_location_loaded:
        // The camera eased onto the location.
        if (since < workbench_picture_frames)
            return;
        clicks_click(platform, editor->ui, root->bottom_toolbar->zone_button, mj_zone_aim);
        return;
    case mj_zone_aim:
        expect_response("placing a zone");
        if (!mission_view_is(editor, mission_editor_view_place_component) || since < hover_frames)
            return;
        // Moves the pointer only. mj_zone_click follows at least hover_frames later, when the
        // editor has had time to bring the zone to the pointer.
        if (mission_aim(platform, *editor, mission_pier, "the pier"))
            clicks_next_step(mj_zone_click);
        return;
    case mj_zone_click:
    {
        if (since < hover_frames)
            return;
        const std::optional<ui_window_pixel> at = mission_pixel(platform, *editor, mission_pier);
        if (!at || !script.window.click(at->x, at->y))
            return fail("no click on the pier");
        clicks_next_step(mj_zone_placed);
        return;
    }
    case mj_zone_placed:
    {
        expect_response("the zone");
        const c_playlist_location_component* zone =
            editor != nullptr ? mission_component_of(*editor, addon_component_type_cargo_zone) : nullptr;
        // Both signs are needed: the component is in the location, and the editor has left
        // placement. Otherwise the next toolbar click could come while placing is still going on.
        if (zone == nullptr || editor->current_view == mission_editor_view_place_component)
            return;
        const mm_vec3_f64 at = mission_component_position(*zone);
        // Measured in x and z, with height left out. A zone at x 81, z 270 is 6 and 8 off the
        // pier's 75 and 262, which makes exactly 10 and still passes.
        if (std::hypot(at.x - mission_pier.x, at.z - mission_pier.z) > 10.0)
            return fail("the zone went to " + position_text(at) + ", off the pier");
        clicks_click(platform, editor->ui, root->bottom_toolbar->vehicle_button, mj_vehicle_list);
        return;
    }
    case mj_vehicle_list:
    {
        expect_response("the vehicle list");
        if (!mission_view_is(editor, mission_editor_view_choose_vehicle) || since < title_settle_frames)
            return;
        const c_ui_element_file_grid& grid = *root->load_vehicle_view->tab_saved->grid;
        // The first saved vehicle whose path contains boat_name is taken, so no other saved
        // vehicle's path should contain that name.
        for (const c_ui_element_file_thumbnail* tile : grid.entries)
            if (std::string(tile->path.c_str()).find(boat_name) != std::string::npos)
            {
                clicks_click(platform, editor->ui, tile, mj_boat_pending);
                return;
            }
        // A missing boat is not a failure at once, as the list may still be filling; the step
        // looks again in every frame until click_response_frames have passed.
        if (since > click_response_frames)
            fail("the vehicle list has no journey_boat");
        return;
    }
    case mj_boat_pending:
        expect_response("placing the boat");
        // pending_vehicle shows that the editor has a vehicle ready to put down. The placement
        // view without it would have nothing to drop on the water.
        if (!mission_view_is(editor, mission_editor_view_place_component) || editor->pending_vehicle == nullptr)
            return;
        mission.water_try = 0;
        clicks_next_step(mj_boat_aim);
        return;
    case mj_boat_aim:
    {
        if (since < hover_frames)
            return;
        // The five offsets have the indices 0 to 4. When the fifth place is turned down water_try
        // becomes 5, and the journey ends here instead of reading past the array.
        if (mission.water_try >= std::size(mission_water_offsets))
            return fail("no water by the slipway under the pointer");
        const mm_vec3_f64& offset = mission_water_offsets[mission.water_try];
        // The first try is x 40 - 20 = 20 and z 244 + 25 = 269, on the water's plane at height 0.
        mission.boat_aim = {mission_slipway.x + offset.x, 0.0, mission_slipway.z + offset.z};
        // A place outside the window is skipped quietly. Going straight to mission_aim would call
        // fail and leave the remaining places untried.
        if (!mission_pixel(platform, *editor, mission.boat_aim))
        {
            ++mission.water_try;
            return;
        }
        if (mission_aim(platform, *editor, mission.boat_aim, "the water by the slipway"))
            clicks_next_step(mj_boat_click);
        return;
    }
    case mj_boat_click:
    {
        if (since < hover_frames)
            return;
        // The sea is where the pointer's ray meets the water's plane; land or a building stands
        // above it.
        const mm_vec3_f64 point = editor->placement_point;
        // Accepts the place when the editor's placement point is within 0.5 of height 0 and within
        // 3 horizontally of the aim. A point 1.6 high on a quay is turned down, and the next try
        // aims at x 40 - 25 = 15, z 244 + 35 = 279.
        if (std::abs(point.y) > 0.5 || std::hypot(point.x - mission.boat_aim.x, point.z - mission.boat_aim.z) > 3.0)
        {
            ++mission.water_try;
            // Returning to the aiming step moves the pointer to the next place and gives the
            // editor another hover_frames before placement_point is read again.
            clicks_next_step(mj_boat_aim);
            return;
        }
        const std::optional<ui_window_pixel> at = mission_pixel(platform, *editor, mission.boat_aim);
        if (!at || !script.window.click(at->x, at->y))
            return fail("no click on the water");
        clicks_next_step(mj_boat_placed);
        return;
    }
    case mj_boat_placed:
    {
        expect_response("the boat");
        const c_playlist_location_component* boat =
            editor != nullptr ? mission_component_of(*editor, addon_component_type_vehicle) : nullptr;
        if (boat == nullptr || editor->current_view == mission_editor_view_place_component)
            return;
        // Taken from the placed component and not from the aim, which may differ by up to 3. The
        // new game's vehicle is measured against this position, so it has to be the one the editor
        // stored.
        mission.boat_local = mission_component_position(*boat);
        std::fprintf(stderr, "session_peer: the boat stands at %s in the tile\n", position_text(mission.boat_local).c_str());
        // Leaves the pointer on the boat, because the key in the next step acts on what is under
        // it.
        if (mission_aim(platform, *editor, mission.boat_local, "the boat"))
            clicks_next_step(mj_boat_focus);
        return;
    }
    case mj_boat_focus:
        // The view centred on the boat under the pointer, then brought closer by the wheel.
        if (since < hover_frames)
            return;
        script.window.key("f");
        clicks_next_step(mj_boat_zoom);
        return;
    case mj_boat_zoom:
    {
        if (since < workbench_picture_frames)
            return;
        // The "f" key has moved the camera since the last aim, so the boat's pixel has to be
        // worked out again before the wheel turns there.
        const std::optional<ui_window_pixel> at = mission_pixel(platform, *editor, mission.boat_local);
        if (!at || !script.window.wheel_up(at->x, at->y, 7))
            return fail("no wheel over the boat");
        clicks_next_step(mj_location_picture);
        return;
    }
    case mj_location_picture:
    {
        if (since < workbench_picture_frames)
            return;
        // Off the boat, so that nothing under the pointer is lit.
        if (frame_reached(since, workbench_picture_frames))
            script.window.move(platform.window_width / 2, platform.window_height / 8);
        // Two waits of the same length in one step: the first lets the zoom end, then the pointer
        // moves away, and the second lets the view settle without it before the picture.
        if (since < workbench_picture_frames * 2)
            return;
        // The probe: the boat's hull, which holds still while the sea moves round it.
        std::FILE* probes = std::fopen("location_probes.txt", "w");
        if (probes == nullptr)
            return fail("no location_probes.txt");
        // The file gets one line with the pixel's x and y. If the boat is outside the window the
        // file is still made, but stays empty.
        if (const std::optional<ui_window_pixel> at = mission_pixel(platform, *editor, mission.boat_local))
            std::fprintf(probes, "%d %d\n", at->x, at->y);
        std::fclose(probes);
        clicks_screenshot("location.png");
        clicks_click(platform, editor->ui, root->top_toolbar->script_button, mj_script_open);
        return;
    }
    case mj_script_open:
        expect_response("the script editor");
        if (!mission_view_is(editor, mission_editor_view_script_editor) || root->script_editor == nullptr ||
            root->script_editor->script_page == nullptr || since < title_settle_frames)
            return;
        // The click puts the keyboard into the script box, which the selecting and typing of the
        // next step depend on.
        clicks_click(platform, editor->ui, root->script_editor->script_page->edit_box, mj_script_typing);
        return;
    case mj_script_typing:
    {
        // A line in one frame and its Return key in a later one: the typing tool sends a line
        // break inside a text as the Linefeed key, which no keyboard's Return is and the game
        // does not know; a Return of its own is the key a player presses.
        if (!select_all_text(since))
            return;
        const uint32_t base = hover_frames + 16;
        // One input is sent every fourth frame. The comparison with base comes first because since
        // - base is unsigned and would wrap before base is reached.
        if (since < base || (since - base) % 4 != 0)
            return;
        const std::vector<std::string>& lines = mission.script_lines;
        // The number of the input slot. Slot 0 deletes the selection, odd slots type a line and
        // even ones press Return. For the lines "a", "" and "b" the slots 1 to 5 are: type a,
        // Return, nothing, Return, type b.
        const uint32_t k = (since - base) / 4;
        bool typed = true;
        // typed stays true for a slot that has nothing to send, so an empty line is not taken for
        // a failed key.
        if (k == 0)
            typed = script.window.key("BackSpace");
        else if (k - 1 < lines.size() * 2 - 1)
            typed = (k - 1) % 2 == 0 ? (lines[(k - 1) / 2].empty() || script.window.type(lines[(k - 1) / 2]))
                                     : script.window.key("Return");
        if (!typed)
            return fail("no typing into the script editor");
        // n lines need 2n - 1 slots after the BackSpace, since no Return follows the last line.
        // With three lines the step ends in slot 5, right after the last line was sent.
        if (k >= lines.size() * 2 - 1)
            clicks_next_step(mj_script_done);
        return;
    }
    case mj_script_done:
        // Gives the game time to take in the last typed line; Done pressed too early could store a
        // script without its end.
        if (since < 30)
            return;
        clicks_click(platform, editor->ui, root->script_editor->script_page->done_button, mj_save_view);
        return;
    case mj_save_view:
        expect_response("the location after Done");
        if (!mission_view_is(editor, mission_editor_view_location) || since < 10)
            return;
        // The stored script must equal the file in every character, line ends included.
        // Indentation or brackets added by the editor while typing would show up here too.
        if (const std::string kept = editor->playlist.script.script_text.c_str(); kept != mission.script_text)
        {
            size_t same = 0;
            // Counts the characters both texts share from the start, so that the message can point
            // to the first difference. Typed "ab\ncd" against a kept "abcd" gives 2.
            while (same < kept.size() && same < mission.script_text.size() && kept[same] == mission.script_text[same])
                ++same;
            std::string after;
            // Quotes up to 40 kept characters from that point, with line breaks written out as \n
            // and \r so that a difference in them can be seen. When the kept text simply ends
            // early, the quote is empty.
            for (const char c : kept.substr(same, 40))
                after += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
            return fail("the addon's script differs from the typed text after " + std::to_string(same) +
                        " characters: \"" + after + "\"");
        }
        clicks_click(platform, editor->ui, root->top_toolbar->save_button, mj_save_new_row);
        return;
    case mj_save_new_row:
        expect_response("the save view");
        if (!mission_view_is(editor, mission_editor_view_save) || since < title_settle_frames)
            return;
        // The new row is a button in the list's header, not one of the saved entries. It is known
        // by its command code, so neither its label nor its place matters.
        for (mm_ui_element* child : root->save_view->saved_tab->list->header->children)
            if (auto* button = dynamic_cast<c_ui_element_file_list::list_button*>(child);
                button != nullptr && button->release_command == c_ui_mission_editor_save_view::save_new_code)
            {
                clicks_click(platform, editor->ui, button->button, mj_save_name_typing);
                return;
            }
        return fail("the save view has no new row");
    case mj_save_name_typing:
        // Goes on as soon as the name view is up, and otherwise after hover_frames.
        if (since < hover_frames && !mission_view_is(editor, mission_editor_view_save_name))
            return;
        // No Return is sent here: the dialog's confirm button does the saving, and a Return before
        // it might already have closed the dialog.
        if (!mission_retype(since, mission_addon_name, false))
            return;
        clicks_click(platform, editor->ui, root->save_name_dialog->confirm_button, mj_saved);
        return;
    case mj_saved:
        expect_response("the saved addon");
        // The file on disk proves that the save was written, and the view shows that the editor is
        // back at the location, where the exit button can be clicked.
        if (!journey_file_exists("data/missions/harbour_test/playlist.xml") ||
            !mission_view_is(editor, mission_editor_view_location) || since < title_settle_frames)
            return;
        clicks_click(platform, editor->ui, root->top_toolbar->exit_button, mj_exit);
        return;
    case mj_exit:
        expect_response("the world after EXIT");
        if (!in_simulation(view) || game == nullptr || since < hover_frames)
            return;
        script.window.key("Escape");
        clicks_next_step(mj_leave_pause);
        return;
    case mj_leave_pause:
        expect_response("the pause menu");
        if (game != nullptr && game->pause_menu != nullptr && game->pause_menu->current_view == pause_menu_view_main)
            clicks_click(platform, game->ui, game->pause_menu->main_panel->tool_buttons[7], mj_leave_quit_dialog);
        return;
    case mj_leave_quit_dialog:
        expect_response("the quit question");
        if (game != nullptr && game->pause_menu != nullptr && game->pause_menu->current_view == pause_menu_view_quit)
            clicks_click(platform, game->ui, game->pause_menu->quit_dialog->confirm_button, mj_leave_unsaved_dialog);
        return;
    case mj_leave_unsaved_dialog:
        // Comes before the wait for the question, because the game may already have reached the
        // menu. Waiting for a question that is no longer coming would hold the journey up.
        if (menu != nullptr)
            return clicks_next_step(mj_menu_again);
        expect_response("the unsaved progress question");
        // This dialog's cancel button is the one that leads on to the menu here, so the Career
        // game is left without being saved.
        if (game != nullptr && game->pause_menu != nullptr &&
            game->pause_menu->current_view == pause_menu_view_unsaved_progress)
            clicks_click(platform, game->ui, game->pause_menu->unsaved_progress_dialog->cancel_button, mj_menu_again);
        return;
    case mj_menu_again:
        if (menu_shown(application))
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button, mj_new_game_view);
        return;
    case mj_new_game_view:
        expect_response("the new game view");
        if (menu != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_new_game &&
            since > title_settle_frames)
            clicks_click(platform, menu->ui, menu->interface->new_game_view->start_location_row->button,
                         mj_base_chooser);
        return;
    case mj_base_chooser:
        expect_response("the start location chooser");
        if (menu == nullptr || menu->interface->current_view != c_ui_main_menu_interface::view_base_chooser ||
            since < title_settle_frames)
            return;
    {
        // Unlike the editor's chooser step, this one goes by the tile's path, so it picks the very
        // tile on which the location was built.
        const auto* card = mission_selector_card(*menu->interface->base_chooser, [](const mission_location_entry& option) {
            return option.tile_path.equals_c_string("data/tiles/island12.xml");
        });
        if (card == nullptr)
            return fail("the start location chooser offers no island12");
        clicks_click(platform, menu->ui, card->button, mj_base_chosen);
        return;
    }
    case mj_base_chosen:
    {
        expect_response("island12 as the start location");
        if (menu == nullptr || menu->interface->current_view != c_ui_main_menu_interface::view_new_game ||
            since < title_settle_frames)
            return;
        const auto& row = *menu->interface->new_game_view->start_location_row;
        // The row must show the new choice before the journey goes on. Another tile here means
        // that the choice has not arrived yet, so the step waits instead of failing.
        if (row.location == nullptr || !row.location->tile_path.equals_c_string("data/tiles/island12.xml"))
            return;
        clicks_click(platform, menu->ui, menu->interface->new_game_view->addons_row->button, mj_addons_view);
        return;
    }
    case mj_addons_view:
        expect_response("the addon chooser");
        if (menu == nullptr || menu->interface->current_view != c_ui_main_menu_interface::view_addons ||
            since < title_settle_frames)
            return;
        // The tab row holds Official, Saved and Workshop in that order. An unselected tab shows
        // only the top of its button: the click goes to the middle of the tab.
        clicks_click(platform, menu->ui, menu->interface->addon_selector->list->tab_row->tabs.get(1), mj_saved_tab);
        return;
    case mj_saved_tab:
    {
        expect_response("the saved addons");
        c_ui_env_mod_selector* addons = menu != nullptr ? menu->interface->addon_selector : nullptr;
        if (addons == nullptr || addons->list->current_tab != c_ui_env_mod_selector::tab_saved ||
            since < title_settle_frames)
            return;
        for (c_ui_element_composite_ext* item : addons->list->tabs[c_ui_env_mod_selector::tab_saved]->entries->items)
        {
            auto* entry = dynamic_cast<c_ui_env_mod_selector::playlist_list::playlist*>(item);
            if (entry != nullptr && entry->name.equals_c_string(mission_addon_name))
            {
                // The switch toggles, so a click on an addon that is already enabled would turn it
                // off and the new game would start without it.
                if (entry->enabled)
                    return fail("the saved addon is enabled before its switch was clicked");
                clicks_click(platform, menu->ui, entry->switch_button, mj_addon_enabled);
                return;
            }
        }
        // The list may fill after the tab is shown, so a missing entry becomes a failure only once
        // the response time is over.
        if (response_overdue(click_response_frames))
            fail("the saved tab lists no harbour_test");
        return;
    }
    case mj_addon_enabled:
    {
        expect_response("the addon's switch");
        c_ui_env_mod_selector* addons = menu != nullptr ? menu->interface->addon_selector : nullptr;
        if (addons == nullptr)
            return;
        // The entry is searched for again rather than remembered from the step before, since the
        // list may have been built anew. Its enabled flag has to be set before the view is left.
        for (c_ui_element_composite_ext* item : addons->list->tabs[c_ui_env_mod_selector::tab_saved]->entries->items)
            if (auto* entry = dynamic_cast<c_ui_env_mod_selector::playlist_list::playlist*>(item);
                entry != nullptr && entry->name.equals_c_string(mission_addon_name) && entry->enabled)
            {
                clicks_click(platform, menu->ui, addons->back_button, mj_addons_back);
                return;
            }
        return;
    }
    case mj_addons_back:
        expect_response("the new game view again");
        if (menu != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_new_game &&
            since > title_settle_frames)
            clicks_click(platform, menu->ui, menu->interface->new_game_view->confirm_button, mj_confirm);
        return;
    case mj_confirm:
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view) || game == nullptr || !view.has_character)
            return;
        // Checked before the clock starts: on another island the addon's location would not
        // appear, and the journey would wait out the whole limit for nothing.
        if (view.base_island != "data/tiles/island12.xml")
            return fail("the new game starts on " + view.base_island);
        mission.game_started = std::chrono::steady_clock::now();
        clicks_next_step(mj_spawned);
        return;
    case mj_spawned:
    {
        if (game == nullptr)
            return;
        // Stands before the other checks, so that a missing announcement cannot keep the step
        // waiting for ever. The message tells which of the two was missing. Its "60 s" is written
        // out and has to follow mission_spawn_limit.
        if (std::chrono::steady_clock::now() - mission.game_started > mission_spawn_limit)
            return fail(std::string("within 60 s the chat ") + (mission_announced(*game, "zone") ? "had" : "lacked") +
                        " the zone and " + (mission_announced(*game, "vehicle") ? "had" : "lacked") +
                        " the vehicle, with " + std::to_string(view.vehicles.size()) + " vehicles in the world");
        // The position is looked at only after both announcements, so a vehicle that happens to
        // stand nearby cannot pass for the addon's boat before the script has reported it.
        if (!mission_announced(*game, "zone") || !mission_announced(*game, "vehicle"))
            return;
        // The island's cell is the one the player starts on; the tile's frame has its origin at
        // the cell's centre.
        const bool locked = game->logic_thread_running;
        // While the logic thread runs it may change the scene's tiles, so the lookup and the
        // reading of the cell happen under its lock. Nothing returns between lock and unlock; the
        // null test on the cell waits until the lock is released.
        if (locked)
            game->thread.logic_lock.lock();
        const c_pseudo_data_tile* cell = game->scene->tile_layout.find_tile_at(view.character.x, view.character.z);
        // From the tile's frame to the world's: the cell's index times the cell size, plus the
        // boat's place in the tile. With x index 2 and the boat at 20, the wanted x is 2 *
        // cell_size + 20. Without a cell the zeros are placeholders, and the step fails before
        // they are used.
        const mm_vec3_f64 wanted{cell != nullptr ? cell->x * c_world_tile::cell_size + mission.boat_local.x : 0.0,
                                 mission.boat_local.y,
                                 cell != nullptr ? cell->z * c_world_tile::cell_size + mission.boat_local.z : 0.0};
        if (locked)
            game->thread.logic_lock.unlock();
        if (cell == nullptr)
            return fail("the player stands on no cell");
        // The distance is taken in x and z alone, since a floating boat's height need not match
        // the one stored in the editor.
        for (const vehicle_view& v : view.vehicles)
            if (std::hypot(v.position.x - wanted.x, v.position.z - wanted.z) <= mission_vehicle_reach)
            {
                mission.spawned_vehicle = v.id;
                std::FILE* found = std::fopen("mission_vehicle.txt", "w");
                // The note is an extra: if the file cannot be opened, the journey goes on without
                // it.
                if (found != nullptr)
                {
                    std::fprintf(found, "wanted %.3f %.3f %.3f vehicle %u %.3f %.3f %.3f\n", wanted.x, wanted.y,
                                 wanted.z, v.id, v.position.x, v.position.y, v.position.z);
                    std::fclose(found);
                }
                clicks_next_step(mj_game_picture);
                return;
            }
        // Gives up one second before the general limit above, so that this message, with the
        // wanted place and the vehicles seen, comes first. Both announcements were heard by now,
        // and the general message would say nothing about positions.
        if (std::chrono::steady_clock::now() - mission.game_started > mission_spawn_limit - std::chrono::seconds(1))
        {
            std::string seen;
            for (const vehicle_view& v : view.vehicles)
                seen += " " + position_text(v.position);
            return fail("no vehicle within 3 m of " + position_text(wanted) + ", but at" + seen);
        }
        return;
    }
    case mj_game_picture:
        if (since < workbench_picture_frames || game == nullptr)
            return;
        // Written only when there is a chat box to point at; the picture is taken either way.
        if (c_ui_element_chat_box* chat = chat_box_of(*game))
            write_probes(platform, game->ui, "game", {chat});
        clicks_screenshot("game.png");
        queue_codes(2, {1, 12, 11, 11});
        clicks_next_step(mj_to_menu);
        return;
    default:
        // Serves both mj_to_menu and mj_quitting. It is called in every frame until the program
        // ends, and is given the step that marks the quitting.
        back_to_menu_then_quit(application, mj_quitting);
        return;
    }
}

} // namespace

// What the peer needs to run this role. first_step and quit_step have to be the same steps that
// step_mission_clicks starts from and hands to back_to_menu_then_quit.
const journey mission_clicks_journey = {
    .name = "mission_clicks",
    .role = role_mission_clicks,
    .first_step = mj_title,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_mission_clicks,
    .quit_step = mj_quitting,
};

} // namespace session_peer
