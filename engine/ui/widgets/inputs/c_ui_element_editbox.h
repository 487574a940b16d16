#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

// The text field of the game's screens (names of saves and vehicles, filters, numbers and
// expressions): a widget frame around one engine edit box, its content
// (c_ui_element_editbox_content.h), which adds the game's character filter, the clipboard
// shortcuts, line breaks and expression colouring. The frame gives the field the game's
// colours, alpha and handler chain; owners set the content's options after init and read
// and write the text through it.
class c_ui_element_editbox : public c_ui_element_composite_ext
{
public:
    class editbox_content;

    // Handed to the content when init makes it.
    mm_string initial_text;
    // Pushed by the content on Enter (0: none).
    uint32_t submit_command = 0;
    uint8_t alpha = 255;
    // Owners may clear it; the frame itself neither reads nor changes it.
    bool enabled = true;
    // The field, an engine element among the children.
    editbox_content* content = nullptr;

    c_ui_element_editbox(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                         const mm_string& text, uint32_t submit);

    // Makes the field over the whole frame.
    void init(mm_ui_context& ctx) override;
    // The field draws at the alpha, at half of it while the field is disabled; alpha 0 hides
    // the frame.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The field's text, without colour tags.
    mm_string get_text() const;
    // The field's text colour, also written at once into every glyph of the text shown.
    void set_text_color(mm_ui_context& ctx, mm_color8 color);
    // Ends editing without delivering the end command and lets go of the field as hovered,
    // before a screen hides or replaces a field that may be in use.
    void release_focus(mm_ui_context& ctx);
};
