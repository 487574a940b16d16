/*
 * Takes a character off its ladder with the push handed in, then raises the unsit for it with the
 * id of the ladder's vehicle. A character without a ladder is left alone and nothing is raised.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/text/mm_string.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::session_leave_ladder(c_scene_object_character& character, const mm_vec3& exit_push)
{
    if (character.ladder == nullptr)
        return;
    // Read before the character lets go, which clears the record's ladders.
    const uint32_t vehicle_id =
        character.owner_record != nullptr ? character.owner_record->attach_state.vehicle_ladder.vehicle_id : 0;
    character_detach_from_ladder(scene->physics, character, exit_push);
    // The id is 0 when the character has no owner record to read it from.
    raise_character_unsit(character, vehicle_id, mm_string());
}
