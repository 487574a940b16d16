/*
 * Turns mouse, keyboard, gamepad and on-screen keyboard events into edits of one UTF-8 string and
 * draws the result. The event handlers change `text`, `caret` and `selection_length`, and most
 * edits rebuild the glyph layout at once through rebuild_text. update then derives `caret_x` and
 * `selection_width` from the layout, and draw only reads them, so a caret move shows after the
 * next update. init has to run first, because it gives the layout its font. Commands for the owner
 * go into the queue passed to the handlers.
 */
#include "engine/ui/elements/mm_ui_element_editbox.h"

#include "engine/foundation/text/mm_string_utf8_iterator.h"
#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/ui_text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

// Both step counts are calls of update, so their real duration follows the update rate.
constexpr uint32_t blink_steps = 32;
constexpr uint32_t double_click_steps = 30;
// UI action bits of the pad button event that end editing: select and back.
constexpr uint32_t actions_ending_entry = (1u << 0) | (1u << 1);

} // namespace

mm_ui_element_editbox::mm_ui_element_editbox(float box_width, float box_height, const mm_string& initial_text,
                                             mm_color8 background, mm_color8 hover_background, mm_color8 caret_fill,
                                             uint32_t submit)
    : mm_ui_element(0.0f, 0.0f, box_width, box_height, 4), submit_command(submit), text(initial_text),
      normal_color(background), hover_color(hover_background), editing_color(background), caret_color(caret_fill)
{
    // Registers this object's own address, so it has to stay where it was constructed until the
    // destructor unregisters it.
    steam_register_gamepad_text_input_dismissed(this);
}

mm_ui_element_editbox::~mm_ui_element_editbox()
{
    steam_unregister_gamepad_text_input_dismissed(this);
}

void mm_ui_element_editbox::init(mm_ui_context& ctx)
{
    // The font and style must be set before the first rebuild_text, which lays out with them;
    // caret placement and hit tests read glyph widths from the same font.
    layout.font = ctx.font.get();
    layout.set_style(1, text_color, false);
    rebuild_text(ctx, text);
    current_color = normal_color;
}

void mm_ui_element_editbox::release(mm_ui_context& ctx)
{
    ui_text_release(ctx, layout);
}

void mm_ui_element_editbox::rebuild_text(mm_ui_context& ctx, const mm_string& shown)
{
    ui_text_box box;
    box.width = width;
    box.height = height;
    box.anchor = 4;
    box.scale = glyph_scale;
    box.line_spacing = 0.6f;
    // Style 0 stays whatever it is (white unless an owner changed it).
    box.color = layout.styles[0].colour;
    ui_text_lay_out(ctx, layout, shown, box);
    // A text without glyphs leaves the last width behind; nothing is shown, so nothing is wide.
    if (layout.geometry == nullptr)
        layout.measured_width = 0.0f;
    // Any rebuild satisfies a pending request, so update does not lay the same text out twice.
    rebuild_pending = 0;
}

void mm_ui_element_editbox::fit_text(mm_ui_context& ctx)
{
    const float limit = 0.95f * width;
    // Drops one leading character more per pass and lays out the rest, while `text` itself stays
    // whole. With a width of 0.4 the limit is 0.38. The loop ends at the latest when nothing is
    // left to show, and on later updates the stored width already fits, so no pass runs until the
    // next rebuild.
    for (uint32_t hidden = 0; layout.measured_width > limit && hidden < text.length;)
    {
        hidden = next_boundary(hidden);
        rebuild_text(ctx, text.substr(hidden));
    }
}

void mm_ui_element_editbox::update(mm_platform&, mm_ui_context& ctx)
{
    // Comes before fit_text and the caret offsets, because both read the width that this layout
    // measures.
    if (rebuild_pending)
        rebuild_text(ctx, text);
    fit_text(ctx);

    // The caret is shown for 32 steps and hidden for the next 32, a full cycle of 64.
    if (++blink_counter == blink_steps)
    {
        blink_counter = 0;
        caret_visible = caret_visible ? 0 : 1;
    }

    caret_x = get_caret_offset(caret);
    // A selection end past the text gets the offset of the text's right edge, so the highlight
    // stops there.
    selection_width = selection_length > 0 ? get_caret_offset(caret + selection_length) - caret_x : 0.0f;

    // Steps 1 to 30 after a press keep the double click open; step 31 closes it.
    if (click_pending && ++click_counter > double_click_steps)
    {
        click_pending = 0;
        click_counter = 0;
    }
}

void mm_ui_element_editbox::draw(mm_ui_context& ctx, mm_camera& camera, float x, float y, mm_color8 background,
                                 float alpha) const
{
    // Drawn from back to front: background, selection, caret, then the glyphs over them.
    ui_draw_flat_quad(ctx, camera, x, y, width, height, background, alpha);
    // `caret_x` counts from the box centre while `x` is the left edge, hence the shift by half the
    // width. The bars span 0.075 to 0.85 of the height.
    const float centre_x = x + width * 0.5f;
    const float bar_y = y + 0.075f * height;
    const float bar_height = 0.775f * height;
    if (selection_length > 0)
        ui_draw_flat_quad(ctx, camera, centre_x + caret_x, bar_y, selection_width, bar_height, selection_color, alpha);
    if (editing && caret_visible && enabled)
    {
        // `caret_x` is the selection's left end; a selection that grew to the right shows its
        // caret at the right end instead.
        float caret_at = centre_x + caret_x;
        if (selection_length > 0 && !selection_leftwards)
            caret_at += selection_width;
        ui_draw_flat_quad(ctx, camera, caret_at, bar_y, 0.005f, bar_height, caret_color, alpha);
    }
    if (layout.geometry != nullptr)
        ui_draw_textured_geometry(ctx, camera, *layout.geometry, ctx.font_texture, centre_x, y + height * 0.5f, alpha);
}

void mm_ui_element_editbox::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    draw(ctx, camera, x, y, current_color, 1.0f);
}

mm_ui_element* mm_ui_element_editbox::hit_test(float x, float y)
{
    return x > 0.0f && x < width && y > 0.0f && y < height ? this : nullptr;
}

void mm_ui_element_editbox::on_hover_enter(mm_ui_context&)
{
    if (enabled && !is_pressed)
        current_color = hover_color;
}

void mm_ui_element_editbox::on_hover_leave(mm_ui_context& ctx)
{
    if (enabled)
    {
        if (editing)
            current_color = editing_color;
        else if (!is_pressed)
            current_color = normal_color;
    }
    ctx.text_entry_active = 0;
}

void mm_ui_element_editbox::on_capture(mm_ui_context& ctx)
{
    if (!enabled)
        return;
    // A capture that arrives while already editing keeps the caret and selection and does not ask
    // for the on-screen keyboard again.
    if (!editing)
    {
        caret = 0;
        selection_length = text.length;
        editing = 1;
        current_color = editing_color;
        // The keyboard opens with the current text and the byte limit; its answer comes later
        // through on_gamepad_text_input_dismissed.
        if (ctx.gamepad_mode)
            steam_show_gamepad_text_input(steam_gamepad_text_input_mode_normal,
                                          steam_gamepad_text_input_line_mode_single_line, "", max_length,
                                          text.c_str());
    }
    ctx.text_entry_active = 1;
}

void mm_ui_element_editbox::on_capture_lost(mm_ui_context& ctx, mm_ui_command_queue& queue)
{
    if (enabled)
    {
        editing = 0;
        current_color = normal_color;
        queue.push_back(end_command);
    }
    ctx.text_entry_active = 0;
}

void mm_ui_element_editbox::on_press(mm_ui_context&, float x, float y, mm_ui_command_queue&)
{
    if (!enabled)
        return;
    drag_x = x;
    drag_y = y;
    // Taken before the caret moves, because a double click is recognised by both presses landing
    // on the same byte offset, not by pixel distance. Selecting everything sets the caret to 0, so
    // a third quick press at byte 5 differs from it and just places the caret.
    const uint32_t previous_caret = caret;
    caret = get_char_index_at(drag_x);
    selection_length = 0;
    if (click_pending && click_counter <= double_click_steps && caret == previous_caret)
    {
        caret = 0;
        selection_length = text.length;
    }
    click_pending = 1;
    click_counter = 0;
}

void mm_ui_element_editbox::on_mouse_move(mm_ui_context&, float, float, float dx, float dy, int32_t)
{
    if (!enabled || !is_pressed)
        return;
    // The point is followed by adding up movements from the press position, which on_press stored
    // in box coordinates.
    drag_x += dx;
    drag_y += dy;
    const uint32_t index = get_char_index_at(drag_x);
    if (index > text.length)
        return;
    // The selection runs between the point and where the drag began, which is its right
    // end while it was extended leftwards.
    const uint32_t anchor_at = selection_leftwards ? std::min(caret + selection_in_text(), text.length) : caret;
    // Pressing at byte 5 and dragging to 2 gives caret 2, length 3, leftwards. Dragging on to 7
    // finds the anchor again as 2 + 3 = 5 and gives caret 5, length 2, rightwards.
    selection_leftwards = index <= anchor_at ? 1 : 0;
    caret = std::min(index, anchor_at);
    selection_length = std::max(index, anchor_at) - caret;
}

uint32_t mm_ui_element_editbox::selection_in_text() const
{
    // The caret test keeps the unsigned subtraction from wrapping. In a text of 5 bytes, caret 3
    // with 4 selected bytes yields 2.
    return caret < text.length ? std::min(selection_length, text.length - caret) : 0;
}

void mm_ui_element_editbox::delete_selection()
{
    text.erase(caret, selection_in_text());
    selection_length = 0;
}

bool mm_ui_element_editbox::insert_character(uint32_t code_point)
{
    // Deleted before the length check so that the freed bytes count as room. A character that is
    // then refused has still removed the selection.
    delete_selection();
    // A zero byte would end the text early wherever it is read as a C string.
    const uint32_t bytes = code_point == 0 ? 0 : utf8_encoded_length(code_point);
    // With a limit of 128, a three-byte character is refused at 126 bytes, since 129 would be too
    // long, and accepted at 125.
    if (bytes == 0 || text.length + bytes > max_length)
        return false;
    mm_string encoded;
    encoded.append_code_point(code_point);
    caret = std::min(caret, text.length);
    text.insert(caret, encoded);
    caret += bytes;
    return true;
}

bool mm_ui_element_editbox::on_char(mm_ui_context& ctx, mm_ui_command_queue&, uint32_t code_point)
{
    if (!enabled)
        return false;
    // The result is not needed: even a refused character may have deleted a selection, so the
    // layout is rebuilt either way.
    insert_character(code_point);
    rebuild_text(ctx, text);
    return true;
}

void mm_ui_element_editbox::reset_blink()
{
    blink_counter = 0;
    caret_visible = 1;
}

uint32_t mm_ui_element_editbox::previous_boundary(uint32_t offset) const
{
    // The iterator steps over whole characters: before offset 3 in "aé" comes 1, because the
    // second character takes two bytes.
    mm_string_utf8_iterator it(text, offset);
    it.retreat();
    return it.offset;
}

uint32_t mm_ui_element_editbox::next_boundary(uint32_t offset) const
{
    mm_string_utf8_iterator it(text, offset);
    it.advance();
    return it.offset;
}

void mm_ui_element_editbox::move_left()
{
    if (caret == 0 && selection_length == 0)
        return;
    // With Shift the right end stays and the caret moves: caret 3 without a selection becomes
    // caret 2 with length 1. Without Shift an existing selection collapses onto its left end,
    // where the caret already is.
    if (shift_held)
    {
        if (caret > 0)
        {
            const uint32_t to = previous_boundary(caret);
            selection_length += caret - to;
            caret = to;
            selection_leftwards = 1;
        }
    }
    else if (selection_length > 0)
        selection_length = 0;
    else
        caret = previous_boundary(caret);
}

void mm_ui_element_editbox::move_right()
{
    if (caret >= text.length)
        return;
    // With Shift the caret stays as the left end and only the length grows; without it a selection
    // collapses onto its right end.
    if (shift_held)
    {
        // Past the end of the text the selection still grows a byte at a time.
        const uint32_t end = caret + selection_length;
        selection_length += end < text.length ? next_boundary(end) - end : 1;
        selection_leftwards = 0;
    }
    else if (selection_length > 0)
    {
        // Never past the end: a caret there would make Backspace do nothing.
        caret = std::min(caret + selection_length, text.length);
        selection_length = 0;
    }
    else
        caret = next_boundary(caret);
}

void mm_ui_element_editbox::move_to_end(bool end)
{
    const uint32_t target = end ? text.length : 0;
    if (!shift_held)
    {
        caret = target;
        selection_length = 0;
        return;
    }
    // The end that stays is the one the selection grew away from.
    const uint32_t anchor =
        selection_length > 0 && selection_leftwards != 0 ? std::min(caret + selection_length, text.length) : caret;
    // With caret 2 and 3 bytes selected leftwards the anchor is 5: Shift+Home gives caret 0,
    // length 5, and Shift+End gives caret 5 with the rest of the text. Had the selection grown
    // rightwards, the anchor would be 2.
    caret = end ? anchor : 0;
    selection_length = end ? text.length - anchor : anchor;
    selection_leftwards = end ? 0 : 1;
}

void mm_ui_element_editbox::erase_backward(mm_ui_context& ctx)
{
    if (text.empty())
        return;
    if (selection_length > 0)
    {
        const uint32_t before = text.length;
        delete_selection();
        // A selection lying wholly past the end removes nothing, so the layout is still right.
        if (text.length != before)
            rebuild_text(ctx, text);
        return;
    }
    if (caret == 0)
        return;
    const uint32_t from = previous_boundary(caret);
    text.erase(from, caret - from);
    caret = from;
    rebuild_text(ctx, text);
}

void mm_ui_element_editbox::erase_forward(mm_ui_context& ctx)
{
    // Past this check at least one byte follows the caret, so both branches below shorten the text
    // and the rebuild is always needed.
    if (text.empty() || caret >= text.length)
        return;
    if (selection_length > 0)
        delete_selection();
    else
        text.erase(caret, next_boundary(caret) - caret);
    rebuild_text(ctx, text);
}

void mm_ui_element_editbox::edit_with_key(mm_ui_context& ctx, e_key_code key)
{
    // The moving keys need no rebuild, since the glyphs stay the same and update recomputes the
    // caret offset.
    switch (key)
    {
    case key_left:
        move_left();
        break;
    case key_right:
        move_right();
        break;
    case key_home:
    case key_end:
        move_to_end(key == key_end);
        break;
    case key_backspace:
        erase_backward(ctx);
        break;
    case key_delete:
        erase_forward(ctx);
        break;
    default:
        break;
    }
}

bool mm_ui_element_editbox::on_key(mm_platform&, mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key,
                                   uint32_t action)
{
    if (!enabled)
        return false;
    if (action == 1)
        reset_blink();
    // Handled before other actions are filtered out, because releasing Shift has to clear
    // `shift_held`.
    if (key == key_left_shift || key == key_right_shift)
    {
        shift_held = action == 1 ? 1 : 0;
        return true;
    }
    if (action != 1)
        return true;
    // Enter only pushes the command; the box goes on editing until it loses the capture.
    if (key == key_enter || key == key_kp_enter)
        queue.push_back(submit_command);
    else
        edit_with_key(ctx, key);
    return true;
}

bool mm_ui_element_editbox::on_key_repeat(mm_ui_context& ctx, mm_ui_command_queue&, e_key_code key)
{
    if (!enabled)
        return false;
    reset_blink();
    // Enter is not handled here, so holding it down submits once.
    edit_with_key(ctx, key);
    return true;
}

bool mm_ui_element_editbox::on_gamepad_button(mm_ui_context& ctx, mm_ui_command_queue& queue, uint32_t, uint32_t,
                                              uint32_t action)
{
    // The decision rests on the context's action bits, not on the button number passed in.
    if (!enabled || action != 1 || (ctx.action_flags & actions_ending_entry) == 0)
        return false;
    queue.push_back(submit_command);
    if (ctx.captured == this)
    {
        // Ends editing by hand in the order the owner sees: the submit command first, then the end
        // command. Clearing the capture afterwards leaves the context no longer pointing at this
        // box.
        on_capture_lost(ctx, queue);
        is_pressed = 0;
        ctx.captured = nullptr;
    }
    return true;
}

void mm_ui_element_editbox::set_text(mm_ui_context& ctx, const mm_string& value)
{
    // An equal text returns early and leaves the caret, the selection and the layout alone.
    if (value.equals(text))
        return;
    text = value;
    text.resize(utf8_whole_prefix_length(text, max_length));
    rebuild_text(ctx, text);
    caret = text.length;
}

float mm_ui_element_editbox::get_caret_offset(uint32_t index) const
{
    const float half = layout.measured_width * 0.5f;
    // The text is centred, so its edges lie at minus and plus half the measured width. At width
    // 0.2, a caret after 0.05 of advances sits at -0.05.
    if (index >= text.length)
        return text.empty() ? 0.0f : half;
    float sum = 0.0f;
    for (mm_string_utf8_iterator it(text); !it.at_end() && it.offset < index; it.advance())
    {
        const mm_glyph* glyph = layout.font != nullptr ? layout.font->find_glyph(it.get_code_point()) : nullptr;
        if (glyph != nullptr)
            sum += float(glyph->x_advance) * glyph_scale;
    }
    return sum - half;
}

uint32_t mm_ui_element_editbox::get_char_index_at(float point_x)
{
    reset_blink();
    if (text.empty())
        return 0;
    mm_string_utf8_iterator last(text, text.length);
    last.retreat();
    // Here the point counts from the box's left edge, unlike get_caret_offset, which counts from
    // the centre.
    const float start = width * 0.5f - layout.measured_width * 0.5f;
    float best = std::numeric_limits<float>::infinity();
    uint32_t result = 0;
    float sum = 0.0f;
    for (mm_string_utf8_iterator it(text); !it.at_end(); it.advance())
    {
        const mm_glyph* glyph = layout.font != nullptr ? layout.font->find_glyph(it.get_code_point()) : nullptr;
        // A character without a glyph takes no width and cannot be picked; get_caret_offset skips
        // it in the same way.
        if (glyph == nullptr)
            continue;
        const float distance = std::fabs(point_x - (start + sum));
        if (distance < best)
        {
            best = distance;
            result = it.offset;
        }
        // Tells the last character from the place after it. If its left edge is at 0.30 and its
        // glyph is 0.02 wide, a point at 0.31 returns its offset and one at 0.33 the text's
        // length.
        if (result == last.offset && distance > float(glyph->width) * glyph_scale)
            return text.length;
        sum += float(glyph->x_advance) * glyph_scale;
    }
    return result;
}

void mm_ui_element_editbox::on_gamepad_text_input_dismissed(bool submitted, uint32_t)
{
    if (!editing || !submitted)
        return;
    // One byte beyond the longest text shows whether the cut falls inside a character.
    const uint32_t entered_length = steam_get_entered_gamepad_text_length();
    // With a limit of 128, an entry of 200 bytes asks for 129, and the buffer holds 130 to leave
    // room for the terminator.
    const uint32_t n = entered_length <= max_length ? entered_length : max_length + 1;
    std::vector<char> buffer(size_t(n) + 1);
    if (!steam_get_entered_gamepad_text_input(buffer.data(), n + 1))
        return;
    mm_string entered(buffer.data());
    entered.resize(utf8_whole_prefix_length(entered, max_length));
    // Input that is not valid UTF-8 is dropped whole and the old text stays.
    if (!entered.is_valid_utf8())
        return;
    text = entered;
    caret = text.length;
    // No UI context is available in this callback, so the layout waits for the next update.
    rebuild_pending = 1;
}
