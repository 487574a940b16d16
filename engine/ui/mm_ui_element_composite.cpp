/*
 * Places a list of children inside a box and passes updates, drawing, pointer tests and navigation
 * searches down the element tree. get_child_position holds the placement rules and child_origin
 * applies them with this composite's size, so drawing and hit testing agree on where a child lies.
 * Drawing walks the list first to last and hit testing last to first, so the child drawn on top is
 * hit first. These walks skip an invisible child with its whole subtree, while release and
 * set_opacity still reach it.
 */
#include "engine/ui/mm_ui_element_composite.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/ui_cursor_position.h"

namespace
{

// Whether a box at (x, y) of size (w, h) overlaps the rectangle [min, max], edges included.
bool overlaps(float x, float y, float w, float h, const mm_vec2& min, const mm_vec2& max)
{
    return x <= max.x && min.x <= x + w && y <= max.y && min.y <= y + h;
}

} // namespace

// Only a negative size asks to follow the parent; a size of exactly 0 does not.
mm_ui_element_composite::mm_ui_element_composite(float x_offset, float y_offset, float box_width, float box_height,
                                                 uint32_t anchor_kind, mm_color8 background_color)
    : mm_ui_element(x_offset, y_offset, box_width, box_height, anchor_kind),
      follow_parent_width(box_width < 0.0f ? 1 : 0), follow_parent_height(box_height < 0.0f ? 1 : 0),
      background(background_color)
{
}

void mm_ui_element_composite::get_child_position(const mm_ui_element& child, float& x, float& y,
                                                 float parent_width, float parent_height) const
{
    const mm_vec2 offset = get_content_offset();
    x += child.x + offset.x;
    y += child.y + offset.y;
    // Anchors outside 0 to 8 place like 6, bottom-left.
    const uint32_t anchor_kind = child.anchor <= 8 ? child.anchor : 6;
    // The anchor is a cell of a 3 by 3 grid counted from the top-left: the remainder picks left,
    // centre or right, the quotient top, middle or bottom. Anchor 5 gives 2 and 1, so a 20 by 10
    // child in a 100 by 50 parent moves 80 right and 20 up.
    switch (anchor_kind % 3)
    {
    case 1:
        x += (parent_width - child.width) * 0.5f;
        break;
    case 2:
        x += parent_width - child.width;
        break;
    default:
        break;
    }
    // y grows upwards, so the top row takes the whole spare height and the bottom row none.
    switch (anchor_kind / 3)
    {
    case 0:
        y += parent_height - child.height;
        break;
    case 1:
        y += (parent_height - child.height) * 0.5f;
        break;
    default:
        break;
    }
}

void mm_ui_element_composite::get_screen_position(const mm_ui_element& element, float& x, float& y) const
{
    for (const mm_ui_element* p = &element; p != nullptr; p = p->parent)
    {
        // The topmost element is placed in a box of its own size, so its anchor terms come to 0
        // whatever its anchor is.
        if (p->parent != nullptr)
            p->parent->get_child_position(*p, x, y, p->parent->width, p->parent->height);
        else
            get_child_position(*p, x, y, p->width, p->height);
    }
}

void mm_ui_element_composite::cursor_and_corner(const mm_platform& platform, float cursor_x, float cursor_y,
                                                mm_vec2& cursor, mm_vec2& corner) const
{
    // The topmost element counts as placed at 0: only the positions below it add up.
    const mm_ui_element* top = this;
    corner = {};
    // Each parent places the element below it, so the scroll offset of every container on the way
    // up is counted.
    for (; top->parent != nullptr; top = top->parent)
        top->parent->get_child_position(*top, corner.x, corner.y, top->parent->width, top->parent->height);
    cursor = ui_cursor_to_box(platform.aspect, top->width, top->height, cursor_x, cursor_y);
}

mm_vec2 mm_ui_element_composite::get_cursor_local_position(const mm_platform& platform, float cursor_x,
                                                           float cursor_y) const
{
    mm_vec2 cursor;
    mm_vec2 corner;
    cursor_and_corner(platform, cursor_x, cursor_y, cursor, corner);
    return {cursor.x - corner.x, cursor.y - corner.y};
}

bool mm_ui_element_composite::contains_cursor(const mm_platform& platform, float cursor_x, float cursor_y) const
{
    mm_vec2 cursor;
    mm_vec2 corner;
    cursor_and_corner(platform, cursor_x, cursor_y, cursor, corner);
    return corner.x < cursor.x && cursor.x < corner.x + width && corner.y < cursor.y && cursor.y < corner.y + height;
}

mm_vec2 mm_ui_element_composite::child_origin(const mm_ui_element& child, float x, float y) const
{
    mm_vec2 origin{x, y};
    get_child_position(child, origin.x, origin.y, width, height);
    return origin;
}

mm_ui_element* mm_ui_element_composite::add_leaf_child(mm_ui_context& ctx, mm_ui_element* child, bool front)
{
    if (child == nullptr)
        return nullptr;
    if (front)
        *children.emplace_front() = child;
    else
        children.push_back(child);
    // The child is already in the list when init runs, but gets this composite's opacity only
    // afterwards.
    child->init(ctx);
    child->parent = this;
    // Widgets play their sounds at their opacity, the owner's UI sound volume: one made
    // after the owner set it plays at it too.
    if (child->opacity != opacity)
        child->set_opacity(opacity);
    return child;
}

// The swap changes the draw and hit order: taking the second of four children out leaves 1, 4, 3,
// so the former last child is now drawn under the third.
void mm_ui_element_composite::remove_child(mm_ui_context& ctx, mm_ui_element* child)
{
    for (uint32_t i = 0; i < children.size(); ++i)
    {
        if (children.get(i) != child)
            continue;
        // The context must drop its pointers first: the child may be the hovered or captured
        // element, and they would dangle once it is deleted.
        ctx.forget_element(child);
        child->release(ctx);
        // Deletes the child and moves the last one into its place.
        children.erase_swap_last(i);
        return;
    }
}

void mm_ui_element_composite::release(mm_ui_context& ctx)
{
    // Composite children release their own children in turn, so the subtree below is taken down
    // before clear deletes the direct children.
    for (mm_ui_element* child : children)
    {
        ctx.forget_element(child);
        child->release(ctx);
    }
    children.clear();
}

void mm_ui_element_composite::update(mm_platform& platform, mm_ui_context& ctx)
{
    // By index: an update may add children (the list may move).
    for (uint32_t i = 0; i < children.size(); ++i)
    {
        // The size is read again on each pass, so a child appended during this loop is updated in
        // the same round.
        mm_ui_element* child = children.get(i);
        if (child->visible)
            child->update(platform, ctx);
    }
    // The size is taken after the children have updated, so they still saw the old one: a new root
    // width reaches a following child in one update and a following grandchild in the next.
    if (parent == nullptr)
        return;
    if (follow_parent_width && width != parent->width)
        width = parent->width;
    if (follow_parent_height && height != parent->height)
        height = parent->height;
}

void mm_ui_element_composite::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    if (background.a != 0)
        ui_draw_flat_quad(ctx, camera, x, y, width, height, background, 1.0f);
    for (mm_ui_element* child : children)
    {
        if (!child->visible)
            continue;
        const mm_vec2 origin = child_origin(*child, x, y);
        child->render(platform, ctx, camera, origin.x, origin.y);
    }
}

void mm_ui_element_composite::render_overlay(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                                             float y)
{
    for (mm_ui_element* child : children)
    {
        if (!child->visible)
            continue;
        const mm_vec2 origin = child_origin(*child, x, y);
        child->render_overlay(platform, ctx, camera, origin.x, origin.y);
    }
}

mm_ui_element* mm_ui_element_composite::hit_test(float x, float y)
{
    // Testing before decrementing keeps the unsigned index from wrapping on an empty list; three
    // children are visited as 2, 1, 0.
    for (uint32_t i = children.size(); i-- > 0;)
    {
        mm_ui_element* child = children.get(i);
        if (!child->visible)
            continue;
        // The point is relative to this composite's corner and is passed on relative to the
        // child's: (50, 30) over a child at (40, 10) becomes (10, 20).
        const mm_vec2 origin = child_origin(*child, 0.0f, 0.0f);
        if (mm_ui_element* hit = child->hit_test(x - origin.x, y - origin.y))
            return hit;
    }
    // The composite never returns itself, so a point over nothing but its background is no hit
    // here.
    return nullptr;
}

// The root asks this before hit_test, so an overlay wins over ordinary elements under the same
// point.
mm_ui_element* mm_ui_element_composite::hit_test_overlay(float x, float y)
{
    for (uint32_t i = children.size(); i-- > 0;)
    {
        mm_ui_element* child = children.get(i);
        if (!child->visible)
            continue;
        const mm_vec2 origin = child_origin(*child, 0.0f, 0.0f);
        if (mm_ui_element* hit = child->hit_test_overlay(x - origin.x, y - origin.y))
            return hit;
    }
    return nullptr;
}

void mm_ui_element_composite::collect_navigation_boxes(float x, float y, const mm_vec2& min, const mm_vec2& max,
                                                       mm_ui_navigation_box_list& boxes)
{
    for (mm_ui_element* child : children)
    {
        if (!child->visible)
            continue;
        const mm_vec2 origin = child_origin(*child, x, y);
        if (overlaps(origin.x, origin.y, child->width, child->height, min, max))
        {
            // While the last box waits for its target, no new one is opened.
            const bool may_open = boxes.empty() || (*boxes.back())->element != nullptr;
            if (child->is_navigation_box() && may_open)
            {
                mm_ui_navigation_box* box = new mm_ui_navigation_box;
                box->centre_x = origin.x + child->width * 0.5f;
                box->centre_y = origin.y + child->height * 0.5f;
                box->half_width = child->width * 0.5f;
                box->half_height = child->height * 0.5f;
                boxes.push_back(box);
            }
            // A child that is both box and target claims the box it just opened, or the one an
            // earlier element left waiting, which keeps that element's area.
            if (child->is_navigation_target() && !boxes.empty())
                (*boxes.back())->element = child;
        }
        // Descends even when the child is outside the area, since its own children may be placed
        // beyond its box.
        child->collect_navigation_boxes(origin.x, origin.y, min, max, boxes);
    }
}

mm_ui_element* mm_ui_element_composite::find_tab_receiver(float x, float y, const mm_vec2& min, const mm_vec2& max)
{
    for (mm_ui_element* child : children)
    {
        if (!child->visible)
            continue;
        const mm_vec2 origin = child_origin(*child, x, y);
        // The child is asked before its descendants, so an outer receiver wins over one nested in
        // it.
        if (overlaps(origin.x, origin.y, child->width, child->height, min, max) && child->is_tab_receiver())
            return child;
        if (mm_ui_element* found = child->find_tab_receiver(origin.x, origin.y, min, max))
            return found;
    }
    return nullptr;
}

void mm_ui_element_composite::set_opacity(float value)
{
    // Kept for children added later; the value replaces each child's opacity and is not multiplied
    // with it.
    opacity = value;
    for (mm_ui_element* child : children)
        child->set_opacity(value);
}
