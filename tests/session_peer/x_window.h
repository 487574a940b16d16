#pragma once

#include "support/ui_click_points.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class mm_platform;
class mm_ui;
class mm_ui_element;

// A window's inside size as the X server holds it.
struct window_geometry
{
    int width = 0;
    int height = 0;
};

// The journeys' hands on the X display ($DISPLAY): what the driver does to the game's own
// window from outside, as a player's X server sees it. The real pointer and keyboard move by
// xdotool, the geometry is the server's (xwininfo), and pictures are the window's pixels as
// the server holds them. Pixels count from the window's top-left corner.
class x_window
{
public:
    // Frames a click point must hold before click_when_steady clicks.
    static constexpr uint32_t steady_frames = 4;

    // The game's window, once it is shown; later calls keep the first.
    void attach(const mm_platform& platform);
    bool attached() const { return id != 0; }

    // The server's size of the window; zeros when it could not be read.
    window_geometry geometry() const;

    // The pointer to a window pixel, then a click of the left button. The motion and the press
    // may come in one frame: the platform hands the motion over first, so the press goes to
    // what lies under the pointer's new place.
    bool click(int x, int y);
    // The pointer to a window pixel, then notches of the wheel towards the user (down).
    bool wheel_down(int x, int y, int notches);
    // ... and notches away from the user (up).
    bool wheel_up(int x, int y, int notches);
    bool move(int x, int y);
    // The pointer moved by window pixels from where it is, as a mouse moves it: a captured
    // pointer turns the view by it.
    bool move_by(int dx, int dy);
    // Gives the window the keyboard focus, as a window manager does when it is clicked.
    bool focus();
    // A key pressed and let go, by its X name ("Escape", "n"), with the window focused:
    // events sent to a named window are marked synthetic, which the window library's key
    // handling may ignore.
    bool key(const std::string& name);
    // The text typed as a player types it, a key per character, with the window focused.
    bool type(const std::string& text);
    // The key held down, or let go, alone: for what the game reads as held over its frames.
    bool key_down(const std::string& name);
    bool key_up(const std::string& name);
    // The pointer to a window pixel with a button (X's numbers: 1 left, 3 right) pressed, or
    // let go there: a drag.
    bool press(int x, int y, int button = 1);
    bool release(int x, int y, int button = 1);

    // Clicks `element` of `root` in the middle of its laid-out rectangle once that point has
    // held still for `steady_frames` calls (views slide and fade in, and a click during the
    // slide would land beside the widget); true on the call that clicked. A widget that is
    // hidden or outside the window is waited for.
    bool click_when_steady(const mm_platform& platform, const mm_ui& root, const mm_ui_element& element);

    // The pixels of the rectangle as RGBA rows, top first, each `step` pixels apart (a
    // picture `step` times smaller); empty when they cannot be read.
    std::vector<uint8_t> picture(int x, int y, int width, int height, int step = 1) const;
    // Writes the rectangle's picture as a PNG file; false when it failed.
    bool save_picture(const std::string& path, int x, int y, int width, int height, int step = 1) const;
    // The whole window's picture as a PNG file.
    bool save_picture(const std::string& path) const;

    // Where the last click went, "x y" in window pixels.
    std::string last_click;

private:
    unsigned long id = 0;
    // click_when_steady's widget, its click point at the last call and for how many calls
    // it has held.
    const mm_ui_element* target = nullptr;
    std::optional<ui_window_pixel> last;
    uint32_t held = 0;
};
