#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_analytics_progress.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_reset_photo_mode_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_camera_to_photo_mode_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_photo_mode.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The photo camera's field of view after a reset, in radians.
constexpr float photo_mode_default_field_of_view = 1.22f;

bool has_local_character(c_scene* scene)
{
    return scene != nullptr && scene->get_focus_character() != nullptr;
}

} // namespace

void c_game_state_logic::set_photo_mode(bool on, c_event_logic_to_game_queue& events)
{
    const bool character = has_local_character(scene);
    // A repeated enter or leave posts its events again: the panel follows the last one.
    if (on)
    {
        photo_mode = 1;
        events.push(new c_event_logic_to_game_set_is_photo_mode(true));
        events.push(new c_event_logic_to_game_analytics_progress(5));
        photo_mode_paused = 1;
        if (character)
        {
            player_view.photo_hides_player = 1;
            events.push(new c_event_logic_to_game_set_camera_to_photo_mode_ui);
        }
        return;
    }
    // The pause stays as it was; it only freezes the world while photo mode is on.
    photo_mode = 0;
    events.push(new c_event_logic_to_game_set_is_photo_mode(false));
    if (character)
    {
        events.push(new c_event_logic_to_game_set_camera_to_photo_mode_ui);
        player_view.photo_hides_player = 0;
        events.push(new c_event_logic_to_game_analytics_progress(0));
    }
}

void c_game_state_logic::reset_photo_mode(c_event_logic_to_game_queue& events, bool reset_values)
{
    if (reset_values)
    {
        const float time_of_day = scene != nullptr ? scene->clock.get_day_fraction() : 0.0f;
        events.push(new c_event_logic_to_game_reset_photo_mode_ui(photo_mode_default_field_of_view, time_of_day));
    }
    if (has_local_character(scene))
        events.push(new c_event_logic_to_game_set_camera_to_photo_mode_ui);
}
