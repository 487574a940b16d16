/*
 * Draws the photo mode panel and the sleep menu through the same menu and HUD services that build
 * them, and compares each result with a judged picture. Each test makes its element, puts it in a
 * fixed state, runs some steps and draws. A few pixel probes come before the picture comparison,
 * so a gross layout error is reported in plain numbers as well.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "game/services/c_ui_services.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/c_game_state_hud_ui.h"
#include "game/ui/c_game_state_menus_ui.h"
#include "game/ui/hud/c_ui_element_sleep_menu.h"
#include "game/ui/overlays/c_ui_photo_mode.h"
#include "game/world/environment/clock/world_date_time.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// The in-game panels as the services make them, on a 1280 x 720 target over a clear sky
// colour, with the box icons and the logo beside the built-in sprites, as the simulation
// loads them.
class panels_picture : public ui_picture_fixture
{
protected:
    panels_picture() : ui_picture_fixture(1280, 720, mm_color8{70, 100, 130, 255}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The photo mode hint names the pause key only for a server, so this flag changes the text
        // that gets drawn.
        network_set_is_server(true);
        ui_services_register(&services);
        localisation_register_builtin_texts(files);
    }

    void TearDown() override
    {
        ui_services_register(nullptr);
        ui_picture_fixture::TearDown();
    }

    void register_sprites() override
    {
        ui.ctx.load_atlas(files, mm_string("graphics/ui/boxes/atlas_box_icon.xml"));
        ui.ctx.add_sprite(mm_string("logo"), ui.ctx.add_atlas(mm_string("graphics/ui/logo_d.txtr"), 512, 512), 0, 512,
                          0, 512);
    }

    c_ui_services services;
    c_game_state_hud_ui hud;
    c_game_state_menus_ui menus;
};

TEST_F(panels_picture, photo_mode_with_the_instant_border_and_an_orange_logo)
{
    const int32_t codes[10] = {85, 86, 87, 88, 89, 90, 91, 92, 93, 94};
    auto& photo = *static_cast<c_ui_photo_mode*>(menus.make_photo_mode(ui.ctx, ui, codes));
    menus.reset_photo_mode(ui.ctx, photo, 1.22f, 0.5f);
    // The pickers are set before apply_render_state, which lays out the frame for the border
    // chosen by then.
    photo.border->picker->set_value(c_ui_photo_mode::border_instant, true);
    photo.logo->picker->set_value(6u, true);
    photo.logo_color->picker->set_value(3u, true);
    menus.set_photo_mode_logo(ui.ctx, photo, true, 8, -0.05f, 0.05f);
    menus.set_photo_mode_logo_color(ui.ctx, photo, 0xff5678c0u);
    photo.apply_render_state(ui.ctx, true, false, ui.width, ui.height, nullptr);
    steps(60);
    const std::vector<uint8_t> picture = draw();

    // Probes: black beyond the square on the left, the white border below it, sky inside.
    const int side = (width - height) / 2;
    // The square is 720 wide on a 1280 target, so side is 280 and this probe sits at column 140,
    // the middle of the left bar.
    EXPECT_LT(pixel(picture, side / 2, height / 2)[0], 10);
    EXPECT_GT(pixel(picture, width / 2, height - 40)[0], 240) << "the wide white strip at the bottom";
    EXPECT_EQ(pixel(picture, width / 2 - 100, height / 2)[0], 70);
    expect_judged_picture(picture, width, height, "ui/photo_mode_instant_picture.png");
}

TEST_F(panels_picture, the_sleep_menu_over_a_cleared_frame)
{
    auto& menu = *static_cast<c_ui_element_sleep_menu*>(hud.make_sleep_menu(ui.ctx, ui, 0.0f, 0.05f, 1.7f, 0.16f, 7));
    // A fixed time and date keep the drawn text the same from run to run.
    hud.set_sleep_menu_time(ui.ctx, menu, 2.0f, world_date_time{0, 7, 14, 5, 2032});
    hud.set_sleep_menu_multiplayer_text(ui.ctx, menu, true);
    steps(30);
    const std::vector<uint8_t> picture = draw();

    // The panel's dark body at the bottom centre, the sky above the note.
    EXPECT_LT(pixel(picture, width / 2, height - 40)[0], 40);
    // A red value of exactly 70 is the fixture's sky colour, so nothing was blended over this
    // pixel.
    EXPECT_EQ(pixel(picture, width / 2, height / 3)[0], 70);
    expect_judged_picture(picture, width, height, "ui/sleep_menu_picture.png");
}

} // namespace
