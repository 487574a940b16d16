/*
 * Drives one window of the X server by building xdotool command lines and running each in a shell,
 * and reads back its size through xwininfo and its pixels through Xlib. attach has to come first,
 * because the window id it stores goes into nearly every command and is 0 until then. Pointer
 * commands share one prefix that moves to a window pixel, while key commands take the focus in the
 * same command line. click_when_steady keeps its progress in the object between calls, so it is
 * meant to be called again and again until it returns true.
 */
#include "session_peer/x_window.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"

#include <lodepng.h>

#include <cstdio>
#include <cstdlib>

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// GLFW's native-access header pulls in X extension headers the build does not need.
extern "C" unsigned long glfwGetX11Window(GLFWwindow* window);

namespace
{

// Runs a command of the display's tools quietly (xdotool warns about the missing window
// manager); true when it exited 0.
bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Gives only the start of a command: callers append the action, so motion and action run in order
// in one xdotool process. Window 7 at 10, 20 with " click 1" becomes "xdotool mousemove --window 7
// 10 20 click 1".
std::string pointer_to(unsigned long window, int x, int y)
{
    return "xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y);
}

} // namespace

void x_window::attach(const mm_platform& platform)
{
    if (id == 0)
        id = glfwGetX11Window(platform.window);
}

window_geometry x_window::geometry() const
{
    window_geometry g;
    std::FILE* out = popen(("xwininfo -id " + std::to_string(id) + " 2>/dev/null").c_str(), "r");
    if (out == nullptr)
        return g;
    char line[256];
    while (std::fgets(line, sizeof line, out) != nullptr)
    {
        // A line that does not match leaves the field as it was, so every line can be tried
        // against both patterns. The leading space in the pattern skips the indentation.
        std::sscanf(line, " Width: %d", &g.width);
        std::sscanf(line, " Height: %d", &g.height);
    }
    pclose(out);
    return g;
}

bool x_window::click(int x, int y)
{
    // Noted before the command runs, so it names the place even when the click fails.
    last_click = std::to_string(x) + " " + std::to_string(y);
    return run(pointer_to(id, x, y) + " click 1");
}

bool x_window::wheel_down(int x, int y, int notches)
{
    // X reports the wheel as buttons: 5 is a notch down, 4 a notch up.
    return run(pointer_to(id, x, y) + " click --repeat " + std::to_string(notches) + " --delay 10 5");
}

bool x_window::wheel_up(int x, int y, int notches)
{
    return run(pointer_to(id, x, y) + " click --repeat " + std::to_string(notches) + " --delay 10 4");
}

bool x_window::move(int x, int y)
{
    return run(pointer_to(id, x, y));
}

bool x_window::move_by(int dx, int dy)
{
    // The "--" ends the options, so a negative dx such as -5 is not read as one.
    return run("xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
}

bool x_window::focus()
{
    return run("xdotool windowfocus --sync " + std::to_string(id));
}

bool x_window::key(const std::string& name)
{
    return run("xdotool windowfocus --sync " + std::to_string(id) + " key " + name);
}

bool x_window::type(const std::string& text)
{
    // From a file: no shell quoting of the text's own characters.
    const std::string path = "x_window_typed.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes the buffered text, which xdotool must find in the file.
    std::fclose(file);
    return written && run("xdotool windowfocus --sync " + std::to_string(id) + " type --delay 30 --file " + path);
}

bool x_window::key_down(const std::string& name)
{
    return run("xdotool windowfocus --sync " + std::to_string(id) + " keydown " + name);
}

bool x_window::key_up(const std::string& name)
{
    return run("xdotool windowfocus --sync " + std::to_string(id) + " keyup " + name);
}

bool x_window::press(int x, int y, int button)
{
    last_click = std::to_string(x) + " " + std::to_string(y);
    return run(pointer_to(id, x, y) + " mousedown " + std::to_string(button));
}

bool x_window::release(int x, int y, int button)
{
    return run(pointer_to(id, x, y) + " mouseup " + std::to_string(button));
}

bool x_window::click_when_steady(const mm_platform& platform, const mm_ui& root, const mm_ui_element& element)
{
    const std::optional<ui_window_pixel> at =
        ui_click_point(root, element, platform.window_width, platform.window_height);
    if (&element != target || !at || !last || at->x != last->x || at->y != last->y)
    {
        target = &element;
        last = at;
        held = 0;
        return false;
    }
    // The first call at a place only records it and the next three raise held to 1, 2 and 3, so
    // the fifth call in a row clicks.
    if (++held < steady_frames)
        return false;
    click(at->x, at->y);
    target = nullptr;
    last.reset();
    held = 0;
    return true;
}

std::vector<uint8_t> x_window::picture(int x, int y, int width, int height, int step) const
{
    std::vector<uint8_t> rgba;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return rgba;
    // The rectangle must lie inside a viewable window, otherwise the server answers with an error
    // instead of an image.
    XImage* image = XGetImage(display, id, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image != nullptr)
    {
        // Takes one pixel per whole step, without averaging: width 10 at step 4 reads columns 0
        // and 4, which matches the 10 / 4 = 2 that save_picture gives the encoder. The step must
        // be at least 1.
        for (int j = 0; j + step <= height; j += step)
            for (int i = 0; i + step <= width; i += step)
            {
                const unsigned long p = XGetPixel(image, i, j);
                rgba.push_back(uint8_t((p >> 16) & 255));
                rgba.push_back(uint8_t((p >> 8) & 255));
                rgba.push_back(uint8_t(p & 255));
                rgba.push_back(255);
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return rgba;
}

bool x_window::save_picture(const std::string& path, int x, int y, int width, int height, int step) const
{
    const std::vector<uint8_t> rgba = picture(x, y, width, height, step);
    if (rgba.empty())
        return false;
    return lodepng::encode(path, rgba, unsigned(width / step), unsigned(height / step)) == 0;
}

bool x_window::save_picture(const std::string& path) const
{
    const window_geometry g = geometry();
    return g.width > 0 && g.height > 0 && save_picture(path, 0, 0, g.width, g.height);
}
