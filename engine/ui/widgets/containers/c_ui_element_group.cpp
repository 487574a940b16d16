#include "engine/ui/widgets/containers/c_ui_element_group.h"

void c_ui_element_group::on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t wheel)
{
    if (handler != nullptr)
        handler->on_child_scroll(ctx, sender, wheel);
}

void c_ui_element_group::on_child_hover(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                        c_ui_element_composite_ext* element, uint32_t arg)
{
    if (handler != nullptr)
        handler->on_child_hover(ctx, sender, element, arg);
}

void c_ui_element_group::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg)
{
    if (handler != nullptr)
        handler->on_child_click(ctx, sender, arg);
}
