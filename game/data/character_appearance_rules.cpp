/*
 * Works out from an appearance's mesh numbers which parts of the character show. The file-local
 * helpers settle whether the head is free, meaning that neither the clothing nor the special
 * outfit covers it, and hats affect the other parts only in that case. The queries build on each
 * other: the beard asks the moustache, the moustache asks the mask, and the eyebrows ask the
 * glasses, so a change to one list can alter several answers. The queries change nothing; assign
 * and remove_out_of_season_items are the ones that write to the appearance.
 */
#include "game/data/character_appearance.h"

#include <initializer_list>

namespace
{

bool appearance_rules_in(int32_t value, std::initializer_list<int32_t> set)
{
    for (int32_t entry : set)
        if (entry == value)
            return true;
    return false;
}

// Hoods up, hazmat suits and raincoats.
bool appearance_rules_head_covering_clothing(const character_appearance& look)
{
    return appearance_rules_in(look.clothing_mesh, {5, 13, 60, 63, 92, 95});
}

// No outfit, the parachute backpacks and the two open vests.
bool appearance_rules_head_free_outfit(const character_appearance& look)
{
    return appearance_rules_in(look.special_outfit_mesh, {0, 7, 8, 19, 22});
}

bool appearance_rules_head_free(const character_appearance& look)
{
    return !appearance_rules_head_covering_clothing(look) && appearance_rules_head_free_outfit(look);
}

// Hats that leave the moustache in sight.
bool appearance_rules_keeps_moustache(int32_t hat)
{
    return appearance_rules_in(hat, {0, 1, 2, 3, 31, 33, 35, 37, 39, 41, 43, 45, 47}) || (hat >= 5 && hat <= 13) ||
           (hat >= 49 && hat <= 65) || (hat >= 90 && hat <= 96);
}

} // namespace

void character_appearance::assign(const character_appearance& other)
{
    *this = other;
}

bool character_appearance::is_hat_visible() const
{
    return appearance_rules_head_free(*this);
}

bool character_appearance::is_hair_visible() const
{
    if (!appearance_rules_in(special_outfit_mesh, {0, 3, 6, 7, 8, 19, 22}))
        return false;
    if (appearance_rules_in(clothing_mesh, {5, 13, 17, 18, 19, 20, 60, 63, 92, 95}))
        return false;
    const std::initializer_list<int32_t> open_hats = {11, 13, 24, 26, 31, 32};
    // Hair needs just one of the two hat numbers to be open. Zero counts as open for hat_mesh
    // alone, so hat 5 with override 0 hides the hair, while hat 5 with override 11 shows it.
    const bool hat_covers = !appearance_rules_in(hat_mesh, {0, 11, 13, 24, 26, 31, 32}) &&
                            !appearance_rules_in(hat_mesh_override, open_hats);
    return !(appearance_rules_head_free(*this) && hat_covers);
}

bool character_appearance::is_eyebrows_visible() const
{
    if (appearance_rules_in(special_outfit_mesh, {3, 6}) || appearance_rules_in(clothing_mesh, {19, 20}))
        return false;
    if (appearance_rules_head_free(*this) && upper_mesh == 1 && appearance_rules_in(hat_mesh, {6, 8, 9}))
        return false;
    // Glasses hide the eyebrows only while they are visible themselves. On a free head, glasses 3
    // hide them, but hat 12 removes the glasses and the eyebrows show again.
    return !(is_glasses_visible() && !appearance_rules_in(glasses_mesh, {0, 1, 2, 5}));
}

bool character_appearance::is_moustache_visible() const
{
    if (appearance_rules_in(special_outfit_mesh, {1, 4, 11, 12}) || appearance_rules_in(clothing_mesh, {19, 20}))
        return false;
    // Unlike hair, the moustache needs both hat numbers to allow it: hat 5 with override 0 keeps
    // it, and a 4 in either field hides it.
    if (appearance_rules_head_free(*this) &&
        (!appearance_rules_keeps_moustache(hat_mesh) || !appearance_rules_keeps_moustache(hat_mesh_override)))
        return false;
    // is_mask_visible can be true with no mask chosen, so the mesh number is tested as well.
    return !(is_mask_visible() && mask_mesh != 0);
}

bool character_appearance::is_beard_visible() const
{
    return clothing_mesh != 5 && is_moustache_visible();
}

bool character_appearance::is_glasses_visible() const
{
    if (appearance_rules_in(special_outfit_mesh, {3, 6}))
        return false;
    return !(appearance_rules_head_free(*this) &&
             (appearance_rules_in(hat_mesh, {12, 25}) || appearance_rules_in(hat_mesh_override, {12, 25})));
}

bool character_appearance::is_mask_visible() const
{
    // The hat test counts only when the clothing leaves the head free: clothing 5 with hat 4 still
    // shows the mask.
    return appearance_rules_head_free_outfit(*this) &&
           !(!appearance_rules_head_covering_clothing(*this) && appearance_rules_in(hat_mesh, {4, 17}));
}

bool character_appearance::is_outfit_visible() const
{
    return special_outfit_mesh != 0;
}

bool character_appearance::is_clothing_visible() const
{
    // Outfits 7 and 8 pass the first test but replace these six clothing meshes. The body stays
    // visible with them, because is_body_visible has no such exception.
    return appearance_rules_head_free_outfit(*this) &&
           !(appearance_rules_in(clothing_mesh, {43, 44, 45, 52, 53, 54}) &&
             appearance_rules_in(special_outfit_mesh, {7, 8}));
}

bool character_appearance::is_body_visible() const
{
    return appearance_rules_in(clothing_mesh, {0, 1, 2, 8, 9, 10, 16, 43, 44, 45, 52, 53, 54, 124, 139}) &&
           appearance_rules_head_free_outfit(*this);
}

void character_appearance::remove_out_of_season_items(uint8_t season_flags)
{
    // A clear bit means the season is off. Flags 0 strips both groups, 3 strips neither, and 1
    // strips only the second, so hat 31 becomes 0.
    if ((season_flags & 1) == 0)
    {
        if (hat_mesh >= 27 && hat_mesh <= 30)
            hat_mesh = 0;
        if (clothing_mesh >= 17 && clothing_mesh <= 20)
            clothing_mesh = 0;
    }
    if ((season_flags & 2) == 0)
    {
        if (hat_mesh >= 31 && hat_mesh <= 34)
            hat_mesh = 0;
        if (clothing_mesh == 21 || clothing_mesh == 22)
            clothing_mesh = 0;
    }
}
