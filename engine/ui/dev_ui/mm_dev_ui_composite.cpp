/*
 * Places children inside their parent's box and walks the tree for layout, hit tests and drawing.
 * Hit tests and drawing both take a child's origin from get_child_position and add the parent's,
 * so an element is hit where it is drawn. Those two walks skip hidden elements, while init, layout
 * and update reach them too.
 */
#include "engine/ui/dev_ui/mm_dev_ui_composite.h"

namespace
{

// Offsets wrap like the unsigned sizes they come from instead of overflowing.
int32_t wrap_add(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) + uint32_t(b));
}

} // namespace

mm_dev_ui_composite::mm_dev_ui_composite(uint32_t anchor_kind, int32_t x_offset, int32_t y_offset,
                                         uint32_t box_width, uint32_t box_height)
    : mm_dev_ui_element(anchor_kind, x_offset, y_offset, box_width, box_height)
{
}

void mm_dev_ui_composite::get_child_position(const mm_dev_ui_element& child, uint32_t w, uint32_t h,
                                             int32_t& cx, int32_t& cy)
{
    uint32_t ox = 0;
    uint32_t oy = 0;
    if (child.anchor <= 8)
    {
        // Anchor 5 is column 2, row 1: a 100 x 50 child in an 800 x 600 parent gets ox 700 and oy
        // 275. Row 0 is the top and takes all of free_y, since y points up. An anchor above 8
        // leaves the child at the parent's origin plus its offset.
        uint32_t column = child.anchor % 3;
        uint32_t row = child.anchor / 3;
        uint32_t free_x = w - child.width;
        uint32_t free_y = h - child.height;
        ox = column == 0 ? 0 : column == 1 ? free_x >> 1 : free_x;
        oy = row == 0 ? free_y : row == 1 ? free_y >> 1 : 0;
    }
    cx = wrap_add(child.x, int32_t(ox));
    cy = wrap_add(child.y, int32_t(oy));
}

void mm_dev_ui_composite::remove_child(mm_dev_ui_element* child)
{
    for (uint32_t i = 0; i < children.size(); ++i)
    {
        if (children.get(i) == child)
        {
            // GPU geometry goes back first, because the element's base destructor only clears the
            // style's pointers.
            child->release();
            children.remove_at(i);
            return;
        }
    }
}

void mm_dev_ui_composite::init()
{
    for (mm_dev_ui_element* child : children)
        child->init();
}

void mm_dev_ui_composite::layout()
{
    for (mm_dev_ui_element* child : children)
        child->layout();
}

void mm_dev_ui_composite::update()
{
    for (mm_dev_ui_element* child : children)
        child->update();
}

mm_dev_ui_element* mm_dev_ui_composite::find_element_at(int32_t ox, int32_t oy, int32_t px, int32_t py)
{
    if (!visible)
        return nullptr;
    for (mm_dev_ui_element* child : children)
    {
        if (!child->visible)
            continue;
        int32_t cx = 0;
        int32_t cy = 0;
        get_child_position(*child, width, height, cx, cy);
        cx = wrap_add(ox, cx);
        cy = wrap_add(oy, cy);
        // Wide enough that a box reaching past the 32-bit range still compares rightly.
        if (int64_t(px) >= cx && int64_t(px) < int64_t(cx) + child->width && int64_t(py) >= cy &&
            int64_t(py) < int64_t(cy) + child->height)
        {
            // A composite with nothing under the pixel answers null, and the search goes on with
            // the next sibling. Nested children are asked only when the pixel lies in their
            // parent's box, whose right and top edges are exclusive: x 10 with width 5 covers 10
            // to 14.
            if (mm_dev_ui_element* hit = child->find_element_at(cx, cy, px, py))
                return hit;
        }
    }
    return nullptr;
}

void mm_dev_ui_composite::render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy)
{
    if (!visible)
        return;
    for (mm_dev_ui_element* child : children)
    {
        if (!child->visible)
            continue;
        int32_t cx = 0;
        int32_t cy = 0;
        get_child_position(*child, width, height, cx, cy);
        // Origins add up on the way down: a parent at 100 with a child at 20 draws that child at
        // 120.
        child->render(platform, camera, wrap_add(ox, cx), wrap_add(oy, cy));
    }
}
