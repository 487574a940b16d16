#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"

#include "engine/ui/draw/ui_clip_stack.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/containers/c_ui_element_scrollbar.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"

#include <algorithm>

namespace
{

constexpr float approach = 0.2f;
constexpr float wheel_step = 0.1f;
constexpr float track_width = 0.01f;
constexpr mm_color8 track_color{42, 41, 39, 255};

float clamp_scroll(float value, float largest)
{
    return std::clamp(value, 0.0f, largest);
}

} // namespace

mm_ui_element* c_ui_element_scroll_container::c_ui_element_empty_scroll_receiver::hit_test(float x, float y)
{
    return x > 0.0f && x < width && y > 0.0f && y < height ? this : nullptr;
}

void c_ui_element_scroll_container::c_ui_element_empty_scroll_receiver::set_alpha(mm_ui_context&, uint8_t value)
{
    set_visible(value != 0);
}

c_ui_element_scroll_container::c_ui_element_scroll_container(float x_offset, float y_offset, float box_width,
                                                             float box_height, uint32_t anchor_kind, float gap)
    : c_ui_element_item_container(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}), spacing(gap)
{
}

void c_ui_element_scroll_container::init(mm_ui_context& ctx)
{
    // Negative sizes make the receiver follow the container's size.
    receiver = add_child(ctx, new c_ui_element_empty_scroll_receiver(0.0f, 0.0f, -1.0f, -1.0f, 0, mm_color8{}));
    track = add_child(ctx, new c_ui_element_capsule_vertical(-0.005f, 0.0f, track_width, height, 2, track_color));
    scrollbar = add_child(ctx, new c_ui_element_scrollbar(0.0f, 0.0f, track_width, height, 2, height));
    scrollbar->set_alpha(ctx, 0);
}

float c_ui_element_scroll_container::max_scroll() const
{
    return std::max(0.0f, content_height - height);
}

void c_ui_element_scroll_container::place_handle(mm_ui_context& ctx)
{
    if (scrollbar == nullptr)
        return;
    const float track_length = scrollbar->track_length;
    const float handle =
        content_height > 0.0f ? std::min(track_length, track_length / content_height * height) : track_length;
    scrollbar->height = handle;
    if (scrollbar->capsule != nullptr)
        scrollbar->capsule->set_size(ctx, scrollbar->width, handle);
    float ratio = scroll / (content_height - height);
    if (!(ratio > 0.0f))
        ratio = 0.0f;
    else if (ratio >= 1.0f)
        ratio = 1.0f;
    // The content offset moves the handle with the items: -scroll takes that back.
    scrollbar->y = -scroll - (track_length - handle) * ratio;
}

void c_ui_element_scroll_container::update(mm_platform& platform, mm_ui_context& ctx)
{
    mm_ui_element_composite::update(platform, ctx);
    scroll = scroll + (target_scroll - scroll) * approach;
    if (scrollbar != nullptr && scrollbar->is_pressed)
        scroll = target_scroll;
    else
        place_handle(ctx);
    // The track and the receiver stay fixed in the box.
    if (track != nullptr)
        track->y = -scroll;
    if (receiver != nullptr)
        receiver->y = -scroll;
}

void c_ui_element_scroll_container::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                                           float y)
{
    ui_clip_push(platform, x, y, width, height);
    mm_ui_element_composite::render(platform, ctx, camera, x, y);
    ui_clip_pop();
}

void c_ui_element_scroll_container::render_overlay(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera,
                                                   float x, float y)
{
    ui_clip_push(platform, x, y, width, height);
    mm_ui_element_composite::render_overlay(platform, ctx, camera, x, y);
    ui_clip_pop();
}

mm_ui_element* c_ui_element_scroll_container::hit_test(float x, float y)
{
    if (x < 0.0f || y < 0.0f || x > width || y > height)
        return nullptr;
    return mm_ui_element_composite::hit_test(x, y);
}

void c_ui_element_scroll_container::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (track != nullptr)
        track->set_alpha(ctx, value);
    if (scrollbar != nullptr)
        scrollbar->set_alpha(ctx, handle_alpha(value));
    if (receiver != nullptr)
        receiver->set_alpha(ctx, value);
    c_ui_element_item_container::set_alpha(ctx, value);
    set_visible(value != 0);
}

void c_ui_element_scroll_container::stack_item(mm_ui_context& ctx, c_ui_element_composite_ext* item, bool front)
{
    if (front)
        *items.emplace_front() = item;
    else
        items.push_back(item);
    if (items.size() > 1)
        content_height += spacing;
    item->x = 0.0f;
    item->y = -content_height;
    content_height += item->height;
    if (scrollbar != nullptr)
        scrollbar->set_alpha(ctx, handle_alpha(255));
}

c_ui_element_composite_ext* c_ui_element_scroll_container::add_spacer(mm_ui_context& ctx, float spacer_height)
{
    return add_item(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, spacer_height, 0, mm_color8{}));
}

void c_ui_element_scroll_container::layout(mm_ui_context& ctx)
{
    content_height = 0.0f;
    bool first = true;
    for (c_ui_element_composite_ext* item : items)
    {
        if (!item->visible && !include_hidden)
            continue;
        if (!first)
            content_height += spacing;
        first = false;
        item->y = -content_height;
        content_height += item->height;
    }
    if (scrollbar != nullptr)
        scrollbar->set_alpha(ctx, handle_alpha(255));
    target_scroll = clamp_scroll(target_scroll, max_scroll());
}

void c_ui_element_scroll_container::on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                                    int32_t wheel)
{
    const float largest = max_scroll();
    if (scrollbar != nullptr && sender == scrollbar && wheel == 0)
    {
        // The list follows the dragged handle directly.
        const float travel = std::max(0.00001f, height - scrollbar->height);
        const float dragged = (1.0f / travel) * -(scrollbar->y + scroll) * largest;
        scroll = target_scroll = clamp_scroll(dragged, largest);
        place_handle(ctx);
        return;
    }
    if (largest > 0.0f)
    {
        target_scroll = clamp_scroll(target_scroll - float(wheel) * wheel_step, largest);
        return;
    }
    // Nothing to scroll here: an outer list may scroll instead.
    if (wheel != 0 && handler != nullptr)
        handler->on_child_scroll(ctx, this, wheel);
}

void c_ui_element_scroll_container::on_item_hovered(mm_ui_context& ctx, c_ui_element_composite_ext* element)
{
    if (!ctx.gamepad_mode || element == nullptr)
        return;
    // The element's lower-left corner in this box, the scroll included.
    float element_x = 0.0f;
    float element_y = 0.0f;
    for (const mm_ui_element* e = element; e != this && e->parent != nullptr; e = e->parent)
        e->parent->get_child_position(*e, element_x, element_y, e->parent->width, e->parent->height);
    if (element_y < 0.0f)
        target_scroll = scroll - element_y;
    else if (element_y + element->height > height)
        target_scroll = scroll + height - element_y - element->height;
    target_scroll = clamp_scroll(target_scroll, max_scroll());
}

void c_ui_element_scroll_container::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    if (new_width == width && new_height == height)
        return;
    width = new_width;
    height = new_height;
    if (receiver != nullptr)
    {
        receiver->width = new_width;
        receiver->height = new_height;
    }
    if (track != nullptr)
        track->set_size(ctx, track_width, new_height);
    if (scrollbar != nullptr)
        scrollbar->track_length = new_height;
    place_handle(ctx);
    layout(ctx);
}
