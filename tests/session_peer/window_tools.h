#pragma once

// What the journeys' driver does to its own window from outside, as a player's X server
// sees it: the geometry the server reports (xwininfo), pointer and key input through
// xdotool, and pictures of the window's pixels. The driver runs on the display named by
// $DISPLAY.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct GLFWwindow;
extern "C" unsigned long glfwGetX11Window(GLFWwindow* window);

// A window's inside size as the X server holds it.
struct window_geometry
{
    int width = 0;
    int height = 0;
};

// Runs a command of the display's tools; true when it exited 0.
inline bool window_tool_run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// xwininfo's width and height of the window; zeros when it could not be read.
inline window_geometry window_tool_geometry(unsigned long window)
{
    window_geometry g;
    std::FILE* out = popen(("xwininfo -id " + std::to_string(window) + " 2>/dev/null").c_str(), "r");
    if (out == nullptr)
        return g;
    char line[256];
    while (std::fgets(line, sizeof line, out) != nullptr)
    {
        std::sscanf(line, " Width: %d", &g.width);
        std::sscanf(line, " Height: %d", &g.height);
    }
    pclose(out);
    return g;
}

// The pointer to a window pixel (from the top-left), then a click of the left button.
inline bool window_tool_click(unsigned long window, int x, int y)
{
    return window_tool_run("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                           std::to_string(y) + " click 1");
}

// The pointer to a window pixel, then notches of the wheel towards the user (down).
inline bool window_tool_wheel_down(unsigned long window, int x, int y, int notches)
{
    return window_tool_run("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                           std::to_string(y) + " click --repeat " + std::to_string(notches) + " --delay 10 5");
}

inline bool window_tool_move(unsigned long window, int x, int y)
{
    return window_tool_run("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                           std::to_string(y));
}

// A key pressed and let go with the window focused: events sent to a named window are
// marked synthetic, which the window library's key handling may ignore.
inline bool window_tool_key(unsigned long window, const std::string& key)
{
    return window_tool_run("xdotool windowfocus --sync " + std::to_string(window) + " key " + key);
}

// The window's pixels in the rectangle (from the top-left) as RGBA rows, top first, each
// `step` pixels apart (a picture `step` times smaller); empty when it cannot be read.
inline std::vector<uint8_t> window_tool_picture(unsigned long window, int x, int y, int width, int height,
                                                int step = 1)
{
    std::vector<uint8_t> rgba;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return rgba;
    XImage* image = XGetImage(display, window, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image != nullptr)
    {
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

// Writes a picture of the window's rectangle as a PNG file; false when it failed.
inline bool window_tool_save_picture(unsigned long window, int x, int y, int width, int height, int step,
                                     const std::string& path)
{
    const std::vector<uint8_t> rgba = window_tool_picture(window, x, y, width, height, step);
    if (rgba.empty())
        return false;
    return lodepng::encode(path, rgba, unsigned(width / step), unsigned(height / step)) == 0;
}
