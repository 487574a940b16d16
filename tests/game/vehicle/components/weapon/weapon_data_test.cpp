#include "game/vehicle/components/weapon/ammo_item.h"
#include "game/vehicle/components/weapon/ammo_kind_amount.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

// Every id from 0 to 80 decodes, and the ammunition ids 42 to 71 encode back to themselves;
// everything else is "no ammunition".
TEST(weapon_ammo_items, ids_decode_and_encode_over_the_whole_range)
{
    const int32_t kinds[] = {6, 7, 8, 9, 12, 13};
    for (uint32_t id = 0; id <= 80; ++id)
    {
        SCOPED_TRACE(id);
        const ammo_item decoded = ammo_item_decode(id);
        if (id >= 42 && id <= 71)
        {
            const uint32_t calibre = (id - 42) / 5;
            EXPECT_EQ(decoded.kind, kinds[calibre]);
            EXPECT_EQ(decoded.damage, int32_t((id - 42) % 5));
            EXPECT_EQ(decoded.weapon_class, int32_t(calibre));
            EXPECT_EQ(ammo_item_id(decoded.kind, decoded.damage), id);
        }
        else
        {
            EXPECT_EQ(decoded.kind, 15);
            EXPECT_EQ(decoded.damage, 5);
            EXPECT_EQ(decoded.weapon_class, 7);
        }
    }
    // The heaviest shells, the launcher's rockets and damage types outside 0 to 4 have no
    // item: a damage type of 5 must not reach the next calibre's first item.
    const int32_t no_item[][2] = {{14, 0}, {10, 1}, {11, 0}, {15, 5}, {6, 5}, {7, -1}, {99, 9}};
    for (const auto& pair : no_item)
        EXPECT_EQ(ammo_item_id(pair[0], pair[1]), 0u) << pair[0] << " " << pair[1];
}

TEST(weapon_ammo_items, prices_and_colours_by_kind_and_damage)
{
    const struct
    {
        int32_t kind;
        int32_t plain;
    } prices[] = {{6, 1}, {7, 1}, {8, 2}, {9, 5}, {12, 50}, {13, 100}, {14, 500}, {99, 1}};
    for (const auto& p : prices)
    {
        EXPECT_EQ(ammo_kind_get_amount(p.kind, 0), p.plain) << p.kind;
        EXPECT_EQ(ammo_kind_get_amount(p.kind, 3), 2 * p.plain) << p.kind;
    }
    const uint32_t colours[] = {0xff0a0a0au, 0xff00c8c8u, 0xff006ec8u, 0xffdc6464u, 0xff0014dcu, 0xff0a0a0au};
    for (int32_t damage = 0; damage <= 5; ++damage)
        EXPECT_EQ(ammo_damage_color(damage), colours[damage]) << damage;
}

} // namespace
