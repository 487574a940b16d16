#pragma once

#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"

#include <cstdint>

// The vehicle editor's vehicle chooser with the mission editor's codes, remembering which
// vehicle component the chosen file is for.
class c_ui_mission_editor_load_vehicle_view : public c_ui_vehicle_editor_load_vehicle_view
{
public:
    // The id of the vehicle component whose file the chosen vehicle replaces; 0 while a new
    // vehicle component is being added. Written by the editor.
    uint32_t replace_target = 0;

    using c_ui_vehicle_editor_load_vehicle_view::c_ui_vehicle_editor_load_vehicle_view;
};
