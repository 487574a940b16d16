/*
 * Builds the chat panel from a background, a scroll container and an input line, and turns each
 * accepted message into a chat_message row in the container. add_message hands the row over first,
 * then uses the height and y it ended up with to choose the scroll target. init must come before
 * add_message, because messages is null until then and the call returns without a row. Positions
 * run downwards as negative y.
 */
#include "game/session/ui/c_ui_element_chat_box.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/session/ui/session_screen_style.h"

#include <algorithm>

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_bottom_left = 6;
constexpr float glyph_scale = 0.0005f;
constexpr float line_spacing = 0.8f;
constexpr float sender_width = 0.42f;
constexpr float line_height = 0.075f;
constexpr float line_margin = 0.02f;

} // namespace

c_ui_element_chat_box::chat_message::chat_message(float box_width, const mm_string& sender_value,
                                                  const mm_string& text_value)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, line_height, anchor_top_left, mm_color8{}),
      sender(sender_value), text(text_value)
{
}

void c_ui_element_chat_box::chat_message::init(mm_ui_context& ctx)
{
    sender_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, sender_width, line_height, anchor_top_left, sender,
                                                       anchor_top_left, session_colour(session_panel_accent),
                                                       glyph_scale, line_spacing, true));
    // The message gets what the sender column leaves: a row 1.2 wide gives it 0.78. A row narrower
    // than 0.42 gives it zero width instead of a negative one.
    message_text =
        add_child(ctx, new c_ui_element_text(sender_width, 0.0f, std::max(0.0f, width - sender_width), line_height,
                                             anchor_top_left, text, anchor_top_left, session_colour(session_panel_text),
                                             glyph_scale, line_spacing, true));
    height = std::max(sender_text->height, message_text->height);
}

void c_ui_element_chat_box::chat_message::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (sender_text != nullptr)
        sender_text->set_alpha(ctx, value);
    if (message_text != nullptr)
        message_text->set_alpha(ctx, value);
}

c_ui_element_chat_box::c_ui_element_chat_box(float x_offset, float y_offset, float box_width, float box_height,
                                             uint32_t anchor_kind, uint32_t send)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}), send_code(send)
{
}

void c_ui_element_chat_box::init(mm_ui_context& ctx)
{
    background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, anchor_top_left,
                                                           session_colour(session_panel_background)));
    background->alpha = 255;
    // The list stops where the input line, anchored to the bottom, begins: a box 0.6 high leaves
    // 0.525 for rows, and a box lower than the input line leaves zero.
    messages = add_child(ctx, new c_ui_element_scroll_container(
                                  0.0f, 0.0f, width, std::max(0.0f, height - input_height), anchor_top_left, 0.0f));
    input = add_child(
        ctx, new c_ui_element_editbox(0.0f, 0.0f, width, input_height, anchor_bottom_left, mm_string(), send_code));
    if (input->content != nullptr)
        input->content->allowed_chars = mm_string(allowed_characters);
}

void c_ui_element_chat_box::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (input != nullptr)
        input->set_alpha(ctx, value);
    if (messages != nullptr)
        messages->set_alpha(ctx, value);
    if (background != nullptr)
        background->set_alpha(ctx, value);
}

void c_ui_element_chat_box::add_message(mm_ui_context& ctx, mm_string sender, mm_string text)
{
    if (messages == nullptr || !sender.is_valid_utf8() || !text.is_valid_utf8())
        return;
    // Making room before adding keeps the list within the limit. With 128 rows nothing goes and
    // the new one is the 129th; with 129 the row at index 0 goes first.
    if (messages->items.size() > max_lines - 1)
        messages->remove_item(ctx, messages->items.get(0));
    chat_message* line = messages->add_item(ctx, new chat_message(width - line_margin, sender, text));
    // Centre the new line in the list as far as the content allows, which for the newest
    // line of a full list is its bottom.
    const float largest = std::max(0.0f, messages->content_height - messages->height);
    // The row's centre lies at y - height / 2 and the view's at -height / 2, so the scroll is the
    // distance between them. A 0.075 row at y -0.9 in a 0.6 view wants 0.6375; content 0.975 high
    // allows 0.375, which the clamp picks.
    const float wanted = line->height * 0.5f - (messages->height * 0.5f + line->y);
    messages->target_scroll = std::clamp(wanted, 0.0f, largest);
}
