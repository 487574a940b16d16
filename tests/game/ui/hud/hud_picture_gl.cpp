/*
 * Draws the HUD root once with fixed inputs and compares the frame with a stored judged picture.
 * The fixture opens the target, pins two global game rules and puts the earlier settings back
 * afterwards. The test adds the root, feeds its parts through direct calls, plays sixty steps and
 * reads the pixels back. Two probe pixels come before the full comparison, so a frame with no mask
 * or with a covered centre is reported in plain numbers.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/hud/c_ui_element_hud_interface.h"
#include "game/ui/hud/c_ui_element_hud_mask_image.h"
#include "game/ui/hud/c_ui_element_hud_stats.h"
#include "game/ui/hud/c_ui_element_inventory_bar.h"
#include "game/ui/hud/c_ui_element_notification_system.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"
#include "game/world/environment/clock/world_date_time.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// The HUD root on a 1280 x 720 target over a clear sky colour.
class hud_picture : public ui_picture_fixture
{
protected:
    hud_picture() : ui_picture_fixture(1280, 720, mm_color8{70, 100, 130, 255}) {}

    void SetUp() override
    {
        // Saved before the base set-up, which may fail and return early: TearDown still runs then
        // and must have real settings to write back.
        saved_settings = game_settings_get();
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        game_settings_get_difficulty_settings().player_damage = true;
        game_settings_get_game_mode_settings().infinite_money = false;
        localisation_register_builtin_texts(files);
    }

    void TearDown() override
    {
        game_settings_get() = saved_settings;
        ui_picture_fixture::TearDown();
    }

    game_settings saved_settings;
};

c_inventory_item hud_item(uint32_t type, int32_t uses, float charge)
{
    c_inventory_item item(type);
    item.uses = uses;
    item.oxygen = charge;
    return item;
}

TEST_F(hud_picture, the_hud_with_fixed_inputs_matches_the_judged_picture)
{
    auto* hud = static_cast<c_ui_element_hud_interface*>(ui.add_leaf_child(ui.ctx, new c_ui_element_hud_interface));
    steps(1);
    hud->notification_system->add_notification(ui.ctx, mm_string("New mission"),
                                               mm_string("Rescue the crew of a fishing boat near the lighthouse."), 0);
    hud->notification_system->add_notification(ui.ctx, mm_string("Player connected"), mm_string("Diver joined."), 5);
    hud->notification_system->add_notification(ui.ctx, mm_string("Mission failed"),
                                               mm_string("The cargo sank."), 2);
    hud->hud_stats->apply_health(ui.ctx, 1u, 0.6f, 0.45f, false, 0.0f, 1.0f);
    // Slots are numbered from one, so items[0] lands in slot 1 and items[9], the outfit, in slot
    // 10. The two default items and the entry of type 0 cover empty slots.
    const c_inventory_item items[] = {hud_item(35, 7, 0.0f),  hud_item(15, 0, 60.0f), hud_item(22, 3, 0.0f),
                                      hud_item(19, 2, 80.0f), hud_item(11, 3, 0.0f),  hud_item(8, 0, 0.0f),
                                      c_inventory_item(),     c_inventory_item(),     hud_item(0, 0, 0.0f),
                                      hud_item(3, 0, 70.0f)};
    hud->inventory_bar->set_compass_heading(ui.ctx, 45);
    for (uint32_t i = 0; i < 10; ++i)
        hud->inventory_bar->set_slot(ui.ctx, i + 1, items[i]);
    hud->inventory_bar->select_slot(ui.ctx, 1);
    hud->time_date_panel->set_time_and_date(ui.ctx, world_date_time{0, 7, 14, 5, 2032}, 0.3f);
    hud->set_currency_display(ui.ctx, 2500);
    hud->show_currency_display();
    // Cards need fifteen steps to slide in and hold far longer than sixty, so all three stand
    // still in the picture.
    steps(60);
    const std::vector<uint8_t> picture = draw();

    // Probes: the mask's dark rim in the corner, the clear sky in the middle of the window.
    EXPECT_LT(pixel(picture, 4, 4)[0], 30);
    // 70 is the red channel of the clear colour, so nothing of the HUD may cover this point at
    // 640, 240.
    EXPECT_EQ(pixel(picture, width / 2, height / 3)[0], 70);
    expect_judged_picture(picture, width, height, "ui/hud_picture.png");
}

} // namespace
