/*
 * Shows a text with a spinner after it and keeps the element's own width equal to the measured
 * text width. init creates both children and has to run before set_text, which uses them directly.
 */
#include "game/ui/hud/c_ui_element_text_loading_icon.h"

#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

c_ui_element_text_loading_icon::c_ui_element_text_loading_icon()
    : c_ui_element_composite_ext(0.05f, -0.05f, text_box_width, 0.075f, 0, mm_color8{})
{
}

void c_ui_element_text_loading_icon::init(mm_ui_context& ctx)
{
    text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, height, 0, localisation_get_text(1182), 3,
                                                mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f, false));
    // The width shrinks from the constructor's 0.8 to the text itself: a text measured at 0.3 puts
    // the spinner at 0.35.
    width = text->layout.measured_width;
    spinner = add_child(ctx, new c_ui_element_loading_icon(width + spinner_gap, 0.0f, height, 0));
}

void c_ui_element_text_loading_icon::set_text(mm_ui_context& ctx, const mm_string& value)
{
    // The box is widened back first, so a longer text is measured unwrapped.
    text->width = text_box_width;
    if (text->text != value)
    {
        text->text = value;
        text->refresh_text(ctx);
    }
    width = text->layout.measured_width;
    spinner->x = width + spinner_gap;
}
