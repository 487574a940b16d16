// The journeys' driver: the game itself (its start-up, window and frame loop) with a scripted
// player. "session_peer <role> [game arguments...]", the role "single", "host", "client",
// "menu_picture", "benchmark", "settings", "settings_restarted", "menu_clicks" (which plays
// with the X display's real pointer and keyboard, see x_window.h), "browser" (the server
// browser's Friends and Internet tabs, refreshed with the real pointer, until both list the
// host "--host=<id>" names) or "sessions" (three new games from the title screen, each played
// a while and left, with the process's memory written to "memory.txt" at every title screen)
// or "workbench" (the start island's workbench opened by the host's message, the vehicle
// editor pictured, Escape pressed, the world shown again) or "editor_clicks" (a vehicle built,
// saved, cleared, loaded and spawned in the editor with the real pointer and keyboard) or
// "component_clicks" (a block made in the component editor, then found in the chooser) or
// "tile_clicks" (a light added to a tile in the tile editor, saved and tried in a game) or
// "mission_clicks" (an addon made in the mission editor, then run in a new game).
// The user folder, the online user (TIDEHOLLOW_STEAM_ID) and the meeting place of the
// loopback peers ($TMPDIR) come from the environment, as for the game. After every frame
// the script looks at the running state, pushes the UI command codes a player's clicks would
// queue, and writes one report line to "report.txt" in the working folder. The script waits
// on states only; the time limit is a bound for a game that hangs.
// Every session tick also writes a line to "ticks.txt" while vehicles exist: each vehicle's
// main-body position at that network tick, so that two peers' copies can be compared at equal
// ticks; a host also notes there each player drop its own player is told of.
// A host takes the password TIDEHOLLOW_HOST_PASSWORD when it is set; a client given
// "--password=<text>" first sends a wrong one, then that one.
// The two peers of a journey meet in $TMPDIR: the client leaves a mark there once it plays,
// and the host then spawns the test boat ("data/vehicles/journey_boat.xml" of its user
// folder) through the developer panel and says a chat line.
// Exits 0 when the script ran to its end and the game quit through its own menu, 2 when a
// check of the script failed or the time ran out (the reason on stderr), and the game's own
// code when the game ended another way.
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/system/mm_process_memory.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/e_key_code.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_dropdown_list.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "engine/net/transport/buffer_compression.h"
#include "game/app/application_main.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/game/vehicle_editor_microcontroller_services.h"
#include "engine/platform/mm_question_box.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_question_box.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/tile/c_application_state_tile_editor.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_entry.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/objects/properties/c_properties_element_mode.h"
#include "game/world/objects/properties/c_properties_element_string.h"
#include "support/dev_ui_pointer.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_component_toolbar.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"
#include "game/editors/microcontroller/microprocessor_node_geometry.h"
#include "game/editors/microcontroller/script/c_ui_microprocessor_editor_script_editor.h"
#include "game/editors/shared/c_ui_script_page.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_constant_number.h"
#include "engine/ui/text/c_ui_element_editbox_adv.h"
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_float.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_icon_button.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/e_vehicle_editor_mode.h"
#include "game/editors/vehicle/preview/component_ports.h"
#include "game/editors/vehicle/preview/vehicle_voxel_world.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "game/services/input/c_input_bindings.h"
#include "game/session/states/c_game_state_character_editor.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/session/vehicles/workbench_vehicle_block.h"
#include "game/ui/hud/c_ui_element_hud_interface.h"
#include "game/ui/hud/c_ui_element_map_sun_moon.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"
#include "game/ui/map/c_mission_map.h"
#include "game/ui/menu/c_ui_main_menu_community_links.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_server_list_entry.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_host.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_join.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_toolbars.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"
#include "game/world/addons/addon_component_type.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "game/ui/menu/c_ui_main_menu_views.h"
#include "game/ui/overlays/c_ui_character_creator.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_controls_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_target.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "session_peer/x_window.h"
#include "support/ui_click_points.h"
#include "support/ui_pointer.h"
#include "support/vehicle_lifecycle_fixtures.h"
#include "support/xml_element_count.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <lodepng.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace
{

const auto time_limit = std::chrono::seconds(1700);
// The menu clicks load the menu three times and two games, the sessions four times and three:
// on a busy machine they took all of the common limit.
const auto menu_clicks_time_limit = std::chrono::seconds(2300);
// Network ticks the game runs in the simulation before the player leaves.
constexpr uint32_t ticks_played = 120;
// The logic thread's rate, with room for a late first tick.
constexpr double max_ticks_per_second = 63.0;
// The host's boat and chat line, and the client's mark that it plays (in $TMPDIR).
constexpr const char* boat_name = "journey_boat";
constexpr const char* chat_line = "Ahoy from the host";
constexpr const char* playing_mark = "journey_client_playing";
// A boat is at rest once its main body stayed this close to where it is for as many ticks;
// a floating one still rocks a little.
constexpr double rest_distance = 0.25;
constexpr size_t rest_ticks = 60;
// Ticks a host runs on after a player left, before it leaves itself.
constexpr uint32_t ticks_after_drop = 120;

enum e_role
{
    role_single,
    role_host,
    role_client,
    role_menu_picture,
    role_benchmark,
    // The settings journey's two runs: before and after the restart.
    role_settings,
    role_settings_restarted,
    role_menu_clicks,
    role_browser,
    role_sessions,
    role_workbench,
    role_editor_clicks,
    // The editor clicks' route into the microcontroller mode.
    role_microcontroller_clicks,
    // The component editor, then the editor clicks' route to the chooser.
    role_component_clicks,
    // The tile editor, then its test game.
    role_tile_clicks,
    // The mission editor from the pause menu, then a new game with the saved addon.
    role_mission_clicks,
};

// One vehicle's main body, as the world holds it now.
struct vehicle_view
{
    uint32_t id = 0;
    mm_vec3_f64 position{0.0, 0.0, 0.0};
    // On a client, whether the host's first motion state for it arrived; always on the host.
    bool moved = false;
};

// What one frame shows of the running state.
struct frame_view
{
    // 0 while a state switch runs, else the state's kind (1 the menu, 2 a game).
    uint32_t kind = 0;
    int32_t game_state = -1;
    uint32_t network_tick = 0;
    int32_t time_of_day = 0;
    int32_t ticks_per_game_minute = 0;
    bool has_character = false;
    mm_vec3_f64 character{0.0, 0.0, 0.0};
    mm_vec3_f64 spawn{0.0, 0.0, 0.0};
    uint32_t joined_peers = 0;
    // The physics steps this game's own session tick has joined lately (at most 120).
    uint32_t joined_steps = 0;
    std::string join_status;
    // The menu's view (c_ui_main_menu_interface), or -1.
    int32_t menu_view = -1;
    // The password view's message.
    std::string password_message;
    std::vector<vehicle_view> vehicles;
    // The lines of the game's chat box, whether one holds the host's line, and the last one
    // ("sender: text").
    uint32_t chat_lines = 0;
    bool heard_host = false;
    std::string last_chat;
    // The island the running game's settings start on.
    std::string base_island;
    // The vehicle editor while it is the running state: its view, mode, components and
    // logic links; -1 otherwise.
    int32_t editor_view = -1;
    int32_t editor_mode = -1;
    int32_t editor_components = -1;
    int32_t editor_links = -1;
};

struct journey_script
{
    e_role role = role_single;
    uint32_t step = 0;
    uint32_t frame = 0;
    std::chrono::steady_clock::time_point deadline;
    std::FILE* report = nullptr;
    std::string failure;
    bool finished = false;
    // Codes still to push, one a frame, into the state named by `codes_for`.
    std::vector<uint32_t> codes;
    uint32_t codes_for = 0;
    // The simulation's first tick seen, and when.
    uint32_t first_tick = 0;
    std::chrono::steady_clock::time_point first_tick_time;
    // The single player's second round resumes the autosave.
    uint32_t round = 0;
    bool seen_connecting = false;
    bool seen_joining = false;
    // The frame a picture role started counting from.
    uint32_t counted_from = 0;
    // The settings journey: frames spent in the current step and when it began.
    uint32_t step_frames = 0;
    std::chrono::steady_clock::time_point step_started;
    // The step's frame when the wheel last turned: its notches land in a later frame.
    uint32_t wheel_frame = 0;
    // The client's password ("--password="), and how far its join got with it: 1 a wrong
    // one sent, 2 the right one sent.
    std::string password;
    uint32_t password_step = 0;
    // The host: the network tick at which its player saw a player leave.
    uint32_t left_at_tick = 0;
    // The pointer roles' hands on the game's window (the menu's clicks and the settings).
    x_window window;
    // The menu clicks: the frame of its last click or key, and the step the pause menu's
    // way out returns to.
    uint32_t acted_frame = 0;
    uint32_t after_leaving = 0;
    // The frame the game's picture was taken on.
    uint32_t picture_frame = 0;
    // The look test: the camera's yaw at the last frame and the turn summed since it began.
    float last_yaw = 0.0f;
    float turned = 0.0f;
    // The browser: the host it looks for ("--host="), and the refreshes of the tab it shows.
    uint64_t listed_host = 0;
    uint32_t refreshes = 0;
};

journey_script script;

// What the session ticks saw, written on the logic thread and read by the frame observer.
struct tick_record
{
    std::FILE* file = nullptr;
    uint32_t last_tick = 0;
    bool written = false;
    // The first vehicle's main body over the last ticks (on a client once it moved).
    std::deque<mm_vec3_f64> recent;
    std::atomic<bool> vehicle_moved{false};
    std::atomic<bool> vehicle_at_rest{false};
    // A drop of another player told to this host's own player: its peer and reason.
    std::atomic<int32_t> drop_reason{-1};
    std::atomic<uint32_t> drop_peer{0};
    std::atomic<uint32_t> network_tick{0};
    // The benchmark's picture: wanted once the simulation shows; the world is then set to a
    // fixed ocean time and hour and held (1 while the tick that applies them runs, 2 held).
    std::atomic<bool> hold_wanted{false};
    std::atomic<int> hold_step{0};
};

tick_record ticks;

c_application_state_game* running_game(c_application& application)
{
    if (application.phase != 4)
        return nullptr;
    return dynamic_cast<c_application_state_game*>(application.current_state);
}

c_application_state_menu* running_menu(c_application& application)
{
    if (application.phase != 4)
        return nullptr;
    return dynamic_cast<c_application_state_menu*>(application.current_state);
}

c_ui_element_chat_box* chat_box_of(c_application_state_game& game)
{
    c_ui_pause_menu_interface* pause = game.pause_menu;
    return pause != nullptr && pause->main_panel != nullptr ? pause->main_panel->chat_box : nullptr;
}

// Every spawned vehicle's main body (the heaviest, which the motion states lead with), from the
// transforms the physics step's join copied out. The world's owner holds it.
std::vector<vehicle_view> vehicles_of(const c_scene& world)
{
    std::vector<vehicle_view> found;
    for (const c_vehicle_local_container_entry* entry : world.vehicles.entries)
    {
        if (!entry->is_spawned())
            continue;
        const c_scene_vehicle_group& group = *entry->group;
        const uint32_t main = group.heaviest_body_index < group.bodies.size() ? group.heaviest_body_index : 0;
        const c_scene_vehicle_body& body = *group.bodies.get(main);
        if (body.physics_object == nullptr)
            continue;
        vehicle_view vehicle;
        vehicle.id = entry->vehicle_id;
        vehicle.position = math_mat4_f64_translation(body.physics_object->get_transform());
        vehicle.moved = network_is_server() || body.motion_replication.initialised != 0;
        found.push_back(vehicle);
    }
    return found;
}

frame_view look(c_application& application)
{
    frame_view view;
    if (c_application_state_menu* menu = running_menu(application))
    {
        view.kind = 1;
        if (menu->interface != nullptr)
            view.menu_view = int32_t(menu->interface->current_view);
        if (menu->interface != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_joining &&
            menu->interface->joining_view != nullptr && menu->interface->joining_view->status != nullptr)
            view.join_status = menu->interface->joining_view->status->text.c_str();
        if (menu->interface != nullptr && menu->interface->password_view != nullptr)
            view.password_message = menu->interface->password_view->message.c_str();
    }
    else if (c_application_state_game* game = running_game(application))
    {
        view.kind = 2;
        // The logic thread owns the world and the session while it runs.
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        view.game_state = game->game_states.shared.current;
        view.network_tick = application.data.network.network_tick;
        view.time_of_day = game->scene->clock.time_of_day;
        view.ticks_per_game_minute = game->scene->clock.day_ticks_per_minute();
        view.joined_peers = uint32_t(application.data.network.joined_peers.size());
        view.spawn = game->spawn_position;
        view.base_island = game->shown_settings.game_mode_settings.base_island.c_str();
        if (game->simulation != nullptr)
            view.joined_steps = uint32_t(game->simulation->logic.physics_wait_history.size());
        if (const dynamic_object_data* record = game->scene->focus_object)
        {
            view.has_character = true;
            view.character = math_mat4_f64_translation(record->transform);
        }
        view.vehicles = vehicles_of(*game->scene);
        if (locked)
            game->thread.logic_lock.unlock();
        // The editor is the main thread's.
        if (const c_game_state_vehicle_editor* editor = game->vehicle_editor;
            editor != nullptr && game->game_states.active_state == editor && editor->vehicle != nullptr)
        {
            view.editor_view = editor->ui_root != nullptr ? editor->ui_root->view : -1;
            view.editor_mode = int32_t(editor->mode);
            view.editor_components = 0;
            for (const c_scene_vehicle_body* body : editor->vehicle->bodies)
                view.editor_components += int32_t(body->components.size());
            view.editor_links = int32_t(editor->vehicle->links.size());
        }
        // The chat box is the main thread's.
        if (c_ui_element_chat_box* chat = chat_box_of(*game); chat != nullptr && chat->messages != nullptr)
        {
            view.chat_lines = chat->messages->items.size();
            for (c_ui_element_composite_ext* item : chat->messages->items)
            {
                const auto* line = static_cast<const c_ui_element_chat_box::chat_message*>(item);
                view.last_chat = std::string(line->sender.c_str()) + ": " + line->text.c_str();
                view.heard_host = view.heard_host || view.last_chat.find(chat_line) != std::string::npos;
            }
        }
    }
    return view;
}

void write_report(const frame_view& view)
{
    if (script.report == nullptr)
        return;
    std::fprintf(script.report,
                 "frame %u kind %u game_state %d tick %u time %d minute %d character %d %.3f %.3f %.3f "
                 "spawn %.3f %.3f %.3f joined %u steps %u view %d chat %u heard %d vehicles %u",
                 script.frame, view.kind, view.game_state, view.network_tick, view.time_of_day,
                 view.ticks_per_game_minute, view.has_character ? 1 : 0, view.character.x, view.character.y,
                 view.character.z, view.spawn.x, view.spawn.y, view.spawn.z, view.joined_peers, view.joined_steps,
                 view.menu_view, view.chat_lines, view.heard_host ? 1 : 0, uint32_t(view.vehicles.size()));
    for (const vehicle_view& vehicle : view.vehicles)
        std::fprintf(script.report, " %u %.3f %.3f %.3f", vehicle.id, vehicle.position.x, vehicle.position.y,
                     vehicle.position.z);
    std::fprintf(script.report, " editor %d %d %d %d", view.editor_view, view.editor_mode, view.editor_components,
                 view.editor_links);
    std::fprintf(script.report, " status \"%s\" password \"%s\" last_chat \"%s\" step %u base \"%s\"\n",
                 view.join_status.c_str(), view.password_message.c_str(), view.last_chat.c_str(), script.step,
                 view.base_island.c_str());
    std::fflush(script.report);
}

void hold_world_for_picture(c_application_state_game& game);

// Called at the end of every session tick under the logic lock: one line for a tick that
// moved on while vehicles exist, and the rest check of the first vehicle.
void observe_tick(c_application_state_game& game, c_application_data& data)
{
    if (!game.scene)
        return;
    hold_world_for_picture(game);
    mm_network_api& session = data.network;
    // A host's own player hears of a drop through its incoming messages, which the next tick
    // reads: the notice waits there now.
    if (network_is_server() && session.local_peer != nullptr)
        for (const c_network_message* message : session.local_peer->incoming.messages)
        {
            if (message->kind != c_network_message_server_to_client_player_disconnected::message_kind)
                continue;
            const auto& left = *static_cast<const c_network_message_server_to_client_player_disconnected*>(message);
            if (ticks.drop_reason.load() < 0 && ticks.file != nullptr)
                std::fprintf(ticks.file, "dropped peer %u reason %u tick %u\n", left.peer_id, left.reason,
                             session.network_tick);
            ticks.drop_peer = left.peer_id;
            ticks.drop_reason = int32_t(left.reason);
        }

    const uint32_t tick = session.network_tick;
    if (ticks.written && tick == ticks.last_tick)
        return;
    ticks.written = true;
    ticks.last_tick = tick;
    ticks.network_tick = tick;
    const std::vector<vehicle_view> vehicles = vehicles_of(*game.scene);
    if (vehicles.empty())
        return;
    if (ticks.file != nullptr)
    {
        std::fprintf(ticks.file, "tick %u vehicles %u", tick, uint32_t(vehicles.size()));
        for (const vehicle_view& vehicle : vehicles)
            std::fprintf(ticks.file, " %u %.4f %.4f %.4f %d", vehicle.id, vehicle.position.x, vehicle.position.y,
                         vehicle.position.z, vehicle.moved ? 1 : 0);
        std::fputc('\n', ticks.file);
        std::fflush(ticks.file);
    }
    const vehicle_view& first = vehicles.front();
    if (!first.moved)
        return;
    ticks.vehicle_moved = true;
    ticks.recent.push_back(first.position);
    if (ticks.recent.size() > rest_ticks)
        ticks.recent.pop_front();
    bool still = ticks.recent.size() == rest_ticks;
    for (const mm_vec3_f64& then : ticks.recent)
        still = still && math_vec3_f64_distance(then, first.position) <= rest_distance;
    if (still)
        ticks.vehicle_at_rest = true;
}

void fail(const std::string& why)
{
    if (script.failure.empty())
    {
        script.failure = why;
        // At once too: a game that then fails on its way out may never print it.
        std::fprintf(stderr, "session_peer: failed: %s\n", why.c_str());
    }
}

// Pushes the next of the queued codes into the running state of their kind; true once all
// went.
bool push_codes(c_application& application)
{
    if (script.codes.empty())
        return true;
    mm_ui* ui = nullptr;
    if (script.codes_for == 1)
        if (c_application_state_menu* menu = running_menu(application))
            ui = &menu->ui;
    if (script.codes_for == 2)
        if (c_application_state_game* game = running_game(application))
            ui = &game->ui;
    if (ui == nullptr)
        return false;
    ui->commands.push_back(script.codes.front());
    script.codes.erase(script.codes.begin());
    return script.codes.empty();
}

void queue_codes(uint32_t kind, std::vector<uint32_t> codes)
{
    script.codes_for = kind;
    script.codes = std::move(codes);
}

// A new player chooses a look in the wardrobe before playing: "complete" keeps the one shown.
// The wardrobe's commands are drained by its update on the main thread's logic tick.
void leave_wardrobe(c_application& application, const frame_view& view)
{
    c_application_state_game* game = running_game(application);
    if (game == nullptr || view.game_state != game_state_index_character_editor)
        return;
    auto* wardrobe = static_cast<c_game_state_character_editor*>(game->character_editor);
    if (wardrobe != nullptr && wardrobe->character != nullptr && wardrobe->ui.commands.empty())
        wardrobe->ui.commands.push_back(c_game_state_character_editor::command_complete);
}

bool in_simulation(const frame_view& view)
{
    return view.kind == 2 && view.game_state == game_state_index_simulation;
}

// The menu has faded in and shows its title screen.
bool menu_shown(c_application& application)
{
    c_application_state_menu* menu = running_menu(application);
    return menu != nullptr && menu->fade_phase == c_application_state_menu::fade_shown && menu->interface != nullptr &&
           menu->interface->current_view == c_ui_main_menu_interface::view_default;
}

// The local character stands within `limit` metres of the place load chose for it.
void check_at_spawn(const frame_view& view, double limit)
{
    if (!view.has_character)
    {
        fail("no local character in the simulation");
        return;
    }
    const double distance = math_vec3_f64_distance(view.character, view.spawn);
    if (!(distance <= limit))
        fail("the character stands " + std::to_string(distance) + " m from the spawn marker");
}

// The simulation has run `ticks_played` ticks since its first seen, at the logic thread's rate.
bool played_enough(const frame_view& view)
{
    if (view.network_tick < script.first_tick + ticks_played)
        return false;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - script.first_tick_time).count();
    const double ticks = double(view.network_tick - script.first_tick);
    // A client's tick follows the host's and catches up after a slow frame: only a game that
    // runs its own logic is held to the rate.
    if (script.role != role_client && ticks > max_ticks_per_second * seconds + 2.0)
        fail("the logic ran " + std::to_string(ticks) + " ticks in " + std::to_string(seconds) + " s");
    return true;
}

// The simulation's first frame: the ticks are counted from here.
void enter_simulation(const frame_view& view)
{
    script.first_tick = view.network_tick;
    script.first_tick_time = std::chrono::steady_clock::now();
}

bool autosave_written()
{
    const char* user = std::getenv("TIDEHOLLOW_USER_DIR");
    return user != nullptr && std::filesystem::exists(std::filesystem::path(user) / "saves/autosave/scene.xml");
}

// The last two steps of a role that left its game: the codes queued to leave go on, one a
// frame, until the menu's title screen shows; then quit (code 9) is queued and `last_step`
// pushes it.
void back_to_menu_then_quit(c_application& application, uint32_t last_step)
{
    push_codes(application);
    if (script.step == last_step || !menu_shown(application))
        return;
    queue_codes(1, {9});
    script.step = last_step;
}

// Single player: "-new_game" on the command line; pause, quit, leave without saving; the
// menu offers to continue, which resumes the autosave; then quit.
void step_single(c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case 0:
        push_codes(application);
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        script.step = 1;
        return;
    case 1:
        if (!played_enough(view) || !autosave_written())
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = 2;
        return;
    case 2:
        push_codes(application);
        if (!menu_shown(application))
            return;
        {
            c_ui_main_menu_default_view* title = running_menu(application)->interface->default_view;
            if (title == nullptr || title->continue_button == nullptr || title->continue_button->enabled == 0)
                fail("continue is not offered after the autosave");
        }
        if (script.round == 0)
        {
            script.round = 1;
            queue_codes(1, {3});
            script.step = 0;
            return;
        }
        queue_codes(1, {9});
        script.step = 3;
        return;
    default:
        push_codes(application);
        return;
    }
}

// Sessions: the memory the process holds at the title screen, before the first game and after
// each of three. The heap's live bytes tell a holder apart from memory the allocator keeps:
// under AddressSanitizer its own count (freed blocks given back to it first), otherwise
// glibc's. AddressSanitizer's shadow follows the most the heap ever held, so the resident set
// is also written without it.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
extern "C" void __sanitizer_purge_allocator() __attribute__((weak));

// The resident bytes of the mappings inside AddressSanitizer's shadow range (x86-64); 0
// without the sanitizer.
uint64_t sanitizer_shadow_resident()
{
    if (__sanitizer_get_current_allocated_bytes == nullptr)
        return 0;
    constexpr unsigned long long shadow_begin = 0x7fff8000ull;
    constexpr unsigned long long shadow_end = 0x10007fff8000ull;
    std::FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (smaps == nullptr)
        return 0;
    uint64_t resident = 0;
    bool in_shadow = false;
    char line[512];
    while (std::fgets(line, sizeof line, smaps) != nullptr)
    {
        unsigned long long begin = 0;
        unsigned long long end = 0;
        unsigned long long kib = 0;
        if (std::sscanf(line, "%llx-%llx ", &begin, &end) == 2)
            in_shadow = begin >= shadow_begin && end <= shadow_end;
        else if (in_shadow && std::sscanf(line, "Rss: %llu kB", &kib) == 1)
            resident += uint64_t(kib) * 1024u;
    }
    std::fclose(smaps);
    return resident;
}

constexpr uint32_t sessions_played = 3;
// Frames the title screen runs before its memory is read: the menu's own loading done. The
// lowest of several readings a second apart is kept: work still winding down (a sound
// stream, a worker's last task) briefly holds some megabytes.
constexpr uint32_t sessions_settle_frames = 120;
constexpr uint32_t sessions_reading_frames = 60;
constexpr uint32_t sessions_readings = 5;

enum e_sessions_step : uint32_t
{
    sessions_title,
    sessions_starting,
    sessions_playing,
    sessions_leaving,
    sessions_quitting,
};

struct title_memory
{
    uint64_t resident = 0;
    uint64_t shadow = 0;
    uint64_t heap = 0;
    uint32_t readings = 0;
};

title_memory title_reading;

void read_title_memory()
{
    if (__sanitizer_purge_allocator != nullptr)
        __sanitizer_purge_allocator();
    uint64_t heap = 0;
    if (__sanitizer_get_current_allocated_bytes != nullptr)
        heap = __sanitizer_get_current_allocated_bytes();
    else
    {
        const struct mallinfo2 info = mallinfo2();
        heap = uint64_t(info.uordblks) + uint64_t(info.hblkhd);
    }
    const uint64_t shadow = sanitizer_shadow_resident();
    const uint64_t resident = process_memory().resident_bytes;
    title_memory& kept = title_reading;
    if (kept.readings == 0 || resident - shadow < kept.resident - kept.shadow)
    {
        kept.resident = resident;
        kept.shadow = shadow;
    }
    if (kept.readings == 0 || heap < kept.heap)
        kept.heap = heap;
    ++kept.readings;
}

// The menu draws one of its islands at random, and the larger ones hold tens of megabytes
// more: the line names the island it showed.
void write_memory_line(c_application& application)
{
    const title_memory& kept = title_reading;
    const c_application_state_menu* menu = running_menu(application);
    const char* island = menu != nullptr && !menu->scene.tile_path.empty() ? menu->scene.tile_path.c_str() : "none";
    if (std::FILE* file = std::fopen("memory.txt", "a"))
    {
        std::fprintf(file, "menu %u resident %llu shadow %llu heap %llu island %s\n", script.round,
                     static_cast<unsigned long long>(kept.resident), static_cast<unsigned long long>(kept.shadow),
                     static_cast<unsigned long long>(kept.heap), island);
        std::fclose(file);
    }
    std::fprintf(stderr, "session_peer: title screen %u: resident %llu MiB (shadow %llu MiB), heap %llu MiB\n",
                 script.round, static_cast<unsigned long long>(kept.resident >> 20),
                 static_cast<unsigned long long>(kept.shadow >> 20), static_cast<unsigned long long>(kept.heap >> 20));
    title_reading = title_memory{};
}

void step_sessions(c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case sessions_title:
        push_codes(application);
        if (!menu_shown(application))
        {
            script.counted_from = script.frame;
            return;
        }
        if (script.frame - script.counted_from < sessions_settle_frames + title_reading.readings * sessions_reading_frames)
            return;
        read_title_memory();
        if (title_reading.readings < sessions_readings)
            return;
        write_memory_line(application);
        if (script.round == sessions_played)
        {
            queue_codes(1, {9});
            script.step = sessions_quitting;
            return;
        }
        // A fresh folder's first New Game starts at once; later ones show the new game view.
        queue_codes(1, {1});
        script.step = sessions_starting;
        return;
    case sessions_starting:
        push_codes(application);
        if (c_application_state_menu* menu = running_menu(application);
            menu != nullptr && script.codes.empty() && menu->interface != nullptr &&
            menu->interface->current_view == c_ui_main_menu_interface::view_new_game &&
            menu->fade_phase == c_application_state_menu::fade_shown)
            queue_codes(1, {2});
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        enter_simulation(view);
        script.step = sessions_playing;
        return;
    case sessions_playing:
        if (!played_enough(view))
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = sessions_leaving;
        return;
    case sessions_leaving:
        push_codes(application);
        if (!menu_shown(application))
            return;
        ++script.round;
        script.counted_from = script.frame;
        script.step = sessions_title;
        return;
    default:
        push_codes(application);
        return;
    }
}

// The meeting place's mark that the client plays.
std::filesystem::path playing_mark_path()
{
    const char* meeting = std::getenv("TMPDIR");
    return std::filesystem::path(meeting != nullptr ? meeting : "/tmp") / playing_mark;
}

// The host's player spawns the test boat as the developer panel's spawn row does (the name
// typed, the source "appdata", its button: code 21), and says a line in the chat as its input
// line and Enter do (code 21 of the session's own interface).
void spawn_boat_and_chat(c_application_state_game& game)
{
    c_game_state_simulation& simulation = *game.simulation;
    if (simulation.spawn_vehicle_name_box == nullptr || simulation.spawn_vehicle_source_selector == nullptr)
    {
        fail("the developer panel has no vehicle spawn row");
        return;
    }
    simulation.spawn_vehicle_name_box->set_text(mm_string(boat_name));
    mm_dev_ui_item_selector& source = *simulation.spawn_vehicle_source_selector;
    while (source.selected_option() != nullptr && source.selected_option()->value != 1 &&
           source.selected + 1 < int32_t(source.options.size()))
        source.select_next();
    simulation.dev_ui.events.push_back(21);

    c_ui_element_chat_box* chat = chat_box_of(game);
    if (chat == nullptr || chat->input == nullptr || chat->input->content == nullptr)
    {
        fail("the session has no chat box");
        return;
    }
    chat->input->content->set_text(game.ui.ctx, mm_string(chat_line));
    game.ui.commands.push_back(21);
}

// Host: opens a session from the menu (with the password of TIDEHOLLOW_HOST_PASSWORD, when
// set), waits for a client to play, spawns the boat and chats, sees the client leave and
// plays on for a while, then quits.
void step_host(c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case 0:
        if (!menu_shown(application))
            return;
        if (const char* password = std::getenv("TIDEHOLLOW_HOST_PASSWORD"); password != nullptr && password[0] != 0)
        {
            // The host tab's switch; its box took the setting when the menu was made.
            c_ui_main_menu_multiplayer_view::tab_host* host = running_menu(application)->interface->multiplayer_view->host_tab;
            if (host == nullptr || host->password_switch == nullptr)
            {
                fail("the menu has no host tab");
                return;
            }
            host->password_switch->checkbox->checked = 1;
        }
        queue_codes(1, {23, 2});
        script.step = 1;
        return;
    case 1:
        push_codes(application);
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        if (!network_session_is_open())
            fail("the hosted session is not open");
        script.step = 2;
        return;
    case 2:
        if (view.joined_peers < 2 || !std::filesystem::exists(playing_mark_path()) || !in_simulation(view))
            return;
        spawn_boat_and_chat(*running_game(application));
        script.step = 3;
        return;
    case 3:
        if (view.joined_peers != 1)
            return;
        script.left_at_tick = view.network_tick;
        script.step = 4;
        return;
    case 4:
        // The host plays on without the client.
        if (!in_simulation(view))
            fail("the host left its game when the client left");
        if (view.network_tick < script.left_at_tick + ticks_after_drop)
            return;
        if (ticks.drop_reason.load() != 0)
            fail("the client's drop came with reason " + std::to_string(ticks.drop_reason.load()));
        queue_codes(2, {1, 12, 11, 11});
        script.step = 5;
        return;
    default:
        // Steps 5 and 6.
        back_to_menu_then_quit(application, 6);
        return;
    }
}

// The client's password flow: the host refuses the join without one (the password view, no
// message), then a wrong one ("Invalid password"), then lets it in with the right one.
void answer_password(c_application& application, const frame_view& view)
{
    if (script.password.empty() || view.menu_view != int32_t(c_ui_main_menu_interface::view_password) ||
        !script.codes.empty())
        return;
    c_ui_main_menu_multiplayer_password_view& asked = *running_menu(application)->interface->password_view;
    if (script.password_step == 0)
    {
        asked.password = mm_string(("not " + script.password).c_str());
        queue_codes(1, {16});
        script.password_step = 1;
        return;
    }
    if (script.password_step == 1 && view.password_message == "Invalid password")
    {
        asked.password = mm_string(script.password.c_str());
        queue_codes(1, {16});
        script.password_step = 2;
    }
}

// Client: "+connect <host>" on the command line; the joining view's status lines (and the
// password, when given), the game as a client with the host's boat and chat line, then leave
// through the pause menu (a client is never asked to save) and quit.
void step_client(c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case 0:
        push_codes(application);
        if (view.join_status == "Connecting to server...")
            script.seen_connecting = true;
        if (view.join_status == "Joining game...")
        {
            if (!script.seen_connecting)
                fail("\"Joining game...\" came before \"Connecting to server...\"");
            script.seen_joining = true;
        }
        if (view.join_status.rfind("Error", 0) == 0)
            fail("the join failed: " + view.join_status);
        answer_password(application, view);
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        if (!script.seen_connecting || !script.seen_joining)
            fail("the joining view did not show its two status lines");
        if (!script.password.empty() && script.password_step != 2)
            fail("the host let the client in without its password");
        if (network_is_server())
            fail("the joined game runs as a host");
        // The host places a client's player; the test compares it with the host's spawn.
        enter_simulation(view);
        {
            std::FILE* mark = std::fopen(playing_mark_path().c_str(), "w");
            if (mark != nullptr)
                std::fclose(mark);
        }
        script.step = 1;
        return;
    case 1:
        // The host's boat came, fell and rests here too, and its chat line arrived.
        if (!played_enough(view) || !ticks.vehicle_moved.load() || !ticks.vehicle_at_rest.load() || !view.heard_host)
            return;
        queue_codes(2, {1, 12, 11});
        script.step = 2;
        return;
    default:
        // Steps 2 and 3.
        back_to_menu_then_quit(application, 3);
        return;
    }
}

// Frames the picture roles wait before they look: the menu's island past its fade-in, the
// benchmark's world past the fade from black.
constexpr uint32_t menu_picture_frames = 60;
constexpr uint32_t benchmark_picture_frames = 120;

// The window's last shown frame as a PNG in the working folder, rows top first. Read from the
// default framebuffer's back buffer, which keeps the frame after the swap on the software
// renderer the tests run on (its front buffer reads black).
void save_window_picture(const mm_platform& platform, const char* file)
{
    const uint32_t width = platform.framebuffer_width;
    const uint32_t height = platform.framebuffer_height;
    std::vector<uint8_t> rows(size_t(width) * height * 4);
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<uint8_t> picture(rows.size());
    const size_t stride = size_t(width) * 4;
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(&picture[size_t(height - 1 - y) * stride], &rows[size_t(y) * stride], stride);
    for (size_t i = 3; i < picture.size(); i += 4)
        picture[i] = 255;
    if (lodepng::encode(file, picture, width, height) != 0)
        fail(std::string("cannot write ") + file);
}

// Any GL error the frame left fails the run.
void check_gl_errors()
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        fail("GL error " + std::to_string(error) + " after frame " + std::to_string(script.frame));
}

// Started without switches: the menu over its island, pictured, then quit.
void step_menu_picture(mm_platform& platform, c_application& application)
{
    check_gl_errors();
    switch (script.step)
    {
    case 0:
        if (!menu_shown(application))
            return;
        script.counted_from = script.frame;
        script.step = 1;
        return;
    case 1:
        if (script.frame < script.counted_from + menu_picture_frames)
            return;
        save_window_picture(platform, "menu.png");
        queue_codes(1, {9});
        script.step = 2;
        return;
    default:
        push_codes(application);
        return;
    }
}

// The settings journey. The player changes the window's size and the map's key through the
// menu's settings with the pointer and the keyboard (xdotool at the widgets' own places),
// quits, and in the restarted game finds both kept. Each run records the window's size as
// the X server reports it ("window W H").
using settings_view_t = c_ui_main_menu_settings_view;
using key_row_t = settings_view_t::key_table::key_action;

// The map's action and the key the journey gives it: free among the miscellaneous actions
// (the map's category) in the default table.
constexpr uint32_t map_action = 111;
constexpr uint32_t journey_map_key = key_a + ('n' - 'a');
constexpr const char* journey_map_key_name = "n";
constexpr const char* journey_map_key_text = "n";
// The time allowed for what follows an input (a fade, a resize, the map opening) before the
// step fails; software drawing under the sanitizers is slow.
constexpr auto settle_limit = std::chrono::seconds(300);
// Network ticks the old key is given to (wrongly) open the map.
constexpr uint32_t old_key_ticks = 90;

// The pointer to the element's middle and a click, through the X server.
void click(const mm_platform& platform, const mm_ui& root, const mm_ui_element* element, const char* what)
{
    const std::optional<ui_window_pixel> at =
        element != nullptr ? ui_click_point(root, *element, platform.window_width, platform.window_height)
                           : std::nullopt;
    if (!at)
        return fail(std::string("no ") + what + " to click in the window");
    if (!script.window.click(at->x, at->y))
        fail(std::string("xdotool could not click ") + what);
}

void record_window(const window_geometry& g)
{
    if (script.report != nullptr)
    {
        std::fprintf(script.report, "window %d %d\n", g.width, g.height);
        std::fflush(script.report);
    }
}

// Waits until the X server reports the size; fails once the step's time has run out.
bool window_has_size(int width, int height)
{
    const window_geometry g = script.window.geometry();
    if (g.width == width && g.height == height)
    {
        record_window(g);
        return true;
    }
    if (std::chrono::steady_clock::now() - script.step_started > settle_limit)
    {
        record_window(g);
        fail("the window is " + std::to_string(g.width) + " x " + std::to_string(g.height) + ", not " +
             std::to_string(width) + " x " + std::to_string(height));
    }
    return false;
}

void next_step(uint32_t step)
{
    script.step = step;
    script.step_frames = 0;
    script.wheel_frame = 0;
    script.step_started = std::chrono::steady_clock::now();
}

// Fails a step that waited too long for what it needs.
bool waited_too_long(const char* what)
{
    if (std::chrono::steady_clock::now() - script.step_started <= settle_limit)
        return false;
    fail(std::string("waited too long for ") + what);
    return true;
}

settings_view_t* settings_screen(c_application& application)
{
    c_application_state_menu* menu = running_menu(application);
    if (menu == nullptr || menu->interface == nullptr ||
        menu->interface->current_view != c_ui_main_menu_interface::view_settings)
        return nullptr;
    return menu->interface->settings_view;
}

// The settings screen has faded in with the tab fully shown.
template <class T>
bool settled(settings_view_t* view, T* settings_view_t::*tab)
{
    if (view == nullptr || view->fade < 0.99f)
        return false;
    const T& page = *(view->*tab);
    return page.fade.alpha >= 250 && std::abs(page.y - page.fade.base_y) < 0.001f;
}

// The tab's visible box: its button reaches below it, under the tab's clip.
const mm_ui_element* controls_tab(settings_view_t& view)
{
    return view.tab_buttons->tabs.get(settings_view_t::tab_controls);
}

key_row_t* map_row(settings_view_t& view)
{
    c_input_action* map = &view.controls->working_bindings.actions[map_action];
    for (settings_view_t::key_table::action* row : view.controls->binder->table->rows)
        if (row->bound_action == map)
            return dynamic_cast<key_row_t*>(row);
    return nullptr;
}

// Turns the wheel over the binding list until the map's keyboard box lies wholly inside it
// and the list has stopped moving; true then.
bool map_row_in_view(const mm_platform& platform, const mm_ui& root, settings_view_t& view)
{
    key_row_t* row = map_row(view);
    c_ui_element_scroll_container* list = view.controls->binder->scroll;
    if (row == nullptr || row->keyboard_box == nullptr)
    {
        fail("the controls tab has no keyboard box for the map");
        return false;
    }
    const mm_vec2 box = ui_element_corner(*row->keyboard_box);
    const mm_vec2 area = ui_element_corner(*list);
    const float below = area.y - box.y;
    const float above = box.y + row->keyboard_box->height - (area.y + list->height);
    const bool still = std::abs(list->scroll - list->target_scroll) < 0.001f;
    if (below <= 0.0f && above <= 0.0f)
        return still;
    // The notches that bring the box up past the list's bottom edge (the list moves 0.1 a
    // notch), then the list's glide before the next look.
    if (still && below > 0.0f && script.step_frames >= script.wheel_frame + 5)
    {
        script.wheel_frame = script.step_frames;
        const int notches = int(std::ceil(below / 0.1f)) + 1;
        const std::optional<ui_window_pixel> at =
            ui_click_point(root, *list, platform.window_width, platform.window_height);
        if (!at || !script.window.wheel_down(at->x, at->y, notches))
            fail("xdotool could not turn the wheel over the binding list");
    }
    if (above > 0.0f && still)
        fail("the binding list scrolled past the map's row");
    waited_too_long("the map's row to scroll into view");
    return false;
}

bool map_bound_to(const c_input_bindings& bindings, uint32_t key)
{
    return bindings.actions[map_action].key == key;
}

// A picture of the binding list as the player sees it, with the pointer moved off it.
void picture_of_bindings(const mm_platform& platform, const mm_ui& root, settings_view_t& view)
{
    const std::optional<ui_window_rect> r =
        ui_element_window_rect(root, *view.controls->binder->scroll, platform.window_width, platform.window_height);
    if (!r || r->empty() ||
        !script.window.save_picture("controls.png", r->left, r->top, r->right - r->left, r->bottom - r->top))
        fail("no picture of the controls tab");
}

// First run: the window opens at the seeded 1280 x 720; Settings, the resolution list,
// "1920 x 1080", Apply/Save make it 1920 x 1080; on Controls the map's keyboard box, the
// new key and Apply/Save rebind the map; Back, Quit.
void step_settings(c_application& application, mm_platform& platform)
{
    c_application_state_menu* menu = running_menu(application);
    settings_view_t* view = settings_screen(application);
    c_application_data& data = application.data;
    switch (script.step)
    {
    case 0:
        // The step's time runs from the title screen on: loading takes what it takes.
        if (!menu_shown(application))
            return next_step(0);
        if (!window_has_size(1280, 720))
            return;
        click(platform, menu->ui, menu->interface->default_view->settings_button, "Settings");
        next_step(1);
        return;
    case 1:
        if (!settled(view, &settings_view_t::graphics_page))
            return void(waited_too_long("the settings screen"));
        click(platform, menu->ui, view->graphics_page->resolution->picker->button, "the resolution list");
        next_step(2);
        return;
    case 2:
    {
        c_ui_element_dropdown_list<window_resolution>& sizes = *view->graphics_page->resolution->picker;
        if (!sizes.is_open() || script.step_frames < 10)
            return void(waited_too_long("the resolution list to open"));
        c_ui_element_scroll_container* rows = sizes.list_box_element->scroll_container;
        const c_ui_element_dropdown_list_base::list_item* wanted = nullptr;
        std::string offered;
        for (c_ui_element_composite_ext* item : rows->items)
        {
            const auto* row = static_cast<const c_ui_element_dropdown_list_base::list_item*>(item);
            offered += std::string(" \"") + row->label.c_str() + "\"";
            if (row->label.equals_c_string("1920 x 1080"))
                wanted = row;
        }
        if (wanted == nullptr)
            return fail("the resolution list offers no \"1920 x 1080\":" + offered);
        click(platform, menu->ui, wanted->button, "\"1920 x 1080\"");
        next_step(3);
        return;
    }
    case 3:
        if (view->graphics_page->resolution->picker->is_open() || view->graphics_page->working.resolution_x != 1920 ||
            view->apply_button->enabled == 0)
            return void(waited_too_long("the picked size"));
        click(platform, menu->ui, view->apply_button, "Apply/Save");
        next_step(4);
        return;
    case 4:
        if (data.graphics.resolution_x != 1920 || data.graphics.resolution_y != 1080)
            return void(waited_too_long("the applied size"));
        if (!window_has_size(1920, 1080))
            return;
        next_step(5);
        return;
    case 5:
        // The root follows the new size in a later frame.
        if (script.step_frames < 30)
            return;
        click(platform, menu->ui, controls_tab(*view), "the Controls tab");
        next_step(6);
        return;
    case 6:
        if (!settled(view, &settings_view_t::controls))
            return void(waited_too_long("the controls tab"));
        if (!map_row_in_view(platform, menu->ui, *view))
            return;
        click(platform, menu->ui, map_row(*view)->keyboard_box, "the map's keyboard box");
        next_step(7);
        return;
    case 7:
        if (view->capture_target->mode != 1)
            return void(waited_too_long("the key capture"));
        if (!script.window.key(journey_map_key_name))
            fail("xdotool could not press the key");
        next_step(8);
        return;
    case 8:
        if (view->capture_target->mode != 0 || !map_bound_to(view->controls->working_bindings, journey_map_key) ||
            view->apply_button->enabled == 0)
            return void(waited_too_long("the captured key"));
        click(platform, menu->ui, view->apply_button, "Apply/Save");
        next_step(9);
        return;
    case 9:
        if (!map_bound_to(input_get_bindings(), journey_map_key))
            return void(waited_too_long("the applied binding"));
        click(platform, menu->ui, view->back_button, "Back");
        next_step(10);
        return;
    case 10:
        if (!menu_shown(application))
            return void(waited_too_long("the title screen"));
        click(platform, menu->ui, menu->interface->default_view->quit_button, "Quit");
        next_step(11);
        return;
    default:
        waited_too_long("the game to quit");
        return;
    }
}

// Whether the session logic's fade from black is over.
bool faded_in(c_application& application)
{
    c_application_state_game* game = running_game(application);
    if (game == nullptr || game->simulation == nullptr)
        return false;
    const bool locked = game->logic_thread_running;
    if (locked)
        game->thread.logic_lock.lock();
    const bool done = game->simulation->logic.fade_active == 0;
    if (locked)
        game->thread.logic_lock.unlock();
    return done;
}

// The waves follow the ocean's tick count and the light the hour, both of which run on while
// the frames come as slowly as the machine's load lets them: for a picture that does not depend
// on the load, the world (past its fade) is set to a fixed ocean time and hour, ticked once
// with them and then held. The frames go on; the cinematic camera turns once per frame.
constexpr uint32_t picture_ocean_time = 100000;
constexpr int32_t picture_hour = 11;

// On the logic thread, under its lock.
void hold_world_for_picture(c_application_state_game& game)
{
    if (script.role != role_benchmark || !ticks.hold_wanted.load() || game.simulation == nullptr)
        return;
    c_game_state_logic& logic = game.simulation->logic;
    c_scene& world = *game.scene;
    if (ticks.hold_step.load() == 0 && logic.fade_active == 0)
    {
        world.ocean.ocean_time = picture_ocean_time - 1;
        world.clock.time_of_day = picture_hour * world.clock.day_ticks_per_hour();
        world.clock.previous_time_of_day = world.clock.time_of_day;
        ticks.hold_step = 1;
    }
    else if (ticks.hold_step.load() == 1)
    {
        logic.simulation_paused = 1;
        ticks.hold_step = 2;
    }
}

// Beside the benchmark's picture, "picture.txt": the frame, the network tick and the camera's
// look and orbit angles it was taken at, for comparing runs.
void note_picture_view(c_application& application, const frame_view& view)
{
    c_application_state_game* game = running_game(application);
    std::FILE* note = std::fopen("picture.txt", "w");
    if (note == nullptr)
        return;
    if (game != nullptr && game->simulation != nullptr)
        std::fprintf(note, "frame %u counted %u tick %u ocean %u yaw %.4f orbit %.4f\n", script.frame,
                     script.frame - script.counted_from, view.network_tick,
                     game->scene ? game->scene->ocean.ocean_time : 0u, game->simulation->camera_controller.yaw,
                     game->simulation->camera_controller.orbit_angle);
    std::fclose(note);
}

// Under the logic lock. The editor's pictures show the world round the bench: its fog and
// light would follow the new game's drawn seed and the ticks the load let pass, so the weather
// is held clear and the clock still.
void hold_weather_for_pictures()
{
    game_settings::game_mode& mode = game_settings_get().game_mode_settings;
    mode.override_weather = true;
    mode.override_time = true;
}

// "-benchmark": the benchmark's world past its fade, held at a fixed moment and pictured;
// Escape leaves the benchmark for the menu, then quit.
void step_benchmark(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    switch (script.step)
    {
    case 0:
        if (!in_simulation(view))
            return;
        script.counted_from = script.frame;
        ticks.hold_wanted = true;
        script.step = 1;
        return;
    case 1:
        if (!in_simulation(view))
            fail("the benchmark left the simulation before its picture");
        if (script.frame < script.counted_from + benchmark_picture_frames || !faded_in(application) ||
            ticks.hold_step.load() != 2)
            return;
        save_window_picture(platform, "benchmark.png");
        note_picture_view(application, view);
        if (c_application_state_game* game = running_game(application))
            game->on_key(platform, application.data, key_escape, GLFW_PRESS);
        script.step = 2;
        return;
    default:
        // Steps 2 and 3.
        back_to_menu_then_quit(application, 3);
        return;
    }
}

// The open map's camera stands over the local character, where the logic last placed it.
void check_map_centred_on_player(c_application_state_game& game, const frame_view& frame)
{
    const auto* map = game.simulation != nullptr ? dynamic_cast<const c_mission_map*>(game.simulation->map) : nullptr;
    if (map == nullptr || !frame.has_character)
        return fail("no map or no local character to centre it on");
    const mm_vec3_f64& centre = math_mat4_f64_translation(map->map_camera.transform);
    const double off = std::hypot(centre.x - frame.character.x, centre.z - frame.character.z);
    if (!(off <= 1.0))
        fail("the map opened " + std::to_string(off) + " m away from the player");
}

// After the restart: the window opens at 1920 x 1080; the Controls tab shows the new key for
// the map (a picture); a new game from the title screen, where the old key leaves the map
// closed and the new one opens it centred on the player (a picture); leave and quit.
void step_settings_restarted(c_application& application, mm_platform& platform, const frame_view& frame)
{
    c_application_state_menu* menu = running_menu(application);
    settings_view_t* view = settings_screen(application);
    c_application_state_game* game = running_game(application);
    switch (script.step)
    {
    case 0:
        if (!menu_shown(application))
            return next_step(0);
        if (!window_has_size(1920, 1080))
            return;
        click(platform, menu->ui, menu->interface->default_view->settings_button, "Settings");
        next_step(1);
        return;
    case 1:
        if (!settled(view, &settings_view_t::graphics_page))
            return void(waited_too_long("the settings screen"));
        click(platform, menu->ui, controls_tab(*view), "the Controls tab");
        next_step(2);
        return;
    case 2:
        if (!settled(view, &settings_view_t::controls))
            return void(waited_too_long("the controls tab"));
        if (!map_row_in_view(platform, menu->ui, *view))
            return;
        if (!map_row(*view)->keyboard_text->text.equals_c_string(journey_map_key_text))
            return fail(std::string("the map's keyboard box reads \"") + map_row(*view)->keyboard_text->text.c_str() +
                        "\"");
        // Off the list, so no row shows the pointer's highlight.
        script.window.move(4, 4);
        next_step(3);
        return;
    case 3:
        if (script.step_frames < 20)
            return;
        picture_of_bindings(platform, menu->ui, *view);
        click(platform, menu->ui, view->back_button, "Back");
        next_step(4);
        return;
    case 4:
        if (!menu_shown(application))
            return void(waited_too_long("the title screen"));
        click(platform, menu->ui, menu->interface->default_view->new_game_button, "New Game");
        next_step(5);
        return;
    case 5:
        leave_wardrobe(application, frame);
        if (!in_simulation(frame))
            return;
        enter_simulation(frame);
        next_step(6);
        return;
    case 6:
        // The player has stood in the world a while: the old key, which must do nothing now.
        if (frame.network_tick < script.first_tick + ticks_played)
            return;
        if (!script.window.key("m"))
            fail("xdotool could not press the key");
        script.first_tick = frame.network_tick;
        next_step(7);
        return;
    case 7:
        if (game->simulation != nullptr && game->simulation->is_map_open())
            return fail("the map's old key still opens the map");
        if (frame.network_tick < script.first_tick + old_key_ticks)
            return;
        if (!script.window.key(journey_map_key_name))
            fail("xdotool could not press the key");
        next_step(8);
        return;
    case 8:
        if (game->simulation == nullptr || !game->simulation->is_map_open())
            return void(waited_too_long("the map to open with the new key"));
        next_step(9);
        return;
    case 9:
        // The map's opening glide and its first pictures.
        if (script.step_frames < 60)
            return;
        if (!script.window.save_picture("map.png", 0, 0, 1920, 1080, 2))
            fail("no picture of the map");
        check_map_centred_on_player(*game, frame);
        queue_codes(2, {1, 12, 11, 11});
        next_step(10);
        return;
    default:
        // Steps 10 and 11.
        back_to_menu_then_quit(application, 11);
        return;
    }
}

// Frames a click on a menu or the pause menu may take to show its effect.
constexpr uint32_t click_response_frames = 600;
// Frames the menu's panels take to fade in fully (a fifth of the way a frame) before their
// picture is taken.
constexpr uint32_t title_settle_frames = 30;

// The steps of the pointer role, in order; the pause menu's way out (leave_*) returns to
// `after_leaving`.
enum e_menu_clicks_step : uint32_t
{
    clicks_title,
    clicks_career_loading,
    clicks_career_playing,
    clicks_title_again,
    clicks_new_game_view,
    clicks_mode_list_open,
    clicks_custom_chosen,
    clicks_custom_loading,
    clicks_custom_playing,
    clicks_title_last,
    clicks_quitting,
    clicks_leave_pause,
    clicks_leave_quit_dialog,
    clicks_leave_unsaved_dialog,
    clicks_leave_to_menu,
    clicks_look_around,
    clicks_chat_open,
    clicks_chat_sent,
};

// The look test's relative pointer moves, in window pixels: less than half the window, so
// that a pointer the game did not capture would stop at the window's edge.
constexpr int look_move_pixels = 300;
// Frames between two moves, for the game to take each in a frame of its own.
constexpr uint32_t look_move_frames = 3;
// Two whole turns.
constexpr float look_turn_wanted = 4.0f * 3.14159265f;
constexpr const char* typed_chat_line = "hello";

// The camera's yaw of the running simulation; 0 without one.
float camera_yaw(c_application_state_game* game)
{
    return game != nullptr && game->simulation != nullptr ? game->simulation->camera_controller.yaw : 0.0f;
}

// The pointer is hidden and held by the game (GLFW's disabled cursor).
bool pointer_captured(const mm_platform& platform)
{
    return platform.window != nullptr && glfwGetInputMode(platform.window, GLFW_CURSOR) == GLFW_CURSOR_DISABLED;
}

void clicks_next_step(uint32_t step)
{
    script.step = step;
    script.acted_frame = script.frame;
    script.step_started = std::chrono::steady_clock::now();
    // For a journey that stalls: where it got to.
    std::fprintf(stderr, "session_peer: step %u at frame %u\n", step, script.frame);
}

// A step that waits on what a click or key should bring about fails when it takes too long.
void expect_response(const char* what)
{
    if (script.frame - script.acted_frame > click_response_frames)
        fail(std::string(what) + " did not follow the click at " + script.window.last_click + " (step " +
             std::to_string(script.step) + ")");
}

bool clicks_click(mm_platform& platform, const mm_ui& root, const mm_ui_element* element, uint32_t then)
{
    if (element == nullptr || !script.window.click_when_steady(platform, root, *element))
        return false;
    clicks_next_step(then);
    return true;
}

void clicks_screenshot(const std::string& file)
{
    if (!script.window.save_picture(file))
        fail("no screenshot " + file);
}

// The window's picture "<name>.png" `first` frames after the step began; true after it.
bool take_picture(const char* name, uint32_t first)
{
    const uint32_t since = script.frame - script.acted_frame;
    if (since == first)
        clicks_screenshot(std::string(name) + ".png");
    return since > first;
}

// Writes "<name>_probes.txt": the window pixel in the middle of each widget, one "x y" a line,
// where the test compares the picture with the judged one.
void write_probes(mm_platform& platform, const mm_ui& root, const char* name,
                  std::initializer_list<const mm_ui_element*> widgets)
{
    std::FILE* file = std::fopen((std::string(name) + "_probes.txt").c_str(), "w");
    if (file == nullptr)
        return;
    for (const mm_ui_element* widget : widgets)
        if (widget != nullptr)
            if (const std::optional<ui_window_pixel> at =
                    ui_click_point(root, *widget, platform.window_width, platform.window_height))
                std::fprintf(file, "%d %d\n", at->x, at->y);
    std::fclose(file);
}

// Writes "game_probes.txt": the middles of the HUD clock's dial and of its date's calendar
// icon, opaque over the world.
void write_hud_probes(mm_platform& platform, c_application_state_game& game)
{
    c_mission_map* map = game.simulation != nullptr ? dynamic_cast<c_mission_map*>(game.simulation->map) : nullptr;
    if (map == nullptr || map->hud_root == nullptr || map->hud_root->time_date_panel == nullptr)
        return fail("the game shows no HUD clock");
    const c_ui_element_time_date_panel& clock = *map->hud_root->time_date_panel;
    write_probes(platform, map->ui_root, "game",
                 {clock.dial, clock.calendar != nullptr ? clock.calendar->icon : nullptr});
}

// The title screen shows its logo, six buttons and five links where a pointer reaches them.
void check_title_screen(mm_platform& platform, c_application_state_menu& menu)
{
    const c_ui_main_menu_default_view& title = *menu.interface->default_view;
    const mm_ui_element* parts[] = {title.logo,
                                    title.continue_button,
                                    title.new_game_button,
                                    title.load_game_button,
                                    title.multiplayer_button,
                                    title.settings_button,
                                    title.quit_button};
    for (const mm_ui_element* part : parts)
        if (part == nullptr || !ui_click_point(menu.ui, *part, platform.window_width, platform.window_height))
            fail("the title screen lacks a part");
    for (const mm_ui_element* link : menu.interface->community_links->links)
        if (link == nullptr || !ui_click_point(menu.ui, *link, platform.window_width, platform.window_height))
            fail("the title screen lacks a link");
}

// A new player's wardrobe is left through its Complete button.
void click_wardrobe_complete(mm_platform& platform, c_application& application, const frame_view& view)
{
    c_application_state_game* game = running_game(application);
    if (game == nullptr || view.game_state != game_state_index_character_editor)
        return;
    auto* wardrobe = static_cast<c_game_state_character_editor*>(game->character_editor);
    auto* creator = wardrobe != nullptr ? dynamic_cast<c_ui_character_creator*>(wardrobe->creator) : nullptr;
    if (creator != nullptr && wardrobe->character != nullptr)
        script.window.click_when_steady(platform, wardrobe->ui, *creator->complete_button);
}

// The row of the game mode list that holds `mode`.
const mm_ui_element* game_mode_row(const c_ui_main_menu_new_game_view& view, uint32_t mode)
{
    const c_ui_element_dropdown_list<e_game_mode>* list = view.game_mode_list->picker;
    uint32_t index = 0;
    while (index < list->values.size() && list->values.get(index) != mode)
        ++index;
    for (mm_ui_element* child : list->list_box_element->scroll_container->children)
        if (auto* row = dynamic_cast<c_ui_element_dropdown_list_base::list_item*>(child))
            if (index < list->labels.size() && row->label.equals(list->labels.get(index)))
                return row->button;
    return nullptr;
}

// Menu clicks: from a fresh user folder the title screen; New Game starts the first game at
// once; back to the menu through Escape and the pause menu's quit; New Game shows the new
// game view, whose mode list is set to Custom; Confirm starts on Custom's island; back again
// and Quit. Every step is a click or a key of the X display's own pointer and keyboard.
void step_menu_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    c_application_state_menu* menu = running_menu(application);
    c_application_state_game* game = running_game(application);
    switch (script.step)
    {
    case clicks_title:
        if (!menu_shown(application))
            return;
        if (script.acted_frame == 0)
        {
            // The title screen's picture once the menu has faded in and settled.
            script.acted_frame = script.frame;
            return;
        }
        if (script.frame - script.acted_frame == title_settle_frames)
        {
            check_title_screen(platform, *menu);
            // The opaque parts: the logo, the enabled buttons and the links.
            const c_ui_main_menu_default_view& title = *menu->interface->default_view;
            const auto& links = menu->interface->community_links->links;
            write_probes(platform, menu->ui, "menu",
                         {title.logo, title.new_game_button, title.load_game_button, title.multiplayer_button,
                          title.settings_button, title.quit_button, links[0], links[1], links[2], links[3],
                          links[4]});
        }
        if (take_picture("menu", title_settle_frames))
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button, clicks_career_loading);
        return;
    case clicks_career_loading:
        if (menu != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_new_game)
            fail("the first New Game showed the new game view");
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        clicks_next_step(clicks_career_playing);
        return;
    case clicks_career_playing:
    case clicks_custom_playing:
        if (!played_enough(view))
            return;
        if (script.step == clicks_career_playing)
        {
            // The game's picture once the fade from black has ended and its last step is
            // drawn, with the HUD's clock, the opaque part of the HUD, as its probes.
            if (script.picture_frame == 0)
            {
                if (game == nullptr || !faded_in(application))
                    return;
                script.picture_frame = script.frame + title_settle_frames;
                write_hud_probes(platform, *game);
            }
            if (!take_picture("game", script.picture_frame - script.acted_frame))
                return;
            // The player looks around and says hello before leaving.
            script.window.focus();
            script.last_yaw = camera_yaw(game);
            script.turned = 0.0f;
            clicks_next_step(clicks_look_around);
            return;
        }
        script.window.key("Escape");
        script.after_leaving = script.step == clicks_career_playing ? clicks_title_again : clicks_title_last;
        clicks_next_step(clicks_leave_pause);
        return;
    case clicks_leave_pause:
        expect_response("the pause menu");
        if (game != nullptr && game->pause_menu != nullptr &&
            game->pause_menu->current_view == pause_menu_view_main)
            clicks_click(platform, game->ui, game->pause_menu->main_panel->tool_buttons[7], clicks_leave_quit_dialog);
        return;
    case clicks_leave_quit_dialog:
        expect_response("the quit question");
        if (game != nullptr && game->pause_menu != nullptr && game->pause_menu->current_view == pause_menu_view_quit)
            clicks_click(platform, game->ui, game->pause_menu->quit_dialog->confirm_button, clicks_leave_unsaved_dialog);
        return;
    case clicks_leave_unsaved_dialog:
        // A game with nothing to save leaves without the question.
        if (menu != nullptr)
        {
            clicks_next_step(clicks_leave_to_menu);
            return;
        }
        expect_response("the unsaved progress question");
        if (game != nullptr && game->pause_menu != nullptr &&
            game->pause_menu->current_view == pause_menu_view_unsaved_progress)
            clicks_click(platform, game->ui, game->pause_menu->unsaved_progress_dialog->cancel_button, clicks_leave_to_menu);
        return;
    case clicks_leave_to_menu:
        if (!menu_shown(application))
            return;
        clicks_next_step(script.after_leaving);
        return;
    case clicks_look_around: {
        // Two whole turns by relative motion, which only a captured pointer gives.
        expect_response("the captured pointer's turn");
        const float yaw = camera_yaw(game);
        // The yaw wraps at a half turn; each frame turns it by less.
        float change = yaw - script.last_yaw;
        change -= 2.0f * 3.14159265f * std::round(change / (2.0f * 3.14159265f));
        script.turned += std::abs(change);
        script.last_yaw = yaw;
        if (!pointer_captured(platform))
            return;
        if (script.turned >= look_turn_wanted)
        {
            script.window.key("Return");
            clicks_next_step(clicks_chat_open);
            return;
        }
        if ((script.frame - script.acted_frame) % look_move_frames == 0 && !script.window.move_by(look_move_pixels, 0))
            fail("xdotool could not move the pointer");
        return;
    }
    case clicks_chat_open:
        // Enter opens the chat entry and gives the pointer back; the line is typed and sent.
        expect_response("the chat entry");
        if (game == nullptr || game->pause_screen() != pause_menu_view_chat)
            return;
        if (pointer_captured(platform))
            return fail("the pointer stays captured while the chat entry is open");
        script.window.key(std::string("h e l l o Return"));
        clicks_next_step(clicks_chat_sent);
        return;
    case clicks_chat_sent:
        expect_response("the chat line");
        if (game != nullptr && game->simulation != nullptr && game->simulation->is_map_open())
            return fail("a letter typed into the chat reached the game's keys");
        if (game == nullptr || game->pause_screen() != 0 ||
            view.last_chat.size() < std::strlen(typed_chat_line) + 2 ||
            view.last_chat.compare(view.last_chat.size() - std::strlen(typed_chat_line) - 2, std::string::npos,
                                   std::string(": ") + typed_chat_line) != 0)
            return;
        script.window.key("Escape");
        script.after_leaving = clicks_title_again;
        clicks_next_step(clicks_leave_pause);
        return;
    case clicks_title_again:
        if (menu != nullptr)
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button, clicks_new_game_view);
        return;
    case clicks_new_game_view:
        expect_response("the new game view");
        if (menu != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_new_game)
            clicks_click(platform, menu->ui, menu->interface->new_game_view->game_mode_list->picker->button,
                  clicks_mode_list_open);
        return;
    case clicks_mode_list_open:
        expect_response("the game mode list");
        if (menu != nullptr && menu->interface->new_game_view->game_mode_list->picker->is_open())
            clicks_click(platform, menu->ui, game_mode_row(*menu->interface->new_game_view, game_mode_custom),
                  clicks_custom_chosen);
        return;
    case clicks_custom_chosen: {
        expect_response("the Custom mode");
        if (menu == nullptr)
            return;
        const c_ui_main_menu_new_game_view& new_game = *menu->interface->new_game_view;
        if (new_game.current_game_mode != game_mode_custom || new_game.game_mode_list->picker->is_open())
            return;
        // The new game view's picture once the list has closed and the form settled; a probe in
        // the middle of the location square reads the chosen tile's map.
        if (script.frame - script.acted_frame == title_settle_frames)
            write_probes(platform, menu->ui, "new_game",
                         {new_game.back_button, new_game.confirm_button, new_game.game_mode_list->picker->button,
                          new_game.start_location_row->button, new_game.start_location_row->image});
        if (take_picture("new_game", title_settle_frames))
            clicks_click(platform, menu->ui, new_game.confirm_button, clicks_custom_loading);
        return;
    }
    case clicks_custom_loading:
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        clicks_next_step(clicks_custom_playing);
        return;
    case clicks_title_last:
        if (menu != nullptr)
            clicks_click(platform, menu->ui, menu->interface->default_view->quit_button, clicks_quitting);
        return;
    case clicks_quitting:
        expect_response("the game's end");
        return;
    default:
        return;
    }
}

// The browser's steps: the Friends tab, then the Internet tab, each refreshed until it lists
// the host; then back to the title screen and quit.
// Refreshes of a tab before the host counts as missing from it.
constexpr uint32_t browser_refreshes_max = 40;

enum e_browser_step : uint32_t
{
    browser_title,
    browser_tab_shown,
    browser_refreshed,
    browser_quitting,
};

// The row of the tab's list that shows the server, or null.
const c_ui_main_menu_multiplayer_view::tab_join::server_list_entry* listed_row(
    const c_ui_main_menu_multiplayer_view::tab_join& tab, uint64_t server)
{
    for (const mm_ui_element* child : tab.server_list->children)
        if (const auto* row = dynamic_cast<const c_ui_main_menu_multiplayer_view::tab_join::server_list_entry*>(child))
            if (row->steam_id == server && row->visible)
                return row;
    return nullptr;
}

void step_browser(mm_platform& platform, c_application& application)
{
    c_application_state_menu* menu = running_menu(application);
    if (script.step >= browser_quitting)
        return back_to_menu_then_quit(application, browser_quitting + 1);
    if (menu == nullptr)
        return;
    c_ui_main_menu_multiplayer_view& multiplayer = *menu->interface->multiplayer_view;
    // Friends first (the round of 0), then the Internet tab.
    const bool internet = script.round == 1;
    c_ui_main_menu_multiplayer_view::tab_join& tab = internet ? *multiplayer.internet_tab : *multiplayer.friends_tab;
    switch (script.step)
    {
    case browser_title:
        if (!menu_shown(application))
            return;
        // The multiplayer screen, then its Friends tab.
        queue_codes(1, {13, 18});
        clicks_next_step(browser_tab_shown);
        return;
    case browser_tab_shown:
        if (!push_codes(application))
            return;
        expect_response("the tab");
        if (menu->interface->current_view == c_ui_main_menu_interface::view_multiplayer &&
            multiplayer.selected_tab == (internet ? c_ui_main_menu_multiplayer_view::selected_internet
                                                  : c_ui_main_menu_multiplayer_view::selected_friends))
            clicks_click(platform, menu->ui, tab.refresh_button, browser_refreshed);
        return;
    case browser_refreshed:
    {
        const auto* row = listed_row(tab, script.listed_host);
        if (row == nullptr)
        {
            // The host's entry may come later than the list was asked for: asked again.
            if (script.frame - script.acted_frame <= title_settle_frames)
                return;
            if (++script.refreshes > browser_refreshes_max)
                fail(std::string(internet ? "the Internet" : "the Friends") + " tab never listed the host");
            clicks_next_step(browser_tab_shown);
            return;
        }
        const std::string players = row->players_text->text.c_str();
        const std::string name = row->name_text->text.c_str();
        std::fprintf(stderr, "session_peer: %s lists %s, %s\n", internet ? "internet" : "friends", name.c_str(),
                     players.c_str());
        if (players.rfind("1/", 0) != 0)
            fail("the host's row counts " + players + " players");
        if (name.find("OUT OF DATE") != std::string::npos)
            fail("the host's row reads " + name);
        if (!internet)
        {
            script.round = 1;
            script.refreshes = 0;
            queue_codes(1, {19});
            clicks_next_step(browser_tab_shown);
            return;
        }
        queue_codes(1, {30});
        clicks_next_step(browser_quitting);
        return;
    }
    default:
        return;
    }
}

// The workbench: "-new_game"; once the player stands in the world, the message the host sends
// when its player opens a workbench arrives for the start island's workbench, carrying a
// vehicle of three blocks in a row. The vehicle editor shows that vehicle with the pause
// menu's Save and Load off; its picture is taken; Escape lets its held keys go (and opens the
// pause menu, which a second Escape closes); then the world is asked for again (game state 0)
// and the player leaves for the menu and quits.
enum e_workbench_step : uint32_t
{
    workbench_loading,
    workbench_opening,
    workbench_settling,
    workbench_escaped,
    workbench_leaving,
    workbench_to_menu,
    workbench_quitting,
};

// The workbench the message named; the world's, not owned.
c_scene_object_edit_grid* opened_workbench = nullptr;

// The editor's frames before its picture: its panels past their slide and fade.
constexpr uint32_t workbench_picture_frames = 60;
constexpr uint32_t workbench_blocks = 3;

// The edit area of the player's tile nearest to the player; null without one.
c_scene_object_edit_grid* start_workbench(c_scene& world, const mm_vec3_f64& player)
{
    c_pseudo_data_tile* cell = world.tile_layout.find_tile_at(player.x, player.z);
    if (cell == nullptr || cell->tile == nullptr)
        return nullptr;
    c_scene_object_edit_grid* nearest = nullptr;
    double nearest_distance = 0.0;
    for (c_scene_object_edit_grid* grid : cell->tile->definition.edit_areas)
    {
        const double d = math_vec3_f64_distance(math_mat4_f64_translation(grid->transform), player);
        if (nearest == nullptr || d < nearest_distance)
        {
            nearest = grid;
            nearest_distance = d;
        }
    }
    return nearest;
}

// The host's use_workbench message for the grid, with `blocks` "01_block"s in a row as the vehicle,
// put where the messages from the host arrive. Under the logic lock.
bool send_use_workbench(c_application_state_game& game, mm_network_api& session, c_scene_object_edit_grid& grid,
                        uint32_t blocks = workbench_blocks)
{
    c_scene& world = *game.scene;
    if (session.local_peer == nullptr)
        return false;
    c_scene_vehicle_group row;
    c_scene_vehicle_body* body = row.add_body(1);
    for (int32_t x = 0; x < int32_t(blocks); ++x)
        if (test_place_block(world.components, *body, "01_block", {x, 0, 0}) == nullptr)
            return false;
    auto* message = new c_network_message_server_to_client_use_workbench;
    message->peer_id = session.own_peer_id;
    message->workbench_position = math_mat4_f64_translation(grid.transform);
    message->workbench_id = grid.numeric_id;
    const bool compressed = buffer_compress(workbench_vehicle_block(world, row), message->vehicle);
    session.local_peer->incoming.messages.push_back(message);
    return compressed;
}

bool pause_button_enabled(c_application_state_game& game, uint32_t index)
{
    c_ui_pause_menu_main_panel* panel = game.pause_menu != nullptr ? game.pause_menu->main_panel : nullptr;
    return panel != nullptr && panel->tool_buttons[index] != nullptr && panel->tool_buttons[index]->enabled != 0;
}

// The pause menu's Save and Load, in the order of its tool buttons.
constexpr uint32_t pause_save_button = 1;
constexpr uint32_t pause_load_button = 2;

uint32_t editor_blocks(const c_game_state_vehicle_editor& editor, const char* name)
{
    uint32_t count = 0;
    if (editor.vehicle != nullptr)
        for (const c_scene_vehicle_body* body : editor.vehicle->bodies)
            for (const c_scene_vehicle_component_base* component : body->components)
                count += component->definition != nullptr && component->definition->file_name == mm_string(name);
    return count;
}

uint32_t editor_components(const c_game_state_vehicle_editor& editor)
{
    uint32_t count = 0;
    if (editor.vehicle != nullptr)
        for (const c_scene_vehicle_body* body : editor.vehicle->bodies)
            count += body->components.size();
    return count;
}

void step_workbench(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    c_application_state_game* game = running_game(application);
    switch (script.step)
    {
    case workbench_loading:
    {
        push_codes(application);
        leave_wardrobe(application, view);
        if (!in_simulation(view) || game == nullptr || !view.has_character)
            return;
        if (!pause_button_enabled(*game, pause_save_button) || !pause_button_enabled(*game, pause_load_button))
            return;
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        hold_weather_for_pictures();
        c_scene_object_edit_grid* grid = start_workbench(*game->scene, view.character);
        const bool sent = grid != nullptr && send_use_workbench(*game, application.data.network, *grid);
        if (locked)
            game->thread.logic_lock.unlock();
        if (!sent)
            return fail("no workbench on the start island to open");
        opened_workbench = grid;
        script.step = workbench_opening;
        return;
    }
    case workbench_opening:
    {
        if (view.game_state != game_state_index_vehicle_editor || game == nullptr)
            return;
        c_game_state_vehicle_editor* editor = game->vehicle_editor;
        if (editor == nullptr || game->game_states.active_state != editor)
            return fail("game state 1 is not the vehicle editor");
        if (!application.data.in_vehicle_editor)
            fail("the in-vehicle-editor flag is not set in the editor");
        if (editor->edit_grid != opened_workbench)
            fail("the editor does not edit the opened workbench");
        else if (math_vec3_f64_distance(math_mat4_f64_translation(editor->vehicle->transform),
                                        math_mat4_f64_translation(opened_workbench->transform)) >
                 0.5 * double(opened_workbench->size.x + opened_workbench->size.y + opened_workbench->size.z))
            fail("the editor's vehicle is not on the opened workbench");
        if (editor_components(*editor) != workbench_blocks || editor_blocks(*editor, "01_block") != workbench_blocks)
            fail("the editor holds " + std::to_string(editor_components(*editor)) +
                 " components, not the message's row of blocks");
        script.counted_from = script.frame;
        script.step = workbench_settling;
        return;
    }
    case workbench_settling:
    {
        if (script.frame < script.counted_from + workbench_picture_frames || game == nullptr)
            return;
        c_game_state_vehicle_editor& editor = *game->vehicle_editor;
        if (view.game_state != game_state_index_vehicle_editor)
            return fail("the editor did not stay the current state until its picture");
        if (pause_button_enabled(*game, pause_save_button) || pause_button_enabled(*game, pause_load_button))
            fail("the pause menu offers Save or Load in the vehicle editor");
        save_window_picture(platform, "workbench.png");
        // Held as if the player were dragging with Control and Shift down and flying forward.
        editor.left_button_down = editor.right_button_down = editor.control_down = 1;
        editor.alt_down = editor.shift_down = 1;
        editor.camera_move_forward = editor.camera_move_up = 1;
        editor.held_key_frames = 12;
        game->on_key(platform, application.data, key_escape, GLFW_PRESS);
        const uint32_t held = editor.left_button_down + editor.right_button_down + editor.control_down +
                              editor.alt_down + editor.shift_down + editor.camera_move_forward +
                              editor.camera_move_up + editor.held_key_frames;
        if (held != 0)
            fail("Escape left " + std::to_string(held) + " of the editor's held flags set");
        if (game->pause_screen() == 0)
            fail("Escape in the editor did not open the pause menu");
        game->on_key(platform, application.data, key_escape, GLFW_PRESS);
        script.step = workbench_escaped;
        return;
    }
    case workbench_escaped:
        if (game == nullptr || game->pause_screen() != 0)
            return;
        game->game_states.shared.requested = game_state_index_simulation;
        script.step = workbench_leaving;
        return;
    case workbench_leaving:
        if (!in_simulation(view) || game == nullptr)
            return;
        if (application.data.in_vehicle_editor)
            fail("the in-vehicle-editor flag stays set in the world");
        {
            const bool locked = game->logic_thread_running;
            if (locked)
                game->thread.logic_lock.lock();
            const c_audio_environment_manager& ambient = game->scene->audio_environment;
            const bool resumed = ambient.wind.stopped == 0 && ambient.rain.stopped == 0 && ambient.ocean.stopped == 0;
            if (locked)
                game->thread.logic_lock.unlock();
            if (!resumed)
                fail("the world's ambient sound stays stopped after the editor");
        }
        queue_codes(2, {1, 12, 11, 11});
        script.step = workbench_to_menu;
        return;
    default:
        back_to_menu_then_quit(application, workbench_quitting);
        return;
    }
}

// The editor clicks: from a fresh user folder the title screen's New Game starts Career, the
// wardrobe is left through Complete, and the start island's workbench opens in the editor with
// its one block (the host's use_workbench message, as the workbench role sends it). Then, with
// the X display's own pointer and keyboard only: a click on the block's top face adds a block;
// SAVE, the "new" tile, the name typed and Enter write "data/vehicles/journey_buggy.xml"; NEW
// VEHICLE and its confirm leave one block; LOAD and the saved entry bring both blocks back;
// SPAWN leaves the editor with a new vehicle on the workbench; then back to the menu and quit.
enum e_editor_clicks_step : uint32_t
{
    editor_title,
    editor_career_loading,
    editor_reaching,
    editor_interacting,
    editor_opening,
    editor_settling,
    editor_hovering,
    editor_placing,
    editor_button_aim,
    editor_button_click,
    editor_button_placed,
    editor_lamp_aim,
    editor_lamp_click,
    editor_lamp_placed,
    editor_logic_mode,
    editor_link_aim,
    editor_link_press,
    editor_link_drag,
    editor_link_release,
    editor_linked,
    editor_wired_picture,
    editor_wired,
    editor_save_view,
    editor_save_name,
    editor_saved,
    editor_clear_dialog,
    editor_cleared,
    editor_load_view,
    editor_loaded,
    editor_save_over_view,
    editor_overwrite_dialog,
    editor_saved_over,
    editor_spawning,
    editor_spawned,
    editor_spawn_picture,
    editor_to_menu,
    editor_quitting,
    // The microcontroller route, after the editor has settled on its one block.
    mc_enter,
    mc_entered,
    mc_logic,
    mc_chooser_open,
    mc_searched,
    mc_chosen,
    mc_chooser_closed,
    mc_place_hover,
    mc_placed,
    mc_link_hover,
    mc_link_press,
    mc_link_drag,
    mc_link_release,
    mc_linked,
    mc_constant_aim,
    mc_constant_focus,
    mc_constant_drawer,
    mc_constant_typing,
    mc_constant_set,
    mc_script_aim,
    mc_script_focus,
    mc_script_drawer,
    mc_script_open,
    mc_script_typing,
    mc_script_typed,
    mc_script_checked,
    mc_script_done,
    mc_logic_picture,
    mc_save_view,
    mc_save_name,
    mc_saved,
    mc_back,
    mc_vehicle_chooser_open,
    mc_vehicle_searched,
    mc_vehicle_chosen,
    mc_vehicle_chooser_closed,
    mc_vehicle_hover,
    mc_vehicle_placed,
    mc_spawning,
    mc_spawned,
    mc_done,
};

constexpr const char* journey_vehicle_name = "journey_buggy";
// Frames the pointer rests over a face before the click.
constexpr uint32_t hover_frames = 10;

c_game_state_vehicle_editor* current_editor(c_application_state_game* game)
{
    if (game == nullptr || game->vehicle_editor == nullptr || game->game_states.active_state != game->vehicle_editor)
        return nullptr;
    return game->vehicle_editor;
}

int32_t editor_view(c_game_state_vehicle_editor* editor)
{
    return editor != nullptr && editor->ui_root != nullptr ? editor->ui_root->view : -1;
}

// The window pixel of a world point through a camera, or nothing behind it.
std::optional<ui_window_pixel> camera_pixel(const mm_platform& platform, const mm_camera_perspective& camera,
                                            const mm_vec3_f64& point)
{
    if (camera.is_behind_near_plane(point))
        return std::nullopt;
    const mm_vec2 screen = camera.project_point(point);
    ui_window_pixel pixel;
    pixel.x = int32_t((screen.x + 1.0f) * 0.5f * float(platform.window_width));
    pixel.y = int32_t((1.0f - screen.y) * 0.5f * float(platform.window_height));
    return pixel;
}

std::optional<ui_window_pixel> editor_world_pixel(const mm_platform& platform, const c_game_state_vehicle_editor& editor,
                                                  const mm_vec3_f64& point)
{
    return camera_pixel(platform, editor.camera, point);
}

// The window pixel where the editor camera shows a point of the vehicle, or nothing when the
// point lies behind the camera.
std::optional<ui_window_pixel> editor_vehicle_pixel(const mm_platform& platform,
                                                    const c_game_state_vehicle_editor& editor, mm_vec3_f64 local)
{
    if (editor.vehicle == nullptr)
        return std::nullopt;
    return editor_world_pixel(platform, editor, math_mat4_f64_transform_point(editor.vehicle->transform, local));
}

// Types the name as a player does, a key each.
void type_text(const std::string& text)
{
    for (const char c : text)
        script.window.key(c == '_' ? std::string("underscore") : std::string(1, c));
}

// The top toolbar's spawn, new, load and save buttons, by their place on it.
constexpr uint32_t toolbar_spawn = 1;
constexpr uint32_t toolbar_new = 2;
constexpr uint32_t toolbar_load = 3;
constexpr uint32_t toolbar_save = 4;
constexpr uint32_t toolbar_logic = 12;

// Once the editor shows its editing view with `components` components, the toolbar's button.
void click_toolbar_when(mm_platform& platform, c_game_state_vehicle_editor* editor, uint32_t components,
                        uint32_t button, uint32_t then)
{
    if (editor == nullptr || editor_view(editor) != c_ui_vehicle_editor_interface::view_editing ||
        editor_components(*editor) != components || editor->ui_root->top_toolbar == nullptr)
        return;
    clicks_click(platform, editor->ui, editor->ui_root->top_toolbar->buttons[button], then);
}

// The editor vehicle's first component of the definition; null without one.
const c_scene_vehicle_component_base* editor_component(const c_game_state_vehicle_editor& editor, const char* name)
{
    if (editor.vehicle != nullptr)
        for (const c_scene_vehicle_body* body : editor.vehicle->bodies)
            for (const c_scene_vehicle_component_base* component : body->components)
                if (component->definition != nullptr && component->definition->file_name == mm_string(name))
                    return component;
    return nullptr;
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

// The pointer onto the bench block's top face, where the chosen piece goes (the editor places
// what its preview showed under the pointer at the last frame); then, frames later, the click.
void point_at_top_face(const mm_platform& platform, const c_game_state_vehicle_editor& editor, uint32_t then)
{
    const std::optional<ui_window_pixel> top = editor_vehicle_pixel(platform, editor, {0.0, 0.12, 0.0});
    if (!top || !script.window.move(top->x, top->y))
        return fail("no move to the block's top face");
    script.window.last_click = std::to_string(top->x) + " " + std::to_string(top->y);
    clicks_next_step(then);
}

void click_top_face(const mm_platform& platform, const c_game_state_vehicle_editor& editor, uint32_t then)
{
    const std::optional<ui_window_pixel> top = editor_vehicle_pixel(platform, editor, {0.0, 0.12, 0.0});
    if (!top || !script.window.click(top->x, top->y))
        return fail("no click on the block's top face");
    clicks_next_step(then);
}

bool journey_file_exists(const char* user_path)
{
    const char* user = std::getenv("TIDEHOLLOW_USER_DIR");
    return user != nullptr && std::filesystem::exists(std::filesystem::path(user) / user_path);
}

// The vehicle the spawn put on the opened workbench (the session's own request brings it
// into the world); null until it is there.
const vehicle_view* vehicle_at_workbench(const frame_view& view)
{
    if (opened_workbench == nullptr)
        return nullptr;
    const mm_vec3_f64 bench = math_mat4_f64_translation(opened_workbench->transform);
    const double reach = double(opened_workbench->size.x + opened_workbench->size.y + opened_workbench->size.z);
    const vehicle_view* spawned = nullptr;
    for (const vehicle_view& v : view.vehicles)
        if (math_vec3_f64_distance(v.position, bench) < reach)
            spawned = &v;
    return spawned;
}

// The text of the file the world keeps the vehicle in; nothing when it cannot be read.
std::optional<std::string> spawned_vehicle_file(mm_platform& platform, const vehicle_view& spawned)
{
    mm_string text;
    if (!user_file_read_compressed(platform.file_system, vehicle_save_file_path(spawned.id), text))
        return std::nullopt;
    return std::string(text.c_str(), text.length);
}


// The microcontroller route: the toolbar's microcontroller button, LOGIC, then for each of
// the Constant Number, the Composite Write (number) and the Lua Script: the chooser's button,
// the type's name typed into its search box, its entry, the chooser closed and a click on the
// grid; then the constant's output dragged to the write's first channel and the write's
// output to the script's data input.
struct mc_node_step
{
    uint32_t type;
    const char* search;
    mm_vec2 at;
};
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
uint32_t mc_node_index = 0;
uint32_t mc_link_index = 0;
mm_vec2 mc_link_from{};
mm_vec2 mc_link_to{};

c_microprocessor_editor* sub_editor_of(c_game_state_vehicle_editor* editor)
{
    auto* services = editor != nullptr ? dynamic_cast<vehicle_editor_microcontroller_services*>(editor->services) : nullptr;
    return services != nullptr ? &services->sub_editor : nullptr;
}

// The window pixel of a point of the logic grid through the sub-editor's camera.
ui_window_pixel mc_grid_pixel(const mm_platform& platform, const c_microprocessor_editor& sub, mm_vec2 point)
{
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
    pixel.y = int32_t((1.0 - sy) * 0.5 * double(platform.window_height));
    return pixel;
}

c_microprocessor_component_base* mc_node_of_type(c_microprocessor_editor& sub, uint32_t type)
{
    for (c_microprocessor_component_base* node : sub.definition.group.nodes)
        if (node->get_type() == type)
            return node;
    return nullptr;
}

const c_microprocessor_logic_node_input* mc_input_for(const c_microprocessor_component_base& node,
                                                      const c_microprocessor_logic_node_output& output)
{
    for (const c_microprocessor_logic_node_input* input : node.inputs)
        if (!input->disabled && input->get_data_type() == output.get_data_type())
            return input;
    return nullptr;
}

// Control+A over frames: the boxes read Control as held from the platform's key state, which
// a press and release within one frame never shows. True once the text is selected.
bool mc_select_all(uint32_t since)
{
    if (since == hover_frames)
        script.window.key_down("ctrl");
    if (since == hover_frames + 5)
        script.window.key("a");
    if (since == hover_frames + 10)
        script.window.key_up("ctrl");
    return since > hover_frames + 15;
}

bool mc_move_to(const mm_platform& platform, const c_microprocessor_editor& sub, mm_vec2 point)
{
    const ui_window_pixel at = mc_grid_pixel(platform, sub, point);
    script.window.last_click = std::to_string(at.x) + " " + std::to_string(at.y);
    return script.window.move(at.x, at.y);
}

void step_microcontroller_clicks(mm_platform& platform, c_application_state_game* game, const frame_view& view,
                                 c_game_state_vehicle_editor* editor)
{
    c_microprocessor_editor* sub = sub_editor_of(editor);
    c_ui_microprocessor_editor_interface* ui = sub != nullptr ? sub->interface : nullptr;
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
        if (editor == nullptr || editor->mode != mode_microcontroller || sub == nullptr || ui == nullptr ||
            sub->view != c_microprocessor_editor::view_design || ui->toolbar == nullptr)
            return;
        clicks_click(platform, editor->ui, ui->toolbar->logic_toggle, mc_logic);
        return;
    case mc_logic:
        expect_response("the logic view");
        if (sub == nullptr || sub->view != c_microprocessor_editor::view_logic || ui->component_toolbar == nullptr ||
            since < hover_frames)
            return;
        clicks_click(platform, editor->ui, ui->component_toolbar->inventory_button, mc_chooser_open);
        return;
    case mc_chooser_open:
        expect_response("the node chooser");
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
        for (const auto* button : panel->container->buttons)
            if (button->matched != 0 && button->shown_entry != nullptr && button->shown_entry->node_type != nullptr &&
                button->shown_entry->node_type->type == mc_nodes[mc_node_index].type)
            {
                clicks_click(platform, editor->ui, button->button, mc_chosen);
                return;
            }
        if (since > click_response_frames)
            fail(std::string("the search \"") + mc_nodes[mc_node_index].search + "\" shows no entry of type " +
                 std::to_string(mc_nodes[mc_node_index].type));
        return;
    }
    case mc_chosen:
        expect_response("the chosen node type");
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
        const mm_vec2 out = microprocessor_node_output_point(*from, 0);
        const mm_vec2 in = microprocessor_node_input_point(*to, target->index);
        mc_link_from = out;
        mc_link_to = in;
        if (!mc_move_to(platform, *sub, mc_link_from))
            return fail("no move to an output port");
        clicks_next_step(mc_link_press);
        return;
    }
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
        clicks_next_step(script.step + 1);
        return;
    }
    case mc_link_drag:
        if (sub == nullptr || since < hover_frames)
            return;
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
        if (input == nullptr || input->component_id == 0)
            return;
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
        const float top = node->pos.y + float(microprocessor_node_get_size(*node).height) * microprocessor_cell;
        mc_link_from = {node->pos.x + 0.5f * microprocessor_node_width, top - 0.5f * microprocessor_cell};
        if (!mc_move_to(platform, *sub, mc_link_from))
            return fail("no move to a node's title");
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
        if (sub == nullptr || sub->focused_node.node == nullptr ||
            sub->focused_node.node->get_type() != (constant ? 15u : 56u) || since < 30)
            return;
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
        if (!mc_select_all(since))
            return;
        if (!script.window.type("7") || !script.window.key("Return"))
            return fail("no typing into the constant's box");
        clicks_next_step(mc_constant_set);
        return;
    case mc_constant_set:
    {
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
        if (!mc_select_all(since))
            return;
    {
        // A line in one frame and its Return key in a later one: the platform queues the
        // typed characters apart from the keys, so within one frame their order is lost.
        const uint32_t base = hover_frames + 16;
        if (since < base || (since - base) % 10 != 0)
            return;
        std::vector<std::string> lines;
        for (std::string rest = mc_script_text; !rest.empty();)
        {
            const size_t end = rest.find('\n');
            lines.push_back(rest.substr(0, end));
            rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
        }
        const uint32_t k = (since - base) / 10;
        bool typed = true;
        if (k == 0)
            typed = script.window.key("BackSpace");
        else if (k - 1 < lines.size() * 2)
            typed = (k - 1) % 2 == 0 ? script.window.type(lines[(k - 1) / 2]) : script.window.key("Return");
        if (!typed)
            return fail("no typing into the script editor");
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
        if (result == nullptr || result->text != mm_string("no errors detected"))
        {
            if (result != nullptr && result->text.length != 0 && since > 60)
            {
                std::string typed;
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
        if (since == 20 && !script.window.key("Return"))
            return fail("no Enter in the name dialog");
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
        std::string listed;
        for (const auto* button : panel->container->buttons)
            if (button->matched != 0 && button->shown_entry != nullptr)
            {
                listed += std::string(" \"") + button->shown_entry->get_display_name().c_str() + "\"";
                if (button->shown_entry->design != nullptr &&
                    std::string(button->shown_entry->design_path.c_str()).find("journey") != std::string::npos)
                {
                    clicks_click(platform, editor->ui, button->button, mc_vehicle_chosen);
                    return;
                }
            }
        if (since > click_response_frames)
        {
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
        expect_response("the chosen design");
        if (editor == nullptr || since < 30)
            return;
        clicks_click(platform, editor->ui, editor->ui_root->bottom_toolbar->inventory_button, mc_vehicle_chooser_closed);
        return;
    case mc_vehicle_chooser_closed:
        expect_response("the closed chooser");
        if (editor != nullptr && !editor->ui_root->is_chooser_shown() && since >= 30)
            point_at_top_face(platform, *editor, mc_vehicle_hover);
        return;
    case mc_vehicle_hover:
        if (editor != nullptr && since >= hover_frames)
            click_top_face(platform, *editor, mc_vehicle_placed);
        return;
    case mc_vehicle_placed:
        expect_response("the placed microcontroller");
        if (editor == nullptr || editor_components(*editor) != 2)
            return;
        if (editor_blocks(*editor, "microprocessor") != 1)
            return fail("the click placed another piece than the design");
        click_toolbar_when(platform, editor, 2, toolbar_spawn, mc_spawning);
        return;
    case mc_spawning:
    {
        expect_response("the spawned vehicle");
        const vehicle_view* spawned = in_simulation(view) && game != nullptr ? vehicle_at_workbench(view) : nullptr;
        if (spawned == nullptr)
            return;
        // The world's file of the vehicle, for the test to read: the block and the design.
        const std::optional<std::string> file = spawned_vehicle_file(platform, *spawned);
        if (!file)
            return fail("no file of the spawned vehicle " + std::to_string(spawned->id));
        std::ofstream("spawned_vehicle.xml", std::ios::binary) << *file;
        mc_link_index = view.network_tick;
        clicks_next_step(mc_spawned);
        return;
    }
    case mc_spawned:
        // The script logs every 60 ticks; the test reads the game's stderr.
        if (view.network_tick < mc_link_index + 150)
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = editor_to_menu;
        return;
    default:
        return;
    }
}

// The component clicks: from the title screen's "Component Editor" (the peer is privileged),
// with the X display's own pointer and keyboard only: "01_block" typed into the file box and
// loaded (Yes); "Add Voxel", a right-drag that turns the view to the block's +x face and a
// click there; "Add Logic Node" and a click on the new voxel; the node's label "journey in"
// and its variable type stepped to "electric"; the box renamed "journey_block" and "Save
// Component"; Escape and No back to the title screen. Then the editor clicks' route to the
// start workbench, where the chooser lists the saved block with its electric connection, and a
// block placed from it fills both of its cells; then back to the menu and quit.
enum e_component_clicks_step : uint32_t
{
    ce_title = mc_done + 1,
    ce_opening,
    ce_box_focus,
    ce_box_typed,
    ce_load_question,
    ce_loaded,
    ce_add_voxel_mode,
    ce_orbit_start,
    ce_orbit_press,
    ce_orbit_turn,
    ce_zoom,
    ce_face_aim,
    ce_face_click,
    ce_voxel_added,
    ce_node_mode,
    ce_node_aim,
    ce_node_click,
    ce_node_added,
    ce_label_focus,
    ce_label_typed,
    ce_type_stepping,
    ce_type_set,
    ce_rename_focus,
    ce_rename_typed,
    ce_saving,
    ce_saved_picture,
    ce_exit_question,
    ce_to_title,
    // In the vehicle editor at the start workbench.
    cc_chooser_open,
    cc_searched,
    cc_statistics,
    cc_chooser_closed,
    cc_hover,
    cc_placed,
    cc_spawn,
    cc_done,
};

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

// The window pixel in the middle of an overlay element (the overlay counts up from the
// window's bottom edge); nothing when the element is not in the overlay's tree.
std::optional<ui_window_pixel> dev_ui_pixel(const mm_platform& platform, mm_dev_ui& overlay,
                                            const mm_dev_ui_element* element)
{
    int32_t x = 0;
    int32_t y = 0;
    if (element == nullptr || !dev_ui_pointer::origin_of(overlay, 0, 0, element, x, y))
        return std::nullopt;
    ui_window_pixel pixel;
    pixel.x = x + int32_t(element->width / 2);
    pixel.y = platform.window_height - (y + int32_t(element->height / 2));
    return pixel;
}

bool dev_ui_click(const mm_platform& platform, mm_dev_ui& overlay, const mm_dev_ui_element* element,
                  const char* what, uint32_t then)
{
    const std::optional<ui_window_pixel> at = dev_ui_pixel(platform, overlay, element);
    if (!at || !script.window.click(at->x, at->y))
    {
        fail(std::string("no click on ") + what);
        return false;
    }
    clicks_next_step(then);
    return true;
}

// The open question's button of the label ("Yes", "No"); null while no question shows.
const mm_dev_ui_item_button_press* question_button(const char* label)
{
    const auto* question = dynamic_cast<const mm_dev_ui_question_box*>(question_box_registered());
    if (question == nullptr || question->panel == nullptr)
        return nullptr;
    std::vector<const mm_dev_ui_composite*> open{question->panel};
    while (!open.empty())
    {
        const mm_dev_ui_composite* box = open.back();
        open.pop_back();
        for (const mm_dev_ui_element* child : box->children)
        {
            if (const auto* button = dynamic_cast<const mm_dev_ui_item_button_press*>(child);
                button != nullptr && button->label == mm_string(label))
                return button;
            if (const auto* inner = dynamic_cast<const mm_dev_ui_composite*>(child))
                open.push_back(inner);
        }
    }
    return nullptr;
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

// The tile clicks: from the title screen's "Tile Editor" (the peer is privileged), with the X
// display's own pointer and keyboard only: "island12" typed and loaded (Yes); "Add Omni Light";
// "Snap Grid" on and the gizmo's x arrow dragged 10 m; Ctrl+Z puts the light back and Ctrl+Y
// moves it again; "Hide Ocean" and a picture; Ctrl+S; "Test (creative)" starts a game on the
// saved island, which is left through the pause menu; then quit.
enum e_tile_clicks_step : uint32_t
{
    te_title = cc_done + 1,
    te_opening,
    te_box_focus,
    te_box_typed,
    te_load_question,
    te_loaded,
    te_added,
    te_zoom,
    te_snap,
    te_handle_hover,
    te_drag_start,
    te_drag,
    te_release,
    te_moved,
    te_undone,
    te_redone,
    te_ocean,
    te_picture,
    te_saved,
    te_testing,
    te_world_light,
    te_map_opening,
    te_map_closing,
    te_to_menu,
    te_quitting,
};

constexpr const char* journey_tile_name = "island12";

c_application_state_tile_editor* running_tile_editor(c_application& application)
{
    if (application.phase != 4)
        return nullptr;
    return dynamic_cast<c_application_state_tile_editor*>(application.current_state);
}

// The overlay's button of the label; null without one.
const mm_dev_ui_item_button_press* dev_ui_button(const mm_dev_ui_composite& overlay, const char* label)
{
    for (const mm_dev_ui_element* child : overlay.children)
    {
        if (const auto* button = dynamic_cast<const mm_dev_ui_item_button_press*>(child);
            button != nullptr && button->label == mm_string(label))
            return button;
        if (const auto* inner = dynamic_cast<const mm_dev_ui_composite*>(child))
            if (const mm_dev_ui_item_button_press* found = dev_ui_button(*inner, label))
                return found;
    }
    return nullptr;
}

// The added light, where it was before the drag and after it.
mm_vec3_f64 light_before{};
mm_vec3_f64 light_after{};
std::filesystem::file_time_type tile_written_before{};

std::string position_text(const mm_vec3_f64& p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
}

// The running world's cell of the edited tile; null before the layout holds it.
c_pseudo_data_tile* journey_tile_cell(const c_scene& world)
{
    const std::string suffix = std::string("/") + journey_tile_name + ".xml";
    for (c_pseudo_data_tile* cell : world.tile_layout.all_cells)
    {
        const std::string file = cell->tile_file_name.c_str();
        if (file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            return cell;
    }
    return nullptr;
}

// Whether a tile-local point (x, z) lies in one of the layer's triangles.
bool in_map_layer(const c_tile_map_geometry_layer& layer, double x, double z)
{
    if (!layer.is_drawable())
        return false;
    const auto side = [](const mm_vec3& a, const mm_vec3& b, double px, double pz) {
        return (double(b.x) - a.x) * (pz - a.z) - (double(b.z) - a.z) * (px - a.x);
    };
    for (uint32_t i = 0; i + 2 < layer.indices.size(); i += 3)
    {
        const mm_vec3& a = layer.vertices.get(layer.indices.get(i));
        const mm_vec3& b = layer.vertices.get(layer.indices.get(i + 1));
        const mm_vec3& c = layer.vertices.get(layer.indices.get(i + 2));
        const double d0 = side(a, b, x, z);
        const double d1 = side(b, c, x, z);
        const double d2 = side(c, a, x, z);
        if ((d0 >= 0.0 && d1 >= 0.0 && d2 >= 0.0) || (d0 <= 0.0 && d1 <= 0.0 && d2 <= 0.0))
            return true;
    }
    return false;
}

// The saved map of the edited tile, read when the test game has started.
c_tile_map_geometry journey_tile_map;
// Each probe's window pixel, once found.
ui_window_pixel map_land_probe{};
ui_window_pixel map_sea_probe{};
// Where the map's view stood at the last frame.
mm_vec3_f64 map_eye_before{};

// The window pixel where the map's camera shows a world point.
ui_window_pixel map_pixel(const mm_platform& platform, const mm_camera& camera, const mm_vec3_f64& point)
{
    const mm_vec2 screen = camera.project_point(point);
    return {int32_t((screen.x + 1.0f) * 0.5f * float(platform.window_width)),
            int32_t((1.0f - screen.y) * 0.5f * float(platform.window_height))};
}

// Looks over the middle of the open map for a land probe well inside the saved fill (clear of
// its holes) and a sea probe well outside it, each with a margin of pixels round it on the
// same side, so that the edge's smoothing decides neither. False while either is missing.
bool find_map_probes(const mm_platform& platform, const c_mission_map& map, const c_pseudo_data_tile& cell)
{
    const mm_camera_orthographic& camera = map.map_camera;
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    const double width = double(camera.extent_right) - double(camera.extent_left);
    const double height = double(camera.extent_top) - double(camera.extent_bottom);
    const double margin = 6.0 * width / double(std::max(1, platform.window_width));
    const double centre_x = double(cell.x) * c_world_tile::cell_size;
    const double centre_z = double(cell.z) * c_world_tile::cell_size;
    const c_tile_map_geometry_layer& fill = journey_tile_map.layers[0];
    const c_tile_map_geometry_layer& holes = journey_tile_map.layers[3];
    const auto land = [&](double x, double z) {
        return in_map_layer(fill, x - centre_x, z - centre_z) && !in_map_layer(holes, x - centre_x, z - centre_z);
    };
    const auto sea = [&](double x, double z) { return !in_map_layer(fill, x - centre_x, z - centre_z); };
    const auto all_round = [&](double x, double z, const auto& test) {
        return test(x, z) && test(x - margin, z) && test(x + margin, z) && test(x, z - margin) && test(x, z + margin);
    };
    bool found_land = false;
    bool found_sea = false;
    // The middle half of the view, clear of the map's panels and of the player's icon.
    constexpr int steps = 24;
    for (int j = 0; j <= steps && !(found_land && found_sea); ++j)
        for (int i = 0; i <= steps && !(found_land && found_sea); ++i)
        {
            const double u = -0.25 + 0.5 * i / steps;
            const double v = -0.25 + 0.5 * j / steps;
            if (std::abs(u) < 0.05 && std::abs(v) < 0.05)
                continue;
            const double x = eye.x + u * width;
            const double z = eye.z + v * height;
            const mm_vec3_f64 point{x, 0.0, z};
            if (!found_land && all_round(x, z, land))
            {
                map_land_probe = map_pixel(platform, camera, point);
                found_land = true;
            }
            else if (!found_sea && all_round(x, z, sea))
            {
                map_sea_probe = map_pixel(platform, camera, point);
                found_sea = true;
            }
        }
    return found_land && found_sea;
}

void step_tile_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    c_application_state_menu* menu = running_menu(application);
    c_application_state_tile_editor* editor = running_tile_editor(application);
    const uint32_t since = script.frame - script.acted_frame;
    const auto waited = [](std::chrono::seconds limit) {
        return std::chrono::steady_clock::now() - script.step_started > limit;
    };
    switch (script.step)
    {
    case te_title:
        if (!menu_shown(application) || since < title_settle_frames)
            return;
        if (menu->tile_editor_button == nullptr)
            return fail("the title screen shows no \"Tile Editor\": the peer is not privileged");
        clicks_click(platform, menu->ui, menu->tile_editor_button, te_opening);
        return;
    case te_opening:
        // The editor loads every block definition and its small world: minutes under the
        // sanitizers, behind the loading screen.
        if (waited(settle_limit))
            return fail("the title screen's \"Tile Editor\" opened no tile editor (application phase " +
                        std::to_string(application.phase) + ")");
        if (editor == nullptr || editor->file_name_box == nullptr || since < 30)
            return;
        script.window.focus();
        dev_ui_click(platform, editor->dev_ui, editor->file_name_box, "the tile name box", te_box_focus);
        return;
    case te_box_focus:
        expect_response("the tile name box's focus");
        if (editor == nullptr || editor->dev_ui.own_style.active != editor->file_name_box || since < hover_frames)
            return;
        if (!script.window.type(journey_tile_name))
            return fail("no typing into the tile name box");
        clicks_next_step(te_box_typed);
        return;
    case te_box_typed:
        expect_response("the typed tile name");
        if (editor == nullptr || editor->file_name_box->text != mm_string(journey_tile_name))
            return;
        dev_ui_click(platform, editor->dev_ui, dev_ui_button(editor->dev_ui, "Load"), "Load", te_load_question);
        return;
    case te_load_question:
    {
        expect_response("the load question");
        if (editor == nullptr || since < hover_frames)
            return;
        if (const mm_dev_ui_item_button_press* yes = question_button("Yes"))
            dev_ui_click(platform, editor->dev_ui, yes, "the question's Yes", te_loaded);
        return;
    }
    case te_loaded:
        if (waited(settle_limit))
            return fail("the tile did not load after the question's Yes");
        if (editor == nullptr || dev_ui_dialogs_question_open() || since < 30)
            return;
        dev_ui_click(platform, editor->dev_ui, dev_ui_button(editor->dev_ui, "Add Omni Light"), "Add Omni Light",
                     te_added);
        return;
    case te_added:
        expect_response("the added light");
        if (editor == nullptr || editor->selected_object == nullptr || since < hover_frames)
            return;
        light_before = editor->selected_object->get_position();
        clicks_next_step(te_zoom);
        return;
    case te_zoom:
        // The view starts 1100 m away, where a pixel spans a metre: the wheel brings it nearer,
        // a couple of notches at a time while it eases (each notch goes 8 % of the distance).
        if (editor == nullptr)
            return;
        if (editor->camera_distance > -120.0f)
        {
            dev_ui_click(platform, editor->dev_ui, editor->snap_grid_toggle, "Snap Grid", te_snap);
            return;
        }
        if (waited(settle_limit))
            return fail("the wheel left the camera " + std::to_string(-editor->camera_distance) + " m away");
        if (since >= 10 && std::abs(editor->camera_distance - editor->camera_distance_target) < 1.0f)
        {
            if (!script.window.wheel_up(platform.window_width / 2, platform.window_height - 40, 2))
                return fail("no wheel over the view");
            script.acted_frame = script.frame;
        }
        return;
    case te_snap:
    {
        expect_response("the grid snap");
        if (editor == nullptr || !editor->gizmo.snap || editor->selected_object == nullptr || since < hover_frames)
            return;
        // The middle of the move handle's x arrow, which is a hundredth of the gizmo's size long.
        const mm_vec3_f64 middle{light_before.x + 0.005 * editor->gizmo.size, light_before.y, light_before.z};
        const std::optional<ui_window_pixel> at = camera_pixel(platform, editor->camera, middle);
        if (!at || !script.window.move(at->x, at->y))
            return fail("no move to the gizmo's x arrow");
        script.window.last_click = std::to_string(at->x) + " " + std::to_string(at->y);
        clicks_next_step(te_handle_hover);
        return;
    }
    case te_handle_hover:
    {
        if (editor == nullptr || since < hover_frames)
            return;
        if (editor->gizmo.axis != 1)
        {
            clicks_screenshot("gizmo_hover.png");
            return fail("the pointer at " + script.window.last_click + " hovers the gizmo's axis " +
                        std::to_string(editor->gizmo.axis) + ", not x (size " + std::to_string(editor->gizmo.size) +
                        ", the light at " + position_text(light_before) + ", mode " +
                        std::to_string(editor->gizmo.mode) + ", the overlay " +
                        (editor->dev_ui.own_style.hovered != nullptr ? "hovered" : "not hovered") + ", selected " +
                        (editor->selected_object != nullptr ? "yes" : "no") + ")");
        }
        const std::optional<ui_window_pixel> at = camera_pixel(
            platform, editor->camera, {light_before.x + 0.005 * editor->gizmo.size, light_before.y, light_before.z});
        if (!at || !script.window.press(at->x, at->y))
            return fail("no press on the gizmo's x arrow");
        clicks_next_step(te_drag_start);
        return;
    }
    case te_drag_start:
    {
        expect_response("the gizmo's drag");
        if (editor == nullptr || !editor->gizmo.dragging || since < hover_frames)
            return;
        const std::optional<ui_window_pixel> at = camera_pixel(
            platform, editor->camera,
            {light_before.x + 10.0 + 0.005 * editor->gizmo.size, light_before.y, light_before.z});
        if (!at || !script.window.move(at->x, at->y))
            return fail("no drag along the gizmo's x arrow");
        script.window.last_click = std::to_string(at->x) + " " + std::to_string(at->y);
        clicks_next_step(te_drag);
        return;
    }
    case te_drag:
    {
        if (editor == nullptr || since < hover_frames)
            return;
        int x = 0;
        int y = 0;
        if (std::sscanf(script.window.last_click.c_str(), "%d %d", &x, &y) != 2 || !script.window.release(x, y))
            return fail("no release of the gizmo's drag");
        clicks_next_step(te_release);
        return;
    }
    case te_release:
    {
        expect_response("the end of the gizmo's drag");
        if (editor == nullptr || editor->gizmo.dragging || editor->selected_object == nullptr || since < hover_frames)
            return;
        light_after = editor->selected_object->get_position();
        // Snapped to the grid's metre steps: the 10 m aimed at.
        if (std::abs(light_after.x - light_before.x - 10.0) > 1e-3 || std::abs(light_after.y - light_before.y) > 1e-3 ||
            std::abs(light_after.z - light_before.z) > 1e-3)
            return fail("the drag moved the light from " + position_text(light_before) + " to " +
                        position_text(light_after));
        if (!script.window.key("ctrl+z"))
            return fail("no Ctrl+Z");
        clicks_next_step(te_moved);
        return;
    }
    case te_moved:
        expect_response("the undone drag");
        if (editor == nullptr || editor->selected_object == nullptr ||
            math_vec3_f64_distance(editor->selected_object->get_position(), light_before) > 1e-3)
            return;
        if (!script.window.key("ctrl+y"))
            return fail("no Ctrl+Y");
        clicks_next_step(te_undone);
        return;
    case te_undone:
        expect_response("the redone drag");
        if (editor == nullptr || editor->selected_object == nullptr ||
            math_vec3_f64_distance(editor->selected_object->get_position(), light_after) > 1e-3)
            return;
        clicks_next_step(te_redone);
        return;
    case te_redone:
        if (editor == nullptr || since < hover_frames)
            return;
        script.counted_from = editor->show_ocean;
        dev_ui_click(platform, editor->dev_ui, dev_ui_button(editor->dev_ui, "Hide Ocean"), "Hide Ocean", te_ocean);
        return;
    case te_ocean:
        expect_response("the hidden ocean");
        if (editor == nullptr || editor->show_ocean == script.counted_from)
            return;
        // The pointer off the gizmo, over the view's lower edge.
        if (!script.window.move(platform.window_width / 2, platform.window_height - 10))
            return fail("no move off the gizmo");
        clicks_next_step(te_picture);
        return;
    case te_picture:
    {
        // Every second pixel of the 1920 x 1080 window: enough to judge, a quarter of the file.
        if (since == workbench_picture_frames &&
            !script.window.save_picture("tile_light.png", 0, 0, platform.window_width, platform.window_height, 2))
            return fail("no picture of the edited tile");
        if (since <= workbench_picture_frames)
            return;
        const char* data = std::getenv("TIDEHOLLOW_DATA");
        const std::filesystem::path tile =
            std::filesystem::path(data != nullptr ? data : "") / "rom/data/tiles/island12.xml";
        std::error_code error;
        tile_written_before = std::filesystem::last_write_time(tile, error);
        if (!script.window.key("ctrl+s"))
            return fail("no Ctrl+S");
        clicks_next_step(te_saved);
        return;
    }
    case te_saved:
    {
        expect_response("the saved tile");
        const char* data = std::getenv("TIDEHOLLOW_DATA");
        std::error_code error;
        const std::filesystem::file_time_type written = std::filesystem::last_write_time(
            std::filesystem::path(data != nullptr ? data : "") / "rom/data/tiles/island12.xml", error);
        if (editor == nullptr || error || written == tile_written_before)
            return;
        // The editor's left column runs to about 1000 pixels and does not scroll: a pointer
        // cannot reach what lies below the window's edge.
        const mm_dev_ui_item_button_press* test = dev_ui_button(editor->dev_ui, "Test (creative)");
        const std::optional<ui_window_pixel> at = dev_ui_pixel(platform, editor->dev_ui, test);
        if (at && (at->y < 0 || at->y >= platform.window_height))
            return fail("\"Test (creative)\" lies at y " + std::to_string(at->y) + ", outside the window of height " +
                        std::to_string(platform.window_height));
        dev_ui_click(platform, editor->dev_ui, test, "Test (creative)", te_testing);
        return;
    }
    case te_testing:
        // A new world under the sanitizers: many minutes on a busy machine.
        if (waited(std::chrono::seconds(1200)))
            return fail("\"Test (creative)\" started no game");
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view))
            return;
        if (view.base_island != "data/tiles/island12.xml")
            return fail("the test game starts on \"" + view.base_island + "\"");
        if (!journey_tile_map.load_file(platform.file_system, mm_string("data/tiles/island12_map_geometry.bin")) ||
            !journey_tile_map.layers[0].is_drawable())
            return fail("the saved tile has no map fill to probe");
        clicks_next_step(te_world_light);
        return;
    case te_world_light:
    {
        // The world streams the island in: its objects stand at its cell once it is live.
        c_application_state_game* game = running_game(application);
        if (waited(settle_limit))
            return fail("island12 never went live in the test game");
        if (game == nullptr || game->scene == nullptr)
            return;
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        const c_pseudo_data_tile* cell = journey_tile_cell(*game->scene);
        std::string lights;
        bool live = false;
        bool found = false;
        mm_vec3_f64 expected{};
        if (cell != nullptr && cell->is_live() && cell->tile != nullptr)
        {
            live = true;
            expected = {double(cell->x) * c_world_tile::cell_size + light_after.x, light_after.y,
                        double(cell->z) * c_world_tile::cell_size + light_after.z};
            for (const c_scene_object_light_omni* light : cell->tile->definition.lights_omni)
            {
                const mm_vec3_f64 at = math_mat4_f64_translation(light->transform);
                lights += " (" + position_text(at) + ")";
                found = found || math_vec3_f64_distance(at, expected) < 1e-2;
            }
        }
        if (locked)
            game->thread.logic_lock.unlock();
        if (!live)
            return;
        if (!found)
            return fail("island12's omni lights in the test game stand at" + lights + ", none at " +
                        position_text(expected));
        script.window.focus();
        if (!script.window.key("m"))
            return fail("no key for the map");
        clicks_next_step(te_map_opening);
        return;
    }
    case te_map_opening:
    {
        // The map glides to the player and eases its zoom: the probes are looked for once it
        // holds still, and the wheel widens the view until both show.
        c_application_state_game* game = running_game(application);
        const auto* map = game != nullptr && game->simulation != nullptr && game->simulation->is_map_open()
                              ? dynamic_cast<const c_mission_map*>(game->simulation->map)
                              : nullptr;
        if (waited(settle_limit))
            return fail(map == nullptr ? std::string("the map key opened no map")
                                       : "the open map never showed both island12's land and the sea round it (zoom " +
                                             std::to_string(map->zoom) + ")");
        if (map == nullptr)
            return;
        // The picture on screen is the last frame's: the view must have held still since then.
        const mm_vec3_f64 eye = math_mat4_f64_translation(map->map_camera.transform);
        const double moved = math_vec3_f64_distance(eye, map_eye_before);
        map_eye_before = eye;
        if (since < 30 || moved > 0.05 || std::abs(map->zoom - map->zoom_target) > 0.01f * map->zoom_target)
            return;
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        const c_pseudo_data_tile* cell = journey_tile_cell(*game->scene);
        const bool found = cell != nullptr && find_map_probes(platform, *map, *cell);
        if (locked)
            game->thread.logic_lock.unlock();
        if (!found)
        {
            if (map->zoom_target >= c_mission_map::zoom_max)
                return fail("the map's widest view shows no probes on island12");
            if (!script.window.wheel_down(platform.window_width / 2, platform.window_height / 2, 2))
                return fail("no wheel over the map");
            script.acted_frame = script.frame;
            return;
        }
        clicks_screenshot("tile_map.png");
        std::FILE* probes = std::fopen("tile_map_probes.txt", "w");
        if (probes == nullptr)
            return fail("no tile_map_probes.txt");
        std::fprintf(probes, "land %d %d\nsea %d %d\n", map_land_probe.x, map_land_probe.y, map_sea_probe.x,
                     map_sea_probe.y);
        std::fclose(probes);
        if (!script.window.key("m"))
            return fail("no key to close the map");
        clicks_next_step(te_map_closing);
        return;
    }
    case te_map_closing:
    {
        c_application_state_game* game = running_game(application);
        if (waited(settle_limit))
            return fail("the map key left the map open");
        if (game == nullptr || game->simulation == nullptr || game->simulation->is_map_open())
            return;
        queue_codes(2, {1, 12, 11, 11});
        clicks_next_step(te_to_menu);
        return;
    }
    default:
        back_to_menu_then_quit(application, te_quitting);
        return;
    }
}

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

constexpr const char* mission_addon_name = "harbour_test";
constexpr const char* mission_location_name = "HARBOUR";
// Island12's pier and slipway, in the tile's own frame (data/tiles/island12.xml).
const mm_vec3_f64 mission_pier{75.0, 1.6, 262.0};
const mm_vec3_f64 mission_slipway{40.0, 0.0, 244.0};
// Where the boat may float beside the slipway, off its ramp (which the pointer's ray passes
// through to the sea): tried in turn until the pointer there finds the sea.
const mm_vec3_f64 mission_water_offsets[] = {{-20.0, 0.0, 25.0}, {-25.0, 0.0, 35.0}, {-20.0, 0.0, 15.0},
                                             {-30.0, 0.0, 25.0}, {-15.0, 0.0, 40.0}};
// The new game must spawn the location within this (wall clock, from the simulation's first
// frame).
constexpr auto mission_spawn_limit = std::chrono::seconds(60);
constexpr double mission_vehicle_reach = 3.0;

struct mission_journey
{
    uint32_t water_try = 0;
    // The boat's component in the editor, in the tile's frame.
    mm_vec3_f64 boat_local{};
    mm_vec3_f64 boat_aim{};
    std::string script_text;
    std::vector<std::string> script_lines;
    std::chrono::steady_clock::time_point game_started;
    uint32_t spawned_vehicle = 0;
};
mission_journey mission;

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
    return editor != nullptr && editor->ui_root != nullptr && editor->current_view == view;
}

std::optional<ui_window_pixel> mission_pixel(const mm_platform& platform, const c_game_state_mission_editor& editor,
                                             const mm_vec3_f64& point)
{
    const std::optional<ui_window_pixel> at = camera_pixel(platform, editor.camera, point);
    if (!at || at->x < 0 || at->y < 0 || at->x >= int32_t(platform.window_width) ||
        at->y >= int32_t(platform.window_height))
        return std::nullopt;
    return at;
}

bool mission_aim(const mm_platform& platform, const c_game_state_mission_editor& editor, const mm_vec3_f64& point,
                 const char* what)
{
    const std::optional<ui_window_pixel> at = mission_pixel(platform, editor, point);
    if (!at || !script.window.move(at->x, at->y))
    {
        fail(std::string("the editor's view does not show ") + what);
        return false;
    }
    script.window.last_click = std::to_string(at->x) + " " + std::to_string(at->y);
    return true;
}

const c_playlist_location_component* mission_component_of(const c_game_state_mission_editor& editor, uint32_t kind)
{
    if (editor.current_location == nullptr)
        return nullptr;
    for (const c_playlist_location_component* component : editor.current_location->components)
        if (component->component_type == kind)
            return component;
    return nullptr;
}

mm_vec3_f64 mission_component_position(const c_playlist_location_component& component)
{
    return {double(component.spawn_transform.m[12]), double(component.spawn_transform.m[13]),
            double(component.spawn_transform.m[14])};
}

// The overview's card of the addon's one location.
c_ui_mission_editor_playlist_view::location_card* mission_card(c_game_state_mission_editor& editor)
{
    c_ui_mission_editor_playlist_view* overview = editor.ui_root->playlist_view;
    if (overview == nullptr || overview->locations == nullptr || overview->locations->thumbnails.size() != 1)
        return nullptr;
    return overview->locations->thumbnails.get(0);
}

// Selects all of the edit box the keyboard is in, deletes it and types the text a few frames
// later; true once done.
bool mission_retype(uint32_t since, const std::string& text, bool then_return)
{
    if (!mc_select_all(since))
        return false;
    const uint32_t base = hover_frames + 16;
    if (since == base)
        script.window.key("BackSpace");
    if (since == base + 5)
        script.window.type(text);
    if (since == base + 10 && then_return)
        script.window.key("Return");
    return since > base + 16;
}

std::string mission_edit_text(const c_ui_element_editbox* box)
{
    return box != nullptr && box->content != nullptr ? std::string(box->content->text.c_str()) : std::string();
}

// The first card of a location chooser whose location is the one wanted; null without one.
template <typename wanted_t>
const c_ui_mission_editor_location_selector::location* mission_selector_card(
    const c_ui_mission_editor_location_selector& selector, wanted_t wanted)
{
    for (c_ui_element_composite_ext* item : selector.grid->items)
        if (const auto* card = dynamic_cast<const c_ui_mission_editor_location_selector::location*>(item);
            card != nullptr && card->location_option != nullptr && wanted(*card->location_option))
            return card;
    return nullptr;
}

// The chat lines the script announced, "harbour: <type>".
bool mission_announced(c_application_state_game& game, const char* type)
{
    c_ui_element_chat_box* chat = chat_box_of(game);
    if (chat == nullptr || chat->messages == nullptr)
        return false;
    for (c_ui_element_composite_ext* item : chat->messages->items)
    {
        const auto* line = static_cast<const c_ui_element_chat_box::chat_message*>(item);
        if (line->text == mm_string(type))
            return true;
    }
    return false;
}

void step_mission_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    c_application_state_menu* menu = running_menu(application);
    c_application_state_game* game = running_game(application);
    c_game_state_mission_editor* editor = running_mission_editor(game);
    c_ui_mission_editor_interface* root = editor != nullptr ? editor->ui_root : nullptr;
    const uint32_t since = script.frame - script.acted_frame;
    switch (script.step)
    {
    case mj_title:
    {
        if (!menu_shown(application))
            return;
        if (script.acted_frame == 0)
        {
            script.acted_frame = script.frame;
            return;
        }
        std::ifstream typed("mission_script.lua", std::ios::binary);
        mission.script_text.assign(std::istreambuf_iterator<char>(typed), std::istreambuf_iterator<char>());
        if (mission.script_text.empty())
            return fail("no mission_script.lua to type");
        mission.script_lines.clear();
        for (std::string rest = mission.script_text; !rest.empty();)
        {
            const size_t end = rest.find('\n');
            mission.script_lines.push_back(rest.substr(0, end));
            rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
        }
        if (since > title_settle_frames)
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button, mj_career_loading);
        return;
    }
    case mj_career_loading:
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view) || game == nullptr || !view.has_character)
            return;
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
        if (!mission_view_is(editor, mission_editor_view_overview) || editor->playlist.locations.size() != 1 ||
            since < title_settle_frames)
            return;
        const c_playlist_location& added = *editor->playlist.locations.get(0);
        if (std::string(added.tile.c_str()) != "data/tiles/island12.xml")
            return fail(std::string("the location's tile is ") + added.tile.c_str());
        if (c_ui_mission_editor_playlist_view::location_card* card = mission_card(*editor))
            clicks_click(platform, editor->ui, card->name_box, mj_rename_typing);
        return;
    }
    case mj_rename_typing:
        if (!mission_retype(since, mission_location_name, true))
            return;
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
        write_probes(platform, editor->ui, "overview", {mission_card(*editor)->image});
        clicks_screenshot("overview.png");
        clicks_click(platform, editor->ui, mission_card(*editor)->edit_button, mj_open_location);
        return;
    case mj_open_location:
        expect_response("the location view");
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
        if (zone == nullptr || editor->current_view == mission_editor_view_place_component)
            return;
        const mm_vec3_f64 at = mission_component_position(*zone);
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
        for (const c_ui_element_file_thumbnail* tile : grid.entries)
            if (std::string(tile->path.c_str()).find(boat_name) != std::string::npos)
            {
                clicks_click(platform, editor->ui, tile, mj_boat_pending);
                return;
            }
        if (since > click_response_frames)
            fail("the vehicle list has no journey_boat");
        return;
    }
    case mj_boat_pending:
        expect_response("placing the boat");
        if (!mission_view_is(editor, mission_editor_view_place_component) || editor->pending_vehicle == nullptr)
            return;
        mission.water_try = 0;
        clicks_next_step(mj_boat_aim);
        return;
    case mj_boat_aim:
    {
        if (since < hover_frames)
            return;
        if (mission.water_try >= std::size(mission_water_offsets))
            return fail("no water by the slipway under the pointer");
        const mm_vec3_f64& offset = mission_water_offsets[mission.water_try];
        mission.boat_aim = {mission_slipway.x + offset.x, 0.0, mission_slipway.z + offset.z};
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
        if (std::abs(point.y) > 0.5 || std::hypot(point.x - mission.boat_aim.x, point.z - mission.boat_aim.z) > 3.0)
        {
            ++mission.water_try;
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
        mission.boat_local = mission_component_position(*boat);
        std::fprintf(stderr, "session_peer: the boat stands at %s in the tile\n", position_text(mission.boat_local).c_str());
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
        if (since == workbench_picture_frames)
            script.window.move(platform.window_width / 2, platform.window_height / 8);
        if (since < workbench_picture_frames * 2)
            return;
        // The probe: the boat's hull, which holds still while the sea moves round it.
        std::FILE* probes = std::fopen("location_probes.txt", "w");
        if (probes == nullptr)
            return fail("no location_probes.txt");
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
        clicks_click(platform, editor->ui, root->script_editor->script_page->edit_box, mj_script_typing);
        return;
    case mj_script_typing:
    {
        // A line in one frame and its Return key in a later one: typed at once, the text lost
        // its line breaks in the script box.
        if (!mc_select_all(since))
            return;
        const uint32_t base = hover_frames + 16;
        if (since < base || (since - base) % 4 != 0)
            return;
        const std::vector<std::string>& lines = mission.script_lines;
        const uint32_t k = (since - base) / 4;
        bool typed = true;
        if (k == 0)
            typed = script.window.key("BackSpace");
        else if (k - 1 < lines.size() * 2 - 1)
            typed = (k - 1) % 2 == 0 ? (lines[(k - 1) / 2].empty() || script.window.type(lines[(k - 1) / 2]))
                                     : script.window.key("Return");
        if (!typed)
            return fail("no typing into the script editor");
        if (k >= lines.size() * 2 - 1)
            clicks_next_step(mj_script_done);
        return;
    }
    case mj_script_done:
        if (since < 30)
            return;
        clicks_click(platform, editor->ui, root->script_editor->script_page->done_button, mj_save_view);
        return;
    case mj_save_view:
        expect_response("the location after Done");
        if (!mission_view_is(editor, mission_editor_view_location) || since < 10)
            return;
        if (const std::string kept = editor->playlist.script.script_text.c_str(); kept != mission.script_text)
        {
            size_t same = 0;
            while (same < kept.size() && same < mission.script_text.size() && kept[same] == mission.script_text[same])
                ++same;
            std::string after;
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
        for (mm_ui_element* child : root->save_view->saved_tab->list->header->children)
            if (auto* button = dynamic_cast<c_ui_element_file_list::list_button*>(child);
                button != nullptr && button->release_command == c_ui_mission_editor_save_view::save_new_code)
            {
                clicks_click(platform, editor->ui, button->button, mj_save_name_typing);
                return;
            }
        return fail("the save view has no new row");
    case mj_save_name_typing:
        if (since < hover_frames && !mission_view_is(editor, mission_editor_view_save_name))
            return;
        if (!mission_retype(since, mission_addon_name, false))
            return;
        clicks_click(platform, editor->ui, root->save_name_dialog->confirm_button, mj_saved);
        return;
    case mj_saved:
        expect_response("the saved addon");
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
        if (menu != nullptr)
            return clicks_next_step(mj_menu_again);
        expect_response("the unsaved progress question");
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
                if (entry->enabled)
                    return fail("the saved addon is enabled before its switch was clicked");
                clicks_click(platform, menu->ui, entry->switch_button, mj_addon_enabled);
                return;
            }
        }
        if (since > click_response_frames)
            fail("the saved tab lists no harbour_test");
        return;
    }
    case mj_addon_enabled:
    {
        expect_response("the addon's switch");
        c_ui_env_mod_selector* addons = menu != nullptr ? menu->interface->addon_selector : nullptr;
        if (addons == nullptr)
            return;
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
        if (view.base_island != "data/tiles/island12.xml")
            return fail("the new game starts on " + view.base_island);
        mission.game_started = std::chrono::steady_clock::now();
        clicks_next_step(mj_spawned);
        return;
    case mj_spawned:
    {
        if (game == nullptr)
            return;
        if (std::chrono::steady_clock::now() - mission.game_started > mission_spawn_limit)
            return fail(std::string("within 60 s the chat ") + (mission_announced(*game, "zone") ? "had" : "lacked") +
                        " the zone and " + (mission_announced(*game, "vehicle") ? "had" : "lacked") +
                        " the vehicle, with " + std::to_string(view.vehicles.size()) + " vehicles in the world");
        if (!mission_announced(*game, "zone") || !mission_announced(*game, "vehicle"))
            return;
        // The island's cell is the one the player starts on; the tile's frame has its origin at
        // the cell's centre.
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        const c_pseudo_data_tile* cell = game->scene->tile_layout.find_tile_at(view.character.x, view.character.z);
        const mm_vec3_f64 wanted{cell != nullptr ? cell->x * c_world_tile::cell_size + mission.boat_local.x : 0.0,
                                 mission.boat_local.y,
                                 cell != nullptr ? cell->z * c_world_tile::cell_size + mission.boat_local.z : 0.0};
        if (locked)
            game->thread.logic_lock.unlock();
        if (cell == nullptr)
            return fail("the player stands on no cell");
        for (const vehicle_view& v : view.vehicles)
            if (std::hypot(v.position.x - wanted.x, v.position.z - wanted.z) <= mission_vehicle_reach)
            {
                mission.spawned_vehicle = v.id;
                std::FILE* found = std::fopen("mission_vehicle.txt", "w");
                if (found != nullptr)
                {
                    std::fprintf(found, "wanted %.3f %.3f %.3f vehicle %u %.3f %.3f %.3f\n", wanted.x, wanted.y,
                                 wanted.z, v.id, v.position.x, v.position.y, v.position.z);
                    std::fclose(found);
                }
                clicks_next_step(mj_game_picture);
                return;
            }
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
        if (c_ui_element_chat_box* chat = chat_box_of(*game))
            write_probes(platform, game->ui, "game", {chat});
        clicks_screenshot("game.png");
        queue_codes(2, {1, 12, 11, 11});
        clicks_next_step(mj_to_menu);
        return;
    default:
        back_to_menu_then_quit(application, mj_quitting);
        return;
    }
}

void step_editor_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    c_application_state_menu* menu = running_menu(application);
    c_application_state_game* game = running_game(application);
    c_game_state_vehicle_editor* editor = current_editor(game);
    c_ui_vehicle_editor_interface* root = editor != nullptr ? editor->ui_root : nullptr;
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

bool observe_frame(mm_platform& platform, c_application& application)
{
    ++script.frame;
    const frame_view view = look(application);
    write_report(view);
    switch (script.role)
    {
    case role_single:
        step_single(application, view);
        break;
    case role_host:
        step_host(application, view);
        break;
    case role_client:
        step_client(application, view);
        break;
    case role_menu_picture:
        step_menu_picture(platform, application);
        break;
    case role_benchmark:
        step_benchmark(platform, application, view);
        break;
    case role_settings:
    case role_settings_restarted:
        script.window.attach(platform);
        ++script.step_frames;
        if (script.role == role_settings)
            step_settings(application, platform);
        else
            step_settings_restarted(application, platform, view);
        break;
    case role_menu_clicks:
        script.window.attach(platform);
        step_menu_clicks(platform, application, view);
        break;
    case role_browser:
        script.window.attach(platform);
        step_browser(platform, application);
        break;
    case role_sessions:
        step_sessions(application, view);
        break;
    case role_workbench:
        step_workbench(platform, application, view);
        break;
    case role_editor_clicks:
    case role_microcontroller_clicks:
        script.window.attach(platform);
        step_editor_clicks(platform, application, view);
        break;
    case role_tile_clicks:
        script.window.attach(platform);
        step_tile_clicks(platform, application, view);
        break;
    case role_mission_clicks:
        script.window.attach(platform);
        step_mission_clicks(platform, application, view);
        break;
    case role_component_clicks:
        script.window.attach(platform);
        if (script.step >= ce_title && script.step < cc_chooser_open)
            step_component_editor_clicks(platform, application);
        else
            step_editor_clicks(platform, application, view);
        break;
    }
    if (std::chrono::steady_clock::now() > script.deadline)
        fail("the time ran out at step " + std::to_string(script.step));
    // Quit (code 9) was pushed: the game leaves by itself.
    script.finished = script.codes.empty() && ((script.role == role_single && script.step == 3) ||
                                               (script.role == role_host && script.step == 6) ||
                                               (script.role == role_client && script.step == 3) ||
                                               (script.role == role_menu_picture && script.step == 2) ||
                                               (script.role == role_benchmark && script.step == 3) ||
                                               (script.role == role_settings && script.step == 11) ||
                                               (script.role == role_settings_restarted && script.step == 11) ||
                                               (script.role == role_menu_clicks && script.step == clicks_quitting) ||
                                               (script.role == role_browser && script.step == browser_quitting + 1) ||
                                               (script.role == role_sessions && script.step == sessions_quitting) ||
                                               (script.role == role_workbench && script.step == workbench_quitting) ||
                                               ((script.role == role_editor_clicks || script.role == role_microcontroller_clicks ||
                                                 script.role == role_component_clicks) &&
                                                script.step == editor_quitting) ||
                                               (script.role == role_tile_clicks && script.step == te_quitting) ||
                                               (script.role == role_mission_clicks && script.step == mj_quitting));
    return script.failure.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fputs("usage: session_peer single|host|client|menu_picture|benchmark|settings|settings_restarted|menu_clicks|"
                   "browser|sessions|workbench|editor_clicks|microcontroller_clicks|component_clicks|tile_clicks|mission_clicks [--password=<text>|--host=<id>] [game arguments...]\n",
                   stderr);
        return 2;
    }
    const std::string role = argv[1];
    if (role == "single")
        script.role = role_single;
    else if (role == "host")
        script.role = role_host;
    else if (role == "client")
        script.role = role_client;
    else if (role == "menu_picture")
        script.role = role_menu_picture;
    else if (role == "benchmark")
        script.role = role_benchmark;
    else if (role == "settings")
        script.role = role_settings;
    else if (role == "settings_restarted")
        script.role = role_settings_restarted;
    else if (role == "menu_clicks")
        script.role = role_menu_clicks;
    else if (role == "browser")
        script.role = role_browser;
    else if (role == "sessions")
        script.role = role_sessions;
    else if (role == "workbench")
        script.role = role_workbench;
    else if (role == "editor_clicks")
        script.role = role_editor_clicks;
    else if (role == "microcontroller_clicks")
        script.role = role_microcontroller_clicks;
    else if (role == "tile_clicks")
    {
        script.role = role_tile_clicks;
        script.step = te_title;
    }
    else if (role == "mission_clicks")
    {
        script.role = role_mission_clicks;
        script.step = mj_title;
    }
    else if (role == "component_clicks")
    {
        script.role = role_component_clicks;
        script.step = ce_title;
    }
    else
    {
        std::fprintf(stderr, "session_peer: unknown role \"%s\"\n", role.c_str());
        return 2;
    }
    int first_game_argument = 2;
    constexpr const char* password_option = "--password=";
    constexpr const char* host_option = "--host=";
    if (argc > 2 && std::strncmp(argv[2], password_option, std::strlen(password_option)) == 0)
    {
        script.password = argv[2] + std::strlen(password_option);
        first_game_argument = 3;
    }
    else if (argc > 2 && std::strncmp(argv[2], host_option, std::strlen(host_option)) == 0)
    {
        script.listed_host = std::strtoull(argv[2] + std::strlen(host_option), nullptr, 10);
        first_game_argument = 3;
    }
    script.deadline =
        std::chrono::steady_clock::now() + ((script.role == role_menu_clicks || script.role == role_sessions || script.role == role_editor_clicks || script.role == role_microcontroller_clicks || script.role == role_component_clicks || script.role == role_tile_clicks || script.role == role_mission_clicks) ? menu_clicks_time_limit : time_limit);
    script.report = std::fopen("report.txt", "w");
    ticks.file = std::fopen("ticks.txt", "w");

    // The game sees its own name and the arguments after the driver's.
    std::vector<char*> game_argv{argv[0]};
    for (int i = first_game_argument; i < argc; ++i)
        game_argv.push_back(argv[i]);
    game_argv.push_back(nullptr);
    const int code = application_main(int(game_argv.size() - 1), game_argv.data(), observe_frame, observe_tick);

    if (script.report != nullptr)
        std::fclose(script.report);
    if (ticks.file != nullptr)
        std::fclose(ticks.file);
    if (!script.failure.empty())
    {
        std::fprintf(stderr, "session_peer %s: %s\n", role.c_str(), script.failure.c_str());
        return 2;
    }
    if (!script.finished)
    {
        std::fprintf(stderr, "session_peer %s: the game ended at step %u (code %d)\n", role.c_str(), script.step, code);
        return code != 0 ? code : 2;
    }
    return code;
}
