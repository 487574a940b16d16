/*
 * Holds the element's default behaviour: clearing the shared style's pointers on destruction,
 * answering hit tests with itself and working out where text goes in a box.
 */
#include "engine/ui/dev_ui/mm_dev_ui_element.h"

#include "engine/ui/dev_ui/mm_dev_ui_style.h"

#include <cmath>

mm_dev_ui_element::mm_dev_ui_element(uint32_t anchor_kind, int32_t x_offset, int32_t y_offset, uint32_t box_width,
                                     uint32_t box_height)
    : anchor(anchor_kind), x(x_offset), y(y_offset), width(box_width), height(box_height)
{
}

mm_dev_ui_element::~mm_dev_ui_element()
{
    // An element that was given no style has nothing to clear, and the root has already nulled its
    // own because that style is gone by now.
    if (style == nullptr)
        return;
    if (style->hovered == this)
        style->hovered = nullptr;
    if (style->active == this)
        style->active = nullptr;
}

mm_dev_ui_element* mm_dev_ui_element::find_element_at(int32_t, int32_t, int32_t, int32_t)
{
    // The composite has tested the box before asking, so the coordinates need no second check.
    return this;
}

void mm_dev_ui_element::text_origin(uint32_t kind, int32_t ox, int32_t oy, uint32_t w, uint32_t h, float tw,
                                    float th, float& tx, float& ty)
{
    if (kind > 8)
        return;
    switch (kind % 3)
    {
    case 0:
        tx = float(ox) + float(w) * 0.5f;
        break;
    case 1:
        // The fraction of half the text width keeps glyph edges on whole pixels: w 101 and tw 33
        // give 50 + 0.5, and the left edge lands at 50.5 - 16.5 = 34.
        tx = float(ox) + float(w >> 1) + std::fmod(tw * 0.5f, 1.0f);
        break;
    default:
        tx = float(ox) + float(w >> 1);
        break;
    }
    switch (kind / 3)
    {
    case 0:
        ty = float(oy) + float(h) * 0.5f;
        break;
    case 1:
        ty = float(oy) + float(h >> 1) + std::fmod(th * 0.5f, 1.0f);
        break;
    default:
        ty = float(oy) + float(h >> 1);
        break;
    }
}
