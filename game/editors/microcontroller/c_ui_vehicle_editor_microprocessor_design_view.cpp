/*
 * Gives every design panel its fixed size on construction, when definition is still null until
 * set_definition supplies a design.
 */
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_design_view.h"

c_ui_vehicle_editor_microprocessor_design_view::c_ui_vehicle_editor_microprocessor_design_view()
{
    width = view_width;
    height = view_height;
}

void c_ui_vehicle_editor_microprocessor_design_view::clear(mm_ui_context&) {}

void c_ui_vehicle_editor_microprocessor_design_view::refresh_from_definition(mm_ui_context&) {}
