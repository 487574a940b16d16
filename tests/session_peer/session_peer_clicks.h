#pragma once

// The hands of the journeys that play with the X display's own pointer and keyboard
// (script.window, see x_window.h): clicks on the game's widgets and on its developer overlay,
// the step a click leads to and the wait for what it brings about, the keys, pictures and
// probes.
#include "session_peer/session_peer_frame.h"
#include "support/ui_click_points.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

class c_application;
class mm_camera_perspective;
class mm_dev_ui;
class mm_dev_ui_element;
class mm_dev_ui_item_button_press;
class mm_platform;
class mm_ui;
class mm_ui_element;

namespace session_peer
{

// The time allowed for what follows an input (a fade, a resize, the map opening) before the
// step fails; software drawing under the sanitizers is slow.
constexpr auto settle_limit = std::chrono::seconds(300);
// Frames a click on a menu or the pause menu may take to show its effect.
constexpr uint32_t click_response_frames = 600;
// Frames the menu's panels take to fade in fully (a fifth of the way a step; the script's clock
// counts the menu's steps) before their picture is taken.
constexpr uint32_t title_settle_frames = 30;
// Frames the pointer rests over a face before the click.
constexpr uint32_t hover_frames = 10;
// The editor's frames before its picture: its panels past their slide and fade.
constexpr uint32_t workbench_picture_frames = 60;

// The next step, from this frame on: the wait for a click's response counts from here.
void clicks_next_step(uint32_t step);

// A step that waits on what a click or key should bring about fails when it takes too long.
void expect_response(const char* what);

// Clicks the element once its place holds still, then goes on to `then`; false while it waits.
bool clicks_click(mm_platform& platform, const mm_ui& root, const mm_ui_element* element, uint32_t then);

// The whole window's picture as the X server holds it.
void clicks_screenshot(const std::string& file);

// The step's picture is due at this frame: the first at least `first` frames after the step
// began (the script's clock moves by steps at the menu, so it may pass that frame).
bool picture_due(uint32_t first);

// The window's picture "<name>.png" at the frame picture_due names; true at every frame after.
bool take_picture(const char* name, uint32_t first);

// Writes "<name>_probes.txt": the window pixel in the middle of each widget, one "x y" a line,
// where the test compares the picture with the judged one.
void write_probes(mm_platform& platform, const mm_ui& root, const char* name,
                  std::initializer_list<const mm_ui_element*> widgets);

// A new player's wardrobe is left through its Complete button.
void click_wardrobe_complete(mm_platform& platform, c_application& application, const frame_view& view);

// The window pixel of a world point through a camera, or nothing behind it.
std::optional<ui_window_pixel> camera_pixel(const mm_platform& platform, const mm_camera_perspective& camera,
                                            const mm_vec3_f64& point);

// Actions a frame apart each: a paced editor's frame may move the script's clock by several
// counts at once, and keys pressed within one frame lose their order or their held state.
struct frame_sequence
{
    // The step (and the clock's count it began at) the actions belong to.
    uint64_t step = ~uint64_t(0);
    uint32_t done = 0;
    uint32_t at = 0;
};

// The index of the action to take in this frame, from `start` counts into the step and at
// least `gap` after the last one; -1 while none is due.
int32_t spaced_action(frame_sequence& sequence, uint32_t since, uint32_t start, uint32_t gap);

// Control+A over frames: the boxes read Control as held from the platform's key state, which
// a press and release within one frame never shows. True once the text is selected.
bool select_all_text(uint32_t since);

// Whether the script's clock passed `at` counts into the step with this frame: true in one
// frame only, however far a paced frame moves the clock.
bool frame_reached(uint32_t since, uint32_t at);

// The window pixel in the middle of an overlay element (the overlay counts up from the
// window's bottom edge); nothing when the element is not in the overlay's tree.
std::optional<ui_window_pixel> dev_ui_pixel(const mm_platform& platform, mm_dev_ui& overlay,
                                            const mm_dev_ui_element* element);

// A click in the middle of an overlay element, then the step `then`; false (and a failure)
// when it could not click.
bool dev_ui_click(const mm_platform& platform, mm_dev_ui& overlay, const mm_dev_ui_element* element,
                  const char* what, uint32_t then);

// The open question's button of the label ("Yes", "No"); null while no question shows.
const mm_dev_ui_item_button_press* question_button(const char* label);

} // namespace session_peer
