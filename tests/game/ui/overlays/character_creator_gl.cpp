/*
 * Draws one state of the character creator, the clothes page with the colour picker open for the
 * hat, and checks it by single pixels and then as a whole picture. The appearance goes in first,
 * then the page is chosen and the picker set up by hand, and the UI is stepped before the one
 * draw. The season flags are global settings, so they are zeroed for the test and put back
 * afterwards.
 */
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/overlays/c_ui_character_creator.h"
#include "game/ui/overlays/c_ui_color_button.h"
#include "game/ui/overlays/c_ui_color_picker.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace
{

// The wardrobe's panel drawn as the game draws it: a 16:9 target with the game's font and
// sprites over the wardrobe's grey, the UI stepped on the test's clock.
class character_creator_picture : public ui_picture_fixture
{
protected:
    static constexpr int target_width = 960;
    static constexpr int target_height = 540;

    character_creator_picture() : ui_picture_fixture(target_width, target_height, mm_color8{100, 100, 100, 255}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before going on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        saved_flags = game_settings_get().season_flags;
        game_settings_get().season_flags = 0;
    }

    void TearDown() override
    {
        game_settings_get().season_flags = saved_flags;
        ui_picture_fixture::TearDown();
    }

    // The pixel (top row first) under the centre of an element.
    std::array<uint8_t, 4> centre_of(const std::vector<uint8_t>& picture, const mm_ui_element& e, float dx = 0.0f)
    {
        float x = 0.0f;
        float y = 0.0f;
        ui.get_screen_position(e, x, y);
        // The target is two UI units high, so one unit is 540 / 2 = 270 pixels, across as well as
        // up.
        const float per_unit = float(target_height) / 2.0f;
        const int px = int((x + e.width * 0.5f + dx) * per_unit);
        // UI heights grow upwards while the picture starts with its top row: a centre at 0.5 lies
        // 135 pixels up and gives row 540 - 1 - 135 = 404.
        const int py = target_height - 1 - int((y + e.height * 0.5f) * per_unit);
        // Four bytes to a pixel: column 10 of row 2 starts at (2 * 960 + 10) * 4 = 7720. The
        // element must lie on the target, as the index is not checked.
        const size_t at = (size_t(py) * target_width + size_t(px)) * 4;
        return {picture[at], picture[at + 1], picture[at + 2], picture[at + 3]};
    }

    uint8_t saved_flags = 0;
};

TEST_F(character_creator_picture, extra_clothes_with_the_picker_open_for_the_hat_colour)
{
    auto* creator = static_cast<c_ui_character_creator*>(
        ui.add_leaf_child(ui.ctx, new c_ui_character_creator(c_ui_character_creator::command_codes{})));
    character_appearance look;
    look.is_male = false;
    // Comes before the meshes and colours below, which a later reset would overwrite.
    look.reset_to_defaults();
    look.hat_mesh = 16;
    look.glasses_mesh = 6;
    look.clothing_mesh = 12;
    look.color_mesh_hat = mm_color8{200, 40, 40, 255};
    look.color_glasses = mm_color8{30, 30, 30, 255};
    look.color_mesh_clothing = mm_color8{240, 200, 30, 255};
    creator->set_appearance(ui.ctx, look);
    creator->page_selector->set_index(3);
    creator->show_selected_page();

    // What the character editor does for the hat colour button.
    c_ui_color_picker* picker = creator->color_picker;
    picker->set_visible(true);
    picker->set_apply_command(25);
    picker->set_color(ui.ctx, math_color8_to_u32(look.color_mesh_hat), true);
    picker->section_mask = ~c_ui_color_picker::section_preset_1;
    picker->set_sections(ui.ctx);
    // All marks are cleared first, so that the hat button ends up as the only one selected.
    creator->deselect_color_buttons(ui.ctx);
    creator->color_buttons[c_ui_character_creator::color_button_hat]->set_selected(ui.ctx, true);
    steps(30);

    const std::vector<uint8_t> picture = draw();
    const auto hat = centre_of(picture, *creator->color_buttons[c_ui_character_creator::color_button_hat]);
    EXPECT_EQ(hat[0], 200);
    EXPECT_EQ(hat[1], 40);
    // The preview's left half shows the colour being chosen over the white ring.
    const auto chosen = centre_of(picture, *picker->new_swatch, -0.06f);
    // The offset of -0.06 units is about 16 pixels to the left of the swatch's centre, which puts
    // the sample in the half with the new colour.
    EXPECT_NEAR(chosen[0], 200, 2);
    EXPECT_NEAR(chosen[2], 40, 2);
    expect_judged_picture(picture, target_width, target_height, "character_creator_wardrobe.png");
}

} // namespace
