/*
 * Builds the row of tab buttons and the three pages below it, and switches between the pages. Each
 * button's click reaches a static callback that gets the list back from its user data and calls
 * show_tab. show_tab records current_tab, which the selector reads to know which entries to sort,
 * toggle or collect.
 */
#include "game/ui/addons/c_ui_env_mod_selector.h"

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"

namespace
{

// init uses both values to place the pages under the button row.
constexpr float row_height = 0.095f;
constexpr float row_gap = 0.025f;

// The tab's label and description line.
constexpr uint32_t tab_label_text[3] = {608, 609, 607};
// Both arrays are indexed by the tab constants (saved 0, workshop 1, official 2), so the Official
// tab takes label 607 and description 612.
constexpr uint32_t tab_description_text[3] = {610, 611, 612};

void add_tab_button(mm_ui_context& ctx, c_ui_env_mod_selector::playlist_list& list, uint32_t index,
                    c_ui_element_button_base::click_callback_function on_click)
{
    c_ui_element_tab_button_group::button* tab = list.tab_row->add_tab(ctx, localisation_get_text(tab_label_text[index]), 0);
    if (tab == nullptr || tab->button_element == nullptr)
        return;
    tab->button_element->click_callback = on_click;
    // The callbacks cast this pointer back to playlist_list, so it must be the list itself and no
    // other type.
    tab->button_element->user_data = &list;
}

} // namespace

c_ui_env_mod_selector::playlist_list::playlist_list(float x_offset, float y_offset, float box_width,
                                                    float box_height, uint32_t anchor_kind, uint32_t toggle_all)
    : toggle_all_command(toggle_all)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

void c_ui_env_mod_selector::playlist_list::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    // The offset is set before the list is hidden. The list starts hidden without animation, and
    // refresh_list brings it in.
    hidden_offset = {-0.14f, 0.0f};
    set_shown(false, true);
    tab_row = add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, width, row_height, 0));
    // The calls set the buttons' order on screen, which is not the index order; the index passed
    // picks the label.
    add_tab_button(ctx, *this, tab_official, &playlist_list::on_official_tab);
    add_tab_button(ctx, *this, tab_saved, &playlist_list::on_saved_tab);
    add_tab_button(ctx, *this, tab_workshop, &playlist_list::on_workshop_tab);
    // Offsets downwards are negative: -(0.095 + 0.025) = -0.12. Adding it to a list height of 1.0
    // leaves 0.88 for each page.
    const float top = -(row_height + row_gap);
    for (uint32_t index = 0; index < tab_count; ++index)
        tabs[index] = add_child(ctx, new tab(0.0f, top, width, height + top,
                                             localisation_get_text(tab_description_text[index])));
    current_tab = tab_official;
    // Passing true places the pages at once, while show_tab passes false to animate the change.
    for (uint32_t index = 0; index < tab_count; ++index)
        tabs[index]->set_shown(index == current_tab, true);
}

void c_ui_env_mod_selector::playlist_list::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (tab_row != nullptr)
        tab_row->set_alpha(ctx, value);
    // Hidden pages get the alpha too, so a page shown later already matches. The pointers are null
    // until init.
    for (tab* page : tabs)
        if (page != nullptr)
            page->set_alpha(ctx, value);
}

void c_ui_env_mod_selector::playlist_list::on_saved_tab(mm_ui_context&, void* list)
{
    static_cast<playlist_list*>(list)->show_tab(tab_saved);
}

void c_ui_env_mod_selector::playlist_list::on_workshop_tab(mm_ui_context&, void* list)
{
    static_cast<playlist_list*>(list)->show_tab(tab_workshop);
}

void c_ui_env_mod_selector::playlist_list::on_official_tab(mm_ui_context&, void* list)
{
    static_cast<playlist_list*>(list)->show_tab(tab_official);
}

void c_ui_env_mod_selector::playlist_list::show_tab(uint32_t index)
{
    // An index outside the three tabs is ignored, which keeps current_tab valid for the code that
    // indexes tabs with it.
    if (index >= tab_count)
        return;
    current_tab = index;
    for (uint32_t i = 0; i < tab_count; ++i)
        if (tabs[i] != nullptr)
            tabs[i]->set_shown(i == index, false);
}
