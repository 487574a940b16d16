#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_element.h"

#include <cstdint>

// A one-line text field. Clicking it empties it for typing; it reports its event id when
// Enter is pressed and when it loses the focus. While focused it takes every key.
class mm_dev_ui_item_editbox : public mm_dev_ui_element
{
public:
    uint32_t background = 0;
    mm_font_text mesh;
    mm_string text;
    uint32_t event_id = 0;
    uint8_t editing = 0;
    // Called on Enter and keypad Enter, after the event is reported (not on a lost focus),
    // so an owner can tell a typed value from a box that was merely left.
    void (*enter_callback)(void* user) = nullptr;
    void* enter_user = nullptr;

    mm_dev_ui_item_editbox(const char* value, uint32_t id);
    ~mm_dev_ui_item_editbox() override;

    void init() override;
    void release() override;
    void on_focus(mm_dev_ui_event_queue& events) override;
    void on_focus_lost(mm_dev_ui_event_queue& events) override;
    void on_hover_enter() override;
    void on_hover_leave() override;
    // Appends the code point's low byte.
    bool on_char(mm_dev_ui_event_queue& events, uint32_t code_point) override;
    bool on_key(mm_dev_ui_event_queue& events, uint32_t key, uint32_t action) override;
    void render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy) override;

    void set_text(const mm_string& value);

private:
    void relayout();
};
