#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_editbox;
class c_ui_element_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;

// The session's chat: the received lines as a scrolling list over the line on which the
// local player types. The box pushes only its send code (Enter in the input line); its
// owner decides when it is visible and how opaque.
class c_ui_element_chat_box : public c_ui_element_composite_ext
{
public:
    // One line of the list: the sender on the left, the message filling the rest.
    class chat_message : public c_ui_element_composite_ext
    {
    public:
        mm_string sender;
        mm_string text;
        c_ui_element_text* sender_text = nullptr;
        c_ui_element_text* message_text = nullptr;

        chat_message(float box_width, const mm_string& sender_value, const mm_string& text_value);
        // Lays both texts out; the line becomes as tall as the taller one.
        void init(mm_ui_context& ctx) override;
        // Both texts fade with the list.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    // The list keeps the newest lines only.
    static constexpr uint32_t max_lines = 129;
    static constexpr float input_height = 0.075f;
    // Every character the input line takes.
    static constexpr const char* allowed_characters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _:!$%&^*()-+=/?|\\@#~'\"[].,";

    uint32_t send_code = 0;
    c_ui_element_rectangle* background = nullptr;
    c_ui_element_scroll_container* messages = nullptr;
    c_ui_element_editbox* input = nullptr;

    c_ui_element_chat_box(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                          uint32_t send);

    void init(mm_ui_context& ctx) override;
    // The input line, the list and the background take the alpha.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Appends a line and scrolls to it; a sender or text that is not valid UTF-8 drops the
    // message, and past max_lines the oldest line goes.
    void add_message(mm_ui_context& ctx, mm_string sender, mm_string text);
};
