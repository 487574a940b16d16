/*
 * Splits a pending amount: 10.0 returns 0.5 and keeps 9.5.
 */
#include "game/session/characters/vitals_release_share.h"

float vitals_release_share(float& amount)
{
    const float kept = amount * 0.95f;
    const float released = amount - kept;
    // The dropped rest is not added to the returned share.
    amount = kept < 0.01f ? 0.0f : kept;
    return released;
}
