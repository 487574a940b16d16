/*
 * Plays a sound effect sent by the server on the scene's positional audio, with the scene's own
 * bank and the event's position, ranges, gain, pitch and priority.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/events/server_to_client_events_inventory.h"
#include "game/session/view/world_event_sounds.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::apply_play_sfx(const c_server_to_client_event_play_sfx& event)
{
    world_event_play_sound(scene->positional_audio, scene->audio.bank, event.sound_id, event.position,
                           event.inner_range, event.outer_range, event.gain, event.pitch, event.priority);
}
