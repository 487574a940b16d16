/*
 * Thins out a camera view's redraws as its countdown grows.
 */
#include "game/vehicle/components/view_refresh_due.h"

bool view_refresh_due(uint32_t n)
{
    if (n == 0)
        return true;
    if (n > 300)
        return false;
    // At 101 the divisor is 6 and the remainder 5, so nothing is drawn.
    return n % (n / 20 + 1) < 5;
}
