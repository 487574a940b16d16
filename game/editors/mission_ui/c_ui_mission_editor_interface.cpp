/*
 * Builds the mission editor's widgets once and afterwards switches between them by page number.
 * init creates the children in drawing order and ends on the playlist page; from then on show_page
 * is the one place that decides what is shown, and the loading and message helpers fill in their
 * texts before going through it. The child pointers are null until init has run, so the later
 * methods test them before use. Two further methods keep the playlist view's location cards in
 * step with edited or removed locations.
 */
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_object_bars.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_toolbars.h"
#include "game/editors/mission_ui/workshop/c_ui_mission_editor_workshop_view.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/addons/c_playlist.h"

namespace
{

constexpr uint32_t anchor_centre = 4;
constexpr mm_color8 panel_color{22, 22, 20, 235};
constexpr mm_color8 clear_color{0, 0, 0, 0};
constexpr mm_color8 title_green{60, 244, 130, 255};
constexpr mm_color8 title_red{220, 0, 0, 255};
constexpr mm_color8 title_neutral{192, 120, 86, 255};
constexpr mm_color8 message_text_color{230, 230, 230, 255};
// Shared by the backdrop and the input shield; settle uses this count as the fully shown end of
// the fade.
constexpr uint32_t fade_steps = 15;
constexpr uint32_t code_back = 2;
// There is no dot, slash or space here, so a name made of these characters is always a single path
// component without an extension.
constexpr const char* save_name_characters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";

// One row describes one dialog: the interface member that receives it, the localisation ids of its
// title and text, and its confirm code. The pointer to member lets a single loop fill different
// fields. Rows may share texts but still differ in code: both location deletions use 671 and 672,
// yet confirm with 28 and 33.
struct dialog_texts
{
    c_ui_element_confirm_cancel_dialog_basic* c_ui_mission_editor_interface::*field;
    uint32_t title;
    uint32_t text;
    uint32_t confirm;
};

// Made in this order, which is their drawing order; each cancels with code 2.
constexpr dialog_texts dialogs_before_save_name[] = {
    {&c_ui_mission_editor_interface::delete_location_dialog, 671, 672, 28},
    {&c_ui_mission_editor_interface::delete_env_mod_location_dialog, 671, 672, 33},
    {&c_ui_mission_editor_interface::delete_component_dialog, 679, 680, 51},
    {&c_ui_mission_editor_interface::new_addon_dialog, 688, 681, 20},
};
// A separate table because the save name dialog is created between the two, and creation order is
// drawing order. Uploading and overwriting a workshop item share confirm code 14, so the code
// alone does not tell them apart.
constexpr dialog_texts dialogs_after_save_name[] = {
    {&c_ui_mission_editor_interface::delete_addon_dialog, 683, 684, 18},
    {&c_ui_mission_editor_interface::overwrite_dialog, 685, 686, 11},
    {&c_ui_mission_editor_interface::upload_dialog, 687, 689, 14},
    {&c_ui_mission_editor_interface::overwrite_workshop_dialog, 685, 690, 14},
};

// Three pages are named outright, and every modal page gets the backdrop as well.
bool page_shows_backdrop(int32_t page)
{
    return page == mission_editor_page_playlist || page == mission_editor_page_backdrop ||
           page == mission_editor_page_script || mission_editor_page_is_modal(page);
}

// The backdrop's fade at its end at once.
void settle(mm_ui_context& ctx, c_ui_element_background& background, bool shown)
{
    // The counter runs from 0, hidden, to `steps`, fully shown. With 15 steps, showing sets the
    // counter to 15 and the alpha to 255, so counter and alpha agree and no fade is left to run.
    background.counter = shown ? background.steps : 0;
    background.set_alpha(ctx, shown ? 255 : 0);
}

// The cast to the base section gives both branches one type, so callers handle either kind of
// location with the same code. A null view gives a null section.
c_ui_mission_editor_playlist_view::location_section* section_of(c_ui_mission_editor_playlist_view* view,
                                                                 bool env_mod)
{
    if (view == nullptr)
        return nullptr;
    return env_mod ? static_cast<c_ui_mission_editor_playlist_view::location_section*>(view->env_mod_locations)
                   : view->locations;
}

} // namespace

// Only stores the two pointers; no child exists until init.
c_ui_mission_editor_interface::c_ui_mission_editor_interface(c_game_state_mission_editor* owner,
                                                             mm_platform* application_context)
    : c_ui_element_composite_ext(0.0f, 0.0f, -1.0f, -1.0f, anchor_centre, clear_color), editor(owner),
      context(application_context)
{
}

void c_ui_mission_editor_interface::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // Without a context the file views still get built, but with a null file system.
    mm_file_system* files = context != nullptr ? &context->file_system : nullptr;
    // Creates the dialog and stores it through the row's member pointer, so the field is usable as
    // soon as the call returns.
    auto dialog = [&](const dialog_texts& d, bool with_confirm) {
        this->*d.field = add_child(ctx, new c_ui_element_confirm_cancel_dialog_basic(
                                            localisation_get_text(d.title), localisation_get_text(d.text), true,
                                            with_confirm, d.confirm, code_back));
    };

    help_popups = add_child(ctx, new c_ui_help_popup_container(0.01f, 0.14f, 0.8f, 0.4f));
    auto* made_backdrop = new c_ui_element_background(0.0f, 0.0f, 1000.0f, 1000.0f, anchor_centre, panel_color, true);
    // Has to be set before the show_page call that ends init, since settle copies this count into
    // the fade counter.
    made_backdrop->steps = fade_steps;
    backdrop = add_child(ctx, made_backdrop);
    playlist_view = add_child(ctx, new c_ui_mission_editor_playlist_view);
    top_toolbar = add_child(ctx, new c_ui_mission_editor_top_toolbar);
    bottom_toolbar = add_child(ctx, new c_ui_mission_editor_bottom_toolbar);
    placing_object_bar = add_child(ctx, new c_ui_mission_editor_toolbar_placing_object);
    set_vehicle_parent_bar = add_child(ctx, new c_ui_mission_editor_toolbar_set_vehicle_parent);
    selected_object_bar = add_child(ctx, new c_ui_mission_editor_toolbar_selected_object);
    // Created after the bars and before the views and dialogs, so it lies over the former and
    // under the latter. Moving it would either leave the bars reachable or cover the view that
    // should take the input.
    auto* made_shield = new c_ui_element_background(0.0f, 0.0f, 1000.0f, 1000.0f, anchor_centre, clear_color, false);
    made_shield->steps = fade_steps;
    input_shield = add_child(ctx, made_shield);
    load_view = add_child(ctx, new c_ui_mission_editor_load_view(files, 4, 17, code_back));
    save_view = add_child(ctx, new c_ui_mission_editor_save_view(files));
    workshop_view = add_child(ctx, new c_ui_mission_editor_workshop_view(files));
    // Kept out of the dialog tables because it is made without a confirm button; its only code is
    // the one for going back.
    message_box = add_child(ctx, new c_ui_element_confirm_cancel_dialog_basic(
                                     localisation_get_text(669), localisation_get_text(670), true, false, 0, code_back));
    loading_screen = add_child(ctx, new c_ui_mission_editor_loading_screen);
    location_selector = add_child(ctx, new c_ui_mission_editor_location_selector(code_back, 30));
    // The same widget as the selector above, told apart by its second code: 35 here and 30 there.
    env_mod_location_selector = add_child(ctx, new c_ui_mission_editor_location_selector(code_back, 35));
    load_vehicle_view = add_child(ctx, new c_ui_mission_editor_load_vehicle_view(files, 52, 0, code_back));
    script_editor = add_child(ctx, new c_ui_playlist_script_editor);
    for (const dialog_texts& d : dialogs_before_save_name)
        dialog(d, true);
    save_name_dialog = add_child(ctx, new c_ui_element_save_new_file_dialog(localisation_get_text(682), 9, code_back));
    // Reached without null tests, so the dialog must already have its edit box and content when
    // add_child returns.
    save_name_dialog->name_editbox->content->allowed_chars = mm_string(save_name_characters);
    for (const dialog_texts& d : dialogs_after_save_name)
    {
        dialog(d, true);
        // Only this row gets a red title. The field can be used here because the call just above
        // has filled it.
        if (d.field == &c_ui_mission_editor_interface::overwrite_dialog)
            overwrite_dialog->set_title(ctx, overwrite_dialog->title, title_red);
    }
    thumbnail_picker = add_child(ctx, new c_ui_custom_thumbnail_picker_view(files, 16, code_back));
    // Immediate, so the editor opens with the backdrop already at full strength instead of fading
    // in.
    show_page(ctx, mission_editor_page_playlist, true);
}

// Applies the whole state of the page rather than the difference from the last one, so any page
// can follow any other and showing the same page twice does no harm.
void c_ui_mission_editor_interface::show_page(mm_ui_context& ctx, int32_t new_page, bool immediate)
{
    page = new_page;
    const bool modal = mission_editor_page_is_modal(new_page);
    // Handled apart from the table below because this bar belongs to several pages, while each
    // table entry is tied to exactly one.
    if (top_toolbar != nullptr)
        top_toolbar->set_shown(!modal && new_page != mission_editor_page_set_vehicle_parent &&
                                   new_page != mission_editor_page_placing_object,
                               immediate);

    struct page_child
    {
        c_ui_element_view_container* child;
        int32_t shown_on;
    };
    // Rebuilt on each call from the current member values. A new page widget needs a row here, or
    // show_page will never show or hide it.
    const page_child children[] = {
        {playlist_view, mission_editor_page_playlist},
        {bottom_toolbar, mission_editor_page_location},
        {placing_object_bar, mission_editor_page_placing_object},
        {set_vehicle_parent_bar, mission_editor_page_set_vehicle_parent},
        {selected_object_bar, mission_editor_page_selected_object},
        {delete_location_dialog, mission_editor_page_delete_location},
        {delete_env_mod_location_dialog, mission_editor_page_delete_env_mod_location},
        {delete_component_dialog, mission_editor_page_delete_component},
        {new_addon_dialog, mission_editor_page_new_addon},
        {overwrite_workshop_dialog, mission_editor_page_overwrite_workshop},
        {upload_dialog, mission_editor_page_upload},
        {message_box, mission_editor_page_message},
        {delete_addon_dialog, mission_editor_page_delete_addon},
        {overwrite_dialog, mission_editor_page_overwrite},
        {load_view, mission_editor_page_load},
        {save_view, mission_editor_page_save},
        {save_name_dialog, mission_editor_page_save_name},
        {location_selector, mission_editor_page_location_selector},
        {env_mod_location_selector, mission_editor_page_env_mod_location_selector},
        {load_vehicle_view, mission_editor_page_load_vehicle},
        {workshop_view, mission_editor_page_workshop},
        {loading_screen, mission_editor_page_loading},
        {script_editor, mission_editor_page_script},
        {thumbnail_picker, mission_editor_page_thumbnail_picker},
    };
    // Every child is told, not just the new one, which is how the previous page's widget gets
    // hidden without being remembered.
    for (const page_child& entry : children)
        if (entry.child != nullptr)
            entry.child->set_shown(entry.shown_on == new_page, immediate);

    if (backdrop != nullptr)
    {
        const bool shown = page_shows_backdrop(new_page);
        backdrop->shown = shown ? 1 : 0;
        // Visibility is only switched on here. When the backdrop is to go, it is left alone, so
        // that the fade out still has something to draw.
        if (shown)
            backdrop->set_visible(true);
        // Otherwise the counter stays where it is, and a page change in mid-fade carries on from
        // the current strength.
        if (immediate)
            settle(ctx, *backdrop, shown);
    }
    // The shield switches at once whatever `immediate` says: a fading shield would let a
    // click through to the bars.
    if (input_shield != nullptr)
    {
        input_shield->shown = modal ? 1 : 0;
        settle(ctx, *input_shield, modal);
    }
}

void c_ui_mission_editor_interface::show_loading(mm_ui_context& ctx, const mm_string& text)
{
    // The text is set before the page changes, so the screen does not appear with the previous
    // wait's wording.
    if (loading_screen != nullptr)
        loading_screen->set_text(ctx, text);
    show_page(ctx, mission_editor_page_loading, false);
}

mm_color8 c_ui_mission_editor_interface::message_title_color(int32_t kind)
{
    if (kind == 1)
        return title_green;
    if (kind == 2)
        return title_red;
    return title_neutral;
}

void c_ui_mission_editor_interface::show_message(mm_ui_context& ctx, const mm_string& title, const mm_string& text,
                                                 int32_t kind)
{
    if (message_box != nullptr)
    {
        message_box->set_title(ctx, title.to_upper(), message_title_color(kind));
        message_box->set_text(ctx, text, message_text_color);
    }
    // Runs even without a message box, so `page` still changes to the message page.
    show_page(ctx, mission_editor_page_message, false);
}

void c_ui_mission_editor_interface::update_location_entry(mm_platform& platform, mm_ui_context& ctx,
                                                          const c_playlist_location& location,
                                                          const mm_queue<mission_location_entry>& tile_list,
                                                          bool env_mod)
{
    auto* section = section_of(playlist_view, env_mod);
    if (section == nullptr)
        return;
    c_ui_mission_editor_playlist_view::location_card* card = nullptr;
    // The null test in the loop condition ends the search at the first card with this id.
    for (uint32_t i = 0; i < section->thumbnails.size() && card == nullptr; ++i)
        if (section->thumbnails.get(i)->location_id == location.id)
            card = section->thumbnails.get(i);
    if (card == nullptr)
        return;
    for (uint32_t i = 0; i < tile_list.size(); ++i)
    {
        const mission_location_entry& tile = tile_list.get(i);
        // A card without an image skips every tile, so it goes on to the name with no map work
        // done.
        if (!(tile.tile_path == location.tile) || card->image == nullptr)
            continue;
        // The card keeps a pointer into `tile_list`, not a copy, so the list must outlive that use
        // and its entries must not move meanwhile.
        if (card->image->location_option != &tile)
            card->image->location_option = &tile;
        // Done even when the pointer was already right, so calling this method is enough to
        // refresh the map.
        card->image->rebuild_geometry(platform, ctx);
        break;
    }
    // Outside the tile loop, so the name is updated even when no tile matched.
    if (card->name_box != nullptr && card->name_box->content != nullptr)
        card->name_box->content->set_text(ctx, location.name);
}

void c_ui_mission_editor_interface::remove_location_entry(mm_ui_context& ctx, uint32_t location_id, bool env_mod)
{
    auto* section = section_of(playlist_view, env_mod);
    if (section == nullptr)
        return;
    for (uint32_t i = 0; i < section->thumbnails.size(); ++i)
    {
        c_ui_mission_editor_playlist_view::location_card* card = section->thumbnails.get(i);
        if (card->location_id != location_id)
            continue;
        // Out of the list first: the grid frees the card, and the list is walked every frame.
        section->thumbnails.erase(i);
        // `card` may be freed by this call and must not be touched afterwards.
        section->grid->remove_item(ctx, card);
        // Lays the view out again now that the grid has one card fewer. The view cannot be null
        // here, since section_of found a section in it.
        playlist_view->layout(ctx);
        // Leaving at once matters because the erase shifts the later entries: with three cards,
        // removing index 1 moves the last one into its place, and a continued walk would skip it.
        return;
    }
}
