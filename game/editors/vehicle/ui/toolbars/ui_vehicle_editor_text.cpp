/*
 * Compares a label's text and colour with the new values before touching it, so that refilling it
 * with the same contents does no layout or repaint.
 */
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_text.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

bool same_color(mm_color8 a, mm_color8 b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

} // namespace

void ui_vehicle_editor_set_text(mm_ui_context& ctx, c_ui_element_text& label, const mm_string& value,
                                mm_color8 color)
{
    const bool recolor = !same_color(label.color, color);
    // Stored before refresh_text, the only call made when both text and colour change, so the
    // colour must already be in place.
    label.color = color;
    if (!label.text.equals(value))
    {
        label.text = value;
        label.refresh_text(ctx);
    }
    else if (recolor)
        label.update_color(ctx);
}
