#pragma once

#include <cstdint>

// What the mission editor is doing: each view shows one screen, message or popup (or, for
// delete_selected_component, acts and leaves) and decides what clicks and keys mean. The
// editor is always in exactly one.
enum e_mission_editor_view : uint32_t
{
    mission_editor_view_overview = 0,
    mission_editor_view_load = 1,
    mission_editor_view_save = 2,
    mission_editor_view_save_name = 3,
    mission_editor_view_overwrite_confirm = 4,
    mission_editor_view_delete_addon_confirm = 5,
    mission_editor_view_workshop = 6,
    mission_editor_view_thumbnail_picker = 7,
    mission_editor_view_loading = 8,
    mission_editor_view_overwrite_workshop_confirm = 9,
    mission_editor_view_upload_confirm = 10,
    mission_editor_view_upload_failed = 11,
    mission_editor_view_update_failed = 12,
    mission_editor_view_upload_complete = 13,
    mission_editor_view_update_complete = 14,
    mission_editor_view_uploading = 15,
    mission_editor_view_upload_errors = 16,
    mission_editor_view_blank = 17,
    mission_editor_view_spawn_errors = 18,
    mission_editor_view_new_addon_confirm = 19,
    mission_editor_view_delete_location_confirm = 20,
    mission_editor_view_delete_env_mod_location_confirm = 21,
    mission_editor_view_delete_selected_component = 22,
    mission_editor_view_choose_location_tile = 23,
    mission_editor_view_choose_env_mod_location_tile = 24,
    mission_editor_view_set_vehicle_parent = 25,
    mission_editor_view_location = 26,
    mission_editor_view_component_selected = 27,
    mission_editor_view_place_component = 28,
    mission_editor_view_choose_vehicle = 29,
    mission_editor_view_script_editor = 30,
    mission_editor_view_link_graph_nodes = 31,
};

constexpr uint32_t mission_editor_view_count = 32;

// The views in which a component may be selected; leaving them clears the selection.
constexpr bool mission_editor_view_in_location_group(uint32_t view)
{
    return view == mission_editor_view_delete_selected_component || view == mission_editor_view_set_vehicle_parent ||
           view == mission_editor_view_location || view == mission_editor_view_component_selected ||
           view == mission_editor_view_place_component || view == mission_editor_view_choose_vehicle ||
           view == mission_editor_view_link_graph_nodes;
}
