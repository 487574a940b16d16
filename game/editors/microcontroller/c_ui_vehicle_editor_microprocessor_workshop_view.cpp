/*
 * Gives the panel its fixed size at construction; no child elements are built here.
 */
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_workshop_view.h"

c_ui_vehicle_editor_microprocessor_workshop_view::c_ui_vehicle_editor_microprocessor_workshop_view(
    mm_file_system* files)
    : file_system(files)
{
    width = view_width;
    height = view_height;
}
