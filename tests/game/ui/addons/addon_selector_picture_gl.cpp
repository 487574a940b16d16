/*
 * Draws the addon selector with one addon's property panel open and compares the result with a
 * stored picture. The test scans the addons, shows the selector, finds the entry by its path,
 * opens its panel and lets the interface run for a while before drawing. The fixture supplies the
 * texts, the sprites and an empty user folder, so a developer's own addons cannot change the
 * picture.
 */
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// The addon selector as the main menu shows it, on a 1280 x 720 target over the menu's dark
// backdrop, with the sprites the menu loads and an empty user folder: the game's own addons
// only.
class addon_selector_picture : public ui_picture_fixture
{
protected:
    addon_selector_picture() : ui_picture_fixture(1280, 720, mm_color8{0x16, 0x16, 0x14, 0xff}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        // A fatal failure in the base only returns from the base's own SetUp, so it has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
    }

    void register_sprites() override
    {
        ui.ctx.add_sprite(mm_string("slider_bar"),
                          ui.ctx.add_atlas(mm_string("graphics/ui/slider/slider_bar_d.txtr"), 512, 512), 16, 496, 236,
                          260);
        ui.ctx.load_atlas(files, mm_string("graphics/ui/boxes/atlas_box_icon.xml"));
    }

    test_temp_folder user;
    // Declared after the folder because its initialiser reads the folder's path.
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
};

} // namespace

TEST_F(addon_selector_picture, the_official_tab_with_the_rescue_addons_panel)
{
    using entry_t = c_ui_env_mod_selector::playlist_list::playlist;
    auto& selector = *static_cast<c_ui_env_mod_selector*>(
        ui.add_leaf_child(ui.ctx, new c_ui_env_mod_selector(0.0f, 0.0f, 2.4f, 1.8f, 4)));
    // The scan fills the tabs, so it has to come before the search through the entries below.
    selector.refresh_list(platform, ui.ctx, true);
    selector.set_shown(true, false);
    entry_t* rescue = nullptr;
    for (c_ui_element_composite_ext* item : selector.list->tabs[c_ui_env_mod_selector::tab_official]->entries->items)
        if (static_cast<entry_t*>(item)->path.equals_c_string("data/missions/rescue_at_sea"))
            rescue = static_cast<entry_t*>(item);
    // A missing addon stops the test here, since showing a null entry would merely hide the panel.
    ASSERT_NE(rescue, nullptr);
    selector.show_properties(ui.ctx, rescue);
    // Sixty steps give the pending query time to answer, so that no loading icon ends up in the
    // picture.
    steps(60);
    EXPECT_FALSE(selector.query_pending) << "the empty Workshop answered; the loading icon rests";
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "ui/addon_selector_official.png");
}
