#pragma once

#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_slideout_toolshelf.h"

class c_ui_element_point_button;
class c_ui_element_point_button_toggle;

// The settings box's camera strip: reset the camera, and orbit or free mode (one lit,
// orbit at first).
class camera_toolshelf : public c_ui_vehicle_editor_slideout_toolshelf
{
public:
    c_ui_toggle_group toggle_group;
    c_ui_element_point_button* reset_camera_button = nullptr;
    c_ui_element_point_button_toggle* orbit_button = nullptr;
    c_ui_element_point_button_toggle* free_button = nullptr;

    using c_ui_vehicle_editor_slideout_toolshelf::c_ui_vehicle_editor_slideout_toolshelf;

    void init(mm_ui_context& ctx) override;
};
