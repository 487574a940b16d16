#pragma once

// The editor clicks' steps, which the microcontroller's route and the component clicks carry
// on: one numbering for the three journeys, which pass from one's steps to another's
// (journey_editor_clicks.cpp, journey_microcontroller_clicks.cpp, journey_component_clicks.cpp).
#include "engine/foundation/image/mm_color8.h"
#include "session_peer/session_peer_frame.h"

#include <cstdint>

class c_application;
class c_application_state_game;
class c_game_state_vehicle_editor;
class mm_platform;

namespace session_peer
{

// The palette's red, which the journeys paint with.
constexpr mm_color8 journey_paint{255, 0, 43, 255};

inline bool same_color(const mm_color8& a, const mm_color8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The editor clicks' own steps, then the microcontroller route's.
enum e_editor_clicks_step : uint32_t
{
    editor_title,
    editor_career_loading,
    editor_reaching,
    editor_interacting,
    editor_opening,
    editor_settling,
    editor_hovering,
    editor_placing,
    editor_button_aim,
    editor_button_click,
    editor_button_placed,
    editor_lamp_aim,
    editor_lamp_click,
    editor_lamp_placed,
    editor_logic_mode,
    editor_link_aim,
    editor_link_press,
    editor_link_drag,
    editor_link_release,
    editor_linked,
    editor_wired_picture,
    editor_paint_mode,
    editor_paint_swatch,
    editor_paint_aim,
    editor_paint_click,
    editor_painted,
    editor_painted_picture,
    editor_wired,
    editor_save_view,
    editor_save_name,
    editor_saved,
    editor_clear_dialog,
    editor_cleared,
    editor_load_view,
    editor_loaded,
    editor_save_over_view,
    editor_overwrite_dialog,
    editor_saved_over,
    editor_spawning,
    editor_spawned,
    editor_spawn_picture,
    editor_to_menu,
    editor_quitting,
    // The microcontroller route, after the editor has settled on its one block.
    mc_enter,
    mc_entered,
    mc_logic,
    mc_chooser_open,
    mc_searched,
    mc_chosen,
    mc_chooser_closed,
    mc_place_hover,
    mc_placed,
    mc_link_hover,
    mc_link_press,
    mc_link_drag,
    mc_link_release,
    mc_linked,
    mc_constant_aim,
    mc_constant_focus,
    mc_constant_drawer,
    mc_constant_typing,
    mc_constant_set,
    mc_script_aim,
    mc_script_focus,
    mc_script_drawer,
    mc_script_open,
    mc_script_typing,
    mc_script_typed,
    mc_script_checked,
    mc_script_done,
    mc_logic_picture,
    mc_save_view,
    mc_save_name,
    mc_saved,
    mc_back,
    mc_vehicle_chooser_open,
    mc_vehicle_searched,
    mc_vehicle_chosen,
    mc_vehicle_chooser_closed,
    mc_vehicle_hover,
    mc_vehicle_placed,
    mc_spawning,
    mc_spawned,
    mc_done,
};

// The component editor's steps, then the component clicks' in the vehicle editor.
enum e_component_clicks_step : uint32_t
{
    ce_title = mc_done + 1,
    ce_opening,
    ce_box_focus,
    ce_box_typed,
    ce_load_question,
    ce_loaded,
    ce_add_voxel_mode,
    ce_orbit_start,
    ce_orbit_press,
    ce_orbit_turn,
    ce_zoom,
    ce_face_aim,
    ce_face_click,
    ce_voxel_added,
    ce_node_mode,
    ce_node_aim,
    ce_node_click,
    ce_node_added,
    ce_label_focus,
    ce_label_typed,
    ce_type_stepping,
    ce_type_set,
    ce_rename_focus,
    ce_rename_typed,
    ce_saving,
    ce_saved_picture,
    ce_exit_question,
    ce_to_title,
    // In the vehicle editor at the start workbench.
    cc_chooser_open,
    cc_searched,
    cc_statistics,
    cc_chooser_closed,
    cc_hover,
    cc_placed,
    cc_spawn,
    cc_done,
};

// The drives' steps: the built car's placements and wires or the preset's load, then the
// spawned vehicle driven (journey_drive_clicks.cpp).
enum e_drive_clicks_step : uint32_t
{
    dc_build = cc_done + 1,
    dc_preset_load,
    dc_preset_tab,
    dc_preset_entry,
    dc_preset_loaded,
    dc_spawn,
    dc_spawned,
    dc_settled,
    dc_walk,
    dc_sit_press,
    dc_seated,
    dc_throttle,
    dc_coast,
    dc_leave_press,
    dc_left,
    dc_pause,
    dc_save_view,
    dc_save_name_focus,
    dc_save_name_typed,
    dc_save_confirm,
    dc_saved,
};

// The editor clicks' step: the microcontroller's and the component chooser's steps go on to
// their own.
void step_editor_clicks(mm_platform& platform, c_application& application, const frame_view& view);
// The microcontroller route, from mc_enter on.
void step_microcontroller_clicks(mm_platform& platform, c_application_state_game* game, const frame_view& view,
                                 c_game_state_vehicle_editor* editor);
// The drives, from dc_build on.
void step_drive_clicks(mm_platform& platform, const frame_view& view, c_application_state_game* game,
                       c_game_state_vehicle_editor* editor);
// The component clicks in the vehicle editor, from cc_chooser_open on.
void step_component_chooser_clicks(mm_platform& platform, c_application_state_game* game, const frame_view& view,
                                   c_game_state_vehicle_editor* editor);

} // namespace session_peer
