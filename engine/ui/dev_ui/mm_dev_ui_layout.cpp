/*
 * Arranges child elements in a stack or side by side. Widths flow down and heights flow back up: a
 * parent sets a child's position and width, calls its layout, and only then reads the height that
 * resulted. Since columns and rows are themselves composites, they nest, and one call on the
 * outermost lays out the whole tree.
 */
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

#include "engine/ui/dev_ui/mm_dev_ui_style.h"

mm_dev_ui_layout_column::mm_dev_ui_layout_column(uint32_t anchor_kind, int32_t x_offset, int32_t y_offset,
                                                 uint32_t box_width, uint32_t child_spacing, uint32_t inner_margin,
                                                 uint32_t background_color)
    : mm_dev_ui_composite(anchor_kind, x_offset, y_offset, box_width, 0), spacing(child_spacing),
      margin(inner_margin), background(background_color)
{
}

void mm_dev_ui_layout_column::layout()
{
    // `running` is the distance from the column's top to the next child. With margin 10, spacing
    // 10 and children 8 and 20 high, they land at y -10 and -28, and the column becomes 58 high.
    uint32_t running = margin;
    // A column narrower than its two margins gives its children no width rather than a
    // wrapped-around one.
    const uint64_t margins = 2 * uint64_t(margin);
    uint32_t inner_width = width > margins ? uint32_t(width - margins) : 0;
    const uint32_t count = children.size();
    for (uint32_t i = 0; i < count; ++i)
    {
        mm_dev_ui_element* child = children.get(i);
        if (!child->visible)
            continue;
        child->anchor = 0;
        child->x = int32_t(margin);
        // Further down is a more negative y, hence the negation.
        child->y = int32_t(0u - running);
        child->width = inner_width;
        child->layout();
        if (i + 1 != count)
            running += spacing;
        running += child->height;
    }
    height = running + margin;
}

void mm_dev_ui_layout_column::render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy)
{
    if (!visible)
        return;
    // Drawn before the children so that they appear on top of it.
    if ((background >> 24) != 0 && style != nullptr)
        style->draw_quad(camera, ox, oy, width, height, background, 1.0f);
    mm_dev_ui_composite::render(platform, camera, ox, oy);
}

mm_dev_ui_layout_row::mm_dev_ui_layout_row(uint32_t child_spacing)
    : mm_dev_ui_composite(0, 0, 0, 0, 0), spacing(child_spacing)
{
}

mm_dev_ui_layout_column* mm_dev_ui_layout_row::add_column(uint32_t share)
{
    mm_dev_ui_layout_column* column = add_child(new mm_dev_ui_layout_column(0, 0, 0, 0, spacing, 0, 0));
    column->share = share > 0 ? share : 1;
    columns.push_back(column);
    return column;
}

namespace
{

// Never returns 0, even if the public `share` was set to 0, so the sum that the row divides by is
// at least its number of children.
uint32_t share_of(const mm_dev_ui_element* child)
{
    const auto* column = dynamic_cast<const mm_dev_ui_layout_column*>(child);
    return column != nullptr && column->share > 0 ? column->share : 1;
}

} // namespace

void mm_dev_ui_layout_row::layout()
{
    height = 0;
    const uint32_t count = children.size();
    if (count == 0)
        return;
    uint64_t shares = 0;
    for (uint32_t i = 0; i < count; ++i)
        shares += share_of(children.get(i));
    // Spacing wider than the row leaves the children no width instead of a wrapped one.
    uint64_t gaps = uint64_t(count - 1) * spacing;
    const uint64_t free_width = gaps < width ? width - gaps : 0;
    uint64_t x = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        mm_dev_ui_element* child = children.get(i);
        // Dividing first rounds down per part, so the children never exceed the row. Width 320
        // with spacing 10 and shares 1 and 2 leaves 310: the parts are 103 pixels, the widths 103
        // and 206, the second child starts at 113, and one pixel stays free at the right.
        const uint32_t child_width = uint32_t(free_width / shares * share_of(child));
        child->width = child_width;
        child->anchor = 0;
        child->x = int32_t(x);
        x += uint64_t(child_width) + spacing;
        child->y = 0;
        child->layout();
        if (child->height > height)
            height = child->height;
    }
}
