#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_toolshelf_logic_mode.h"
#include "game/editors/vehicle/ui/toolshelves/paint_toolshelf.h"
#include "game/vehicle/definitions/component_definition.h"

namespace
{
constexpr uint32_t undo_button = 6;
constexpr uint32_t redo_button = 7;
constexpr uint32_t move_button = 11;
} // namespace

void c_game_state_vehicle_editor::refresh_ui_state()
{
    if (ui_root == nullptr)
        return;
    mm_ui_context& ctx = ui.ctx;
    // Everything on, then off what the state does not allow this frame.
    ui_root->enable_all_tools(ctx);

    // Undo while a step lies below the history's cursor, redo while one lies above it.
    if (c_ui_vehicle_editor_top_toolbar* toolbar = ui_root->top_toolbar)
    {
        if (toolbar->buttons[undo_button] != nullptr)
            toolbar->buttons[undo_button]->set_enabled(ctx, history.can_undo());
        if (toolbar->buttons[redo_button] != nullptr)
            toolbar->buttons[redo_button]->set_enabled(ctx, history.can_redo());
    }

    const bool editing_view = ui_root->view == c_ui_vehicle_editor_interface::view_editing;
    if (c_ui_vehicle_editor_paint_box* paint_box = ui_root->paint_box)
    {
        paint_box->expanded = editing_view && (mode == mode_paint || mode == mode_build);
        if (!paint_box->expanded && paint_box->paint_toolshelf != nullptr)
            paint_box->paint_toolshelf->set_shown(false, false);
        if (paint_box->paint_tool_button != nullptr)
            paint_box->paint_tool_button->set_enabled(ctx, mode == mode_paint);
    }

    // A static workbench keeps the vehicle where it stands.
    if (ui_root->top_toolbar != nullptr && ui_root->top_toolbar->buttons[move_button] != nullptr)
        ui_root->top_toolbar->buttons[move_button]->set_enabled(ctx, workbench_is_static == 0);

    if (c_ui_vehicle_editor_toolshelf_logic_mode* logic = ui_root->logic_toolshelf)
    {
        if (logic->toolshelf != nullptr)
        {
            logic->toolshelf->set_shown(mode == mode_logic, false);
            // The logic view shows the kinds the toolshelf's toggles have lit, in its order.
            auto* shelf = logic->toolshelf;
            const c_ui_element_point_button_toggle* toggles[6] = {shelf->data_button,  shelf->composite_button,
                                                                  shelf->electric_button, shelf->video_button,
                                                                  shelf->audio_button, shelf->rope_button};
            for (uint32_t i = 0; i < 6; ++i)
                logic_filter_toggles[i] = toggles[i] != nullptr && toggles[i]->toggled != 0 ? 1 : 0;
        }
        logic->refresh_colors(ctx);
    }

    // Only a held cut with links to the outside has anything to sever.
    auto* held = ui_root->clipboard_toolshelf;
    if (held != nullptr && held->toolshelf != nullptr && held->toolshelf->clear_logic_button != nullptr)
        held->toolshelf->clear_logic_button->set_enabled(ctx,
                                                         clipboard_state != 0 && !clipboard_external_links.empty());

    // Prices and research can change while the editor is open.
    if (ui_root->component_chooser != nullptr)
        for (component_chooser_entry* entry : ui_root->component_chooser->entries)
            if (entry->definition != nullptr)
            {
                entry->value = entry->definition->value;
                entry->unlocked = entry->definition->unlocked;
            }
}
