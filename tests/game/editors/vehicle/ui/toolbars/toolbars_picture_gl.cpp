#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The editor's first built-in paint colours, enough for a full two-column grid.
constexpr mm_color8 picture_paint_colors[] = {
    {255, 255, 255, 255}, {194, 195, 199, 255}, {150, 150, 150, 255}, {110, 110, 110, 255}, {69, 69, 69, 255},
    {20, 20, 20, 255},    {143, 0, 0, 255},     {255, 0, 43, 255},    {255, 127, 39, 255},  {253, 165, 2, 255},
    {255, 231, 39, 255},  {0, 226, 50, 255},    {0, 158, 29, 255},    {0, 131, 49, 255},    {41, 173, 255, 255},
    {0, 89, 255, 255},    {32, 51, 123, 255},   {126, 37, 83, 255},   {255, 119, 168, 255}, {255, 204, 170, 255},
    {171, 82, 54, 255},   {61, 31, 31, 255},    {67, 52, 40, 255},    {69, 82, 51, 255},    {45, 73, 46, 255},
    {36, 60, 85, 255}};

// The editor's chrome as it shows them on a 1280 x 720 window over a dark workbench, with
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

// The top strip with SELECT lit; the bottom strip with the empty hotbar, the inventory button
// and the money display; at the left the paint box with its custom colours open, at the right
// the settings column with the symmetry planes open and the CENTRE OF MASS bubble shown.
TEST_F(vehicle_editor_toolbars_picture, the_toolbars_paint_box_and_settings_box_with_a_tool_tooltip)
{
    auto* top = static_cast<c_ui_vehicle_editor_top_toolbar*>(
        ui.add_leaf_child(ui.ctx, new c_ui_vehicle_editor_top_toolbar()));
    auto* bottom = static_cast<c_ui_vehicle_editor_bottom_toolbar*>(
        ui.add_leaf_child(ui.ctx, new c_ui_vehicle_editor_bottom_toolbar()));
    auto* paint = static_cast<c_ui_vehicle_editor_paint_box*>(
        ui.add_leaf_child(ui.ctx, new c_ui_vehicle_editor_paint_box(0.0f, 0.0f, 3, 2)));
    for (const mm_color8 color : picture_paint_colors)
        paint->swatch_grid->add_swatch(ui.ctx, color);
    paint->layout(ui.ctx);
    paint->expanded = true;
    auto* settings = static_cast<c_ui_vehicle_editor_settings_box*>(
        ui.add_leaf_child(ui.ctx, new c_ui_vehicle_editor_settings_box(0.0f, 0.0f, 5)));
    settings->set_expanded(true);
    top->set_shown(true, true);
    bottom->set_shown(true, true);
    paint->custom_colors_toolshelf->set_shown(true, true);
    settings->symmetry_toolshelf->set_shown(true, true);
    steps(1);
    const mm_vec2 select = ui_element_middle(*top->buttons[8]);
    const mm_platform_cursor on_select = ui_cursor_over(platform, ui, select);
    ui.on_cursor_move(platform, on_select, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, on_select, 0, 1);
    ui.on_mouse_button(platform, on_select, 0, 0);
    // Let the column slide to the edge before hovering one of its buttons.
    steps(60);
    const mm_vec2 centre_of_mass = ui_element_middle(*settings->settings_panel->centre_of_mass_button);
    ui.on_cursor_move(platform, ui_cursor_over(platform, ui, centre_of_mass), 0.0f, 0.0f, 0);
    steps(60);
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/vehicle_editor_chrome.png");
}
