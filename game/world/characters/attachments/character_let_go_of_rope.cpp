#include "game/world/characters/attachments/character_let_go_of_rope.h"

#include "game/world/characters/c_scene_object_character.h"
#include "game/world/ropes/c_scene_ropes.h"

void character_let_go_of_rope(c_scene_object_character& character)
{
    c_rope* rope = character.held_rope;
    if (rope == nullptr)
        return;
    rope->deferred_destroy_flag = true;
    rope->character_peer_id = -1;
    // The rope outlives the character until the rope tick deletes it.
    if (rope->holder == &character)
        rope->holder = nullptr;
    character.held_rope = nullptr;
}
