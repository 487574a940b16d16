/*
 * Shows a warning icon with one sentence beside it, hidden until it is asked for. init creates the
 * text empty, and set_text fills it in later.
 */
#include "game/editors/microcontroller/design_view/warning_text.h"

#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

using warning_type = c_ui_vehicle_editor_microprocessor_design_view::designer::warning_text;

warning_type::warning_text(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
{
    design_view_place_panel(*this, x_offset, y_offset, box_width, box_height, anchor_kind);
}

void warning_type::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, height, 0, mm_string("warning"), warning_color));
    // The sentence starts a small gap after the icon and takes the width that remains, so the two
    // never overlap.
    const float left = icon->width + 0.025f;
    text = add_child(ctx, new c_ui_element_text(left, 0.0f, width - left, height, 0, mm_string(), 3, warning_color,
                                                0.0005f, 0.8f, false));
}

void warning_type::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (icon != nullptr)
        icon->set_alpha(ctx, value);
    if (text != nullptr)
        text->set_alpha(ctx, value);
}

void warning_type::set_text(mm_ui_context& ctx, const mm_string& sentence)
{
    // An unchanged sentence returns early, so a caller may repeat the same text without paying for
    // a new layout. Before init there is no text widget and the call does nothing.
    if (text == nullptr || text->text.equals(sentence))
        return;
    text->text = sentence;
    text->refresh_text(ctx);
}
