#pragma once

#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"

#include "support/ui_click_points.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

// GLFW's native-access header pulls in X extension headers the build does not need.
extern "C" unsigned long glfwGetX11Window(GLFWwindow* window);

// The journeys' hands on the X display: the real pointer and keyboard moved by xdotool over
// the game's own window, and the window's picture as the X server holds it. A widget is
// clicked where its rectangle, laid out by the running root, lies in the window, once that
// place has held still for some frames: views slide and fade in, and a click during the
// slide would land beside the widget.
class x_pointer
{
public:
    // Frames a click point must hold before the click.
    static constexpr uint32_t steady_frames = 4;

    // The window takes the keyboard; once, after it is shown.
    void attach(mm_platform& platform)
    {
        if (!window.empty())
            return;
        window = std::to_string(glfwGetX11Window(platform.window));
        run("xdotool windowfocus --sync " + window);
    }

    // Clicks `element` of `root` with the left button once its click point held still for
    // `steady_frames` frames; true on the frame of the click. A widget that is hidden or
    // outside the window is waited for.
    bool click_when_steady(mm_platform& platform, const mm_ui& root, const mm_ui_element& element)
    {
        attach(platform);
        const std::optional<ui_window_pixel> at =
            ui_click_point(root, element, platform.window_width, platform.window_height);
        if (&element != target || !at || !last || at->x != last->x || at->y != last->y)
        {
            target = &element;
            last = at;
            held = 0;
            return false;
        }
        if (++held < steady_frames)
            return false;
        // The motion and the press may come in one frame: the platform hands the motion over
        // first, so the press goes to the widget under the pointer's new place.
        const std::string where = std::to_string(at->x) + " " + std::to_string(at->y);
        run("xdotool mousemove --window " + window + " " + where + " click 1");
        last_click = where;
        target = nullptr;
        last.reset();
        held = 0;
        return true;
    }

    // A key press and release, by its X name ("Escape").
    void key(mm_platform& platform, const std::string& name)
    {
        attach(platform);
        run("xdotool key " + name);
    }

    // The window's picture as a PNG file; false when it could not be taken.
    bool screenshot(mm_platform& platform, const std::string& file)
    {
        attach(platform);
        return run("import -silent -window " + window + " '" + file + "' 2>/dev/null");
    }

    // Where the last click went, "x y" in window pixels.
    std::string last_click;

private:
    static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

    std::string window;
    const mm_ui_element* target = nullptr;
    std::optional<ui_window_pixel> last;
    uint32_t held = 0;
};
