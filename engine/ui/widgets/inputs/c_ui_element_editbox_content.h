#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/elements/mm_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"

#include <cstdint>

// The game's field inside its edit box frame: only characters of `allowed_chars` go in,
// typed or pasted; Control+C, X, V and A copy, cut, paste and select all through the system
// clipboard; Enter adds a line break where there is no submit command and the set allows
// one; a wheel turn goes to the frame, so a list around the field still scrolls; and the
// text can be shown coloured as a formula of the logic blocks: function names in style 1,
// variables, numbers and signs in style 2, operators in style 3 and the rest in style 0.
// The text itself never holds the colour tags.
class c_ui_element_editbox::editbox_content : public mm_ui_element_editbox
{
public:
    bool highlight_numeric = false;
    // Used when highlight_numeric is off.
    bool highlight_bool = false;
    // Set by the frame.
    uint8_t alpha = 255;
    // Compared by whole characters (UTF-8).
    mm_string allowed_chars{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _"};
    // Hears the wheel turns over the field.
    c_ui_element_composite_ext* owner = nullptr;

    editbox_content(c_ui_element_composite_ext* frame, float box_width, float box_height, const mm_string& text,
                    mm_color8 background, mm_color8 hover_background, mm_color8 caret_fill, uint32_t submit);

    // As the engine box, at the frame's alpha, with the hover colour while hovered.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // As the engine box, and the selection goes.
    void on_capture_lost(mm_ui_context& ctx, mm_ui_command_queue& queue) override;
    // Only an allowed character; false (not used) for any other.
    bool on_char(mm_ui_context& ctx, mm_ui_command_queue& queue, uint32_t code_point) override;
    // The Control shortcuts and Enter's line break, then the engine box's keys.
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key,
                uint32_t action) override;
    // A wheel turn goes to the owner; otherwise the engine box's drag selection.
    void on_mouse_move(mm_ui_context& ctx, float x, float y, float dx, float dy, int32_t wheel) override;
    // Lays out the text with the formula's colour tags when highlighting is on.
    void rebuild_text(mm_ui_context& ctx, const mm_string& shown) override;

    bool allows(uint32_t code_point) const;

private:
    // Inserts the clipboard's allowed characters while one could still go in, and lays the
    // text out once; false when the clipboard holds no text.
    bool paste(mm_ui_context& ctx);
    // The selected bytes inside the text to the clipboard; nothing without a selection.
    void copy_selection() const;
};
