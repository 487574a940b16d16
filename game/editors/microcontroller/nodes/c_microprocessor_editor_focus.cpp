/*
 * Makes one node the focus and brings the selection toolbar, property drawer and interface page in
 * line with it, and also opens the chooser and toggles the drawer. focused_node says what the page
 * shows, while show_property_drawer keeps the player's choice from one focus to the next.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/ui/mm_ui.h"
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_selection_toolbar.h"
#include "game/editors/microcontroller/e_microprocessor_editor_page.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

void c_microprocessor_editor::focus_node(const node_pick& wanted)
{
    // A copy: the caller may pass the focus itself, which is cleared next.
    const node_pick pick = wanted;
    // Without a ui the focus ends up empty even when a node was asked for.
    focused_node = node_pick{};
    if (ui == nullptr)
        return;
    mm_ui_context& ctx = ui->ctx;
    c_microprocessor_component_base* node = pick.kind != 0 ? pick.node : nullptr;
    if (node != nullptr)
    {
        close_chooser();
        focused_node = {pick.kind, node};
        const bool bridge = node->is_bridge();
        const bool has_rows = node->has_properties();
        if (interface != nullptr && interface->selection_toolbar != nullptr)
        {
            c_ui_vehicle_editor_microprocessor_selection_toolbar& bar = *interface->selection_toolbar;
            // A bridge belongs to an IO node and goes when delete_logic_node removes that, so it
            // cannot be deleted from the toolbar.
            if (bar.delete_button != nullptr)
                bar.delete_button->set_enabled(ctx, !bridge);
            if (bar.properties_button != nullptr)
                bar.properties_button->set_enabled(ctx, has_rows);
        }
        // The previous node's rows go first, or the new ones would be added below them.
        clear_property_drawer();
        if (properties.drawer != nullptr && show_property_drawer != 0 && has_rows)
        {
            // Starting one full width off its place makes the drawer slide in for each newly
            // focused node instead of just changing its content.
            properties.drawer->slide_offset = -properties.drawer->width;
            properties.show_drawer(true);
        }
        // The rows are filled in even while the drawer is kept hidden, so toggle_property_drawer
        // can show it without focusing the node again.
        if (properties.drawer != nullptr)
        {
            const microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
            // The type indexes the catalogue, so the count test must come before the lookup.
            // Bridges get no heading.
            if (!bridge && node->get_type() < catalogue.count)
                properties.add_heading(ctx, catalogue.data[node->get_type()].name.to_upper());
            node->populate_properties(ctx, properties);
        }
    }
    else
    {
        clear_property_drawer();
    }
    // In other views the page is left alone, so clearing the focus there does not throw the player
    // back to the logic page.
    if (view == view_logic && interface != nullptr)
        interface->show_page(ctx, focused_node.kind != 0 ? microprocessor_page_logic_focused
                                                         : microprocessor_page_logic);
}

void c_microprocessor_editor::set_chooser_open(bool open)
{
    if (interface == nullptr || ui == nullptr)
        return;
    mm_ui_context& ctx = ui->ctx;
    if (c_ui_component_chooser* chooser = interface->component_chooser)
    {
        // Read before shown is overwritten: the search box gives up the keyboard only when an open
        // chooser closes, not when a closed one is closed again.
        const bool was_open = chooser->shown != 0;
        chooser->shown = open ? 1 : 0;
        c_ui_element_editbox* search = chooser->panel != nullptr ? chooser->panel->search : nullptr;
        if (search != nullptr)
        {
            if (open)
                ui_give_keyboard(ctx, *search->content);
            else if (was_open)
                search->release_focus(ctx);
        }
        chooser->set_alpha(ctx, open ? 255 : 0);
    }
    if (interface->hotbar != nullptr)
        interface->hotbar->set_marked_slot(nullptr);
}

void c_microprocessor_editor::toggle_property_drawer()
{
    // The choice flips even outside the logic view or without a drawer; focus_node reads it for
    // the next node.
    show_property_drawer = show_property_drawer != 0 ? 0 : 1;
    if (view != view_logic || properties.drawer == nullptr)
        return;
    // Shown again while showing, the drawer slides in anew from the edge.
    properties.show_drawer(show_property_drawer != 0);
}
