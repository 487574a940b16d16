/*
 * Looks up an animal's clip name by type and state index, with a table for each of types 0 and 1
 * and one fixed name for type 4.
 */
#include "game/world/creatures/animal_animation_state.h"

namespace
{

constexpr const char* animal_animation_state_shark_names[animal_animation_state::count] = {
    "swimming", "attack_underwater", "swimming_aggressive", "beached", "swimming", "swimming", "deceased"};
constexpr const char* animal_animation_state_whale_names[animal_animation_state::count] = {
    "swimming", "swimming", "swimming", "beached", "turn_right", "turn_left", "deceased"};

} // namespace

const char* animal_animation_state_name(int32_t animal_type, uint32_t index)
{
    // Tested before the type, so index 7 gives an empty string even for type 4, which reads no
    // table.
    if (index >= animal_animation_state::count)
        return "";
    switch (animal_type)
    {
    case 0:
        return animal_animation_state_shark_names[index];
    case 1:
        return animal_animation_state_whale_names[index];
    case 4:
        return "dummy";
    default:
        return "";
    }
}
