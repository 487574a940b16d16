/*
 * Builds one tab, a heading with a scrolling list of entries below it, and passes alpha, layout
 * and clicks on to those parts. The parts exist only after init, so the other methods check for
 * null. The list remembers which entry was clicked and keeps entries dropped by a search invisible
 * while the tab fades.
 */
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"

c_ui_env_mod_selector::playlist_list::tab::tab(float x_offset, float y_offset, float box_width, float box_height,
                                               const mm_string& text)
    : description(text)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = 0;
}

void c_ui_env_mod_selector::playlist_list::tab::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);
    heading = add_child(ctx, new c_ui_element_heading(width, description, 0.0005f, 0.05f));
    // Needs the heading made first, as its height sets the offset: in a tab 0.8 high with a
    // heading of 0.1, the scroll container starts at -0.1 and is 0.7 high.
    scroll = add_child(ctx, new c_ui_element_scroll_container(0.0f, -heading->height, width,
                                                              height - heading->height, 0, 0.1f));
    entries = scroll->add_item(ctx, new c_ui_element_list_container_playlist(0.0f, 0.0f, width - 0.04f, 0, 0.02f));
}

void c_ui_env_mod_selector::playlist_list::tab::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Saves setting every entry again while nothing changes. last_alpha starts at 255, so a first
    // call with 255 does nothing.
    if (value == last_alpha)
        return;
    last_alpha = value;
    if (heading != nullptr)
        heading->set_alpha(ctx, value);
    if (scroll != nullptr)
        scroll->set_alpha(ctx, value);
}

void c_ui_env_mod_selector::playlist_list::tab::lay_out_entries(mm_ui_context& ctx)
{
    if (entries == nullptr)
        return;
    // The entries go first, so that the scroll container works with their new extent.
    entries->layout(ctx);
    scroll->layout(ctx);
}

void c_ui_env_mod_selector::playlist_list::c_ui_element_list_container_playlist::on_child_click(
    mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg)
{
    if (!is_item(sender))
        return;
    // Set before the click is passed on, so whoever handles it can already read the entry. The
    // is_item check is what makes the cast valid.
    clicked_entry = static_cast<playlist*>(sender);
    c_ui_element_list_container::on_child_click(ctx, sender, arg);
}

void c_ui_env_mod_selector::playlist_list::c_ui_element_list_container_playlist::set_alpha(mm_ui_context& ctx,
                                                                                           uint8_t value)
{
    for (c_ui_element_composite_ext* item : items)
    {
        auto* entry = static_cast<playlist*>(item);
        entry->set_alpha(ctx, entry->listed ? value : 0);
    }
}
