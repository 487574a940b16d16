/*
 * Takes a character out of its seat. Whatever depends on the seat comes first, while the character
 * still points to it: its look is taken over, and a local player's headgear and control labels are
 * withdrawn. The detach itself comes last.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/transport/mm_network_api.h"
#include "game/session/characters/seat_headgear.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::session_leave_seat(mm_network_api* session, c_scene_object_character& character,
                                            c_event_logic_to_game_queue* logic_to_game)
{
    const bool seated = character.attachment_state == character_attachment_seated && character.seat != nullptr;
    // The seat pointer is read here, which is why seated also demands that it is not null. During
    // an emote the character keeps the look it has.
    if (seated && character.seat->keeps_occupant_look != 0 && !character.animator.is_emote_playing())
    {
        character.look_yaw = character.seat_look_yaw;
        character.look_pitch = character.seat_look_pitch;
    }
    if (seated && character.ai_kind == 0 && character.is_local)
    {
        character.wears_seat_headgear = false;
        seat_headgear_send_look(character, 0, session != nullptr ? &session->outgoing_requests : nullptr);
        if (logic_to_game != nullptr)
            logic_to_game->push_update_pilot_seat_labels(false, mm_string(), mm_string());
    }
    // Runs even when the seated test failed; that test guards just the steps above.
    character_leave_seat(scene->physics, character);
}
