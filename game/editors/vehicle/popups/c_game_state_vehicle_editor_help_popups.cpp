/*
 * Decides on each call which help popups are open, from the editor's mode, held keys, clipboard
 * state and what the vehicle contains. The conditions are gathered into one table indexed like the
 * popups themselves, which then drives both the opening and closing and the refresh of texts that
 * name key bindings. Nothing is remembered between calls except the text each popup holds.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/ui/widgets/popups/c_ui_help_popup.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "game/editors/vehicle/popups/vehicle_editor_help_popup_texts.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

namespace
{
// The popups whose key follows a binding the player may change.
constexpr uint32_t first_bound_popup = 2;
// Both ends are included. Entries 2 to 7 of the text table are the ones built from actions, so
// this range must move with that table.
constexpr uint32_t last_bound_popup = 7;
constexpr uint32_t least_drag_placements = 5;
} // namespace

void c_game_state_vehicle_editor::update_help_popups(mm_ui_context& ctx)
{
    if (ui_root == nullptr || ui_root->help_popup_container == nullptr)
        return;
    const bool editing_view = ui_root->view == c_ui_vehicle_editor_interface::view_editing;

    // What the hints about logic nodes and properties need on the vehicle.
    bool has_logic_nodes = false;
    bool has_properties = false;
    // One component of each sort is enough, so both loops stop once the two flags are set; a flag
    // already true also skips its own test.
    for (c_scene_vehicle_body* body : vehicle->bodies)
    {
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
        {
            has_logic_nodes = has_logic_nodes ||
                              (component->definition != nullptr && !component->definition->logic_nodes.empty());
            has_properties = has_properties || component->has_properties();
            if (has_logic_nodes && has_properties)
                break;
        }
        if (has_logic_nodes && has_properties)
            break;
    }

    const bool control = control_down != 0;
    const bool shift = shift_down != 0;
    const bool selection = mode == mode_selection;
    // The position in this list is the popup's index, in help_popups and in the text table alike,
    // so a new row must go in at the same place in all three. Rows 5 and 6 share a condition and
    // therefore open together. mode_select and mode_selection are different modes.
    const bool shown[help_popup_count] = {
        mode == mode_logic && link_start_node != nullptr && !control,
        mode == mode_build && left_press_active != 0 && placement_list.size() >= least_drag_placements && !shift,
        mode == mode_build || mode == mode_erase || mode == mode_paint,
        mode == mode_logic && has_logic_nodes,
        mode == mode_select && has_properties,
        selection && clipboard_state == 1,
        selection && clipboard_state == 1,
        selection && clipboard_state == 0,
        mode == mode_build && !control,
        mode == mode_paint && !control,
        selection && !control && clipboard_state == 0,
        // Shift expands only on its own; with Control held the hint stays.
        selection && clipboard_state == 0 && !(shift && !control),
    };
    // Outside the editing view every existing popup is passed false, so the hints close whatever
    // their own condition says.
    for (uint32_t i = 0; i < help_popup_count; ++i)
        if (help_popups[i] != nullptr)
            ui_root->help_popup_container->set_popup_open(ctx, help_popups[i], editing_view && shown[i]);

    // A binding changed in the settings shows the next time its hint does.
    for (uint32_t i = first_bound_popup; i <= last_bound_popup; ++i)
    {
        if (help_popups[i] == nullptr || !editing_view || !shown[i])
            continue;
        // The text is built afresh on each call for a shown popup, but the widget is touched only
        // when the wording differs.
        const mm_string text = vehicle_editor_help_popup_text(i);
        if (text != help_popups[i]->text)
            help_popups[i]->set_text(ctx, text);
    }
}
