#include "game/session/c_game_state_logic.h"

#include "game/world/characters/character_seat.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::session_leave_seat(mm_network_api* session, c_scene_object_character& character,
                                            c_event_logic_to_game_queue* logic_to_game)
{
    // The session and the queue carry the local player's seat outfit and control labels.
    (void)session, (void)logic_to_game;
    character_leave_seat(scene->physics, character);
}
