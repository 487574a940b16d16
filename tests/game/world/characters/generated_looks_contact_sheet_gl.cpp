#include "support/gl/dressed_look_sheet.h"

#include "engine/foundation/math/mm_random.h"
#include "game/data/character_appearance.h"
#include "game/services/game_rules/game_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A generated look as a record gets it: the gender's defaults, then the kind's rows and colours
// from a fixed seed.
character_appearance generated_sheet_look(bool male, int32_t kind, uint32_t seed)
{
    character_appearance look;
    look.is_male = male;
    look.reset_to_defaults();
    mm_srand(seed);
    look.generate_outfit(kind);
    look.generate_colours(kind);
    look.is_generated = true;
    return look;
}

// Two records, each drawn in its Halloween and its Christmas look; the numbers pick a shark hat
// with a costume and a santa hat and suit for him, a pumpkin with a costume and a Christmas hat
// and costume for her.
struct generated_sheet_record
{
    bool male;
    int32_t kind;
    uint32_t number;
};
const generated_sheet_record generated_sheet_records[] = {{true, 11, 2}, {false, 0, 4}};

} // namespace

// Draws the generated looks of every outfit kind for both genders, then the two records' seasonal
// variants, dressed as the game dresses them, into one picture for a person to judge.
TEST(generated_looks_contact_sheet, generated_and_seasonal_looks_into_a_picture)
{
    debug_view view;
    ASSERT_TRUE(view.opened);
    const uint8_t kept_seasons = game_settings_get().season_flags;
    game_settings_get().season_flags = 3; // both seasons, so the seasonal pieces stay on
    constexpr int kinds = 12;
    constexpr int record_count = int(sizeof generated_sheet_records / sizeof generated_sheet_records[0]);
    constexpr int look_count = kinds * 2 + record_count * 2;
    dressed_look_sheet sheet(look_count, 2);
    int index = 0;
    for (int32_t kind = 0; kind < kinds; ++kind)
        for (const bool male : {true, false})
        {
            character_appearance look = generated_sheet_look(male, kind, 7000u + uint32_t(kind) * 2u + male);
            EXPECT_GT(sheet.draw(view, index, look, {230, 200, 40, 255}), 0)
                << "kind " << kind << (male ? " male" : " female");
            ++index;
        }
    for (const generated_sheet_record& record : generated_sheet_records)
        for (int32_t variant : {0, 1})
        {
            character_appearance look = generated_sheet_look(record.male, record.kind, 7100u + record.number);
            look.apply_seasonal_variant(variant, record.number);
            EXPECT_GT(sheet.draw(view, index, look, {230, 200, 40, 255}), 0)
                << "record " << record.number << " variant " << variant;
            ++index;
        }
    game_settings_get().season_flags = kept_seasons;
    sheet.save("generated_looks_contact_sheet.png");
}
