/*
 * Builds a notification overview row piece by piece: a badge from a disc, a sprite or a preview,
 * then two texts beside it. Each function adds children to the caller's row and notes them in the
 * parts record, which the alpha function later walks. Badges take their size from the row's
 * height, so they are added before the texts, which can raise it.
 */
#include "game/ui/hud/notification_overview_row.h"

#include "engine/render/c_resource_handle.h"
#include "engine/render/c_resource_object.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>

namespace
{

constexpr float column_gap = 0.025f;

} // namespace

void notification_overview_add_circle(mm_ui_context& ctx, c_ui_element_composite_ext& row,
                                      notification_overview_row_parts& parts, mm_color8 color)
{
    parts.circle = row.add_child(ctx, new c_ui_element_circle(0.0f, 0.0f, row.height, 0, color,
                                                              c_ui_element_circle::style_disc,
                                                              c_ui_element_circle::portion_whole));
}

void notification_overview_add_icon(mm_ui_context& ctx, c_ui_element_composite_ext& row,
                                    notification_overview_row_parts& parts, const mm_string& sprite, mm_color8 color)
{
    parts.icon = row.add_child(ctx, new c_ui_element_icon(0.0f, 0.0f, row.height, 0, sprite, color, color,
                                                          c_ui_element_circle::style_none));
}

void notification_overview_add_preview(mm_ui_context& ctx, c_ui_element_composite_ext& row,
                                       notification_overview_row_parts& parts, const c_resource_handle& preview)
{
    auto* image = new c_ui_element_image(0.0f, 0.0f, row.height, row.height, 0, mm_color8{255, 255, 255, 255});
    // The cast gives null for a missing object as well as for one of another type, and the image
    // then keeps its default texture. The texture is taken once, so a target made later does not
    // reach this row by itself.
    if (const auto* target = dynamic_cast<const c_resource_object_target*>(preview.object))
        image->render_texture = target->target;
    parts.image = row.add_child(ctx, image);
}

void notification_overview_add_texts(mm_ui_context& ctx, c_ui_element_composite_ext& row,
                                     notification_overview_row_parts& parts, const mm_string& value,
                                     const mm_string& label, mm_color8 label_color)
{
    // The starting height is kept because the row's own may grow below. A row 1.0 wide and 0.1
    // high leaves 1.0 - 0.1 - 0.025 = 0.875 for the texts.
    const float h = row.height;
    const float column_width = row.width - h - column_gap;
    auto* column = row.add_child(
        ctx, new c_ui_element_composite_ext(h + column_gap, 0.0f, column_width, h, 0, mm_color8{}));
    // Starts with height 0, as the texts' heights are known only once both are added.
    auto* texts = column->add_child(
        ctx, new c_ui_element_composite_ext(0.0f, 0.0f, column_width, 0.0f, 4, mm_color8{}));
    parts.value_text = texts->add_child(ctx, new c_ui_element_text(0.0f, 0.0f, column_width, 0.075f, 0, value, 3,
                                                                   mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f,
                                                                   true));
    // The label is placed by the value's height, so the value has to be added first.
    parts.label_text = texts->add_child(ctx, new c_ui_element_text(0.0f, -parts.value_text->height, column_width,
                                                                   0.04f, 0, label, 3, label_color, 0.00035f, 0.7f,
                                                                   true));
    texts->height = parts.value_text->height + parts.label_text->height;
    // Texts of 0.08 and 0.04 raise a row of 0.1 to 0.12; shorter ones leave it at 0.1.
    row.height = std::max(h, texts->height);
}

void notification_overview_set_alpha(mm_ui_context& ctx, notification_overview_row_parts& parts, uint8_t alpha)
{
    // The casts bring the different part types to one base so that a single list holds them. Parts
    // the row was built without are still null and are skipped.
    for (c_ui_element_composite_ext* part :
         {static_cast<c_ui_element_composite_ext*>(parts.circle), static_cast<c_ui_element_composite_ext*>(parts.value_text),
          static_cast<c_ui_element_composite_ext*>(parts.label_text), static_cast<c_ui_element_composite_ext*>(parts.image),
          static_cast<c_ui_element_composite_ext*>(parts.icon)})
        if (part != nullptr)
            part->set_alpha(ctx, alpha);
}
