/*
 * Builds a screen for each usable monitor record of the frame by letting the connected scripts
 * draw into that screen's list, one after another. A video feedback loop keeps the scripts from
 * running at all, and the first script found not running ends the loop. Either way an error screen
 * is drawn and the monitor block keeps the status and a tooltip text. The finished screens belong
 * to the frame; the scripts only borrow pointers into them.
 */
#include "game/session/view/monitor_screens.h"

#include "game/logic/lua/c_microprocessor_lua_script.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/view/c_render_frame.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_video.h"

#include <algorithm>

namespace
{

using monitor = c_scene_vehicle_component_monitor;

// The error screen's blue, and its white.
constexpr mm_color8 error_blue{1, 0, 173, 255};
constexpr mm_color8 error_white{255, 255, 255, 255};
constexpr const char* stop_line = "\n\n*** STOP: 0x00000000";
constexpr const char* script_problem = "A problem has been detected in one or more connected scripts.\n\n\n";

bool lists_vehicle(const mm_queue<uint32_t>& ids, uint32_t id)
{
    for (uint32_t listed : ids)
        if (listed == id)
            return true;
    return false;
}

// A "<" followed by a digit and ">" recolours tooltip text: the script's own text is shown
// as it is.
mm_string escape_tooltip(const mm_string& text)
{
    // With this, "a<3>b" reaches the tooltip as "a<<3>b".
    return text.replace_all("<", "<<");
}

// The error's body on the screen and its tooltip text.
void error_texts(uint32_t status, const mm_string& error, mm_string& body, mm_string& tooltip)
{
    if (status == monitor::monitor_error_feedback_loop)
    {
        body = mm_string("A problem has been detected in the monitor's input video feed.\n\n\n"
                         "SIGNAL_FAILURE\n\n\nVideo feedback loop detected");
        tooltip = mm_string("<3>signal error<1>\nvideo feedback loop detected");
    }
    else
    {
        const char* failure = status == monitor::monitor_error_compile ? "SCRIPT_COMPILE_FAILURE\n\n\n"
                              : status == monitor::monitor_error_tick  ? "TICK_FAILURE\n\n\n"
                                                                       : "DRAW_FAILURE\n\n\n";
        // A status that is neither compile nor tick is reported as a draw failure, here and in the
        // body.
        const char* title = status == monitor::monitor_error_compile ? "<3>compile error<1>\n"
                            : status == monitor::monitor_error_tick  ? "<3>tick error<1>\n"
                                                                     : "<3>draw error<1>\n";
        body = mm_string(script_problem);
        body.append(mm_string(failure));
        body.append(error);
        tooltip = mm_string(title);
        // Only the tooltip reads colour marks, so the body above takes the error unescaped.
        tooltip.append(escape_tooltip(error));
    }
    body.append(mm_string(stop_line));
}

void draw_error_screen(c_screen_draw_list& list, const mm_font& font, uint32_t width, uint32_t height,
                       const mm_string& body)
{
    // The clear goes in after whatever the scripts managed to draw, so the error replaces a
    // half-made picture. A clear batch already at the end is reused and only recoloured.
    if (list.batches.empty() || list.batches.get(list.batches.size() - 1)->kind != screen_draw_batch_clear)
        list.begin_batch(screen_draw_batch_clear);
    c_screen_draw_batch& clear = *list.batches.get(list.batches.size() - 1);
    clear.color = error_blue;
    list.add_rect_filled(2.0f, 28.0f, 2.0f, 9.0f, error_white);
    list.add_text(font, {3.0f, 3.0f}, mm_string("ERROR"), error_blue);
    // On a 100 by 64 screen the box is 96 by 51: from x = 2 to 98 and y = 11 to 62, which leaves 2
    // pixels free at the right and bottom.
    list.add_text_box(float(width) - 4.0f, font, {2.0f, 11.0f}, float(height) - 13.0f, 0, body, error_white);
}

} // namespace

void build_monitor_screens(c_game_state_logic& logic, c_render_frame& frame, const mm_queue<uint32_t>& vehicle_ids,
                           const monitor_screen_record* fed)
{
    for (const monitor_screen_record& entry : frame.draw_lists.monitor_screens)
    {
        // The scripts draw into the resolve target; the camera's picture has the screen target.
        if (entry.monitor == nullptr || entry.resolve_target.empty())
            continue;
        monitor& block = *entry.monitor;
        const c_vehicle_logic_data_video& video = block.input_video.value;
        auto* screen = new c_monitor_screen;
        frame.monitor_screens.push_back_owned(screen);
        screen->screen_target = entry.resolve_target;
        screen->camera_power = entry.camera_power;
        // Compares addresses, not contents: `fed` must point into this same list.
        screen->shows_feed = &entry == fed ? 1 : 0;
        screen->has_camera = entry.camera_vehicle_id != 0 ? 1 : 0;
        screen->video_flag = video.noise;
        screen->noise_seed = entry.phase;

        // Pixels, y down, centred on the pixels' middles.
        mm_camera_orthographic& camera = screen->camera;
        camera.set_extents(0.0f, float(entry.width), float(entry.height), 0.0f);
        camera.near_plane = 1.0f;
        camera.far_plane = 1000.0f;
        math_mat4_f64_set_identity(camera.transform);
        // The half-pixel shift puts x = 0 at 0.5 from the left edge, the middle of the first
        // pixel.
        math_mat4_f64_translation(camera.transform) = {-0.5, -0.5, -1.0};
        camera.update(1.0f);

        uint32_t status = monitor::monitor_error_none;
        mm_string error;
        if (video.feedback_loop != 0)
            status = monitor::monitor_error_feedback_loop;
        else
        {
            const uint32_t count = std::min(video.script_count, c_vehicle_logic_data_video::max_scripts);
            for (uint32_t i = 0; i < count; ++i)
            {
                const c_vehicle_logic_data_video::script_entry& source = video.scripts[i];
                // A vehicle gone from the world took its scripts with it.
                if (source.script == nullptr || !lists_vehicle(vehicle_ids, source.vehicle_id))
                    continue;
                c_microprocessor_lua_script& script = *source.script;
                c_lua_screen_state& state = script.screen;
                // The state belongs to the script, so it is set again before each call to make the
                // drawing land on this monitor's screen. The map callback casts its two untyped
                // pointers back to the logic and the map data, so these types must match.
                state.width = entry.width;
                state.height = entry.height;
                state.map_context = &logic;
                state.map_target = &screen->map_data;
                state.map_callback = draw_monitor_map;
                state.draw_list = &screen->draw_list;
                state.font = &logic.monitor_font;
                script.call_on_draw();
                // Checked after the call, so a script that had already failed to compile or tick
                // is caught here too. Its status becomes the monitor's error code unchanged, which
                // requires both sets of values to agree.
                if (script.status != lua_script_status_running)
                {
                    status = script.status;
                    error = script.error_text;
                    break;
                }
            }
        }

        // Cleared on each build, so an error disappears from the block once the scripts run again.
        block.script_error = monitor::monitor_error_none;
        block.script_error_text = mm_string();
        if (status == monitor::monitor_error_none)
            continue;
        block.script_error = status;
        mm_string body;
        error_texts(status, error, body, block.script_error_text);
        draw_error_screen(screen->draw_list, logic.monitor_font, entry.width, entry.height, body);
    }
}
