/*
 * Builds the mission bubble from a fixed set of texts, icon rows and separators, and fades them
 * together. The bubble's init creates the content element, hands it to the base through
 * set_content, lays the bubble out and leaves it hidden. The content's init gives the parts their
 * widths and x positions but does no stacking: their y values are 0 or 0.025. set_alpha passes one
 * alpha to the parts and derives the visibility from it.
 */
#include "game/ui/map/c_ui_element_mission_tooltip.h"

#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/map/map_panel_style.h"

using namespace map_panel_style;

namespace
{

constexpr float margin = 0.0425f;

// Returns a new row that no parent holds yet; the caller passes it straight to add_child.
c_ui_element_text_icon* make_row(float x, float row_width, const char* sprite, const char* value)
{
    return new c_ui_element_text_icon(x, 0.0f, row_width, 0.075f, 0, mm_string(sprite), mm_string(value),
                                      c_ui_element_circle::style_none, grey, light_text, 0.00035f, 0.7f, 5);
}

} // namespace

void c_ui_element_mission_tooltip::init(mm_ui_context& ctx)
{
    c_ui_element_capsule_tooltip::init(ctx);
    content_element = new c_ui_element_mission_tooltip_content(0.0f, 0.0f, 0.85f, 0.4f, 0);
    set_content(ctx, content_element);
    layout(ctx);
    layout(ctx);
    hide(true);
}

c_ui_element_mission_tooltip::c_ui_element_mission_tooltip_content::c_ui_element_mission_tooltip_content(
    float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_mission_tooltip::c_ui_element_mission_tooltip_content::init(mm_ui_context& ctx)
{
    const float w = width - 2.0f * margin;
    // Nine columns are shared 2 + 3 + 4 between the three rows. At the 0.85 width the bubble
    // gives, w is 0.765 and a column 0.085, so the rows are 0.17, 0.255 and 0.34 wide.
    const float column = w / 9.0f;
    title = add_child(ctx, new c_ui_element_text(margin, 0.0f, w, 0.075f, 0, localisation_get_text(1504), 6,
                                                 light_text, 0.0006f, 0.9f, false));
    name = add_child(ctx, new c_ui_element_text(margin, 0.0f, w, 0.0f, 0, mm_string(), 6, accent, 0.0005f, 0.8f, true));
    description = add_child(ctx, new c_ui_element_text(margin, 0.0f, w, 0.0f, 0, mm_string(), 3, light_text, 0.00035f,
                                                       0.7f, true));
    float x = margin;
    difficulty = add_child(ctx, make_row(x, 2.0f * column, "difficulty", "1"));
    // The next row starts where this one ends, read from the row itself, so a change to its share
    // also moves the rows after it.
    x += difficulty->width;
    distance = add_child(ctx, make_row(x, 3.0f * column, "distance", "100m"));
    x += distance->width;
    timer = add_child(ctx, make_row(x, 4.0f * column, "timer", "10m 8s"));
    separator_1 = add_child(ctx, new c_ui_element_rectangle(margin, 0.025f, w, 0.0025f, 0, grey));
    separator_2 = add_child(ctx, new c_ui_element_rectangle(margin, 0.025f, w, 0.0025f, 0, grey));
    click_hint = add_child(ctx, new c_ui_element_text(margin, 0.0f, w, 0.075f, 0, localisation_get_text(1505), 4,
                                                      accent, 0.0005f, 0.8f, false));
}

void c_ui_element_mission_tooltip::c_ui_element_mission_tooltip_content::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {title,       name,        description, difficulty, distance,
                                           timer,       separator_1, separator_2, click_hint};
    // The parts are null until init has run; an earlier call skips them and still sets the
    // visibility.
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    // Alpha 0 also hides the element and any other value shows it again, so a fade in from 0 needs
    // no separate call.
    set_visible(value != 0);
}
