#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_steam_rich_presence.h"
#include "game/app/game/c_application_state_game.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_multiplayer_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_player_list_ui.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <mutex>

namespace
{
constexpr uint32_t logic_row = 0;
constexpr uint32_t music_cell = 0;

// Server ticks per second from the arrival times kept in `times` (at least two). Two
// arrivals in one millisecond would make the mean 0 and the rate infinite: the mean counts
// as at least 1 ms.
uint32_t measured_rate_of(const mm_queue<c_application_state_game::update_time_record>& times)
{
    const uint32_t count = times.size();
    const uint32_t span = times.get(count - 1).time_ms - times.get(0).time_ms;
    const float average = std::max(float(span) / float(count - 1), 1.0f);
    return uint32_t(1000.0f / average);
}

void client_tick(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                 mm_network_api& session)
{
    state.client_network_update(platform, data, session, state.client_tick_rate);
    multiplayer_ui_data shown;
    if (!session.connection_error.empty())
    {
        steam_clear_rich_presence();
        shown.shown = 1;
        shown.text = session.connection_error;
        data.leave_game = true;
        // The menu then shows why, on its joining view.
        data.show_joining_view = true;
    }
    state.logic_to_game.push_refresh_multiplayer_ui(shown);
}

void server_tick(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                 mm_network_api& session)
{
    const uint32_t now = state.clock();
    uint32_t step_ms = 0;
    {
        std::lock_guard<mm_ticket_lock> lock(state.tick_rate_lock);
        step_ms = 1000u / std::max(state.tick_rate_setting, 1u);
    }
    // After a stall the time base lags at most two steps: the missed steps are not all
    // worked off, at most two of them, one per call.
    const uint32_t earliest = now - 2u * step_ms;
    if (int32_t(earliest - state.last_server_tick_ms) > 0)
        state.last_server_tick_ms = earliest;
    if (now - state.last_server_tick_ms <= step_ms)
        return;
    state.server_network_update(platform, data, session);
    state.last_server_tick_ms += step_ms;

    if (state.update_times.size() <= 1)
        return;
    const uint32_t rate = measured_rate_of(state.update_times);
    {
        std::lock_guard<mm_ticket_lock> lock(state.measured_rate_lock);
        state.measured_tick_rate = rate;
    }
    if (state.simulation != nullptr)
        state.simulation->measured_tick_rate = rate;
}

// The music hears what the session does, then takes one step, before the rest of the tick,
// so a mood this tick's events ask for is heard from the next. In a game the theme and no
// music both give way to the low mood.
void music_step(c_application_state_game& state, mm_platform& platform)
{
    c_audio_manager& audio = state.scene->audio;
    if (audio.music == nullptr)
        return;
    c_audio_music_inputs& inputs = audio.music->inputs;
    inputs.altitude = state.simulation != nullptr ? float(state.simulation->logic.camera_position.y) : 0.0f;
    const c_scene_object_character* character = state.scene->get_focus_character();
    const mm_vec3& v = character != nullptr ? character->velocity : mm_vec3{0.0f, 0.0f, 0.0f};
    inputs.motion = v.x != 0.0f || v.y != 0.0f || v.z != 0.0f ? 1.0f : 0.0f;
    inputs.seated = character != nullptr && character->seat != nullptr;
    const uint32_t kind = state.game_states.shared.current;
    inputs.editing = kind == game_state_index_vehicle_editor || kind == game_state_index_character_editor ||
                     kind == game_state_index_mission_editor;
    inputs.requested_mood = state.audio_mood <= 1 ? 2 : state.audio_mood;
    if (audio.audio != nullptr)
        audio.music->update(*audio.audio, platform.file_system);
}
}

void game_logic_tick(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                     mm_network_api& session)
{
    mm_profiler_table& profiler = platform.profiler;
    profiler.begin_row(logic_row);

    profiler.begin_cell(logic_row, music_cell);
    music_step(state, platform);
    profiler.end_cell(logic_row, music_cell);

    if (!network_is_server())
        client_tick(state, platform, data, session);
    else
        server_tick(state, platform, data, session);

    // The request stays set, and the event goes every tick, until the main thread has
    // handled one.
    if (network_session_is_open() && state.simulation != nullptr && state.simulation->player_list_refresh_requested)
    {
        std::lock_guard<mm_ticket_lock> lock(state.tick_rate_lock);
        state.logic_to_game.push(new c_event_logic_to_game_refresh_player_list_ui(int32_t(state.tick_rate_setting)));
    }

    profiler.end_row(logic_row);
    if (state.tick_observer != nullptr)
        state.tick_observer(state, data);
}
