/*
 * Builds a badge from two children, a disc and a text, and passes alpha on to both. The parts
 * exist only after init, so an owner must not write to the label before that.
 */
#include "engine/ui/widgets/visuals/c_ui_element_notification_icon.h"

#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

c_ui_element_notification_icon::c_ui_element_notification_icon(float x_offset, float y_offset, float size,
                                                               uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, anchor_kind, mm_color8{})
{
}

void c_ui_element_notification_icon::init(mm_ui_context& ctx)
{
    // Both parts take the size the badge has at this moment.
    circle = add_child(ctx, new c_ui_element_circle(0.0f, 0.0f, width, 0, mm_color8{220, 0, 0, 255},
                                                    c_ui_element_circle::style_disc,
                                                    c_ui_element_circle::portion_whole));
    label = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, height, 0, mm_string(" "), 4,
                                                 mm_color8{230, 230, 230, 255}, 0.00035f, 0.7f, false));
}

void c_ui_element_notification_icon::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Alpha may be set before init, when the parts are still null; then only the visibility below
    // changes.
    if (circle != nullptr)
        circle->set_alpha(ctx, value);
    if (label != nullptr)
        label->set_alpha(ctx, value);
    visible = value != 0;
}
