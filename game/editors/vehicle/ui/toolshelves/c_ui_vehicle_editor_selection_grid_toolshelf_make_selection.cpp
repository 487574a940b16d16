/*
 * Fills a side panel with the tools for choosing a region of the vehicle: two toggles and four
 * plain buttons, each tied to a command number. The container's init creates the panel and passes
 * it to side_toolshelf_hold. The panel's own init adds the entries from top to bottom, calls
 * finish with the panel's height and lights the move toggle.
 */
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_make_selection.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"

namespace
{

constexpr uint32_t selection_gizmo_move = 80;
constexpr uint32_t selection_gizmo_resize = 81;
constexpr uint32_t reset_selection = 82;
constexpr uint32_t cut_selection = 83;
constexpr uint32_t copy_selection = 84;
constexpr uint32_t open_load_to_clipboard = 88;

using panel = c_ui_vehicle_editor_selection_grid_toolshelf_make_selection::selection_grid_toolshelf;

} // namespace

c_ui_vehicle_editor_selection_grid_toolshelf_make_selection::
    c_ui_vehicle_editor_selection_grid_toolshelf_make_selection()
    : c_ui_element_clip_container(0.0f, 0.0f, 0.0f, 0.0f, 3, mm_color8{})
{
}

void c_ui_vehicle_editor_selection_grid_toolshelf_make_selection::init(mm_ui_context& ctx)
{
    toolshelf = new selection_grid_toolshelf;
    side_toolshelf_hold(ctx, *this, toolshelf);
}

panel::selection_grid_toolshelf()
{
    // Set before init adds the move and resize toggles to the group.
    toggle_group.exclusive = 1;
}

void panel::init(mm_ui_context& ctx)
{
    c_ui_vehicle_editor_side_toolshelf::init(ctx);
    move_button = add_toggle(ctx, 0.0f, "move_axis", selection_gizmo_move, &toggle_group,
                             {"MOVE GRID", "Move the selection grid."});
    resize_button = add_toggle(ctx, -0.14f, "resize", selection_gizmo_resize, &toggle_group,
                               {"RESIZE GRID", "Resize the selection grid."});
    reset_button = add_button(ctx, -0.28f, "reset_selection", reset_selection,
                              {"RESET GRID", "Reset the selection grid to its default size."});
    // Buttons are 0.14 apart and a separator adds 0.025: the reset button's slot ends at -0.42,
    // the line follows at -0.4325 and the next button at -0.445.
    separator_top = add_separator(ctx, -0.4325f);
    cut_button = add_button(ctx, -0.445f, "cut", cut_selection,
                            {"MOVE/CUT", "Cut the contents of the selection grid from your vehicle. Logic links to "
                                         "other parts of your vehicle will be preserved the first time you paste."});
    copy_button =
        add_button(ctx, -0.585f, "copy", copy_selection, {"COPY", "Copy the contents of the selection grid."});
    separator_bottom = add_separator(ctx, -0.7375f);
    load_button = add_button(ctx, -0.75f, "load", open_load_to_clipboard,
                             {"LOAD CONTENT", "Load a subassembly into the selection grid."});
    // The last slot ends at -0.75 - 0.14 = -0.89, which is panel_height, so another entry needs a
    // larger constant too.
    finish(ctx, panel_height);
    toggle_group.set_toggled(ctx, move_button, true);
}
