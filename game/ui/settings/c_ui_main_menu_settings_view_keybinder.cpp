/*
 * Wraps the key table in a scroll container and forwards fading and layout to it; init must run
 * first, because the other methods use the container without a null check.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"

namespace
{

// Room for the scrollbar beside the table.
constexpr float scrollbar_room = 0.04f;

} // namespace

c_ui_main_menu_settings_view::keybinder::keybinder(float x_offset, float y_offset, float box_width,
                                                   float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
}

void c_ui_main_menu_settings_view::keybinder::init(mm_ui_context& ctx)
{
    scroll = add_child(ctx, new c_ui_element_scroll_container(0.0f, 0.0f, width, height, 0, 0.1f));
    // The table starts with zero height, and lay_out is called once its rows have given it one.
    table = scroll->add_item(ctx, new key_table(0.0f, 0.0f, width - scrollbar_room, 0.0f, 0));
}

void c_ui_main_menu_settings_view::keybinder::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Only the container is told; it is this element's single direct child.
    scroll->set_alpha(ctx, value);
}

void c_ui_main_menu_settings_view::keybinder::lay_out(mm_ui_context& ctx)
{
    scroll->layout(ctx);
}
