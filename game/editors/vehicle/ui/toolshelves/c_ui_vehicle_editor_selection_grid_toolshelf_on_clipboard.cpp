/*
 * Builds the side panel whose commands act on the clipboard's content. The container's init
 * creates the panel and passes it to side_toolshelf_hold, and the panel's init adds five plain
 * buttons and two separators before finish gets the height. None of the buttons is a toggle, so
 * there is no group to set up.
 */
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"

namespace
{

// The same number as in the panel for making a selection, so the two reset buttons push one
// command, although their tooltips word its effect differently.
constexpr uint32_t reset_selection = 82;
constexpr uint32_t paste_clipboard = 85;
constexpr uint32_t drop_clipboard = 86;
constexpr uint32_t open_save_selection = 87;
constexpr uint32_t clear_external_logic = 89;

using panel = c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard::selection_grid_toolshelf;

} // namespace

c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard::c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard()
    : c_ui_element_clip_container(0.0f, 0.0f, 0.0f, 0.0f, 3, mm_color8{})
{
}

void c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard::init(mm_ui_context& ctx)
{
    toolshelf = new selection_grid_toolshelf;
    side_toolshelf_hold(ctx, *this, toolshelf);
}

void panel::init(mm_ui_context& ctx)
{
    c_ui_vehicle_editor_side_toolshelf::init(ctx);
    paste_button = add_button(ctx, 0.0f, "paste", paste_clipboard,
                              {"PASTE", "Paste the contents of the selection grid onto your vehicle. Pasted "
                                        "components will have their own bodies and must be merged to attach them to "
                                        "your vehicle."});
    clear_logic_button = add_button(ctx, -0.14f, "clear_logic", clear_external_logic,
                                    {"CLEAR EXTERNAL LOGIC",
                                     "Sever any logic links that extend outside the selection. This will happen "
                                     "automatically when pasting a cut selection for the first time."});
    reset_button = add_button(ctx, -0.28f, "reset_selection", reset_selection,
                              {"RESET GRID", "Reset the selection grid to its initial position/orientation."});
    separator_top = add_separator(ctx, -0.4325f);
    save_button = add_button(ctx, -0.445f, "save", open_save_selection,
                             {"SAVE CONTENT", "Save the current selection grid as a new vehicle."});
    // The save button's slot ends at -0.445 - 0.14 = -0.585; the line follows 0.0125 lower and the
    // last button another 0.0125 lower, at -0.61.
    separator_bottom = add_separator(ctx, -0.5975f);
    clear_selection_button = add_button(ctx, -0.61f, "clear_selection", drop_clipboard,
                                        {"CLEAR CONTENT",
                                         "Clear the contents of the selection grid to make a new selection."});
    // The last slot ends at -0.61 - 0.14 = -0.75, which is panel_height; adding or removing an
    // entry changes that constant as well.
    finish(ctx, panel_height);
}
