#include "support/widget_context.h"
#include "tests/engine/ui/widgets/noting_handler.h"

#include "engine/platform/mm_clipboard.h"
#include "engine/platform/mm_input_flush.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

// GLFW's native-access header pulls in X extension headers the build does not need.
extern "C" unsigned long glfwGetX11Window(GLFWwindow* window);

namespace
{

using rgba = std::array<uint8_t, 4>;
using dropdown = c_ui_element_dropdown_list<unsigned int>;

int run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// The platform's input as an application state hands it to its UI: the pointer to the
// root, keys and typed characters to the captured element.
class ui_input_router : public mm_input_callback<mm_platform>
{
public:
    explicit ui_input_router(mm_ui& root) : ui(root) {}

    void on_char(mm_platform&, uint32_t code_point) override
    {
        if (ui.ctx.captured != nullptr)
            ui.ctx.captured->on_char(ui.ctx, ui.commands, code_point);
    }
    void on_key(mm_platform& platform, e_key_code key, uint32_t pressed) override
    {
        if (ui.ctx.captured != nullptr)
            ui.ctx.captured->on_key(platform, ui.ctx, ui.commands, key, pressed);
    }
    void on_key_repeat(mm_platform&, e_key_code key) override
    {
        if (ui.ctx.captured != nullptr)
            ui.ctx.captured->on_key_repeat(ui.ctx, ui.commands, key);
    }
    void on_mouse_move(mm_platform& platform, const mm_platform_cursor& cursor, float dx, float dy,
                       int32_t wheel) override
    {
        ui.on_cursor_move(platform, cursor, dx, dy, wheel);
    }
    void on_mouse_button(mm_platform& platform, const mm_platform_cursor& cursor, uint32_t button,
                         uint32_t pressed) override
    {
        ui.on_mouse_button(platform, cursor, button, pressed);
    }

private:
    mm_ui& ui;
};

// A 640 x 480 window, 240 pixels to the UI unit, with the game's font and the round
// sprites, driven by synthetic input from xdotool: each frame takes the window's events,
// updates the UI, draws it over a blue-grey clear colour and shows it.
class dropdown_window : public testing::Test
{
protected:
    static constexpr int window_width = 640;
    static constexpr int window_height = 480;
    static constexpr float pixels_per_unit = 240.0f;

    void SetUp() override
    {
        ASSERT_FALSE(platform.open_window(0, window_width, window_height, false));
        platform.check_client_size();
        window_id = std::to_string(glfwGetX11Window(platform.window));
        font.reset(new mm_font);
        font.get()->load_bmfont(platform.file_system, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        mm_resource_texture* font_texture =
            manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/reg_0.txtr"), 0, 0, 0});
        test_register_widget_sprites(ui.ctx);
        ui.init(manager, nullptr, font, font_texture, {}, nullptr);
        manager.create_pending(platform.file_system);
        ui.fit_to_screen(platform.aspect);
        screen = static_cast<noting_handler*>(ui.add_leaf_child(ui.ctx, new noting_handler));
        // Keys go to the window with the focus; the window system may take a moment to
        // list a new window.
        ASSERT_TRUE(pump_until([&] {
            run("xdotool windowfocus " + window_id);
            return glfwGetWindowAttrib(platform.window, GLFW_FOCUSED) != 0;
        }));
    }

    void TearDown() override
    {
        ui.release_resources();
        manager.collect_released();
        manager.release_all();
    }

    void frame()
    {
        platform.update_input();
        flush_input_events(platform, router);
        ui.update(platform);
        manager.flush_and_release(platform.file_system);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, window_width, window_height);
        glClearColor(clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ui.render(platform);
        glReadBuffer(GL_BACK);
        pixels.resize(size_t(window_width) * window_height);
        glReadPixels(0, 0, window_width, window_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glfwSwapBuffers(platform.window);
    }

    template <typename F>
    bool pump_until(F done, double seconds = 5.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            frame();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Runs frames for a while.
    void pump(double seconds)
    {
        pump_until([] { return false; }, seconds);
    }

    // xdotool's pixel for a point given in UI units from the root's lower-left corner.
    std::string at(float ux, float uy) const
    {
        return std::to_string(int(ux * pixels_per_unit)) + " " +
               std::to_string(window_height - int(uy * pixels_per_unit));
    }
    // The frame hands buttons over before the motion, so the pointer gets there first.
    void move_to(float ux, float uy)
    {
        ASSERT_EQ(run("xdotool mousemove --window " + window_id + " " + at(ux, uy)), 0);
        pump(0.1);
    }
    void click(float ux, float uy)
    {
        move_to(ux, uy);
        ASSERT_EQ(run("xdotool click 1"), 0);
    }
    // Turns the wheel one notch towards the user (down) over the point.
    void wheel_down(float ux, float uy)
    {
        move_to(ux, uy);
        ASSERT_EQ(run("xdotool click 5"), 0);
        pump(0.3);
    }
    void keys(const std::string& names)
    {
        // To the window with the focus: events sent to a named window are marked as
        // synthetic, which the window system's key handling may ignore.
        ASSERT_EQ(run("xdotool key " + names), 0);
    }

    // The letter with Control held over several frames, as a hand holds it: the platform
    // reads the held keys once per frame, after all of the frame's key events came in.
    void control(const std::string& letter)
    {
        keys_down("ctrl");
        keys(letter);
        pump(0.1);
        ASSERT_EQ(run("xdotool keyup ctrl"), 0);
        pump(0.1);
    }
    void keys_down(const std::string& name)
    {
        ASSERT_EQ(run("xdotool keydown " + name), 0);
        pump(0.1);
    }

    // The last frame's colour at a UI point.
    rgba pixel(float ux, float uy) const
    {
        return pixels[size_t(int(uy * pixels_per_unit)) * window_width + size_t(int(ux * pixels_per_unit))];
    }
    static bool near(const rgba& a, const rgba& b)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > 3)
                return false;
        return true;
    }
    static std::string show(const rgba& p)
    {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }
    // The list's dark panel, opaque: nothing under it shows through.
    static constexpr rgba list_panel{0x16, 0x16, 0x14, 0xff};

    // Seven options; the caller attaches the dropdown first.
    dropdown* fill(dropdown* d)
    {
        for (const char* name : {"Alpha", "beta", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"})
            d->add_option(ui.ctx, d->option_count(), mm_string(name));
        return d;
    }

    const rgba clear{30, 60, 90, 255};
    const rgba neighbour_color{200, 30, 30, 255};
    mm_platform platform;
    mm_resource_manager manager;
    mm_shared_data<mm_font> font;
    mm_ui ui;
    ui_input_router router{ui};
    noting_handler* screen = nullptr;
    std::string window_id;
    std::vector<rgba> pixels;
};

} // namespace

TEST_F(dropdown_window, the_list_opens_upward_only_when_the_box_is_too_near_the_bottom)
{
    // Lower edges 0.49 and 0.50 above the bottom; the margin is the box and the full list,
    // 0.075 + 0.42.
    for (const float b : {0.49f, 0.50f})
    {
        SCOPED_TRACE(b);
        dropdown* d = fill(screen->add_child(ui.ctx, new dropdown(1.0f, -(2.0f - 0.075f - b), 0.8f, 0.075f, 0, 7, 0.42f)));
        pump(0.1);
        click(1.3f, b + 0.0375f);
        ASSERT_TRUE(pump_until([&] { return d->is_open(); }));
        pump(0.1);
        const bool upward = b < 0.495f;
        EXPECT_FLOAT_EQ(d->list_box_element->y, upward ? 0.42f : -0.075f);
        // The list's middle shows its panel; the other side of the box does not.
        const float above = b + 0.075f + 0.21f;
        const float below = b - 0.21f;
        EXPECT_TRUE(near(pixel(1.3f, upward ? above : below), list_panel))
            << show(pixel(1.3f, upward ? above : below));
        EXPECT_TRUE(near(pixel(1.3f, upward ? below : above), clear)) << show(pixel(1.3f, upward ? below : above));
        click(1.3f, b + 0.0375f);
        ASSERT_TRUE(pump_until([&] { return !d->is_open(); }));
        screen->remove_child(ui.ctx, d);
    }
}

TEST_F(dropdown_window, in_a_clipped_panel_the_open_list_shows_whole_and_takes_every_click_and_wheel)
{
    // A panel 0.3 high from 1.5 to 1.8, scrolling a dropdown, a red button under it that the
    // panel cuts at 1.5, and more below.
    auto* panel = screen->add_child(ui.ctx, new c_ui_element_scroll_container(0.2f, -0.2f, 1.4f, 0.3f, 0, 0.05f));
    dropdown* d = fill(panel->add_item(ui.ctx, new dropdown(0.0f, 0.0f, 0.6f, 0.075f, 0, 7, 0.42f)));
    auto* neighbour = panel->add_item(
        ui.ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, 1.2f, 0.2f, 0, 99, mm_color8{200, 30, 30, 255},
                                                  mm_color8{200, 30, 30, 255}, mm_color8{200, 30, 30, 255}, false));
    panel->add_spacer(ui.ctx, 0.5f);
    pump(0.2);
    // Closed: the button inside the panel, nothing below the panel's edge.
    EXPECT_TRUE(near(pixel(0.65f, 1.6f), neighbour_color)) << show(pixel(0.65f, 1.6f));
    EXPECT_TRUE(near(pixel(0.65f, 1.4f), clear)) << show(pixel(0.65f, 1.4f));

    click(0.5f, 1.76f);
    ASSERT_TRUE(pump_until([&] { return d->is_open(); }));
    pump(0.1);
    // The list, from 1.725 down to 1.305, covers the button and crosses the panel's edge.
    EXPECT_TRUE(near(pixel(0.65f, 1.6f), list_panel)) << show(pixel(0.65f, 1.6f));
    EXPECT_TRUE(near(pixel(0.65f, 1.4f), list_panel)) << show(pixel(0.65f, 1.4f));
    EXPECT_TRUE(near(pixel(1.1f, 1.6f), neighbour_color)) << show(pixel(1.1f, 1.6f));

    // The wheel over the list, over the button beside it and beside the panel leaves the
    // panel where it is.
    for (const auto& p : {std::array<float, 2>{0.4f, 1.4f}, std::array<float, 2>{1.1f, 1.6f},
                          std::array<float, 2>{2.2f, 1.0f}})
        wheel_down(p[0], p[1]);
    EXPECT_EQ(panel->target_scroll, 0.0f);
    EXPECT_TRUE(d->is_open());

    // Control+C copies the selected label; Control+V types the clipboard ahead.
    keys("Down Down");
    ASSERT_TRUE(pump_until([&] { return d->selected_index == 2; }));
    control("c");
    mm_string copied;
    ASSERT_TRUE(pump_until([&] { return clipboard_get_text(copied) && copied.equals_c_string("Bravo"); }))
        << copied.c_str();
    clipboard_set_text(mm_string("CH"));
    control("v");
    ASSERT_TRUE(pump_until([&] { return d->selected_index == 3; }));
    EXPECT_STREQ(d->typed_text.c_str(), "ch");

    // A click on the button only closes the list.
    ui.commands.clear();
    click(1.1f, 1.6f);
    ASSERT_TRUE(pump_until([&] { return !d->is_open(); }));
    pump(0.1);
    EXPECT_EQ(d->selected_index, 3u);
    EXPECT_TRUE(near(pixel(0.65f, 1.6f), neighbour_color)) << show(pixel(0.65f, 1.6f));
    for (uint32_t code : ui.commands)
        EXPECT_NE(code, 99u);
    // Closed, a click and the wheel there reach the button and the panel (the root finds
    // what is under the pointer when it moves).
    move_to(1.2f, 1.62f);
    click(1.1f, 1.6f);
    ASSERT_TRUE(pump_until([&] {
        for (uint32_t code : ui.commands)
            if (code == 99u)
                return true;
        return false;
    }));
    wheel_down(1.1f, 1.6f);
    EXPECT_GT(panel->target_scroll, 0.0f);
    (void)neighbour;
}
