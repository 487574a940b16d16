#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_element.h"

#include <cstdint>

// A labelled button: reports its press id when pressed and its release id, then calls its
// callback, when released. Ids of 0 are not reported.
class mm_dev_ui_item_button_press : public mm_dev_ui_element
{
public:
    void (*callback)(void* user) = nullptr;
    void* user = nullptr;
    mm_font_text mesh;
    mm_string label;
    uint32_t color = 0;
    uint32_t press_id = 0;
    uint32_t release_id = 0;
    uint8_t enabled = 1;

    mm_dev_ui_item_button_press(const char* text, uint32_t pressed_id, uint32_t released_id);
    ~mm_dev_ui_item_button_press() override;

    void init() override;
    void release() override;
    // Shows `text` from now on, its text laid out again once the button has a style.
    void set_label(const mm_string& text);
    void on_hover_enter() override;
    void on_hover_leave() override;
    void on_press(mm_dev_ui_event_queue& events) override;
    void on_release(mm_dev_ui_event_queue& events) override;
    void render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy) override;

protected:
    uint32_t palette(uint32_t index) const;
};

// A button that stays on or off: each press flips it, reports the id of its new state and
// calls the callback.
class mm_dev_ui_item_button_toggle : public mm_dev_ui_item_button_press
{
public:
    uint8_t on = 0;

    mm_dev_ui_item_button_toggle(const char* text, uint32_t on_id, uint32_t off_id);

    void on_hover_enter() override;
    void on_hover_leave() override;
    void on_press(mm_dev_ui_event_queue& events) override;
    // Nothing: a toggle acts on the press alone.
    void on_release(mm_dev_ui_event_queue& events) override;

    // Sets the state and its colour without reporting anything.
    void set_state(bool state);
};
