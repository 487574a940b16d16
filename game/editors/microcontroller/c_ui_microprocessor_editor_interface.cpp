/*
 * Builds the editor's widgets and decides which of them show on a given page. init creates the
 * panels and dialogs once, and show_page then sets their visibility from the page number, keeping
 * the page before it. The delete and overwrite dialogs preview a file the user chose on that
 * earlier page, which file_of_previous_page looks up. The error and success boxes are shared by
 * several pages and get their words just before they are shown. Texts are fetched by number, and
 * buttons answer with command codes.
 */
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"

#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/microcontroller/script/c_ui_microprocessor_editor_script_editor.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_component_toolbar.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_selection_toolbar.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"
#include "game/editors/microcontroller/workshop/c_ui_vehicle_editor_microprocessor_workshop_view.h"
#include "game/editors/microcontroller/e_microprocessor_editor_page.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_loading_screen.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t anchor_centre = 4;
constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_bottom_centre = 7;
constexpr mm_color8 backdrop_color{22, 22, 20, 235};
constexpr mm_color8 title_red{220, 0, 0, 255};
constexpr mm_color8 title_green{60, 244, 130, 255};
constexpr mm_color8 light_text{255, 255, 255, 255};
constexpr float help_popups_y = 0.15f;

// The UI command codes of the dialogs' buttons.
constexpr uint32_t command_back = 12;
constexpr uint32_t command_message_ok = 13;
constexpr uint32_t command_update_block = 103;
constexpr uint32_t command_cancel_update_block = 104;
constexpr uint32_t command_upload = 117;
constexpr uint32_t command_back_to_workshop_view = 118;
constexpr uint32_t command_back_to_workshop_tab = 119;
constexpr uint32_t command_clear = 121;
constexpr uint32_t command_name_confirmed = 123;
constexpr uint32_t command_overwrite = 125;
constexpr uint32_t command_delete = 127;
constexpr uint32_t command_thumbnail_chosen = 138;

// One row for each page that a shared message box serves. The title and text are localisation
// numbers.
struct message_box_texts
{
    int32_t page;
    uint32_t title;
    uint32_t text;
};

// The first row's text number is not what fills the box: show_message_boxes calls
// cannot_upload_text for that page, which fetches 773 itself. Changing the number here alone would
// alter nothing on screen.
constexpr message_box_texts error_texts[] = {
    {microprocessor_page_cannot_upload, 346, 773},
    {microprocessor_page_upload_failed, 349, 754},
    {microprocessor_page_update_failed, 349, 756},
};
constexpr message_box_texts success_texts[] = {
    {microprocessor_page_upload_complete, 778, 779},
    {microprocessor_page_update_complete, 782, 783},
};

// Null means the page has no row, which the caller takes as the sign to hide its box. If a page
// had two rows, the first would win.
const message_box_texts* find_texts(const message_box_texts* table, uint32_t count, int32_t page)
{
    for (uint32_t i = 0; i < count; ++i)
        if (table[i].page == page)
            return &table[i];
    return nullptr;
}

// Sets an element's frame before add_child receives it. Being a template, it returns the pointer
// with its own type, so the call can sit inside add_child and the result still fits the member it
// is assigned to.
template <class W>
W* placed(W* element, float box_width, float box_height, uint32_t anchor_kind)
{
    element->x = 0.0f;
    element->y = 0.0f;
    element->width = box_width;
    element->height = box_height;
    element->anchor = anchor_kind;
    return element;
}

} // namespace

// Creates no widgets, because those need the context that init receives. The file system is kept
// for the file, Workshop and thumbnail views made there.
c_ui_microprocessor_editor_interface::c_ui_microprocessor_editor_interface(c_game_state_vehicle_editor* editor,
                                                                           mm_file_system* files)
    : c_ui_element_composite_ext(0.0f, 0.0f, -1.0f, -1.0f, anchor_centre, mm_color8{0, 0, 0, 0}),
      vehicle_editor(editor), file_system(files)
{
}

// Builds the whole tree in one pass. The members are plain pointers to children that add_child
// hands to the base class, kept so that show_page and the editor can reach them.
void c_ui_microprocessor_editor_interface::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // Makes a dialog from two text numbers. It serves four questions and the two message boxes;
    // the boxes pass false for cancel and 0 as its command.
    auto basic = [&](uint32_t title, uint32_t text, bool cancel, uint32_t confirm_command, uint32_t cancel_command) {
        return add_child(ctx, new c_ui_element_confirm_cancel_dialog_basic(localisation_get_text(title),
                                                                           localisation_get_text(text), cancel, true,
                                                                           confirm_command, cancel_command));
    };

    help_popups = add_child(ctx, new c_ui_help_popup_container(0.01f, 0.14f, 0.8f, 0.4f));
    // A side of 1000 is far beyond the sizes of the other elements, which are fractions such as
    // 0.8, so the backdrop covers a window of any shape.
    auto* backdrop = new c_ui_element_background(0.0f, 0.0f, 1000.0f, 1000.0f, anchor_centre, backdrop_color, false);
    backdrop->steps = 15;
    background = add_child(ctx, backdrop);
    design_view = add_child(ctx, new c_ui_vehicle_editor_microprocessor_design_view);
    toolbar = add_child(ctx, new c_ui_vehicle_editor_microprocessor_toolbar);
    component_toolbar = add_child(ctx, new c_ui_vehicle_editor_microprocessor_component_toolbar);
    selection_toolbar = add_child(ctx, new c_ui_vehicle_editor_microprocessor_selection_toolbar);
    component_chooser = add_child(ctx, new c_ui_component_chooser);
    const mm_string chooser_title = localisation_get_text(720);
    // The chooser's panel and title are reached through its own members, so this has to follow its
    // creation. Comparing first means the text is refreshed only when it really changes.
    if (component_chooser->panel != nullptr && component_chooser->panel->title != nullptr &&
        !component_chooser->panel->title->text.equals(chooser_title))
    {
        component_chooser->panel->title->text = chooser_title;
        component_chooser->panel->title->refresh_text(ctx);
    }
    // Borrowed from the component toolbar and not added as a child of its own, so it can be read
    // only after that toolbar has been added.
    hotbar = component_toolbar->hotbar;
    // Each file view asks the Workshop through its own (empty) query handler.
    load_view = add_child(ctx, placed(new c_ui_vehicle_editor_load_microprocessor_view(file_system), 0.0f, 0.0f,
                                      anchor_centre));
    save_view = add_child(ctx, placed(new c_ui_vehicle_editor_save_microprocessor_view(file_system), 0.0f, 0.0f,
                                      anchor_centre));
    name_dialog = add_child(ctx, new c_ui_element_save_new_file_dialog(
                                     localisation_get_text(721).concat_c_string(":"), command_name_confirmed,
                                     command_back));
    workshop_view = add_child(ctx, placed(new c_ui_vehicle_editor_microprocessor_workshop_view(file_system),
                                          c_ui_vehicle_editor_microprocessor_workshop_view::view_width,
                                          c_ui_vehicle_editor_microprocessor_workshop_view::view_height,
                                          anchor_centre));
    delete_dialog = add_child(ctx, new c_ui_element_confirm_cancel_dialog(
                                       localisation_get_text(722), localisation_get_text(723), command_delete,
                                       command_back));
    overwrite_dialog = add_child(ctx, new c_ui_element_confirm_cancel_dialog(
                                          localisation_get_text(724), localisation_get_text(725), command_overwrite,
                                          command_back));
    // The title's colour is changed on the text element itself, and update_color then applies it.
    if (overwrite_dialog->title_text != nullptr)
    {
        overwrite_dialog->title_text->color = title_red;
        overwrite_dialog->title_text->update_color(ctx);
    }
    clear_dialog = basic(726, 727, true, command_clear, command_back);
    upload_dialog = basic(728, 729, true, command_upload, command_back_to_workshop_view);
    // Asks with the same texts as overwrite_dialog but confirms with the upload command, like
    // upload_dialog. It differs from the latter in where cancelling leads.
    workshop_overwrite_dialog = basic(724, 725, true, command_upload, command_back_to_workshop_tab);
    update_dialog = basic(732, 733, true, command_update_block, command_cancel_update_block);
    // show_message_boxes replaces the title and text of both boxes before showing them, so the
    // numbers given here are not what the user reads.
    error_box = basic(746, 747, false, command_message_ok, 0);
    success_box = basic(748, 749, false, command_message_ok, 0);
    loading_screen = add_child(ctx, new c_ui_vehicle_editor_loading_screen);
    script_editor = add_child(ctx, new c_ui_microprocessor_editor_script_editor);
    dragged = add_child(ctx, new c_ui_component_dragged);
    thumbnail_picker = add_child(
        ctx, new c_ui_custom_thumbnail_picker_view(file_system, command_thumbnail_chosen, command_back));
    // Comes last because it sets the visibility of the children made above; a member still null at
    // this point would be passed over.
    show_page(ctx, microprocessor_page_design);
}

void c_ui_microprocessor_editor_interface::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Written after the base update so that it overrides a position set there. The container is
    // created at 0.14 and moves to 0.15 with the first update.
    if (help_popups != nullptr)
        help_popups->y = help_popups_y;
}

// Clears the error strings held here; the child widgets are left to the base class, which
// add_child gave them to.
void c_ui_microprocessor_editor_interface::release(mm_ui_context& ctx)
{
    upload_errors.clear();
    c_ui_element_composite_ext::release(ctx);
}

// Depends on the order of the page constants. A page inserted between save and thumbnail becomes
// modal, which hides the toolbar, brings up the backdrop and makes the editor treat the pointer as
// over the UI.
bool c_ui_microprocessor_editor_interface::is_modal_page(int32_t page)
{
    return page >= microprocessor_page_save && page <= microprocessor_page_thumbnail;
}

// Can be called again for the page already showing, which sets the panels and message texts
// afresh. previous_page is left alone in that case; otherwise it would equal page, and
// file_of_previous_page would look in the wrong view.
void c_ui_microprocessor_editor_interface::show_page(mm_ui_context& ctx, int32_t new_page)
{
    if (new_page != page)
    {
        previous_page = page;
        page = new_page;
    }
    const bool modal = is_modal_page(page);
    if (toolbar != nullptr)
        toolbar->set_shown(page != microprocessor_page_none && !modal, false);
    if (background != nullptr)
    {
        // The backdrop lies behind the design page and the modal pages. At an alpha of 235 it
        // would all but hide the node graph, so the logic pages turn it off.
        if (page == microprocessor_page_design || modal)
        {
            background->set_visible(true);
            background->shown = 1;
        }
        else
            background->shown = 0;
    }

    // Pairs a panel with the single page it shows on. Widgets that serve several pages or need a
    // file preview are handled outside the table.
    struct page_panel
    {
        c_ui_element_view_container* panel;
        int32_t shown_on;
    };
    // A new panel with a page of its own needs a row here, or its visibility will not follow the
    // page. The component and selection toolbars take turns: one shows on the plain logic page,
    // the other while the page is the focused one.
    const page_panel panels[] = {
        {component_toolbar, microprocessor_page_logic},
        {selection_toolbar, microprocessor_page_logic_focused},
        {design_view, microprocessor_page_design},
        {save_view, microprocessor_page_save},
        {load_view, microprocessor_page_load},
        {name_dialog, microprocessor_page_name},
        {clear_dialog, microprocessor_page_clear},
        {workshop_view, microprocessor_page_workshop},
        {upload_dialog, microprocessor_page_upload},
        {workshop_overwrite_dialog, microprocessor_page_workshop_overwrite},
        {update_dialog, microprocessor_page_update_block},
        {loading_screen, microprocessor_page_loading},
        {script_editor, microprocessor_page_script},
    };
    for (const page_panel& entry : panels)
        if (entry.panel != nullptr)
            entry.panel->set_shown(page == entry.shown_on, false);
    // Kept out of the table because it passes true as the second argument, where the table's
    // panels pass false.
    if (thumbnail_picker != nullptr)
        thumbnail_picker->set_shown(page == microprocessor_page_thumbnail, true);

    // Both dialogs ask about a file chosen before they opened, so it is looked up on the previous
    // page. By now page already names the dialog itself.
    c_ui_element_file_thumbnail* file = file_of_previous_page();
    for (c_ui_element_confirm_cancel_dialog* dialog : {delete_dialog, overwrite_dialog})
    {
        if (dialog == nullptr)
            continue;
        const bool shown_here =
            page == (dialog == delete_dialog ? microprocessor_page_delete : microprocessor_page_overwrite);
        dialog->set_shown(shown_here, false);
        if (shown_here && file != nullptr)
            dialog->set_preview(ctx, file);
    }
    show_message_boxes(ctx);
}

// Lists the upload errors one to a line, up to listed_error_count, and then says how many were
// left out. If the limit were 5, eight errors would end in "Plus 3 more...". With no errors, the
// introductory text stands alone.
mm_string c_ui_microprocessor_editor_interface::cannot_upload_text() const
{
    mm_string text = localisation_get_text(773);
    const uint32_t count = upload_errors.size();
    for (uint32_t i = 0; i < count && i < listed_error_count; ++i)
        text = text.concat_c_string("- ").concat(upload_errors.get(i)).concat_c_string("\n");
    // The subtraction is unsigned, so it is made only when count is the larger of the two.
    if (count > listed_error_count)
        text = text.concat_c_string("Plus ")
                   .concat(mm_string::construct_format_int(int32_t(count - listed_error_count), "%u"))
                   .concat_c_string(" more...");
    return text;
}

// Fills a box before showing it, so the message of an earlier page does not appear. As the words
// are built at this moment, upload_errors has to be complete before show_page is called for the
// cannot-upload page.
void c_ui_microprocessor_editor_interface::show_message_boxes(mm_ui_context& ctx)
{
    constexpr uint32_t error_count = sizeof(error_texts) / sizeof(error_texts[0]);
    constexpr uint32_t success_count = sizeof(success_texts) / sizeof(success_texts[0]);
    if (error_box != nullptr)
    {
        const message_box_texts* found = find_texts(error_texts, error_count, page);
        if (found != nullptr)
        {
            error_box->set_title(ctx, localisation_get_text(found->title), title_red);
            // This page's message depends on the errors found, so it is put together here and not
            // fetched by the row's number.
            error_box->set_text(ctx,
                                page == microprocessor_page_cannot_upload ? cannot_upload_text()
                                                                          : localisation_get_text(found->text),
                                light_text);
        }
        // Also closes the box: once the page changes to one without a row, found is null.
        error_box->set_shown(found != nullptr, false);
    }
    if (success_box != nullptr)
    {
        const message_box_texts* found = find_texts(success_texts, success_count, page);
        if (found != nullptr)
        {
            success_box->set_title(ctx, localisation_get_text(found->title), title_green);
            success_box->set_text(ctx, localisation_get_text(found->text), light_text);
        }
        success_box->set_shown(found != nullptr, false);
    }
}

// Finds the file that the delete and overwrite dialogs preview. Coming from the load or save page
// it is the thumbnail clicked there; coming from the name page it is the file whose path matches
// the typed name. Null is returned when the previous page is none of these or nothing suitable was
// clicked.
c_ui_element_file_thumbnail* c_ui_microprocessor_editor_interface::file_of_previous_page() const
{
    c_ui_element_file_grid* grid = nullptr;
    if (previous_page == microprocessor_page_load && load_view != nullptr)
    {
        // current_tab may match no tab, in which case the grid stays null and the search ends
        // below.
        const auto* tab = load_view->tab_numbered(load_view->current_tab);
        grid = tab != nullptr ? tab->grid : nullptr;
    }
    else if ((previous_page == microprocessor_page_save || previous_page == microprocessor_page_name) &&
             save_view != nullptr && save_view->tab_saved != nullptr)
    {
        // The Workshop tab holds no files.
        if (previous_page == microprocessor_page_save &&
            save_view->current_tab != c_ui_vehicle_editor_save_microprocessor_view::tab_saved_index)
            return nullptr;
        // The name page uses this grid whichever tab is open, since it searches by path and does
        // not depend on a click.
        grid = save_view->tab_saved->grid;
    }
    if (grid == nullptr)
        return nullptr;
    // The cast gives null both when nothing was clicked and when the clicked element is not a file
    // thumbnail.
    if (previous_page != microprocessor_page_name)
        return dynamic_cast<c_ui_element_file_thumbnail*>(grid->clicked);
    if (name_dialog == nullptr || name_dialog->name_editbox == nullptr)
        return nullptr;
    // The name is completed to a full path before the search: typing pump looks for
    // data/microprocessors/pump.xml. The folder and extension have to agree with the paths the
    // grid holds, or an existing file would not be found.
    return grid->find_by_path(mm_string("data/microprocessors/")
                                  .concat(name_dialog->name_editbox->get_text())
                                  .concat_c_string(".xml"));
}
