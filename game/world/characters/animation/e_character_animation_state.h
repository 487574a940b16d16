#pragma once

#include <cstdint>

// What a character's body is doing, as its animator picks clips for it.
enum e_character_animation_state : uint32_t
{
    character_animation_seated = 0,
    character_animation_seated_driver = 1,
    character_animation_falling = 2,
    character_animation_falling_jump = 3,
    character_animation_ground = 4,
    character_animation_ladder = 5,
    character_animation_swimming = 6,
    character_animation_carried = 7,
    character_animation_dancing = 8,
    character_animation_seated_standing = 9,
    character_animation_seated_lying = 10,
    character_animation_seated_hanging = 11,
    character_animation_seated_driver_wheel = 12,
    character_animation_seated_standing_handle = 13,
};
