#include "engine/platform/mm_platform.h"
#include "engine/render/mm_font.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/app/services/c_application_data.h"
#include "game/app/services/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_controls_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_target.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"

#include "support/gl/render_fixture.h"
#include "support/judged_picture.h"
#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using settings_view = c_ui_main_menu_settings_view;

// A settings tab drawn as the game draws it: a 16:9 target with the game's font and sprites,
// the tab where the settings screen puts it (2.3 wide below the 0.094 high tab row of a
// 2.4 x 1.8 screen), the UI stepped on the test's clock.
class settings_tab_picture : public render_fixture
{
protected:
    static constexpr int target_width = 960;
    static constexpr int target_height = 540;

    void SetUp() override
    {
        render_fixture::SetUp();
        g_test_ui_now_ms = 1000;
        platform.framebuffer_width = uint32_t(target_width);
        platform.framebuffer_height = uint32_t(target_height);
        platform.window_width = target_width;
        platform.window_height = target_height;
        platform.aspect = float(target_width) / float(target_height);
        target = manager.create_target(uint32_t(target_width), uint32_t(target_height), 4, 0, "settings picture");
        font.reset(new mm_font);
        font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        mm_resource_texture* font_texture =
            manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/reg_0.txtr"), 0, 0, 0});
        build_ui_sprite_registry(files, ui.ctx);
        ui.init(manager, nullptr, font, font_texture, {}, nullptr);
        manager.create_pending(files);
        ui.fit_to_screen(platform.aspect);
        localisation_register_builtin_texts(files);
        screen = static_cast<c_ui_element_composite_ext*>(
            ui.add_leaf_child(ui.ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 2.4f, 1.8f, 4, {})));
    }

    void TearDown() override
    {
        input_get_bindings().reset_to_defaults();
        ui.release_resources();
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        render_fixture::TearDown();
    }

    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            g_test_ui_now_ms += 17;
            ui.update(platform);
        }
    }

    // Draws the tree over the menu's dark backdrop and reads it back with the top row first.
    std::vector<uint8_t> draw()
    {
        manager.flush_and_release(files);
        target->bind_and_clear(mm_color8{30, 32, 34, 255}, false);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ui.render(platform);
        std::vector<uint8_t> rows(size_t(target_width) * target_height * 4);
        glReadPixels(0, 0, target_width, target_height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        std::vector<uint8_t> top_first(rows.size());
        const size_t stride = size_t(target_width) * 4;
        for (int y = 0; y < target_height; ++y)
            std::copy_n(rows.data() + size_t(target_height - 1 - y) * stride, stride,
                        top_first.data() + size_t(y) * stride);
        return top_first;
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

    mm_platform platform;
    mm_ui ui{test_ui_clock};
    mm_shared_data<mm_font> font;
    mm_resource_target* target = nullptr;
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
    overlay->bindings = &tab->working_bindings;
    steps(30);
    expect_judged_picture(draw(), target_width, target_height, "settings_controls.png");

    // "Forward" asked for the key of "Backward".
    settings_view::key_table::action* forward = nullptr;
    for (settings_view::key_table::action* row : tab->binder->table->rows)
        if (row->bound_action->name.equals_c_string("action_up"))
            forward = row;
    ASSERT_NE(forward, nullptr);
    overlay->begin_capture(forward, 0);
    steps(30);
    overlay->on_key(platform, ui.ctx, ui.commands, e_key_code(key_a + ('s' - 'a')), 0);
    steps(2);
    ASSERT_EQ(overlay->mode, 1u);

    expect_judged_picture(draw(), target_width, target_height, "settings_controls_conflict.png");
}

TEST_F(settings_tab_picture, graphics)
{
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
