/*
 * Reads the application's current state into a plain frame_view, writes that as a report line and
 * answers the questions the journeys ask of a frame. look first finds out whether the menu or a
 * game runs, through running_menu and running_game, then copies the values out, so the report and
 * the checks on a view need no lock. World and session data belong to the logic thread while it
 * runs and are copied under its lock; the editor and the chat box belong to the main thread and
 * are read outside it. The picture and GL checks work on the current context, so they have to run
 * on the thread that holds it.
 */
#include "session_peer/session_peer_frame.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_views.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/scene/c_scene.h"
#include "session_peer/session_peer_script.h"

#include <GL/glew.h>
#include <lodepng.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace session_peer
{

c_application_state_game* running_game(c_application& application)
{
    // In other phases the state is not looked at, so both this and running_menu give null and look
    // leaves the view's kind at 0.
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

// Takes no lock itself: the caller must hold the logic lock while the logic thread runs, as look
// does. Entries that are not spawned, or whose main body has no physics object, are left out, so
// the result may be shorter than the world's list.
std::vector<vehicle_view> vehicles_of(const c_scene& world)
{
    std::vector<vehicle_view> found;
    for (const c_vehicle_local_container_entry* entry : world.vehicles.entries)
    {
        if (!entry->is_spawned())
            continue;
        const c_scene_vehicle_group& group = *entry->group;
        // An index outside the group's bodies falls back to the first body: with 3 bodies, index 2
        // is used as it is and 3 becomes 0.
        const uint32_t main = group.heaviest_body_index < group.bodies.size() ? group.heaviest_body_index : 0;
        const c_scene_vehicle_body& body = *group.bodies.get(main);
        if (body.physics_object == nullptr)
            continue;
        vehicle_view vehicle;
        vehicle.id = entry->vehicle_id;
        vehicle.position = math_mat4_f64_translation(body.physics_object->get_transform());
        // The server moves the bodies itself, so it has no first motion state to wait for.
        vehicle.moved = network_is_server() || body.motion_replication.initialised != 0;
        vehicle.stamp = network_is_server() ? 0 : body.motion_replication.network_tick;
        vehicle.is_static = group.is_static;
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
        // Without a focus object `has_character` stays false and the position stays at zero, so
        // check the flag before using the position.
        if (const dynamic_object_data* record = game->scene->focus_object)
        {
            view.has_character = true;
            view.character = math_mat4_f64_translation(record->transform);
        }
        // Copied by value inside the lock, which lets the view outlive the world's own entries.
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
            // Sums over all bodies: bodies with 3 and 2 components report 5.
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
                // Overwritten for each line, so the last message in the list remains after the
                // loop.
                view.last_chat = std::string(line->sender.c_str()) + ": " + line->text.c_str();
                // Once one line holds the host's text the flag stays set for the rest of the loop,
                // whatever lines follow. The search covers "sender: text" as a whole.
                view.heard_host = view.heard_host || view.last_chat.find(chat_line) != std::string::npos;
            }
        }
    }
    return view;
}

// Writes one line per call, in pieces, and does nothing without an open report. The field names
// and their order are the format, so a change here has to be matched by whatever reads the report.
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
    // Each vehicle adds four values, its id and position, without a label. The count written just
    // before tells where they end: "vehicles 2" is followed by eight numbers, then "editor".
    for (const vehicle_view& vehicle : view.vehicles)
        std::fprintf(script.report, " %u %.3f %.3f %.3f", vehicle.id, vehicle.position.x, vehicle.position.y,
                     vehicle.position.z);
    std::fprintf(script.report, " editor %d %d %d %d", view.editor_view, view.editor_mode, view.editor_components,
                 view.editor_links);
    // The texts go in quotes as they are, without escaping, so a quote inside a chat line appears
    // unchanged in the report.
    std::fprintf(script.report, " status \"%s\" password \"%s\" last_chat \"%s\" step %u base \"%s\"\n",
                 view.join_status.c_str(), view.password_message.c_str(), view.last_chat.c_str(), script.step,
                 view.base_island.c_str());
    // Flushed on each line, so that the frames up to a crash or a killed process are in the file.
    std::fflush(script.report);
}

bool in_simulation(const frame_view& view)
{
    return view.kind == 2 && view.game_state == game_state_index_simulation;
}

bool menu_shown(c_application& application)
{
    c_application_state_menu* menu = running_menu(application);
    // Its buttons fade in over some steps after a view leads back to it (hidden at first),
    // and a frame may come right after the step that chose it.
    return menu != nullptr && menu->fade_phase == c_application_state_menu::fade_shown && menu->interface != nullptr &&
           menu->interface->current_view == c_ui_main_menu_interface::view_default &&
           menu->interface->default_view->alpha > 0.9f;
}

bool faded_in(c_application& application)
{
    c_application_state_game* game = running_game(application);
    // No simulation yet counts as not faded in, so a caller can ask from the first frame on.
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

void save_window_picture(const mm_platform& platform, const char* file)
{
    const uint32_t width = platform.framebuffer_width;
    const uint32_t height = platform.framebuffer_height;
    std::vector<uint8_t> rows(size_t(width) * height * 4);
    // Lets all drawing issued so far complete before the pixels are read.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, to fit the buffer of width * height * 4 bytes; the
    // alignment goes back to GL's default of 4 after the read.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<uint8_t> picture(rows.size());
    const size_t stride = size_t(width) * 4;
    // GL hands over the bottom row first and a PNG starts with the top one, so the rows are turned
    // over: of 3 rows, row 0 goes to row 2 and row 1 stays.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(&picture[size_t(height - 1 - y) * stride], &rows[size_t(y) * stride], stride);
    // Every fourth byte is alpha. Whatever blending left there would make parts of the PNG
    // see-through, so it is set to opaque.
    for (size_t i = 3; i < picture.size(); i += 4)
        picture[i] = 255;
    if (lodepng::encode(file, picture, width, height) != 0)
        fail(std::string("cannot write ") + file);
}

void check_gl_errors()
{
    // Reading an error also clears it. Call this once a frame, or an error left by an earlier
    // frame is reported with a later frame's number.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        fail("GL error " + std::to_string(error) + " after frame " + std::to_string(script.frame));
}

} // namespace session_peer
