#pragma once

#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_side_toolshelf.h"

// Logic mode: six toggles choosing the one kind of logic links and nodes the editor draws
// (on/off and number, composite, electric, video, audio, rope); pressing the lit one turns
// all off, and then none are drawn. Each toggle's bar takes its kind's palette colour.
class c_ui_vehicle_editor_toolshelf_logic_mode : public c_ui_element_clip_container
{
public:
    class logic_toolshelf;

    logic_toolshelf* toolshelf = nullptr;

    // At (0, 0), anchor 3; the size follows the panel.
    c_ui_vehicle_editor_toolshelf_logic_mode();

    void init(mm_ui_context& ctx) override;
    // Every toggle's bar in the current palette's colour of its kind.
    void refresh_colors(mm_ui_context& ctx);
};

class c_ui_vehicle_editor_toolshelf_logic_mode::logic_toolshelf : public c_ui_vehicle_editor_side_toolshelf
{
public:
    static constexpr float panel_height = 0.84f;

    // Not exclusive: at most one lit, none after the lit one is pressed.
    c_ui_toggle_group toggle_group;
    c_ui_element_point_button_toggle* data_button = nullptr;
    c_ui_element_point_button_toggle* composite_button = nullptr;
    c_ui_element_point_button_toggle* electric_button = nullptr;
    c_ui_element_point_button_toggle* video_button = nullptr;
    c_ui_element_point_button_toggle* audio_button = nullptr;
    c_ui_element_point_button_toggle* rope_button = nullptr;

    // The data toggle lit.
    void init(mm_ui_context& ctx) override;
    // See the holder's refresh_colors.
    void refresh_colors(mm_ui_context& ctx);
};
