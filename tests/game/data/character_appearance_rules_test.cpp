/*
 * Checks the rules of a character look against tables of mesh rows: which parts are shown, which
 * items come off out of season, and what survives a copy or a save. The visibility answers go from
 * the queries into a struct and from there into a text of ten digits, so one comparison covers a
 * whole look. The other tests set rows on a fresh look, call one operation and read the fields or
 * queries back.
 */
#include "game/data/character_appearance.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// What a look shows, in the order of the queries.
struct appearance_rules_shown
{
    // The order matters: the struct is filled by position and all members are bool, so a swapped
    // pair would still compile and put answers under the wrong names.
    bool hat, hair, eyebrows, moustache, beard, glasses, mask, outfit, clothing, body;
};

appearance_rules_shown appearance_rules_query(const character_appearance& a)
{
    return {a.is_hat_visible(),     a.is_hair_visible(),    a.is_eyebrows_visible(), a.is_moustache_visible(),
            a.is_beard_visible(),   a.is_glasses_visible(), a.is_mask_visible(),     a.is_outfit_visible(),
            a.is_clothing_visible(), a.is_body_visible()};
}

// Gives one digit per flag, hat first and body last. For example, "1011101011" has zeros in places
// 2, 6 and 8: hair, glasses and outfit are not shown.
std::string appearance_rules_text(const appearance_rules_shown& s)
{
    const bool flags[] = {s.hat,  s.hair,    s.eyebrows, s.moustache, s.beard,
                          s.glasses, s.mask, s.outfit,   s.clothing,  s.body};
    std::string out;
    for (bool f : flags)
        out += f ? '1' : '0';
    return out;
}

} // namespace

TEST(character_appearance_rules, what_each_look_shows)
{
    // A male look wearing hair, eyebrows, moustache, beard, mask and glasses row 1 beside
    // the row under test; the flags read hat, hair, eyebrows, moustache, beard, glasses,
    // mask, outfit, clothing, body.
    struct case_t
    {
        const char* name;
        // The columns are mesh rows, with 0 for none, except override_code, which goes into
        // hat_mesh_override. The same number can act differently in the two hat columns: 12 as hat
        // hides hair and glasses, 12 as override hides just the glasses.
        int32_t hat, override_code, clothing, outfit, glasses, mask;
        const char* shown;
    };
    // Apart from the outfit digit, a 1 means that nothing hides the part, not that something is
    // worn: the first case has hat 0 and mask 0 and still shows 1 for both. Rules also combine.
    // Hat 6 clears hair and eyebrows, and override 11 on top of it brings back the hair but not
    // the eyebrows.
    const case_t cases[] = {
        {"nothing worn", 0, 0, 0, 0, 1, 0, "1111111011"},
        {"a covering hat hides the hair", 6, 0, 0, 0, 1, 0, "1001111011"},
        {"the headset override shows the hair under that hat", 6, 11, 0, 0, 1, 0, "1101111011"},
        {"hood up hides hat and hair but keeps the mask", 1, 0, 92, 0, 1, 1, "0010011010"},
        {"hood up with headset 11", 0, 11, 92, 0, 1, 0, "0011111010"},
        {"hood up with pilot helmet 12", 0, 12, 92, 0, 1, 0, "0011111010"},
        {"scuba hides glasses and eyebrows", 0, 0, 0, 3, 1, 0, "0101100100"},
        {"diving hides hair, moustache, beard and clothing", 0, 0, 0, 1, 1, 0, "0010010100"},
        {"a parachute backpack keeps a shirt", 0, 0, 108, 7, 1, 0, "1111111110"},
        {"a parachute backpack hides backpack 44", 0, 0, 44, 7, 1, 0, "1111111101"},
        {"the female backpack hides bag 54", 0, 0, 54, 8, 1, 0, "1111111101"},
        {"a mask hides moustache and beard", 0, 0, 0, 0, 1, 1, "1110011011"},
        {"diving helmet 4 hides hair, mask and moustache", 4, 0, 0, 0, 1, 1, "1010010011"},
        {"pilot helmet 12 hides hair and glasses", 12, 0, 0, 0, 1, 0, "1011101011"},
        {"aviator goggles 4 hide the eyebrows", 0, 0, 0, 0, 4, 0, "1101111011"},
        {"a skeleton costume hides hair, brows and face hair", 0, 0, 19, 0, 1, 0, "1000011010"},
        {"the hazmat suit hides the beard only of the two", 0, 0, 5, 0, 1, 0, "0011011010"},
        {"a witch hat outside set M hides the moustache", 27, 0, 0, 0, 1, 0, "1010011011"},
        {"the pilot helmet override hides the glasses alone", 0, 12, 0, 0, 1, 0, "1111101011"},
    };
    for (const case_t& c : cases)
    {
        character_appearance a;
        // These four rows are the same in all cases, so a digit that differs from the first case
        // comes from the columns of the table.
        a.hair_mesh = 1;
        a.upper_mesh = 1;
        a.mid_mesh = 1;
        a.lower_mesh = 1;
        a.hat_mesh = c.hat;
        a.hat_mesh_override = c.override_code;
        a.clothing_mesh = c.clothing;
        a.special_outfit_mesh = c.outfit;
        a.glasses_mesh = c.glasses;
        a.mask_mesh = c.mask;
        EXPECT_EQ(appearance_rules_text(appearance_rules_query(a)), c.shown) << c.name;
    }
}

TEST(character_appearance_rules, the_body_is_drawn_only_under_its_listed_clothing_and_head_free_outfits)
{
    const int32_t body_rows[] = {0, 1, 2, 8, 9, 10, 16, 43, 44, 45, 52, 53, 54, 124, 139};
    // The sweep runs past 139, the highest listed row, so it also proves that the rows between and
    // above the listed ones hide the body.
    for (int32_t clothing = 0; clothing <= 150; ++clothing)
    {
        bool listed = false;
        for (int32_t row : body_rows)
            listed = listed || row == clothing;
        character_appearance a;
        a.clothing_mesh = clothing;
        EXPECT_EQ(a.is_body_visible(), listed) << clothing;
    }
    // No clothing is set here, so both answers follow the outfit alone. With clothing they can
    // part, as the first table shows for outfit 7: clothing 108 is drawn without the body, while
    // clothing 44 is hidden and the body drawn.
    for (int32_t outfit = 0; outfit <= 22; ++outfit)
    {
        character_appearance a;
        a.special_outfit_mesh = outfit;
        const bool head_free = outfit == 0 || outfit == 7 || outfit == 8 || outfit == 19 || outfit == 22;
        EXPECT_EQ(a.is_body_visible(), head_free) << outfit;
        EXPECT_EQ(a.is_clothing_visible(), head_free) << outfit;
    }
}

TEST(character_appearance_rules, out_of_season_items_come_off)
{
    struct case_t
    {
        // A set of bits for the seasons that are on. With hat 29 and clothing 21, value 1 keeps
        // just the hat, 2 just the clothing, 3 both and 0 neither.
        uint8_t seasons;
        int32_t hat, clothing;
        int32_t hat_after, clothing_after;
    };
    // Hat and clothing are judged apart: with no season on, hat 34 comes off while clothing 16
    // beside it stays.
    const case_t cases[] = {
        {0, 29, 21, 0, 0},   // pumpkin hat and santa costume
        {0, 37, 23, 37, 23}, // tree hat and jumper are no costume
        {0, 27, 17, 0, 0},   {0, 30, 20, 0, 0},   {0, 31, 22, 0, 0},   {0, 34, 16, 0, 16},
        {1, 29, 21, 29, 0},  {2, 29, 21, 0, 21},  {3, 29, 21, 29, 21}, {3, 33, 19, 33, 19},
    };
    for (const case_t& c : cases)
    {
        character_appearance a;
        a.hat_mesh = c.hat;
        a.clothing_mesh = c.clothing;
        a.color_mesh_hat = {1, 2, 3, 4};
        a.remove_out_of_season_items(c.seasons);
        EXPECT_EQ(a.hat_mesh, c.hat_after) << int(c.seasons) << " " << c.hat;
        EXPECT_EQ(a.clothing_mesh, c.clothing_after) << int(c.seasons) << " " << c.clothing;
        // Taking the hat off resets its row but leaves its colour, so this holds for the cases
        // that end with hat 0 as well.
        EXPECT_EQ(a.color_mesh_hat.r, 1);
    }
}

TEST(character_appearance_rules, assign_copies_every_field_with_the_unsaved_ones)
{
    // The colour channels all have different values, so a colour copied from the wrong field
    // shows: color_base_legs.g must be 10, where color_base_top would give 6.
    character_appearance from;
    from.is_male = false;
    from.color_feet = {1, 2, 3, 4};
    from.color_base_top = {5, 6, 7, 8};
    from.color_base_legs = {9, 10, 11, 12};
    from.color_base_feet = {13, 14, 15, 16};
    from.color_mesh_clothing = {17, 18, 19, 20};
    from.special_outfit_mesh = 22;
    from.is_changed = true;
    from.hat_mesh_override = 58;
    from.is_generated = true;
    from.feet_style = 2;
    character_appearance to;
    to.assign(from);
    EXPECT_FALSE(to.is_male);
    EXPECT_EQ(to.color_feet.a, 4);
    EXPECT_EQ(to.color_base_top.r, 5);
    EXPECT_EQ(to.color_base_legs.g, 10);
    EXPECT_EQ(to.color_base_feet.b, 15);
    EXPECT_EQ(to.color_mesh_clothing.a, 20);
    EXPECT_EQ(to.special_outfit_mesh, 22);
    EXPECT_TRUE(to.is_changed);
    EXPECT_EQ(to.hat_mesh_override, 58);
    EXPECT_TRUE(to.is_generated);
    EXPECT_EQ(to.feet_style, 2);
}

TEST(character_appearance_rules, a_look_goes_through_xml_and_binary_unchanged)
{
    // Some colours lack channels on purpose of the comparison below: whatever value a missing one
    // gets on reading must come through binary unchanged, without the test fixing that value.
    const std::string xml = "<a is_male=\"0\" hair_mesh=\"9\" upper_mesh=\"0\" mid_mesh=\"0\" lower_mesh=\"0\""
                            " hat_mesh=\"36\" glasses_mesh=\"10\" mask_mesh=\"4\" clothing_mesh=\"76\""
                            " special_outfit_mesh=\"22\" chest_style=\"3\" leg_style=\"2\" feet_style=\"1\""
                            " is_generated=\"1\" hat_mesh_override=\"24\"><color_skin r=\"10\" g=\"20\" b=\"30\"/>"
                            "<color_feet r=\"40\" a=\"50\"/><color_mesh_clothing g=\"60\"/></a>";
    // The second argument is the direction, 0 for a document that is read and 1 for one that is
    // written; the same serialise calls serve both.
    mm_document in(mm_document_xml, 0);
    ASSERT_TRUE(in.from_string(mm_string(xml.c_str())));
    character_appearance first;
    in.serialise_child(in.archive, "a", first);
    // Shows that the xml was really read; two looks left at their defaults would also compare
    // equal at the end.
    EXPECT_EQ(first.hat_mesh, 36);
    EXPECT_EQ(first.color_feet.a, 50);

    mm_document writer(mm_document_binary, 1);
    first.serialise(writer, nullptr);
    mm_byte_buffer buffer;
    writer.to_buffer(buffer);
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(buffer);
    character_appearance second;
    second.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());

    mm_document first_out(mm_document_xml, 1);
    first_out.serialise_child(first_out.archive, "a", first);
    mm_document second_out(mm_document_xml, 1);
    second_out.serialise_child(second_out.archive, "a", second);
    // Comparing the xml of both looks covers all fields that xml writes without naming them. A
    // field absent from both texts would go unnoticed, so the override is then looked for by its
    // value.
    EXPECT_EQ(xml_of(second_out), xml_of(first_out));
    EXPECT_NE(xml_of(second_out).find("hat_mesh_override=\"24\""), std::string::npos) << xml_of(second_out);
}
