/*
 * Clears the deployed flag whatever the character is doing, but changes movement state and clip
 * only from the falling-jump state.
 */
#include "game/session/characters/character_fold_parachute.h"

#include "game/world/characters/c_scene_object_character.h"

void character_fold_parachute(c_scene_object_character& character)
{
    character.parachute_deployed = 0;
    if (character.animator.movement_state == character_animation_falling_jump)
    {
        character.animator.movement_state = character_animation_falling;
        character.animator.select_state_clip();
    }
}
