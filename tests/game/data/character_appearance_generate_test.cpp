#include "engine/foundation/math/mm_random.h"
#include "game/data/character_appearance.h"
#include "game/data/character_colors.h"

#include "support/golden_file.h"
#include "support/python_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

std::string generate_test_colour(const mm_color8& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// One look in the transcription's line form.
std::string generate_test_line(uint32_t seed, int32_t kind, bool male)
{
    character_appearance look;
    look.is_male = male;
    mm_srand(seed);
    look.generate_outfit(kind);
    look.generate_colours(kind);
    std::string line = std::to_string(seed) + " " + std::to_string(kind) + " " + (male ? "1" : "0");
    for (int32_t row : {look.hair_mesh, look.hat_mesh, look.upper_mesh, look.mid_mesh, look.lower_mesh,
                        look.glasses_mesh, look.mask_mesh, look.clothing_mesh})
        line += " " + std::to_string(row);
    for (const mm_color8& c :
         {look.color_skin, look.color_chest, look.color_shoulders, look.color_arms, look.color_belt,
          look.color_legs_upper, look.color_legs_lower, look.color_feet, look.color_mesh_hair, look.color_mesh_hat,
          look.color_glasses, look.color_mesh_mask, look.color_mesh_clothing})
        line += " " + generate_test_colour(c);
    return line;
}

std::vector<std::string> generate_test_transcription_lines()
{
    return python_output_lines("generated_looks.py", "");
}

bool generate_test_same_colour(const mm_color8& a, const mm_color8& b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

const mm_color8 generate_test_marker{1, 2, 3, 4};

// A seasonal variant for a record with a look and an object id: the rows and colours it gets.
struct generate_test_season_case
{
    bool male;
    uint32_t id;
    int32_t hat;
    int32_t clothing;
    mm_color8 hat_colour;
    mm_color8 clothing_colour;
};

// Each case starts from clothing row 40 (or none where the case expects none) whose colours
// are the marker, so a kept row or colour shows as the marker.
void generate_test_seasons(int32_t variant, std::initializer_list<generate_test_season_case> cases)
{
    for (const generate_test_season_case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + (c.male ? " male" : " female"));
        character_appearance look;
        look.is_male = c.male;
        look.clothing_mesh = c.clothing == 0 ? 0 : 40;
        look.color_mesh_clothing = look.color_mesh_hat = generate_test_marker;
        look.apply_seasonal_variant(variant, c.id);
        EXPECT_EQ(look.hat_mesh, c.hat);
        EXPECT_EQ(look.clothing_mesh, c.clothing);
        EXPECT_TRUE(generate_test_same_colour(look.color_mesh_hat, c.hat_colour));
        EXPECT_TRUE(generate_test_same_colour(look.color_mesh_clothing, c.clothing_colour));
    }
}

} // namespace

// A second transcription of the drawing rules, in python, gives the same rows and colours for
// every kind, gender and a few seeds (the largest one above 2^31).
TEST(character_appearance_generate, looks_match_an_independent_transcription)
{
    const std::vector<std::string> expected = generate_test_transcription_lines();
    ASSERT_EQ(expected.size(), 3u * 12u * 2u) << (expected.empty() ? "" : expected.front());
    size_t line = 0;
    for (uint32_t seed : {1u, 12345u, 4000000000u})
        for (int32_t kind = 0; kind < 12; ++kind)
            for (bool male : {true, false})
                EXPECT_EQ(generate_test_line(seed, kind, male), expected[line++]);
}

TEST(character_appearance_generate, a_seed_gives_one_look_and_hazmat_suits_cover_the_head)
{
    EXPECT_EQ(generate_test_line(777, 11, true), generate_test_line(777, 11, true));
    uint32_t suits = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed)
        for (bool male : {true, false})
        {
            character_appearance look;
            look.is_male = male;
            mm_srand(seed);
            look.generate_outfit(8);
            if (look.clothing_mesh != 5 && look.clothing_mesh != 13)
                continue;
            ++suits;
            EXPECT_EQ(look.hat_mesh, 0) << seed;
            EXPECT_EQ(look.hair_mesh, 0) << seed;
            EXPECT_EQ(look.lower_mesh, 0) << seed;
            look.generate_colours(8);
            for (const mm_color8& region : {look.color_chest, look.color_shoulders, look.color_arms, look.color_belt,
                                            look.color_legs_upper})
                EXPECT_TRUE(generate_test_same_colour(region, look.color_mesh_clothing)) << seed;
        }
    EXPECT_GT(suits, 20u);
}

// A kind outside the lists (a saved or replicated value) draws nothing and changes no colour.
TEST(character_appearance_generate, kinds_without_a_colour_list_draw_nothing)
{
    for (int32_t kind : {12, -1, 1000})
    {
        character_appearance look;
        look.color_skin = look.color_chest = look.color_feet = look.color_mesh_hat = look.color_mesh_clothing =
            generate_test_marker;
        mm_srand(99);
        const int32_t first = mm_rand();
        mm_srand(99);
        look.generate_colours(kind);
        EXPECT_EQ(mm_rand(), first) << kind;
        for (const mm_color8& c : {look.color_skin, look.color_chest, look.color_feet, look.color_mesh_hat,
                                   look.color_mesh_clothing})
            EXPECT_TRUE(generate_test_same_colour(c, generate_test_marker)) << kind;
    }
}

TEST(character_appearance_generate, halloween_variants_by_object_id)
{
    const mm_color8* n = character_colors_get().fixed_colors;
    const mm_color8 kept = generate_test_marker;
    generate_test_seasons(0, {
                                 {true, 9, 27, 19, {45, 45, 45, 255}, {55, 255, 0, 255}},
                                 {true, 8, 29, 17, {168, 76, 0, 255}, n[14]},
                                 // The shark hat: a costume from the five without "keep".
                                 {true, 2, 9, 19, {59, 65, 66, 255}, {255, 0, 144, 255}},
                                 {true, 6, 9, 17, {118, 117, 145, 255}, n[15]},
                                 // Id 12: clothing slot 0 keeps the worn row 40 and its colour.
                                 {true, 12, 29, 40, {255, 155, 0, 255}, kept},
                                 {false, 9, 28, 20, {45, 45, 45, 255}, {55, 255, 0, 255}},
                                 {false, 11, 17, 13, {76, 74, 35, 255}, {246, 255, 0, 255}},
                                 {false, 5, 28, 13, {45, 45, 45, 255}, {178, 255, 0, 255}},
                             });
}

TEST(character_appearance_generate, christmas_variants_take_their_colours_from_their_lists)
{
    const mm_color8 kept = generate_test_marker;
    generate_test_seasons(1, {
                                 // Antlers and a santa costume.
                                 {true, 20, 31, 21, {96, 54, 17, 255}, {255, 0, 0, 255}},
                                 {false, 2, 34, 22, {0, 181, 36, 255}, {0, 181, 36, 255}},
                                 // A santa hat, the worn clothing kept.
                                 {true, 1, 33, 40, {181, 0, 0, 255}, kept},
                                 {false, 12, 34, 24, {0, 181, 36, 255}, kept},
                                 // Other hats keep their colour.
                                 {true, 3, 35, 23, kept, kept},
                                 {false, 10, 32, 0, {96, 40, 4, 255}, kept},
                             });
    // Any other variant leaves the look alone.
    character_appearance look;
    const character_appearance before = look;
    look.apply_seasonal_variant(2, 5);
    look.apply_seasonal_variant(-1, 5);
    EXPECT_EQ(look.hat_mesh, before.hat_mesh);
    EXPECT_EQ(look.clothing_mesh, before.clothing_mesh);
}
