/*
 * Gives the script panel its fixed size and swaps the bound node by pointer alone, null included.
 */
#include "game/editors/microcontroller/c_ui_microprocessor_editor_script_editor.h"

c_ui_microprocessor_editor_script_editor::c_ui_microprocessor_editor_script_editor()
{
    width = view_width;
    height = view_height;
}

void c_ui_microprocessor_editor_script_editor::set_script(mm_ui_context&, c_microprocessor_component_base* bound)
{
    node = bound;
}
