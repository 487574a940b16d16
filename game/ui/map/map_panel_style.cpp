/*
 * Makes the round buttons the map's panels share and keeps their labels current.
 * set_text_and_color stores a value in the label before asking the label to rebuild from it, and
 * does neither when nothing changed.
 */
#include "game/ui/map/map_panel_style.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

c_ui_element_point_button* map_panel_style::make_panel_button(mm_ui_context& ctx, float x, const char* sprite,
                                                              uint32_t text_id, uint32_t command)
{
    // 6 is the anchor, 1 puts the tooltip below, 0.42 is the tooltip's width and 0.14 the button's
    // diameter.
    return ui_make_icon_button_with_tooltip(ctx, 6, x, 0.0f, mm_string(sprite), localisation_get_text(text_id), 1,
                                            command, 0.42f, 0.14f);
}

void map_panel_style::set_text_and_color(mm_ui_context& ctx, c_ui_element_text& label, const mm_string& text,
                                         mm_color8 color)
{
    if (label.text.not_equals(text))
    {
        label.text = text;
        label.refresh_text(ctx);
    }
    if (!same_color(label.color, color))
    {
        label.color = color;
        label.update_color(ctx);
    }
}
