#include "engine/ui/widgets/containers/c_ui_element_item_container.h"

void c_ui_element_item_container::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    for (c_ui_element_composite_ext* item : items)
        item->set_alpha(ctx, value);
}

uint32_t c_ui_element_item_container::find_item(const c_ui_element_composite_ext* element) const
{
    for (uint32_t i = 0; i < items.size(); ++i)
        if (items.get(i) == element)
            return i;
    return items.size();
}

bool c_ui_element_item_container::is_item(const c_ui_element_composite_ext* element) const
{
    return element != nullptr && find_item(element) < items.size();
}

void c_ui_element_item_container::on_child_hover(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                                 c_ui_element_composite_ext* element, uint32_t arg)
{
    if (!is_item(sender))
        return;
    hovered_item = sender;
    on_item_hovered(ctx, element);
    if (handler != nullptr)
        handler->on_child_hover(ctx, this, element, arg);
}

void c_ui_element_item_container::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                                 uint32_t arg)
{
    if (!is_item(sender))
        return;
    clicked_item = sender;
    if (handler != nullptr)
        handler->on_child_click(ctx, this, arg);
}

void c_ui_element_item_container::drop_item(mm_ui_context& ctx, c_ui_element_composite_ext* item)
{
    if (hovered_item == item)
        hovered_item = nullptr;
    if (clicked_item == item)
        clicked_item = nullptr;
    remove_child(ctx, item);
}

void c_ui_element_item_container::remove_item(mm_ui_context& ctx, c_ui_element_composite_ext* item)
{
    const uint32_t index = find_item(item);
    if (index < items.size())
    {
        items.erase(index);
        drop_item(ctx, item);
    }
    layout(ctx);
}

void c_ui_element_item_container::clear(mm_ui_context& ctx)
{
    while (!items.empty())
    {
        c_ui_element_composite_ext* first = items.get(0);
        items.erase(0);
        drop_item(ctx, first);
    }
    layout(ctx);
}
