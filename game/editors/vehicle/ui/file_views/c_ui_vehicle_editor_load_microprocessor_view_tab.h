#pragma once

#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"

// A tab of the load microcontroller view: the vehicle view's tab, its tiles always posting
// the load command.
class c_ui_vehicle_editor_load_microprocessor_view::tab : public c_ui_vehicle_editor_load_vehicle_view::tab
{
public:
    tab(float x_offset, float y_offset, float box_width, float box_height, const mm_string& text,
        mm_file_system* files, uint32_t remove);
};
