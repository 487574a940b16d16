/*
 * Rewrites the six lowest held bits into the character's order and passes the others through.
 */
#include "game/app/game/held_action_character_bits.h"

#include "game/world/characters/character_input_bits.h"

mm_bits128 held_action_character_bits(const mm_bits128& held)
{
    // Indexed by the held bit: up, down, left, right, crouch, jump.
    static constexpr uint32_t character_bit_of[6] = {character_bit_forward, character_bit_back,  character_bit_left,
                                                     character_bit_right,   character_bit_crouch, character_bit_jump};
    // All six are cleared before any is set, and tests read the untouched `held`, so a remapped
    // bit is never erased or remapped twice.
    mm_bits128 bits = held;
    for (uint32_t i = 0; i < 6; ++i)
        math_bits128_set(bits, i, false);
    for (uint32_t i = 0; i < 6; ++i)
        if (math_bits128_test(held, i))
            math_bits128_set(bits, character_bit_of[i], true);
    return bits;
}
