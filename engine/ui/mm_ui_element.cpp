/*
 * Stores the box's geometry; the remaining fields keep their declared defaults.
 */
#include "engine/ui/mm_ui_element.h"

mm_ui_element::mm_ui_element(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
    : x(x_offset), y(y_offset), width(box_width), height(box_height), anchor(anchor_kind)
{
}
