/*
 * Pins the game's colour table and the look record that takes its colours from skin, top, leg and
 * footwear inputs. The first test reads the shared table and rebuilds a copy of it. The others
 * build a look, change its fields, and call reset_to_defaults, construct or update_region_colours
 * before comparing the colours it ends up with. Expected colours are literal numbers, so a change
 * to a table entry or a default has to be repeated here.
 */
#include "game/data/character_appearance.h"
#include "game/data/character_colors.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{

using rgb = std::tuple<int, int, int, int>;

// Copies the four channels into a tuple, so one EXPECT_EQ compares a whole colour and alpha cannot
// be forgotten.
rgb rgb_of(const mm_color8& c)
{
    return {c.r, c.g, c.b, c.a};
}

// White and dark_grey are also the first two clothing colours, which the table test relies on when
// it compares entries 0 and 1.
const rgb white{255, 255, 255, 255};
const rgb skin{247, 187, 148, 255};
const rgb dark_grey{69, 69, 69, 255};

} // namespace

TEST(character_colors, the_table_is_built_once_with_its_three_lists)
{
    const character_colors& colors = character_colors_get();
    EXPECT_EQ(colors.skin_colors.size(), 8u);
    EXPECT_EQ(colors.hair_colors.size(), 8u);
    // This size is asserted, not merely expected, because entry 15 is read further down.
    ASSERT_EQ(colors.clothing_colors.size(), 16u);
    EXPECT_EQ(rgb_of(colors.clothing_colors.get(0)), white);
    EXPECT_EQ(rgb_of(colors.clothing_colors.get(1)), dark_grey);
    EXPECT_EQ(rgb_of(colors.skin_colors.get(7)), rgb(62, 33, 42, 255));
    EXPECT_EQ(rgb_of(colors.hair_colors.get(7)), rgb(188, 70, 34, 255));
    EXPECT_EQ(rgb_of(colors.clothing_colors.get(15)), rgb(36, 60, 85, 255));
    EXPECT_EQ(rgb_of(colors.fixed_colors[0]), rgb(237, 216, 36, 255));
    EXPECT_EQ(rgb_of(colors.fixed_colors[15]), rgb(5, 54, 177, 255));

    // The same address shows that the second call hands out the existing table, and the unchanged
    // sizes show that it did not append the lists a second time.
    const character_colors& again = character_colors_get();
    EXPECT_EQ(&again, &colors);
    EXPECT_EQ(again.skin_colors.size(), 8u);
    EXPECT_EQ(again.clothing_colors.size(), 16u);

    // Building a table again starts from empty lists.
    character_colors copy = colors;
    // The copy already holds 8 hair colours, so a construct that appended without clearing would
    // leave 16.
    copy.construct();
    EXPECT_EQ(copy.hair_colors.size(), 8u);
}

TEST(character_appearance, a_new_look_is_male_with_skin_everywhere_but_the_upper_legs)
{
    character_appearance look;
    EXPECT_TRUE(look.is_male);
    EXPECT_EQ(look.hair_mesh, 1);
    EXPECT_EQ(look.upper_mesh, 1);
    for (int32_t mesh : {look.hat_mesh, look.mid_mesh, look.lower_mesh, look.glasses_mesh, look.mask_mesh,
                         look.clothing_mesh, look.special_outfit_mesh, look.hat_mesh_override, look.chest_style,
                         look.leg_style, look.feet_style})
        EXPECT_EQ(mesh, 0);
    EXPECT_FALSE(look.is_changed);
    EXPECT_FALSE(look.is_generated);
    for (const mm_color8* region : {&look.color_skin, &look.color_chest, &look.color_shoulders, &look.color_arms,
                                    &look.color_belt, &look.color_legs_lower, &look.color_feet})
        EXPECT_EQ(rgb_of(*region), skin);
    // With all three styles at 0 the upper legs are the one region drawn in the leg colour, as in
    // the first row of the region table below.
    EXPECT_EQ(rgb_of(look.color_legs_upper), white);
    EXPECT_EQ(rgb_of(look.color_mesh_hair), rgb(254, 219, 151, 255));
    for (const mm_color8* mesh : {&look.color_mesh_hat, &look.color_glasses, &look.color_mesh_mask,
                                  &look.color_mesh_clothing})
        EXPECT_EQ(rgb_of(*mesh), dark_grey);
    EXPECT_EQ(rgb_of(look.color_base_top), rgb(194, 195, 199, 255));
    EXPECT_EQ(rgb_of(look.color_base_feet), rgb(20, 20, 20, 255));
}

TEST(character_appearance, a_reset_takes_the_gender_and_keeps_the_override_and_flags)
{
    character_appearance look;
    // The gender must be set before the reset, which reads it to choose between hair 1 with upper
    // mesh 1 and hair 7 with chest style 1.
    look.is_male = false;
    look.hat_mesh = 12;
    look.clothing_mesh = 40;
    look.special_outfit_mesh = 3;
    look.leg_style = 2;
    look.color_skin = {1, 2, 3, 255};
    look.hat_mesh_override = 11;
    look.is_changed = true;
    look.is_generated = true;
    look.reset_to_defaults();

    EXPECT_EQ(look.hair_mesh, 7);
    EXPECT_EQ(look.upper_mesh, 0);
    EXPECT_EQ(look.chest_style, 1);
    EXPECT_EQ(look.hat_mesh, 0);
    EXPECT_EQ(look.clothing_mesh, 0);
    EXPECT_EQ(look.special_outfit_mesh, 0);
    EXPECT_EQ(look.leg_style, 0);
    // Chest style 1 colours the chest alone from the top, so this also shows that the reset
    // recomputes the regions after setting the styles.
    EXPECT_EQ(rgb_of(look.color_chest), rgb(194, 195, 199, 255));
    EXPECT_EQ(rgb_of(look.color_shoulders), skin);
    EXPECT_EQ(rgb_of(look.color_arms), skin);
    // These three fields are not part of the defaults that a reset restores, so the values set
    // above must survive it.
    EXPECT_EQ(look.hat_mesh_override, 11);
    EXPECT_TRUE(look.is_changed);
    EXPECT_TRUE(look.is_generated);

    // construct starts over, gender and flags included.
    look.construct();
    EXPECT_TRUE(look.is_male);
    EXPECT_EQ(look.hat_mesh_override, 0);
    EXPECT_FALSE(look.is_generated);
    EXPECT_EQ(look.hair_mesh, 1);
}

TEST(character_appearance, region_colours_follow_the_three_styles)
{
    // S skin, T top, L legs, F feet.
    enum
    {
        // The order matters: the values 0 to 3 must match what the which lambda below works out
        // from the red channel.
        S,
        T,
        L,
        F
    };
    struct case_t
    {
        int32_t chest, leg, feet;
        int chest_c, shoulders, arms, belt, legs_upper, legs_lower, feet_c;
    };
    // Chest styles widen the top's colour step by step: 1 the chest, 2 also the belt, 3 the
    // shoulders, 4 the arms. The belt shows which rule wins: leg style 2 gives it the leg colour
    // even under chest style 4. Footwear style 2 likewise overrides the lower legs.
    const case_t cases[] = {
        {0, 0, 0, S, S, S, S, L, S, S},
        {1, 1, 1, T, S, S, S, L, L, F},
        {2, 0, 0, T, S, S, T, L, S, S},
        {3, 0, 0, T, T, S, T, L, S, S},
        {4, 0, 0, T, T, T, T, L, S, S},
        {9, 0, 0, T, T, T, T, L, S, S}, // above 4 acts as 4
        {0, 2, 0, S, S, S, L, L, L, S}, // belt in the leg colour
        {4, 2, 1, T, T, T, L, L, L, F},
        {0, 0, 2, S, S, S, S, L, F, F}, // tall footwear covers the lower legs
        {0, 0, 1, S, S, S, S, L, S, F},
        // Negative styles take the "else" of every rule.
        {-1, 0, 0, T, T, T, T, L, S, S},
        {0, -1, 0, S, S, S, T, L, L, S},
        {0, 0, -1, S, S, S, S, L, L, F},
    };
    for (const case_t& c : cases)
    {
        // A fresh look for each row keeps one row's regions from leaking into the next.
        character_appearance look;
        look.color_skin = {10, 0, 0, 255};
        look.color_base_top = {20, 0, 0, 255};
        look.color_base_legs = {30, 0, 0, 255};
        look.color_base_feet = {40, 0, 0, 255};
        look.chest_style = c.chest;
        look.leg_style = c.leg;
        look.feet_style = c.feet;
        look.update_region_colours();
        // Turns a red value back into its source: 10, 20, 30 and 40 become 0 to 3, so 30 / 10 - 1
        // = 2 means L.
        auto which = [](const mm_color8& color) { return color.r / 10 - 1; };
        SCOPED_TRACE(testing::Message() << "chest " << c.chest << " leg " << c.leg << " feet " << c.feet);
        EXPECT_EQ(which(look.color_chest), c.chest_c);
        EXPECT_EQ(which(look.color_shoulders), c.shoulders);
        EXPECT_EQ(which(look.color_arms), c.arms);
        EXPECT_EQ(which(look.color_belt), c.belt);
        EXPECT_EQ(which(look.color_legs_upper), c.legs_upper);
        EXPECT_EQ(which(look.color_legs_lower), c.legs_lower);
        EXPECT_EQ(which(look.color_feet), c.feet_c);
        // The skin colour is an input to the rules and must come out unchanged.
        EXPECT_EQ(which(look.color_skin), S);
    }
}
