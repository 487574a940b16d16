/*
 * Switches the editor between its numbered views and decides where going back leads. set_view
 * winds up the old view, records the change, then shows the matching page and does the new view's
 * entry work. edit_focused_script and go_back change view through it, so its clean-up runs on
 * those routes too. main_view remembers whether design or logic was open last, which is where side
 * trips such as loading and scripting return.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/script/c_ui_microprocessor_editor_script_editor.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_component_toolbar.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"
#include "game/editors/microcontroller/e_microprocessor_editor_page.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"

namespace
{

// The page each view shows, by view number.
constexpr int32_t view_pages[] = {
    microprocessor_page_none,
    microprocessor_page_design,
    microprocessor_page_clear,
    microprocessor_page_load,
    microprocessor_page_save,
    microprocessor_page_delete,
    microprocessor_page_overwrite,
    microprocessor_page_name,
    microprocessor_page_workshop,
    microprocessor_page_upload,
    microprocessor_page_workshop_overwrite,
    microprocessor_page_cannot_upload,
    microprocessor_page_update_block,
    microprocessor_page_upload_complete,
    microprocessor_page_update_complete,
    microprocessor_page_upload_failed,
    microprocessor_page_update_failed,
    microprocessor_page_loading,
    microprocessor_page_loading,
    microprocessor_page_logic,
    microprocessor_page_script,
    microprocessor_page_thumbnail,
};
// Taken from the table, so the range check in set_view follows when a view is added.
constexpr int32_t view_count = int32_t(sizeof(view_pages) / sizeof(view_pages[0]));

} // namespace

// Asking for the current view does nothing, so entry work such as submitting the upload is not
// repeated.
void c_microprocessor_editor::set_view(int32_t new_view)
{
    if (new_view == view)
        return;
    // The script view works on the focused node, so clear_picks is told when that is where the
    // editor is going.
    if (view == view_logic)
    {
        close_chooser();
        clear_property_drawer();
        clear_picks(new_view == view_script);
    }
    if (view == view_script && interface != nullptr && interface->script_editor != nullptr)
    {
        c_ui_microprocessor_editor_script_editor* editor = interface->script_editor;
        // The text is written back only while its node is still the focused one, and this has to
        // happen before set_script drops the node below.
        if (editor->script_node != nullptr && focused_node.node == editor->script_node)
        {
            editor->write_back();
            focus_node(focused_node);
        }
        editor->set_script(ui->ctx, nullptr);
    }
    // Recorded ahead of the checks: a view outside the table, or any view without an interface,
    // still becomes current but shows no page.
    previous_view = view;
    view = new_view;
    if (view < 0 || view >= view_count || interface == nullptr)
        return;
    mm_ui_context& ctx = ui->ctx;
    interface->show_page(ctx, view_pages[view]);
    c_ui_vehicle_editor_microprocessor_toolbar* toolbar = interface->toolbar;
    if (view == view_design)
    {
        main_view = view_design;
        if (toolbar != nullptr)
            toolbar->mode_toggles.set_toggled(ctx, toolbar->design_toggle, true);
    }
    else if (view == view_logic)
    {
        main_view = view_logic;
        if (toolbar != nullptr)
            toolbar->mode_toggles.set_toggled(ctx, toolbar->logic_toggle, true);
        definition.prepare_bridge_labels(ctx);
    }
    else if (view == 18)
        workshop_upload.submit();
}

// The type test is what permits the static_cast. The editor gets its script before set_view runs,
// because leaving the logic view goes through clear_picks.
void c_microprocessor_editor::edit_focused_script()
{
    if (focused_node.kind != 1 || focused_node.node == nullptr ||
        focused_node.node->get_type() != c_microprocessor_component_lua_script::type)
        return;
    if (interface != nullptr && interface->script_editor != nullptr)
        interface->script_editor->set_script(ui->ctx,
                                             static_cast<c_microprocessor_component_lua_script*>(focused_node.node));
    set_view(view_script);
}

// Inner views have fixed targets, because set_view rewrites previous_view. After going from 9 back
// to 8, previous_view is 9, and following it would bounce between the two. From 10 the way out is
// 8, then 4, then main_view.
void c_microprocessor_editor::go_back()
{
    switch (view)
    {
    case 3:
    case 4:
    case 13:
    case 14:
    case 15:
    case 16:
    case view_script:
        set_view(main_view);
        return;
    case 8:
        set_view(4);
        return;
    case 9:
    case 10:
    case 11:
        set_view(8);
        return;
    default:
        set_view(previous_view);
        return;
    }
}

// Outside the logic view any position counts as over the UI, which keeps update_hover from picking
// nodes there. An open chooser claims the whole screen, the hotbar just the area it covers.
bool c_microprocessor_editor::is_pointer_over_ui(const mm_platform& platform, float x, float y) const
{
    if (view != view_logic)
        return true;
    if (interface == nullptr)
        return false;
    if (interface->component_chooser != nullptr && interface->component_chooser->shown != 0)
        return true;
    // The hotbar shows with the component toolbar.
    if (interface->hotbar != nullptr && interface->component_toolbar != nullptr && interface->component_toolbar->shown &&
        interface->hotbar->contains_cursor(platform, x, y))
        return true;
    return c_ui_microprocessor_editor_interface::is_modal_page(interface->page);
}
