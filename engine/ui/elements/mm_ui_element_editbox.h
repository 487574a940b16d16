#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_steam_gamepad_text_input.h"
#include "engine/render/mm_font_text.h"
#include "engine/ui/mm_ui_element.h"

#include <cstdint>

// A one-line text field: a coloured box with the text centred in it, a blinking caret and a
// selection made with Shift and the arrows or by dragging. Pressing it starts editing with
// the whole text selected; a player on a gamepad gets the online service's on-screen
// keyboard. Enter pushes the submit command; losing the capture ends editing and pushes the
// end command.
//
// The text is UTF-8 and stays valid: the caret and the selection count bytes but always sit
// between characters, and a character goes in whole or not at all within `max_length`
// bytes. A selection may reach past the end of the text (Shift+Right keeps extending it);
// everything that uses it stops at the end. Main thread only; the keyboard's dismissal
// arrives there too, inside the online service's callback delivery.
class mm_ui_element_editbox : public mm_ui_element, public mm_steam_gamepad_text_input_callback
{
public:
    // Byte offset of the caret.
    uint32_t caret = 0;
    // Update steps since the caret last changed phase.
    uint32_t blink_counter = 0;
    uint8_t caret_visible = 1;
    // Caret offset from the box centre, recomputed every update.
    float caret_x = 0.0f;
    // The text changed outside the key handlers: laid out again at the next update.
    uint8_t rebuild_pending = 0;
    // The selection was last extended to the left (the caret is drawn at its left end).
    uint8_t selection_leftwards = 0;
    // Selected bytes from the caret.
    uint32_t selection_length = 0;
    float selection_width = 0.0f;
    // The point followed while dragging, local to the box.
    float drag_x = 0.0f;
    float drag_y = 0.0f;
    // Update steps since the last press, while a second press would still count as double.
    uint32_t click_counter = 0;
    uint8_t shift_held = 0;
    uint8_t click_pending = 0;
    uint32_t submit_command = 0;
    uint32_t end_command = 0;
    // The background being drawn.
    mm_color8 current_color{255, 255, 255, 255};
    // A disabled box ignores all input.
    uint8_t enabled = 1;
    mm_font_text layout;
    mm_string text;
    float glyph_scale = 0.0005f;
    // Longest text in bytes.
    uint32_t max_length = 128;
    // Style 1 of the layout: it colours only text marked "<1>"; plain text takes style 0.
    mm_color8 text_color{230, 230, 230, 255};
    mm_color8 normal_color{};
    mm_color8 hover_color{};
    mm_color8 editing_color{};
    mm_color8 selection_color{64, 145, 180, 255};
    mm_color8 caret_color{};
    uint8_t editing = 0;

    // At (0, 0), anchor 4; listens for the on-screen keyboard until it is deleted.
    mm_ui_element_editbox(float box_width, float box_height, const mm_string& initial_text, mm_color8 background,
                          mm_color8 hover_background, mm_color8 caret_fill, uint32_t submit);
    ~mm_ui_element_editbox() override;

    // Sets the layout up (centred, line spacing 0.6, style 1 = text_color) and lays the text out.
    void init(mm_ui_context& ctx) override;
    void release(mm_ui_context& ctx) override;
    // Lays out a changed text, fits an overlong one, blinks and places caret and selection.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Itself strictly inside the box.
    mm_ui_element* hit_test(float x, float y) override;
    bool is_navigation_box() override { return enabled && visible; }
    bool is_navigation_target() override { return enabled && visible; }
    void on_hover_enter(mm_ui_context& ctx) override;
    void on_hover_leave(mm_ui_context& ctx) override;
    // Starts editing with everything selected (and asks for the on-screen keyboard in
    // gamepad mode); either way the root's stick navigation then keeps still.
    void on_capture(mm_ui_context& ctx) override;
    // Ends editing and pushes the end command.
    void on_capture_lost(mm_ui_context& ctx, mm_ui_command_queue& queue) override;
    // Places the caret at the point; a second press on the same place within 30 steps
    // selects everything.
    void on_press(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    // Replaces the selection by the character, as far as it fits.
    bool on_char(mm_ui_context& ctx, mm_ui_command_queue& queue, uint32_t code_point) override;
    // Arrows (with Shift to select), Backspace, Delete and Enter; every key counts as used.
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key,
                uint32_t action) override;
    // Select or back submits and ends editing.
    bool on_gamepad_button(mm_ui_context& ctx, mm_ui_command_queue& queue, uint32_t device, uint32_t button,
                           uint32_t action) override;
    // Arrows, Backspace and Delete again.
    bool on_key_repeat(mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key) override;
    // A drag selects from where the press was.
    void on_mouse_move(mm_ui_context& ctx, float x, float y, float dx, float dy, int32_t wheel) override;

    // Lays the given text out into the mesh (kinds of box may lay out a marked-up form).
    virtual void rebuild_text(mm_ui_context& ctx, const mm_string& shown);

    // Takes a different text, cut to max_length bytes at a character, and puts the caret
    // after it.
    void set_text(mm_ui_context& ctx, const mm_string& value);
    // The x offset from the box centre of the caret before byte `index`.
    float get_caret_offset(uint32_t index) const;
    // The byte offset of the character whose left edge is nearest to the point's x, or the
    // text's length past the last character; resets the blink.
    uint32_t get_char_index_at(float point_x);

    // Takes the keyboard's text when the player submitted one while editing; the box keeps
    // editing.
    void on_gamepad_text_input_dismissed(bool submitted, uint32_t submitted_length) override;

protected:
    // Draws the background, the selection, the caret and the text with every part at
    // `alpha` (0 to 1).
    void draw(mm_ui_context& ctx, mm_camera& camera, float x, float y, mm_color8 background, float alpha) const;
    // Removes the selected bytes inside the text; the caret stays.
    void delete_selection();
    // Deletes the selection, then inserts the character at the caret when its bytes fit
    // within max_length; false when nothing was inserted. The mesh is left as it is.
    bool insert_character(uint32_t code_point);
    // The selected bytes that lie inside the text.
    uint32_t selection_in_text() const;

private:
    void reset_blink();
    // The start of the character before, and after, byte offset `offset`.
    uint32_t previous_boundary(uint32_t offset) const;
    uint32_t next_boundary(uint32_t offset) const;
    void move_left();
    void move_right();
    // Home and End: the caret to the start or the end, with Shift the selection from where
    // it stood to there.
    void move_to_end(bool end);
    void erase_backward(mm_ui_context& ctx);
    void erase_forward(mm_ui_context& ctx);
    // Left, Right, Backspace and Delete; other keys do nothing.
    void edit_with_key(mm_ui_context& ctx, e_key_code key);
    // Lays out the text without leading characters until it takes at most 95 % of the width.
    void fit_text(mm_ui_context& ctx);
};
