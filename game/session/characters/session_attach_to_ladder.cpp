#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/text/mm_string.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::session_attach_to_ladder(c_scene_object_character& character,
                                                  c_scene_vehicle_component_ladder* ladder,
                                                  c_scene_object_ladder* tile_ladder, uint32_t vehicle_id)
{
    character_attach_to_ladder(scene->physics, character, ladder, tile_ladder);
    // A ladder that is not in the world takes nobody: the scripts hear of no climb.
    if (character.ladder == nullptr)
        return;
    // The player's hands are on the ladder: what it pointed at is no longer in reach.
    if (character.ai_kind == 0)
    {
        hovered_component = nullptr;
        hovered_object = nullptr;
    }
    // A placed ladder belongs to no vehicle.
    raise_character_sit(character, ladder != nullptr ? vehicle_id : uint32_t(-1), mm_string());
}
