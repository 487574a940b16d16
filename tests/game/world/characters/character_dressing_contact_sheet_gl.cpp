/*
 * Fills one character_appearance per row of a fixed table and hands it to a dressed_look_sheet
 * together with the row's index; after the last row the sheet is saved as a PNG. The automatic
 * check on a look is only that draw returns more than zero, so whether the clothes sit right is
 * left to the eye. The game's season flags are shared state, changed for the run and put back
 * before saving.
 */
#include "support/gl/dressed_look_sheet.h"

#include "game/data/character_appearance.h"
#include "game/services/game_rules/game_settings.h"

#include <gtest/gtest.h>

namespace
{

// A look to draw: the rows of each slot and the colours that tell the keys apart.
struct dressing_sheet_look
{
    bool male;
    // The table below fills these fields by position, so their order is part of the data: {true,
    // 0, 11, 1, 0, 5, 4, 2, 3, 92, 0} is hat override 11, glasses 1, hair 5, eyebrows 4, moustache
    // 2, beard 3 and clothing 92.
    int32_t hat, hat_override, glasses, mask, hair, eyebrows, moustache, beard, clothing, outfit;
};

} // namespace

// Dresses characters in a spread of looks, applies the visibility rules, and draws each
// standing, seated and swimming, front and side, into one picture for a person to judge.
TEST(character_dressing_contact_sheet, dressed_looks_into_a_picture)
{
    debug_view view;
    ASSERT_TRUE(view.opened);
    const uint8_t kept_seasons = game_settings_get().season_flags;
    // With both season bits set, seasonal rows such as hat 29 and clothing 21 stay on. The write
    // comes after the ASSERT above, whose early return would skip the restore at the end.
    game_settings_get().season_flags = 3;
    const dressing_sheet_look looks[] = {
        {true, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0},        {true, 1, 0, 2, 0, 2, 2, 3, 1, 108, 0},
        {true, 6, 0, 0, 0, 3, 1, 1, 2, 141, 0},      {true, 12, 0, 4, 2, 4, 3, 0, 0, 143, 0},
        {true, 0, 11, 1, 0, 5, 4, 2, 3, 92, 0},      {true, 29, 0, 0, 0, 6, 1, 0, 0, 19, 0},
        {true, 33, 0, 0, 0, 1, 1, 4, 5, 21, 0},      {true, 9, 0, 0, 0, 0, 1, 0, 0, 5, 0},
        {true, 0, 0, 0, 0, 1, 1, 0, 0, 44, 7},       {true, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1},
        {true, 0, 0, 0, 0, 1, 1, 0, 0, 0, 17},       {true, 62, 0, 0, 0, 1, 1, 0, 0, 36, 13},
        {false, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0},       {false, 14, 0, 6, 0, 8, 0, 0, 0, 76, 0},
        {false, 28, 0, 0, 0, 9, 0, 0, 0, 18, 0},     {false, 36, 0, 7, 0, 10, 0, 0, 0, 60, 0},
        {false, 22, 0, 0, 0, 11, 0, 0, 0, 122, 0},   {false, 0, 0, 0, 0, 12, 0, 0, 0, 12, 6},
        {false, 83, 0, 10, 0, 13, 0, 0, 0, 130, 0},  {false, 0, 0, 0, 0, 7, 0, 0, 0, 0, 10},
        {false, 0, 0, 0, 3, 7, 0, 0, 0, 13, 0},      {false, 0, 0, 0, 0, 7, 0, 0, 0, 53, 22},
        {false, 0, 0, 0, 0, 7, 0, 0, 0, 0, 20},      {false, 0, 0, 0, 0, 7, 0, 0, 0, 0, 4},
    };
    constexpr int look_count = int(sizeof looks / sizeof looks[0]);
    dressed_look_sheet sheet(look_count, 2);
    for (int l = 0; l < look_count; ++l)
    {
        const dressing_sheet_look& look_row = looks[l];
        character_appearance look;
        look.is_male = look_row.male;
        look.reset_to_defaults();
        look.color_skin = {200, 150, 120, 255};
        look.color_base_top = {40, 90, 160, 255};
        look.color_base_legs = {60, 60, 70, 255};
        look.color_base_feet = {90, 50, 30, 255};
        look.chest_style = 4;
        look.leg_style = 1;
        look.feet_style = 1;
        // Runs once the base colours and the three styles are in place; the mesh colours assigned
        // after it play no part in it.
        look.update_region_colours();
        look.color_mesh_hair = {110, 60, 20, 255};
        look.color_mesh_hat = {200, 60, 40, 255};
        look.color_mesh_clothing = {60, 150, 80, 255};
        look.color_glasses = {30, 30, 30, 255};
        look.color_mesh_mask = {90, 90, 90, 255};
        look.hat_mesh = look_row.hat;
        look.hat_mesh_override = look_row.hat_override;
        look.glasses_mesh = look_row.glasses;
        look.mask_mesh = look_row.mask;
        look.hair_mesh = look_row.hair;
        look.upper_mesh = look_row.eyebrows;
        look.mid_mesh = look_row.moustache;
        look.lower_mesh = look_row.beard;
        look.clothing_mesh = look_row.clothing;
        look.special_outfit_mesh = look_row.outfit;
        // EXPECT rather than ASSERT, so a look that draws nothing is reported by its index and the
        // rest still reach the picture.
        EXPECT_GT(sheet.draw(view, l, look, {230, 200, 40, 255}), 0) << "look " << l;
    }
    game_settings_get().season_flags = kept_seasons;
    sheet.save("character_dressing_contact_sheet.png");
}
