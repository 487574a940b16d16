/*
 * Hands the character's own bed flag to the logic's bed setter, then sends empty seat labels if no
 * seat is held. The seat is tested after the setter has run, so a change it makes to the seat
 * counts.
 */
#include "game/session/characters/session_tick_bed_step.h"

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"

void session_tick_bed_step(c_game_state_logic& logic, mm_network_api& session, c_scene_object_character& character,
                           c_event_logic_to_game_queue& events)
{
    logic.character_set_in_bed(&session, character.is_in_bed, &character, events);
    if (character.seat == nullptr)
        events.push_update_pilot_seat_labels(false, mm_string(), mm_string());
}
