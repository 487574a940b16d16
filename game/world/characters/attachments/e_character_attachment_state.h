#pragma once

#include <cstdint>

// What a character is attached to; every release goes back to none and clears the link.
enum e_character_attachment_state : int32_t
{
    character_attachment_none = 0,
    character_attachment_seated = 1,
    character_attachment_carrying_character = 2,
    character_attachment_carrying_object = 3,
    character_attachment_being_carried = 4,
    character_attachment_following = 5,
    // Ragdolled and gripped at one ragdoll body by a creature or an animal.
    character_attachment_held = 6,
    character_attachment_carrying_creature = 7,
};
