#include "game/app/services/game_settings.h"
#include "game/session/c_event_game_to_logic_queue.h"
#include "game/session/c_event_game_to_logic_set_game_settings.h"
#include "game/session/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::apply_game_to_logic_events(c_event_game_to_logic_queue& events,
                                                    const server_event_applier_context& context)
{
    // Events posted while the drain runs are handled in it too.
    c_event_game_to_logic* event = nullptr;
    while (events.try_pop(event))
        handle_game_to_logic_event(*event, context);
    delete event;
}

void c_game_state_logic::handle_game_to_logic_event(const c_event_game_to_logic& event,
                                                    const server_event_applier_context&)
{
    switch (event.get_type())
    {
    case c_event_game_to_logic_set_game_settings::event_kind:
        set_game_settings(static_cast<const c_event_game_to_logic_set_game_settings&>(event).settings);
        break;
    default:
        break;
    }
}

void c_game_state_logic::set_game_settings(const game_settings& settings)
{
    game_settings_get() = settings;
    if (scene == nullptr)
        return;
    // Both read the record just written: the day's length and its sunrise and sunset.
    scene->clock.update_day_length();
    scene->weather_blend.build_sky_keys();
}
