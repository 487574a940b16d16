/*
 * Draws the controls and graphics tabs alone, without the settings view around them, and compares
 * the results with judged pictures. Each test adds a tab to a composite of the screen's size,
 * fills it from fixed settings, runs 30 update steps to let it settle, and draws. The controls
 * test also opens the key capture overlay and compares pixels between the pictures before and
 * after, using boxes worked out from the widgets' positions.
 */
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_controls_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_target.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{

using settings_view = c_ui_main_menu_settings_view;

// A settings tab drawn as the game draws it: a 16:9 target over the menu's dark backdrop,
// the tab where the settings screen puts it (2.3 wide below the 0.094 high tab row of a
// 2.4 x 1.8 screen).
class settings_tab_picture : public ui_picture_fixture
{
protected:
    static constexpr int target_width = 960;
    static constexpr int target_height = 540;

    settings_tab_picture() : ui_picture_fixture(target_width, target_height, mm_color8{30, 32, 34, 255}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        // A failed assertion inside the base's SetUp returns from that function alone, so the
        // check has to be made here before ui is used.
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        screen = static_cast<c_ui_element_composite_ext*>(
            ui.add_leaf_child(ui.ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 2.4f, 1.8f, 4, {})));
    }

    void TearDown() override
    {
        input_get_bindings().reset_to_defaults();
        ui_picture_fixture::TearDown();
    }

    template <class T>
    T* add_tab(T* tab)
    {
        tab->fade.shown = 1;
        screen->add_child(ui.ctx, tab);
        // The settings screen passes its own alpha down; here it is fully shown.
        tab->set_alpha(ui.ctx, 255);
        return tab;
    }

    // A box in target pixels, rows counted from the top.
    struct box
    {
        int left, top, right, bottom;
        bool holds(const box& b) const
        {
            return left <= b.left && b.right <= right && top <= b.top && b.bottom <= bottom;
        }
        bool overlaps(const box& b) const
        {
            // Boxes that merely touch do not overlap: one ending at 10 and one starting at 10 are
            // apart.
            return left < b.right && b.left < right && top < b.bottom && b.top < bottom;
        }
    };

    // UI y runs up from the bottom while picture rows run down, so the box is flipped. In a root
    // 2.0 high, py is 270; an element at y 1.5 with height 0.25 gets top (2.0 - 1.5 - 0.25) x 270
    // = 67.5, cut to 67, and bottom 0.5 x 270 = 135.
    box screen_box(const mm_ui_element& e) const
    {
        float x = 0.0f;
        float y = 0.0f;
        ui.get_screen_position(e, x, y);
        const float px = float(target_width) / ui.width;
        const float py = float(target_height) / ui.height;
        return box{int(x * px), int((ui.height - y - e.height) * py), int((x + e.width) * px),
                   int((ui.height - y) * py)};
    }

    // The largest colour channel inside the box.
    int brightest(const std::vector<uint8_t>& picture, const box& b) const
    {
        // Stays 0 for a box that lies off the picture, since the loops clamp to its edges. Callers
        // must not take that as proof of a dark spot.
        int most = 0;
        for (int y = std::max(b.top, 0); y < std::min(b.bottom, target_height); ++y)
            for (int x = std::max(b.left, 0); x < std::min(b.right, target_width); ++x)
                for (int c = 0; c < 3; ++c)
                    most = std::max(most, int(pixel(picture, x, y)[c]));
        return most;
    }

    c_ui_element_composite_ext* screen = nullptr;
    c_application_data data;
};

TEST_F(settings_tab_picture, controls_with_the_capture_showing_a_conflict)
{
    input_get_bindings().reset_to_defaults();
    data.persistent.mouse_sensitivity = 0.1f;
    data.persistent.mouse_aspect = 1.0f;
    mm_platform_pad pads[platform_pad_count];
    auto* tab = add_tab(new settings_view::controls_tab(0.05f, -0.09375f, 2.3f, 1.56625f, 0));
    tab->populate(ui.ctx, data, pads);
    tab->load_from_settings(data, ui.ctx);
    auto* overlay = static_cast<settings_view::key_target*>(
        ui.add_leaf_child(ui.ctx, new settings_view::key_target(0.0f, 0.0f, 1000.0f, 1000.0f, 4)));
    // The overlay works on the tab's unsaved copy, and the pointer needs the tab to stay alive.
    overlay->bindings = &tab->working_bindings;
    steps(30);
    const std::vector<uint8_t> uncovered = draw();
    expect_judged_picture(uncovered, target_width, target_height, "settings_controls.png");

    // "Forward" asked for the key of "Backward".
    settings_view::key_table::action* forward = nullptr;
    for (settings_view::key_table::action* row : tab->binder->table->rows)
        if (row->bound_action->name.equals_c_string("action_up"))
            forward = row;
    ASSERT_NE(forward, nullptr);
    overlay->begin_capture(forward, 0);
    steps(30);
    // Letter codes are taken as consecutive: 's' - 'a' is 18, so this is key_a + 18. Backward
    // already has that key, which leads to the conflict asserted as mode 1.
    overlay->on_key(platform, ui.ctx, ui.commands, e_key_code(key_a + ('s' - 'a')), 0);
    steps(2);
    ASSERT_EQ(overlay->mode, 1u);

    const std::vector<uint8_t> covered = draw();
    expect_judged_picture(covered, target_width, target_height, "settings_controls_conflict.png");

    // Every light row text the list shows lies under the overlay's dim panel, away from the
    // overlay's own lines.
    const box list = screen_box(*tab->binder);
    const box lines[3] = {screen_box(*overlay->line1), screen_box(*overlay->line2), screen_box(*overlay->line3)};
    int probed = 0;
    for (settings_view::key_table::action* row : tab->binder->table->rows)
    {
        // Rows of other kinds have no key texts; for them the cast gives null and the label is the
        // one text probed.
        auto* keys = dynamic_cast<settings_view::key_table::key_action*>(row);
        const c_ui_element_text* texts[3] = {row->label, keys != nullptr ? keys->keyboard_text : nullptr,
                                             keys != nullptr ? keys->gamepad_text : nullptr};
        for (const c_ui_element_text* text : texts)
        {
            if (text == nullptr)
                continue;
            const box at = screen_box(*text);
            const bool under_a_line =
                std::any_of(std::begin(lines), std::end(lines), [&](const box& l) { return at.overlaps(l); });
            // Skips text not wholly inside the list, text beneath the overlay's own writing, and
            // text that was not light to begin with, where a dark result would prove nothing.
            if (!list.holds(at) || under_a_line || brightest(uncovered, at) < 200)
                continue;
            ++probed;
            EXPECT_LT(brightest(covered, at), 80) << text->text.c_str() << " drawn over the dim panel";
        }
    }
    // Guards against a pass with nothing tested, should the filters throw out every text.
    EXPECT_GE(probed, 12);
}

TEST_F(settings_tab_picture, graphics)
{
    // Matches one of the two sizes offered below, so the current resolution has an entry to
    // select.
    data.graphics.resolution_x = 1280;
    data.graphics.resolution_y = 720;
    auto* tab = add_tab(new settings_view::graphics_tab(0.05f, -0.09375f, 2.3f, 1.56625f, 0));
    graphics_copy_settings(tab->working, data.graphics);
    mm_queue<window_resolution> sizes;
    sizes.push_back({640, 360});
    sizes.push_back({1280, 720});
    tab->populate(ui.ctx, sizes, 1, data);
    tab->load_from_settings(data, ui.ctx);
    steps(30);

    expect_judged_picture(draw(), target_width, target_height, "settings_graphics.png");
}

} // namespace
