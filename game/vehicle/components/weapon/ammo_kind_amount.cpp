/*
 * Doubling comes after the lookup and so applies to the fallback too: kind 14 gives 1000, an
 * unlisted kind 2.
 */
#include "game/vehicle/components/weapon/ammo_kind_amount.h"

int32_t ammo_kind_get_amount(int32_t kind, int32_t doubled)
{
    int32_t amount = 1;
    switch (kind)
    {
    case 8: amount = 2; break;
    case 9: amount = 5; break;
    case 12: amount = 50; break;
    case 13: amount = 100; break;
    case 14: amount = 500; break;
    default: break;
    }
    return doubled != 0 ? amount * 2 : amount;
}
