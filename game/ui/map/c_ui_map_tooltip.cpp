/*
 * Fills a capsule tooltip with an upper-case title and an optional detail under a separator line.
 * set_text on the tooltip passes both strings to the content, which stacks them and works out its
 * height, then lays the tooltip out again and reapplies the alpha. The flag has_detail, set with
 * the text, decides in later alpha changes whether the separator and detail may show.
 */
#include "game/ui/map/c_ui_map_tooltip.h"

#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/ui/map/map_panel_style.h"

#include <cmath>

using namespace map_panel_style;

namespace
{

constexpr float margin = 0.0425f;

void replace_text(mm_ui_context& ctx, c_ui_element_text& label, const mm_string& text)
{
    // Unchanged text skips the refresh.
    if (label.text.equals(text))
        return;
    label.text = text;
    label.refresh_text(ctx);
}

} // namespace

void c_ui_map_tooltip::init(mm_ui_context& ctx)
{
    c_ui_element_capsule_tooltip::init(ctx);
    // The starting height of 0.085 is just the top and bottom margins.
    content_element = new c_ui_map_tooltip_content(0.0f, 0.0f, width, 0.085f, 0);
    set_content(ctx, content_element);
    layout(ctx);
    layout(ctx);
    hide(true);
}

void c_ui_map_tooltip::set_text(mm_ui_context& ctx, const mm_string& title, const mm_string& detail)
{
    // Before init the text is dropped, not kept for later.
    if (content_element == nullptr)
        return;
    content_element->set_text(ctx, title, detail);
    layout(ctx);
    // The content's set_text shows the separator whatever the alpha, so the current alpha is
    // applied once more.
    set_alpha(ctx, alpha);
}

c_ui_map_tooltip::c_ui_map_tooltip_content::c_ui_map_tooltip_content(float x_offset, float y_offset, float box_width,
                                                                     float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_map_tooltip::c_ui_map_tooltip_content::init(mm_ui_context& ctx)
{
    const float w = width - 2.0f * margin;
    title = add_child(ctx, new c_ui_element_text(margin, 0.0f, w, 0.0f, 0, mm_string(" "), 4, light_text, 0.0005f,
                                                 0.8f, true));
    separator = add_child(ctx, new c_ui_element_rectangle(margin, 0.0f, w, 0.0025f, 0, grey));
    detail = add_child(ctx, new c_ui_element_text(margin, 0.0f, w, 0.0f, 0, mm_string(" "), 4, accent, 0.0005f, 0.8f,
                                                  true));
}

void c_ui_map_tooltip::c_ui_map_tooltip_content::set_text(mm_ui_context& ctx, const mm_string& title_text,
                                                          const mm_string& detail_text)
{
    if (title == nullptr)
        return;
    has_detail = detail_text.empty() ? 0 : 1;
    replace_text(ctx, *title, ui_ascii_upper(title_text));
    title->y = -margin;
    // y runs downwards from 0. With a title 0.06 high and a detail 0.1 high, the title ends at
    // -0.1025, the separator sits at -0.1275 in the middle of the 0.05 gap, the detail starts at
    // -0.1525, and the height is 0.295. The title alone gives 0.145.
    float y = -margin - title->height;
    if (has_detail != 0)
    {
        replace_text(ctx, *detail, ui_ascii_upper(detail_text));
        y -= 0.05f;
        separator->y = y + 0.025f;
        detail->y = y;
        y -= detail->height;
    }
    height = std::fabs(y - margin);
    detail->set_visible(has_detail != 0);
    separator->set_visible(has_detail != 0);
}

void c_ui_map_tooltip::c_ui_map_tooltip_content::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (title == nullptr)
        return;
    title->set_alpha(ctx, value);
    separator->set_alpha(ctx, has_detail != 0 ? value : 0);
    detail->set_alpha(ctx, has_detail != 0 ? value : 0);
    // The rectangle shows itself for any alpha but 0; without a detail it stays hidden.
    separator->set_visible(has_detail != 0 && value != 0);
    detail->set_visible(has_detail != 0);
    set_visible(value != 0);
}
