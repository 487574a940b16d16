// The "workbench" role: the start island's workbench opened by the host's message, the
// vehicle editor pictured, Escape pressed, the world shown again.
#include "engine/net/transport/buffer_compression.h"
#include "engine/platform/e_key_code.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/session/vehicles/workbench_vehicle_block.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_scene.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"
#include "session_peer/session_peer_vehicle_editor.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <GLFW/glfw3.h>

#include <string>

namespace session_peer
{
namespace
{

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

constexpr uint32_t workbench_blocks = 3;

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

} // namespace

const journey workbench_journey = {
    .name = "workbench",
    .role = role_workbench,
    .first_step = 0,
    .pointer = false,
    .limit = time_limit,
    .step = step_workbench,
    .quit_step = workbench_quitting,
};

} // namespace session_peer
