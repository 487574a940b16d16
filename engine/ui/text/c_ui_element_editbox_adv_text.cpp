/*
 * Edits one multi-line text, with caret, selection, clipboard and optional Lua colours. caret and
 * anchor count characters, while edits to the text work on bytes, and byte_of converts between the
 * two. Input handlers change text and caret first; rebuild then derives glyphs, lines, height,
 * meshes and the caret's position from them. Those derived values are stale between an edit and
 * its rebuild, so nothing may measure positions in that gap. Moving the caret or selecting needs
 * no rebuild, because render draws both from the current layout.
 */
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"

#include "engine/foundation/text/mm_string_utf8_iterator.h"
#include "engine/platform/mm_clipboard.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/text/lua_syntax_colour.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Relies on the letter keys following key_a without gaps, and takes lower-case letters only: 'c'
// gives key_a + 2.
constexpr uint32_t letter_key(char letter)
{
    return uint32_t(key_a) + uint32_t(letter - 'a');
}

// The colours of the Lua slots, in slot order; comments lean.
const mm_rich_text_color code_colours[lua_slot_count] = {
    {{230, 230, 230, 255}, 0}, {{244, 60, 160, 255}, 0},  {{255, 255, 255, 100}, 0},
    {{192, 120, 86, 255}, 0},  {{60, 244, 130, 255}, 0},  {{244, 60, 160, 255}, 0},
    {{230, 230, 230, 255}, 0}, {{60, 244, 244, 255}, 0},  {{255, 255, 255, 100}, 1},
};

// Wide enough to show at every window size the game allows.
constexpr float caret_width = 0.003f;

} // namespace

// One flag switches on line highlight, auto indent, Lua colours and the fixed font together.
// Nothing is laid out until init, which has the context with the fonts.
c_ui_element_editbox_adv_text::c_ui_element_editbox_adv_text(float x_offset, float y_offset, float box_width,
                                                             float box_height, uint32_t anchor_kind, bool code_mode,
                                                             bool is_read_only)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{0, 0, 0, 0}),
      highlight_line(code_mode), auto_indent(code_mode), lua_colours(code_mode), use_fixed_font(code_mode),
      read_only(is_read_only)
{
}

// ASCII only, which lets insert_char and paste treat one byte as one character. A carriage return
// is refused, so pasted line ends of "\r\n" shrink to "\n".
bool c_ui_element_editbox_adv_text::allows_char(uint32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    if (c == '\n' || c == '\t' || c == ' ' || c == '_' || c == '@')
        return true;
    static const char punctuation[] = ":!$%&^*()-+=/?|\\#~'\"[].,<>{};";
    // strchr also finds the terminating zero and looks only at the low byte, so both tests must
    // come first: without them 0 would pass, and so would 0x13A, whose low byte is ':'.
    return c < 0x80 && c != 0 && std::strchr(punctuation, int(c)) != nullptr;
}

// render picks its texture by the same flag. The two must agree, or glyph quads made for one font
// would be drawn with the texture of the other.
const mm_font* c_ui_element_editbox_adv_text::layout_font(const mm_ui_context& ctx) const
{
    return use_fixed_font ? ctx.fixed_font.get() : ctx.font.get();
}

void c_ui_element_editbox_adv_text::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // The layout needs its font, scale and width, and the colour slots must be filled, before
    // rebuild shapes the text.
    layout.setup(glyph_scale, width, layout_font(ctx), height, layout_anchor, line_spacing, tab_width);
    if (lua_colours)
        std::copy(std::begin(code_colours), std::end(code_colours), layout.colors);
    reset_base_color();
    rebuild(ctx);
}

void c_ui_element_editbox_adv_text::release(mm_ui_context& ctx)
{
    for (mm_resource_geometry* mesh : layout.meshes)
        if (ctx.resources != nullptr)
            ctx.resources->release_geometry(mesh);
    // Emptied so that neither a second release nor a later rebuild hands the same meshes back
    // again.
    layout.meshes.clear();
    c_ui_element_composite_ext::release(ctx);
}

void c_ui_element_editbox_adv_text::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Counts 0 to 60 and starts over. render shows the caret below 30, so it is visible for 30
    // steps and hidden for 31.
    if (focused && ++blink > 60)
        blink = 0;
}

void c_ui_element_editbox_adv_text::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                                           float y)
{
    // Layout positions are measured from the centre of the box with y upward, so everything below
    // is offset by half the size.
    const float ox = x + width * 0.5f;
    const float oy = y + height * 0.5f;
    const float h = layout.line_height();
    // Drawn before the text so that it lies behind the glyphs, a quarter line below the caret's
    // middle and at about an eighth of the alpha. It disappears while text is selected.
    if (focused && highlight_line && !selecting && !read_only)
        ui_draw_flat_quad(ctx, camera, x, oy + caret_pos.y - h * 0.25f - h * 0.5f, width, h, mm_color8{0, 0, 0, 255},
                          std::floor(float(alpha) * 0.1254902f) / 255.0f);
    const mm_resource_texture* texture = use_fixed_font ? ctx.fixed_font_texture : ctx.font_texture;
    for (mm_resource_geometry* mesh : layout.meshes)
        ui_draw_textured_geometry(ctx, camera, *mesh, texture, ox, oy, ui_alpha_factor(alpha));
    if (focused && selecting)
    {
        std::vector<float> rects;
        selection_rects(rects);
        // Four numbers per line: left, top, right, bottom. The quad starts at the bottom, hence
        // index 3 for y and top minus bottom for the height. A read-only editor draws its
        // selection too, since its text can still be copied.
        for (std::size_t i = 0; i + 3 < rects.size(); i += 4)
            ui_draw_flat_quad(ctx, camera, ox + rects[i], oy + rects[i + 3], rects[i + 2] - rects[i],
                              rects[i + 1] - rects[i + 3], mm_color8{0, 128, 255, 255}, 0.5f);
    }
    if (focused && blink < 30 && !read_only)
        ui_draw_flat_quad(ctx, camera, ox + caret_pos.x - caret_width * 0.5f, oy + caret_pos.y - h * 0.5f, caret_width,
                          h, mm_color8{255, 255, 255, 255}, ui_alpha_factor(alpha));
    c_ui_element_composite_ext::render(platform, ctx, camera, x, y);
}

mm_ui_element* c_ui_element_editbox_adv_text::hit_test(float x, float y)
{
    if (x > 0.0f && x < width && y > 0.0f && y < height)
        return this;
    return c_ui_element_composite_ext::hit_test(x, y);
}

void c_ui_element_editbox_adv_text::on_capture(mm_ui_context&)
{
    focused = true;
    // Starts the blink cycle again so that the caret shows as soon as the editor gets focus.
    blink = 0;
}

void c_ui_element_editbox_adv_text::on_capture_lost(mm_ui_context&, mm_ui_command_queue&)
{
    focused = false;
}

void c_ui_element_editbox_adv_text::on_press(mm_ui_context&, float x, float y, mm_ui_command_queue&)
{
    press_point = {x, y};
    // Caret and anchor start together; a drag then moves only the caret and leaves the anchor
    // where the press was. The point is shifted by half the size into the layout's centred
    // coordinates.
    caret = anchor = layout.index_at_point({x - width * 0.5f, y - height * 0.5f}, glyphs, lines);
    place_caret();
    dragging = true;
    selecting = false;
}

void c_ui_element_editbox_adv_text::on_release(mm_ui_context&, float, float, mm_ui_command_queue&)
{
    dragging = false;
}

void c_ui_element_editbox_adv_text::on_mouse_move(mm_ui_context& ctx, float x, float y, float, float, int32_t wheel)
{
    if (dragging)
    {
        press_point = {x, y};
        caret = layout.index_at_point({x - width * 0.5f, y - height * 0.5f}, glyphs, lines);
        place_caret();
        // Dragging back to where the press began ends the selection.
        selecting = caret != anchor;
    }
    // The editor does not scroll itself; its handler gets the wheel.
    if (wheel != 0 && handler != nullptr)
        handler->on_child_scroll(ctx, this, wheel);
}

bool c_ui_element_editbox_adv_text::on_char(mm_ui_context& ctx, mm_ui_command_queue&, uint32_t code_point)
{
    if (read_only)
        return false;
    // A refused character changes nothing, but the key still counts as handled.
    insert_char(code_point);
    rebuild_after_edit(ctx);
    return true;
}

bool c_ui_element_editbox_adv_text::on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue&,
                                           e_key_code key, uint32_t action)
{
    const bool shift_key = key == key_left_shift || key == key_right_shift;
    if (action != 1)
    {
        // Shift is remembered from its own press and release, because handle_key and on_key_repeat
        // are given no platform to ask.
        if (shift_key)
            shift_held = false;
        return false;
    }
    const bool control =
        platform.input.is_key_held(key_left_control) || platform.input.is_key_held(key_right_control);
    if (control)
    {
        mm_string clipboard;
        // Paste returns at once when the clipboard gave a text. Copy, cut and select-all run on
        // into handle_key, which has no case for letters and returns false.
        if (uint32_t(key) == letter_key('v') && !read_only && clipboard_get_text(clipboard))
        {
            paste(ctx, clipboard);
            return true;
        }
        if (uint32_t(key) == letter_key('c') && has_selection())
            clipboard_set_text(selected_text());
        if (uint32_t(key) == letter_key('x') && !read_only && has_selection())
        {
            // The copy must come first, because delete_selection removes the characters that
            // selected_text reads.
            clipboard_set_text(selected_text());
            delete_selection();
            rebuild_after_edit(ctx);
        }
        if (uint32_t(key) == letter_key('a') && !read_only)
        {
            caret = char_length();
            anchor = 0;
            selecting = true;
            place_caret();
        }
        // Home and End with Control go to the start and the end of the whole text (with Shift
        // selecting up to there), as in every text editor.
        if ((key == key_home || key == key_end) && !read_only)
        {
            move_caret(key == key_home ? 0 : char_length(), true);
            blink = 0;
            return true;
        }
    }
    if (shift_key)
        shift_held = true;
    return read_only ? false : handle_key(ctx, key);
}

bool c_ui_element_editbox_adv_text::on_key_repeat(mm_ui_context& ctx, mm_ui_command_queue&, e_key_code key)
{
    // Repeats skip the Control shortcuts, so holding the paste keys pastes once.
    return read_only ? false : handle_key(ctx, key);
}

void c_ui_element_editbox_adv_text::set_alpha(mm_ui_context&, uint8_t value)
{
    // Needs no rebuild: render applies the value when it draws.
    alpha = value;
}

void c_ui_element_editbox_adv_text::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    // With auto_height the rebuild replaces the height given here, so repeating a call rebuilds
    // again unless the text happens to have exactly that height.
    if (new_width == width && new_height == height)
        return;
    width = new_width;
    height = new_height;
    reset_base_color();
    rebuild(ctx);
}

void c_ui_element_editbox_adv_text::set_text(mm_ui_context& ctx, const mm_string& new_text)
{
    // The limit is in bytes and the cut falls between characters. allows_char is not applied here,
    // so the text may hold multi-byte characters; this is why indices and bytes are kept apart
    // everywhere else.
    const mm_string cut = new_text.substr(0, int32_t(utf8_whole_prefix_length(new_text, max_length)));
    // Setting the same text again keeps caret and selection.
    if (cut == text)
        return;
    text = cut;
    caret = 0;
    // A selection of the old text means nothing in the new one.
    anchor = 0;
    selecting = false;
    reset_base_color();
    rebuild(ctx);
}

// Numbers start at 1, and lines flagged as wrapped are not counted: with flags no, yes, no and the
// caret on the third screen line, the result is 2. It works from caret_pos, so the layout must be
// current.
uint32_t c_ui_element_editbox_adv_text::get_caret_line() const
{
    if (lines.empty())
        return 1;
    const uint32_t last = uint32_t(lines.size() - 1);
    uint32_t j = layout.line_at(caret_pos);
    j = j < last ? j : last;
    uint32_t count = 0;
    for (uint32_t i = 0; i <= j; ++i)
        count += lines[i].wrapped ? 0 : 1;
    return count > 0 ? count : 1;
}

uint32_t c_ui_element_editbox_adv_text::get_caret_column() const
{
    // The caret counts characters: every byte that does not continue a UTF-8 sequence starts
    // one, and a line feed starts the count afresh.
    uint32_t characters = 0;
    // For "ab\ncd" with the caret at 4 the column goes 2, 3, 1, 2, so the result is 2. A tab
    // counts as one column.
    uint32_t column = 1;
    for (uint32_t i = 0; i < text.length && characters < caret; ++i)
    {
        const uint8_t byte = uint8_t(text.data[i]);
        if ((byte & 0xC0u) == 0x80u)
            continue;
        ++characters;
        column = byte == '\n' ? 1 : column + 1;
    }
    return column;
}

void c_ui_element_editbox_adv_text::rebuild(mm_ui_context& ctx)
{
    // Wrapped at the width the editor has now, also right after a resize.
    layout.box_width = width;
    layout.shape(text, glyphs);
    layout.break_lines(glyphs, lines);
    if (lua_colours && !glyphs.empty())
        lua_syntax_colour(layout, glyphs);
    if (auto_height)
    {
        const float font_height = layout.font != nullptr ? float(layout.font->line_height) : 0.0f;
        // The last line adds its full height and the others one spacing each: three lines at a
        // spacing of 1.2 make 2 * 1.2 + 1 = 3.4 font heights.
        height = lines.empty() ? 0.0f : (float(lines.size() - 1) * line_spacing + 1.0f) * font_height * glyph_scale;
        // The layout must learn the new height before emit_quads and place_caret, which work with
        // positions relative to the box centre.
        layout.setup(glyph_scale, width, layout.font, height, layout_anchor, line_spacing, tab_width);
    }
    std::vector<mm_rich_text_chunk> chunks;
    layout.emit_quads(chunks, glyphs, lines);
    // Without resources there are no meshes to make, but glyphs, lines and caret are still brought
    // up to date.
    if (ctx.resources != nullptr)
    {
        for (mm_resource_geometry* mesh : layout.meshes)
            ctx.resources->release_geometry(mesh);
        layout.meshes.clear();
        for (mm_rich_text_chunk& chunk : chunks)
        {
            mm_resource_geometry* mesh = ctx.resources->create_geometry();
            ctx.resources->geometry.watch(mesh);
            // The buffers are moved out, so a chunk is used up after this loop. The counts are
            // separate members and stay readable.
            mesh->set_pending_indices(std::move(chunk.indices), chunk.index_count);
            mesh->set_pending_vertices(std::move(chunk.vertices), 24, chunk.vertex_count);
            layout.meshes.push_back(mesh);
        }
    }
    // Comes last because it looks the caret up in the new glyphs and lines.
    place_caret();
}

// Returns whether the key was used. Cases that edit the text break out to the shared rebuild at
// the end, while caret movement returns directly. Callers must refuse read-only editors first, as
// nothing here does.
bool c_ui_element_editbox_adv_text::handle_key(mm_ui_context& ctx, e_key_code key)
{
    switch (key)
    {
    case key_enter:
    case key_kp_enter: {
        // The leading tabs of the caret's line that lie before the caret (before the
        // selection that Enter replaces).
        const uint32_t at = byte_of(has_selection() ? std::min(caret, anchor) : caret);
        uint32_t line_start = at;
        while (line_start > 0 && text.c_str()[line_start - 1] != '\n')
            --line_start;
        // Counted before the line feed goes in, since inserting replaces a selection and shifts
        // the text. In "\t\tfoo" with the caret at the end this is 2 and the new line starts with
        // two tabs; with the caret after the first tab it is 1.
        uint32_t tabs = 0;
        while (line_start + tabs < at && text.c_str()[line_start + tabs] == '\t')
            ++tabs;
        insert_char('\n');
        for (uint32_t i = 0; auto_indent && i < tabs; ++i)
            insert_char('\t');
        break;
    }
    case key_tab:
        insert_char('\t');
        break;
    case key_backspace:
    case key_delete:
        if (text.empty())
            return true;
        if (has_selection())
            delete_selection();
        else if (key == key_backspace && caret > 0)
        {
            // Erases from one character boundary to the next, so a character of several bytes goes
            // as a whole.
            const uint32_t from = byte_of(caret - 1);
            text.erase(from, byte_of(caret) - from);
            --caret;
        }
        else if (key == key_delete && caret < char_length())
        {
            const uint32_t from = byte_of(caret);
            text.erase(from, byte_of(caret + 1) - from);
        }
        break;
    case key_left:
    case key_right:
        // Without Shift an arrow closes the selection at its edge instead of moving a step: for a
        // selection from 3 to 7, Left goes to 3 and Right to 7.
        if (selecting && !shift_held)
            move_caret(key == key_left ? std::min(anchor, caret) : std::max(anchor, caret), true);
        else if (key == key_left && caret > 0)
            move_caret(caret - 1, true);
        else if (key == key_right && caret < char_length())
            move_caret(caret + 1, true);
        blink = 0;
        return true;
    case key_down:
    case key_up: {
        const float step = key == key_down ? -layout.line_height() : layout.line_height();
        // Aims at the remembered x, not the caret's own, and leaves it unchanged, so crossing a
        // short line does not lose the column.
        move_caret(layout.index_at_point({preferred_x, caret_pos.y + step}, glyphs, lines), false);
        blink = 0;
        return true;
    }
    case key_home:
    case key_end: {
        // These are lines as shown on screen, so Home in a wrapped paragraph stops at the start of
        // the wrapped piece. A line without glyphs leaves the caret where it is.
        const uint32_t j = layout.line_at(caret_pos);
        if (j < lines.size() && lines[j].count > 0 && lines[j].first + lines[j].count <= glyphs.size())
        {
            const mm_rich_text_line& line = lines[j];
            if (key == key_home)
                move_caret(glyphs[line.first].char_index, true);
            else
                move_caret(glyphs[line.first + line.count - 1].char_index + (j + 1 == lines.size() ? 1 : 0), true);
        }
        blink = 0;
        return true;
    }
    default:
        return false;
    }
    rebuild_after_edit(ctx);
    return true;
}

// A true keep_preferred_x stores the new x as the one Up and Down aim for; false leaves the old
// one. With Shift held the first real move starts a selection and later moves extend it, and
// without Shift a move drops it.
void c_ui_element_editbox_adv_text::move_caret(uint32_t index, bool keep_preferred_x)
{
    if (selecting)
    {
        if (!shift_held)
            selecting = false;
    }
    else if (shift_held && index != caret)
    {
        selecting = true;
        // Has to take the old caret before it is overwritten below.
        anchor = caret;
    }
    caret = std::min(index, char_length());
    caret_pos = layout.position_of_index(caret, glyphs, lines);
    if (keep_preferred_x)
        preferred_x = caret_pos.x;
}

// Leaves glyphs and lines as they were, so the caller rebuilds afterwards; Enter can thus add a
// line feed and several tabs for one rebuild.
void c_ui_element_editbox_adv_text::insert_char(uint32_t code_point)
{
    if (!allows_char(code_point) || text.length >= max_length)
        return;
    if (has_selection())
        delete_selection();
    text.insert_char(char(code_point), byte_of(caret));
    caret = std::min(caret + 1, char_length());
}

void c_ui_element_editbox_adv_text::delete_selection()
{
    // The length is taken before the caret moves to the lower end: anchor 7 and caret 3 give 4,
    // then the bytes of characters 3 to 6 are erased. Callers check has_selection first.
    const uint32_t count = selecting ? (caret > anchor ? caret - anchor : anchor - caret) : 0;
    caret = std::min(caret, anchor);
    const uint32_t from = byte_of(caret);
    text.erase(from, byte_of(caret + count) - from);
    selecting = false;
}

void c_ui_element_editbox_adv_text::selection_rects(std::vector<float>& out) const
{
    out.clear();
    const uint32_t a = std::min(anchor, caret);
    const uint32_t b = std::max(anchor, caret);
    if (a == b)
        return;
    const float h = layout.line_height();
    const uint32_t first = layout.line_at(layout.position_of_index(a, glyphs, lines));
    const uint32_t last = layout.line_at(layout.position_of_index(b, glyphs, lines));
    for (uint32_t j = first; j <= last && j < lines.size(); ++j)
    {
        const float y = layout.line_y(j);
        // Both ends go to line_x for every line, so lines inside a longer selection rely on it to
        // answer for indices that lie outside them.
        out.insert(out.end(), {layout.line_x(a, glyphs, lines[j]), y + h * 0.5f, layout.line_x(b, glyphs, lines[j]),
                               y - h * 0.5f});
    }
}

uint32_t c_ui_element_editbox_adv_text::char_length() const
{
    uint32_t n = 0;
    for (mm_string_utf8_iterator it(text); !it.at_end(); it.advance())
        ++n;
    return n;
}

// Walks from the start on every call. An index past the end gives the byte length; in "aéb" index
// 2 gives byte 3, since the middle character takes two bytes.
uint32_t c_ui_element_editbox_adv_text::byte_of(uint32_t char_index) const
{
    mm_string_utf8_iterator it(text);
    for (uint32_t i = 0; i < char_index && !it.at_end(); ++i)
        it.advance();
    return it.offset < text.length ? it.offset : text.length;
}

mm_string c_ui_element_editbox_adv_text::selected_text() const
{
    const uint32_t from = byte_of(std::min(anchor, caret));
    // Works for a selection made in either direction; with caret and anchor equal the result is
    // empty.
    return text.substr(from, int32_t(byte_of(std::max(anchor, caret)) - from));
}

// Slot 0 is the colour of plain text, while Lua mode keeps its own table. Running before each
// rebuild, it makes a changed text_color take effect at the next one.
void c_ui_element_editbox_adv_text::reset_base_color()
{
    if (!lua_colours)
        layout.colors[0] = {text_color, 0};
}

void c_ui_element_editbox_adv_text::rebuild_after_edit(mm_ui_context& ctx)
{
    reset_base_color();
    rebuild(ctx);
}

// Unlike move_caret it leaves the selection alone. The clamp matters after an edit that shortened
// the text.
void c_ui_element_editbox_adv_text::place_caret()
{
    caret = std::min(caret, char_length());
    caret_pos = layout.position_of_index(caret, glyphs, lines);
    preferred_x = caret_pos.x;
}

void c_ui_element_editbox_adv_text::paste(mm_ui_context& ctx, const mm_string& clipboard)
{
    // As if every byte were typed: characters a script may not hold are dropped and the
    // text stops growing at max_length. Inserted at once, so a long paste is not
    // quadratic.
    mm_string allowed;
    for (uint32_t i = 0; i < clipboard.length; ++i)
        if (allows_char(uint8_t(clipboard.c_str()[i])))
            allowed.push_back(clipboard.c_str()[i]);
    if (!allowed.empty() && text.length < max_length)
    {
        if (has_selection())
            delete_selection();
        // Measured after the selection is gone, so the freed bytes count. If max_length were 100,
        // a text of 98 with 3 selected would leave room for 5, and a paste of 8 would keep its
        // first 5.
        const uint32_t room = max_length > text.length ? max_length - text.length : 0;
        if (allowed.length > room)
            allowed.resize(room);
        text.insert(byte_of(caret), allowed);
        // Bytes can be added to a character index here because allowed holds only ASCII, which
        // also means that resize cannot split a character.
        caret += allowed.length;
    }
    rebuild_after_edit(ctx);
}
