/*
 * Runs the local player's death screen as two states, told apart by the logic's
 * death_screen_shown. While it is down, a character without health opens it; while it is up, the
 * focus record's tick count drives the timer, the fade and the end. The count is read here and not
 * changed.
 */
#include "game/session/characters/session_tick_incapacitation.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_rogue_mode_end.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_incapacitated_timer.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The screen goes black over the last 5 s.
constexpr int32_t fade_out_ticks = 300;

} // namespace

void session_tick_incapacitation(c_game_state_logic& logic, mm_platform_base& platform, mm_network_api& session,
                                 c_scene_object_character* character, c_event_logic_to_game_queue& events)
{
    if (logic.death_screen_shown == 0)
    {
        if (character != nullptr && character->owner_record != nullptr &&
            character->owner_record->pseudo_health <= 0.0f)
            logic.character_set_death_screen(platform, &session, character, true, events);
        // The tick that opens the screen stops here as well, so the timer is first sent on the
        // next call.
        return;
    }
    const dynamic_object_data* record = logic.scene->focus_object;
    if (record == nullptr)
        return;
    const int32_t ticks = record->pseudo_incapacitated_ticks;
    const uint8_t urgent = character != nullptr && record->pseudo_damaged ? 1 : 0;
    // Whole seconds at 60 ticks each, rounded down: 359 ticks show 5 and 59 show 0.
    events.push(new c_event_logic_to_game_set_incapacitated_timer(urgent, ticks / 60));
    // Equality starts the fade on the one count of 300 instead of restarting it on each tick
    // below; a count that begins under 300 gets no fade.
    if (ticks == fade_out_ticks)
        logic.start_fade(events, 0.0f, 1.0f, uint32_t(fade_out_ticks));
    if (ticks != 0)
        return;
    if (game_settings_get_difficulty_settings().rogue_mode && !network_session_is_open())
        events.push(new c_event_logic_to_game_rogue_mode_end);
    else if (logic.respawn_requested == 0)
    {
        // The flag is set along with the request, so further ticks at 0 do not ask again.
        logic.respawn_requested = 1;
        session.outgoing_requests.push(new c_client_to_server_request_respawn_player);
    }
}
