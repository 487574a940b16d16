#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Both toolbars as the editor shows them on a 1280 x 720 window over a dark workbench, with
// the registry's sprites and the built-in texts.
class vehicle_editor_toolbars_picture : public ui_picture_fixture
{
protected:
    vehicle_editor_toolbars_picture() : ui_picture_fixture(1280, 720, mm_color8{0x30, 0x34, 0x38, 0xff}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        saved_infinite_money = game_settings_get_game_mode_settings().infinite_money;
        game_settings_get_game_mode_settings().infinite_money = false;
    }
    void TearDown() override
    {
        game_settings_get_game_mode_settings().infinite_money = saved_infinite_money;
        ui_picture_fixture::TearDown();
    }

    bool saved_infinite_money = false;
};

} // namespace

// The top strip with SELECT lit and the SPAWN button hovered, its tool bubble open below
// it; the bottom strip with the empty hotbar, the inventory button and the money display.
TEST_F(vehicle_editor_toolbars_picture, both_toolbars_with_the_spawn_buttons_tool_tooltip)
{
    auto* top = static_cast<c_ui_vehicle_editor_top_toolbar*>(
        ui.add_leaf_child(ui.ctx, new c_ui_vehicle_editor_top_toolbar()));
    auto* bottom = static_cast<c_ui_vehicle_editor_bottom_toolbar*>(
        ui.add_leaf_child(ui.ctx, new c_ui_vehicle_editor_bottom_toolbar()));
    top->set_shown(true, true);
    bottom->set_shown(true, true);
    steps(1);
    const mm_vec2 select = ui_element_middle(*top->buttons[8]);
    const mm_platform_cursor on_select = ui_cursor_over(platform, ui, select);
    ui.on_cursor_move(platform, on_select, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, on_select, 0, 1);
    ui.on_mouse_button(platform, on_select, 0, 0);
    const mm_vec2 spawn = ui_element_middle(*top->buttons[1]);
    ui.on_cursor_move(platform, ui_cursor_over(platform, ui, spawn), 0.0f, 0.0f, 0);
    steps(60);
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/vehicle_editor_toolbars.png");
}
