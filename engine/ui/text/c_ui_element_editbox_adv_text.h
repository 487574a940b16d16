#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/text/mm_rich_text.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>
#include <vector>

// The multi-line text editor (script editors, multi-line property fields): one UTF-8 text
// laid out with wrapping at the editor's width, the editor's height following the text,
// with a caret, mouse and Shift selection, the clipboard, tabs and Enter with automatic
// indentation. Code mode adds Lua colouring, the fixed-width font and a bar behind the
// caret's line. Only the characters of a script (printable ASCII, tab, newline) can be
// typed or pasted; a text set from outside may hold any UTF-8.
//
// `caret` and `anchor` count characters (code points as the layout decodes them); edits
// convert them to byte offsets of `text`, so text after a non-ASCII character stays whole.
class c_ui_element_editbox_adv_text : public c_ui_element_composite_ext
{
public:
    mm_string text;
    // Colour entry 0 outside code mode.
    mm_color8 text_color{230, 230, 230, 255};
    uint8_t alpha = 255;
    float glyph_scale = 0.0005f;
    float line_spacing = 0.8f;
    uint32_t layout_anchor = 0;
    // The editor's height follows the text.
    bool auto_height = true;
    mm_rich_text layout;
    std::vector<mm_rich_text_glyph> glyphs;
    std::vector<mm_rich_text_line> lines;
    // In layout coordinates: the editor's centre is the origin.
    mm_vec2 caret_pos;
    mm_vec2 press_point;
    bool dragging = false;
    // A selection between `anchor` and `caret` exists.
    bool selecting = false;
    bool shift_held = false;
    // The editor is the captured element.
    bool focused = false;
    uint32_t caret = 0;
    uint32_t anchor = 0;
    // The x the caret aims for when moving up and down.
    float preferred_x = 0.0f;
    // Caret blink steps, 0 to 60; the caret shows below 30.
    uint32_t blink = 0;
    bool highlight_line = false;
    bool auto_indent = false;
    bool lua_colours = false;
    bool use_fixed_font = false;
    // No caret and no editing; copying still works.
    bool read_only = false;
    uint32_t tab_width = 4;
    // Longest text in bytes.
    uint32_t max_length = 4096;

    c_ui_element_editbox_adv_text(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind, bool code_mode, bool is_read_only);

    void init(mm_ui_context& ctx) override;
    // Gives back the text's meshes.
    void release(mm_ui_context& ctx) override;
    // Counts the caret's blink while focused.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Itself strictly inside its box.
    mm_ui_element* hit_test(float x, float y) override;
    void on_capture(mm_ui_context& ctx) override;
    void on_capture_lost(mm_ui_context& ctx, mm_ui_command_queue& queue) override;
    // Puts the caret under the point and starts a drag selection.
    void on_press(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    void on_release(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    bool on_char(mm_ui_context& ctx, mm_ui_command_queue& queue, uint32_t code_point) override;
    // Control with "v", "c", "x", "a"; Shift; then the editing and caret keys.
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key,
                uint32_t action) override;
    bool on_key_repeat(mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key) override;
    // Extends a drag selection; the wheel goes to the handler.
    void on_mouse_move(mm_ui_context& ctx, float x, float y, float dx, float dy, int32_t wheel) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A new width rewraps the text.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;

    // Takes the text, cut to `max_length` bytes on a character boundary; the caret goes to
    // the start when the text changed.
    void set_text(mm_ui_context& ctx, const mm_string& new_text);
    // The 1-based text line (counted by newlines, not by wrapped display lines) of the caret.
    uint32_t get_caret_line() const;
    // The 1-based column of the caret in its text line: the characters from the line's start.
    uint32_t get_caret_column() const;
    // Lays the text out again and replaces the meshes.
    void rebuild(mm_ui_context& ctx);
    // The editing and caret keys; true when the key was used.
    bool handle_key(mm_ui_context& ctx, e_key_code key);
    // Moves the caret, starting or ending a selection as Shift says.
    void move_caret(uint32_t index, bool keep_preferred_x);
    // Types one character at the caret when it is one a script may hold and the text has room.
    void insert_char(uint32_t code_point);
    void delete_selection();
    // The selection's rectangles, one per display line: (left, top, right, bottom) in
    // layout coordinates.
    void selection_rects(std::vector<float>& out) const;

    // Whether a character may be typed.
    static bool allows_char(uint32_t code_point);

private:
    // The text's length in characters.
    uint32_t char_length() const;
    // The byte offset of a character index (the text's length past the end).
    uint32_t byte_of(uint32_t char_index) const;
    bool has_selection() const { return selecting && caret != anchor; }
    mm_string selected_text() const;
    void reset_base_color();
    // After an edit: the layout, then the caret's position.
    void rebuild_after_edit(mm_ui_context& ctx);
    void place_caret();
    void paste(mm_ui_context& ctx, const mm_string& clipboard);
    const mm_font* layout_font(const mm_ui_context& ctx) const;
};
