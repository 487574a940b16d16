#pragma once

#include <cstdint>

// What the mission editor's screen shows; the editor maps each of its activities to one.
enum e_mission_editor_page : int32_t
{
    mission_editor_page_playlist = 0,
    mission_editor_page_backdrop = 1,
    mission_editor_page_location = 2,
    mission_editor_page_load = 3,
    mission_editor_page_save = 4,
    mission_editor_page_save_name = 5,
    mission_editor_page_overwrite = 6,
    mission_editor_page_workshop = 7,
    mission_editor_page_delete_addon = 8,
    mission_editor_page_location_selector = 9,
    mission_editor_page_env_mod_location_selector = 10,
    mission_editor_page_upload = 11,
    mission_editor_page_overwrite_workshop = 12,
    mission_editor_page_busy = 13,
    mission_editor_page_thumbnail_picker = 14,
    mission_editor_page_loading = 15,
    mission_editor_page_message = 16,
    mission_editor_page_new_addon = 18,
    mission_editor_page_delete_location = 19,
    mission_editor_page_delete_env_mod_location = 20,
    mission_editor_page_delete_component = 23,
    mission_editor_page_set_vehicle_parent = 32,
    mission_editor_page_link_node = 33,
    mission_editor_page_placing_object = 34,
    mission_editor_page_selected_object = 35,
    mission_editor_page_load_vehicle = 36,
    mission_editor_page_script = 37,
};

// A modal page dims the world and keeps the pointer off the bars under it.
constexpr bool mission_editor_page_is_modal(int32_t page)
{
    return (page >= 3 && page <= 31) || page == 36;
}
