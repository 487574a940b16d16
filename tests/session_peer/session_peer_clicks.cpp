/*
 * Turns a journey's steps into pointer, key and picture actions on the window, and keeps the
 * bookkeeping that later waits count from. The click helpers find an element's pixel, click it
 * and, once the click is made, enter the next step through clicks_next_step, which stamps the
 * frame that picture_due measures from. What is not ready yet is tried again in a later frame, so
 * callers run these helpers once a frame. The state sits in the shared `script`, so a step has to
 * be entered through clicks_next_step, not by setting its number alone.
 */
#include "session_peer/session_peer_clicks.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_question_box.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/app/game/c_application_state_game.h"
#include "game/session/states/c_game_state_character_editor.h"
#include "game/ui/overlays/c_ui_character_creator.h"
#include "session_peer/session_peer_script.h"
#include "support/dev_ui_pointer.h"

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace session_peer
{

void clicks_next_step(uint32_t step)
{
    script.step = step;
    script.acted_frame = script.frame;
    script.acted_drawn = script.drawn;
    // Gives the new step a picture of its own: left set, take_picture would return true at once
    // and save nothing.
    script.pictured = false;
    script.step_started = std::chrono::steady_clock::now();
    // For a journey that stalls: where it got to.
    std::fprintf(stderr, "session_peer: step %u at frame %u\n", step, script.frame);
}

void expect_response(const char* what)
{
    if (response_overdue(click_response_frames))
        fail(std::string(what) + " did not follow the click at " + script.window.last_click + " (step " +
             std::to_string(script.step) + ")");
}

bool clicks_click(mm_platform& platform, const mm_ui& root, const mm_ui_element* element, uint32_t then)
{
    // A null element counts as not there yet, so a widget that appears late is tried again in a
    // later frame.
    if (element == nullptr || !script.window.click_when_steady(platform, root, *element))
        return false;
    clicks_next_step(then);
    return true;
}

void clicks_screenshot(const std::string& file)
{
    if (!script.window.save_picture(file))
        fail("no screenshot " + file);
}

bool picture_due(uint32_t first)
{
    return !script.pictured && script.frame - script.acted_frame >= first;
}

bool take_picture(const char* name, uint32_t first)
{
    if (script.pictured)
        return true;
    if (!picture_due(first))
        return false;
    clicks_screenshot(std::string(name) + ".png");
    script.pictured = true;
    // Still false in the frame that saves, so the caller moves on from its next call at the
    // earliest.
    return false;
}

void write_probes(mm_platform& platform, const mm_ui& root, const char* name,
                  std::initializer_list<const mm_ui_element*> widgets)
{
    std::FILE* file = std::fopen((std::string(name) + "_probes.txt").c_str(), "w");
    if (file == nullptr)
        return;
    // A null widget, or one without a click point, writes no line and leaves no gap in the file.
    for (const mm_ui_element* widget : widgets)
        if (widget != nullptr)
            if (const std::optional<ui_window_pixel> at =
                    ui_click_point(root, *widget, platform.window_width, platform.window_height))
                std::fprintf(file, "%d %d\n", at->x, at->y);
    std::fclose(file);
}

void click_wardrobe_complete(mm_platform& platform, c_application& application, const frame_view& view)
{
    c_application_state_game* game = running_game(application);
    if (game == nullptr || view.game_state != game_state_index_character_editor)
        return;
    auto* wardrobe = static_cast<c_game_state_character_editor*>(game->character_editor);
    auto* creator = wardrobe != nullptr ? dynamic_cast<c_ui_character_creator*>(wardrobe->creator) : nullptr;
    // The click's result is dropped and the step stays as it is: the game state check above ends
    // the clicks once the wardrobe is left.
    if (creator != nullptr && wardrobe->character != nullptr)
        script.window.click_when_steady(platform, wardrobe->ui, *creator->complete_button);
}

std::optional<ui_window_pixel> camera_pixel(const mm_platform& platform, const mm_camera_perspective& camera,
                                            const mm_vec3_f64& point)
{
    if (camera.is_behind_near_plane(point))
        return std::nullopt;
    const mm_vec2 screen = camera.project_point(point);
    ui_window_pixel pixel;
    // The projection runs from -1 to 1 with y up, the window from its top left corner with y down:
    // in a 1280 by 720 window (0, 0.5) becomes pixel (640, 180). A point outside the view gives a
    // pixel outside the window.
    pixel.x = int32_t((screen.x + 1.0f) * 0.5f * float(platform.window_width));
    pixel.y = int32_t((1.0f - screen.y) * 0.5f * float(platform.window_height));
    return pixel;
}

bool frame_reached(uint32_t since, uint32_t at)
{
    // `since - script.advance` is the count at the frame before. With `at` 10 and an advance of 4,
    // a count of 12 passes because 8 was still below, and 16 does not because 12 was already past.
    return since >= at && since - script.advance < at;
}

int32_t spaced_action(frame_sequence& sequence, uint32_t since, uint32_t start, uint32_t gap)
{
    // The step number in the high half and the frame it began at in the low half: entering the
    // same step again gives another key, so the sequence starts over.
    const uint64_t step = (uint64_t(script.step) << 32) | uint64_t(script.frame - since);
    if (step != sequence.step)
        sequence = frame_sequence{step, 0, 0};
    // The gap counts from when the last action really ran. With start 10, gap 5 and a clock moving
    // by 4, action 0 runs at 12, 16 is too early (12 + 5 = 17) and action 1 runs at 20.
    if (since < start || (sequence.done > 0 && since < sequence.at + gap))
        return -1;
    sequence.at = since;
    return int32_t(sequence.done++);
}

bool select_all_text(uint32_t since)
{
    static frame_sequence keys;
    switch (spaced_action(keys, since, hover_frames, 5))
    {
    case 0:
        script.window.key_down("ctrl");
        return false;
    case 1:
        script.window.key("a");
        return false;
    case 2:
        script.window.key_up("ctrl");
        return false;
    // Between actions the answer depends on whether a fourth one, which presses nothing, has
    // passed: that leaves a gap after Control's release before the text counts as selected.
    case -1:
        return keys.done > 3;
    default:
        return true;
    }
}

std::optional<ui_window_pixel> dev_ui_pixel(const mm_platform& platform, mm_dev_ui& overlay,
                                            const mm_dev_ui_element* element)
{
    int32_t x = 0;
    int32_t y = 0;
    if (element == nullptr || !dev_ui_pointer::origin_of(overlay, 0, 0, element, x, y))
        return std::nullopt;
    ui_window_pixel pixel;
    pixel.x = x + int32_t(element->width / 2);
    pixel.y = platform.window_height - (y + int32_t(element->height / 2));
    return pixel;
}

bool dev_ui_click(const mm_platform& platform, mm_dev_ui& overlay, const mm_dev_ui_element* element,
                  const char* what, uint32_t then)
{
    const std::optional<ui_window_pixel> at = dev_ui_pixel(platform, overlay, element);
    // An empty pixel is tested first, so `at` is read only when it holds a value. Unlike
    // clicks_click, an element that cannot be found fails the script at once.
    if (!at || !script.window.click(at->x, at->y))
    {
        fail(std::string("no click on ") + what);
        return false;
    }
    clicks_next_step(then);
    return true;
}

const mm_dev_ui_item_button_press* question_button(const char* label)
{
    const auto* question = dynamic_cast<const mm_dev_ui_question_box*>(question_box_registered());
    if (question == nullptr || question->panel == nullptr)
        return nullptr;
    // Walks the panel's tree with a stack of boxes still to search, so a button is found at
    // whatever depth it is nested. The first exact label match wins.
    std::vector<const mm_dev_ui_composite*> open{question->panel};
    while (!open.empty())
    {
        const mm_dev_ui_composite* box = open.back();
        open.pop_back();
        for (const mm_dev_ui_element* child : box->children)
        {
            if (const auto* button = dynamic_cast<const mm_dev_ui_item_button_press*>(child);
                button != nullptr && button->label == mm_string(label))
                return button;
            if (const auto* inner = dynamic_cast<const mm_dev_ui_composite*>(child))
                open.push_back(inner);
        }
    }
    return nullptr;
}

} // namespace session_peer
