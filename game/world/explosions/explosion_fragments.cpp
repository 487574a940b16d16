/*
 * Steps a linear congruential generator, whose unsigned state wraps, and maps 15 bits onto -1 to
 * 1.
 */
#include "game/world/explosions/explosion_fragments.h"

uint32_t& explosion_fragment_state()
{
    static uint32_t state = 1;
    return state;
}

float explosion_fragment_draw()
{
    uint32_t& state = explosion_fragment_state();
    state = state * 1103515245u + 12345u;
    return 2.0f * (float((state >> 16) & 0x7FFFu) / 32767.0f) - 1.0f;
}
