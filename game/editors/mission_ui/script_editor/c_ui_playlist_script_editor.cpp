/*
 * Lays out two rows of tab buttons above twelve pages that share one rectangle, and shows one page
 * at a time. A click reaches show_tab through a callback made for each tab; show_tab then updates
 * both rows and every page. The tab number k links the label table, the callback table and the
 * array in page(), so all three must keep the same order. Script text enters through set_script
 * and goes back to the record only through write_back.
 */
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"

#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_buttons.h"
#include "game/world/addons/c_playlist_script_manager.h"

#include <cmath>

namespace
{

// Lies outside any row's button indices, so selecting it leaves that row with no button marked.
constexpr uint32_t no_tab = 0xffffffffu;

using editor = c_ui_playlist_script_editor;
// A callback receives just the context and the panel pointer, so the tab number is fixed as a
// template argument. Entry k must be select_tab<k>.
constexpr c_ui_element_button_base::click_callback_function tab_callbacks[editor::tab_count] = {
    &editor::select_tab<0>, &editor::select_tab<1>, &editor::select_tab<2>,  &editor::select_tab<3>,
    &editor::select_tab<4>, &editor::select_tab<5>, &editor::select_tab<6>,  &editor::select_tab<7>,
    &editor::select_tab<8>, &editor::select_tab<9>, &editor::select_tab<10>, &editor::select_tab<11>};

} // namespace

c_ui_playlist_script_editor::c_ui_playlist_script_editor()
{
    width = view_width;
    height = view_height;
    anchor = 4;
}

void c_ui_playlist_script_editor::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);

    tab_row_1 = add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, width, tab_row_height, 0));
    // Positions go down as negative y: with a row height of 0.075 and a gap of 0.05 the second row
    // starts at -0.125.
    const float row_2_y = -(tab_row_1->height + row_gap);
    tab_row_2 = add_child(ctx, new c_ui_element_tab_button_group(0.0f, row_2_y, width, tab_row_height, 0));
    for (uint32_t k = 0; k < tab_count; ++k)
        file_view_add_tab_button(ctx, k < row_length ? *tab_row_1 : *tab_row_2, tab_text_ids[k], tab_callbacks[k], this);

    const float y = tab_row_2->y - (tab_row_2->height + row_gap);
    // The pages take what the rows leave: y is -0.125 - 0.125 = -0.25, so h is 1.66 - 0.25 = 1.41.
    const float h = height - std::fabs(y);
    // Generic so that it returns the page's own type, which the typed member pointers below need.
    const auto add_page = [&](auto* page) {
        add_child(ctx, page);
        page->handler = this;
        return page;
    };
    script_page = add_page(new script_tab(0.0f, y, width, h, 0, script_page_playlist));
    script_page->flash_color = c_ui_script_page::rest_color;
    script_page->flash_timer = 0.0f;
    general_page = add_page(new general_tab(0.0f, y, width, h, 0));
    matrices_page = add_page(new matrices_tab(0.0f, y, width, h, 0));
    callbacks_page = add_page(new callbacks_tab(0.0f, y, width, h, 0));
    functions_page = add_page(new functions_tab(0.0f, y, width, h, 0));
    examples_page = add_page(new examples_tab(0.0f, y, width, h, 0));
    ui_page = add_page(new ui_tab(0.0f, y, width, h, 0));
    objects_page = add_page(new objects_tab(0.0f, y, width, h, 0));
    vehicles_page = add_page(new vehicles_tab(0.0f, y, width, h, 0));
    ai_page = add_page(new ai_tab(0.0f, y, width, h, 0));
    game_page = add_page(new game_tab(0.0f, y, width, h, 0));
    misc_page = add_page(new misc_tab(0.0f, y, width, h, 0));
    // Comes last because show_tab passes over null rows and pages; one created after this call
    // would not be given its state.
    show_tab(0);
}

// The array is rebuilt from the members on each call, so it is all null before init and correct
// afterwards. An index of 12 or more gives null.
c_ui_element_view_container* c_ui_playlist_script_editor::page(uint32_t k) const
{
    c_ui_element_view_container* const pages[tab_count] = {
        script_page, general_page, matrices_page, callbacks_page, functions_page, examples_page,
        ui_page,     objects_page, vehicles_page, ai_page,        game_page,      misc_page};
    return k < tab_count ? pages[k] : nullptr;
}

void c_ui_playlist_script_editor::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (tab_row_1 != nullptr)
        tab_row_1->set_alpha(ctx, value);
    if (tab_row_2 != nullptr)
        tab_row_2->set_alpha(ctx, value);
    // Hidden pages get the alpha as well, not just the one on show.
    for (uint32_t k = 0; k < tab_count; ++k)
        if (c_ui_element_view_container* shown_page = page(k))
            shown_page->set_alpha(ctx, value);
}

void c_ui_playlist_script_editor::show_tab(uint32_t k)
{
    // Both rows are told each time, so the old mark goes when the choice moves to the other row.
    // Tab 8 clears row 1 and marks index 8 - 6 = 2 in row 2.
    if (tab_row_1 != nullptr)
        file_view_select_tab_button(*tab_row_1, k < row_length ? k : no_tab);
    if (tab_row_2 != nullptr)
        file_view_select_tab_button(*tab_row_2, k >= row_length ? k - row_length : no_tab);
    for (uint32_t i = 0; i < tab_count; ++i)
        if (c_ui_element_view_container* each = page(i))
            each->set_shown(i == k, false);
}

void c_ui_playlist_script_editor::set_script(mm_ui_context& ctx, c_playlist_script_instance* record)
{
    // Compares the pointer, not the text: a script changed elsewhere is not picked up while its
    // record stays shown. Passing null and then the record loads it afresh.
    if (record == script_record)
        return;
    // The previous record does not receive its edits here, so write_back has to be called before
    // switching.
    script_record = record;
    show_tab(0);
    if (script_page == nullptr)
        return;
    script_page->show_script(ctx, record != nullptr ? &record->script_text : nullptr, script_help_addon_script);
}

void c_ui_playlist_script_editor::write_back(const c_playlist_script_instance* edited)
{
    const mm_string* text = script_page != nullptr ? script_page->edited_text() : nullptr;
    // A null `edited` never matches, since script_record must be non-null, and a page with no text
    // to give leaves the record as it was. The copy goes through script_record because `edited` is
    // const.
    if (script_record != nullptr && script_record == edited && text != nullptr)
        script_record->script_text = *text;
}
