/*
 * Breaks the links between a character or creature and whatever it holds or is held by. Each set
 * pointer is handed to the function that owns that kind of link, which clears both sides, so the
 * code here mostly decides who must let go. Where the character or creature is the one being held,
 * the call goes to its holder.
 */
#include "game/world/characters/attachments/character_detach_all.h"

#include "game/world/characters/attachments/character_let_go_of_rope.h"
#include "game/world/creatures/animal_grab.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/attachments/creature_carry.h"
#include "game/world/characters/attachments/creature_seat.h"
#include "game/world/creatures/c_scene_object_creature.h"

void character_detach_all(mm_physics_scene& scene, c_scene_object_character& character)
{
    if (character.left_handle != nullptr)
        character_release_grip_2(character);
    if (character.right_handle != nullptr)
        character_release_grip_1(character);
    if (character.seat != nullptr)
        character_leave_seat(scene, character);
    if (character.ladder != nullptr)
        character_detach_from_ladder(scene, character, {0.0f, 0.0f, 0.0f});
    if (character.carried != nullptr)
        character_drop_carried(scene, character, false);
    // The carrier does the dropping, because the joint and the carried pointer sit on its side.
    // Passing false matters: a throw would leave a carried character linked until the delayed
    // release.
    if (character.carrier != nullptr)
        character_drop_carried(scene, *character.carrier, false);
    if (character.held_by_animal != nullptr)
        animal_release_character(scene, *character.held_by_animal);
    if (character.held_by_creature != nullptr)
        creature_release_character(scene, *character.held_by_creature);
    // Called without a check here, unlike the links above.
    character_let_go_of_rope(character);
}

void creature_detach_all(mm_physics_scene& scene, c_scene_object_creature& creature)
{
    if (creature.seat != nullptr)
        creature_leave_seat_component(scene, creature);
    if (creature.carrier != nullptr)
        character_drop_carried(scene, *creature.carrier, false);
    // The joint shows that something is held; the kind of the dragged object then picks the
    // release.
    if (creature.drag_joint != nullptr)
    {
        if (creature.dragged_object != nullptr && creature.dragged_object->as_character() != nullptr)
            creature_release_character(scene, creature);
        // The joint is tested again because the release above may have ended it.
        if (creature.drag_joint != nullptr && creature.dragged_object != nullptr &&
            creature.dragged_object->as_movable() != nullptr)
            creature_drop_movable(scene, creature);
    }
}
