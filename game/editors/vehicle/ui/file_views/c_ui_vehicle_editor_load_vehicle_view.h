#pragma once

#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/vehicle/ui/file_views/workshop_install_record.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_tab_button_group;
class mm_file_system;

// The panel in which the player picks a vehicle to load: saved vehicles, subscribed Workshop
// vehicles, the game's presets and the autosave backups, one tab each. It loads nothing
// itself: its tiles post the owner's commands, and the owner reads `current_tab` and that
// tab's grid to know which file was chosen.
class c_ui_vehicle_editor_load_vehicle_view : public c_ui_element_view_container
{
public:
    class tab;

    // The tab numbers; 3 is not used.
    static constexpr uint32_t tab_saved_index = 0;
    static constexpr uint32_t tab_workshop_index = 1;
    static constexpr uint32_t tab_presets_index = 2;
    static constexpr uint32_t tab_backups_index = 4;
    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.8f;
    static constexpr float tab_row_height = 0.095f;
    // Of every tab under the tab row.
    static constexpr float tab_height = view_height - tab_row_height - 0.14f - 0.05f;

    // Children, made by init.
    c_ui_element_tab_button_group* tab_buttons = nullptr;
    tab* tab_saved = nullptr;
    tab* tab_workshop = nullptr;
    tab* tab_presets = nullptr;
    tab* tab_backups = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    // Every listing and preview read of the view and its grids goes through it.
    mm_file_system* file_system = nullptr;
    uint32_t select_command = 0;
    // 0: no tile gets a delete button.
    uint32_t delete_command = 0;
    uint32_t back_command = 0;
    uint32_t current_tab = tab_saved_index;
    // Installed items of the query not yet shown in the Workshop tab.
    mm_queue<workshop_install_record> workshop_results;
    c_steam_ugc_query_handler workshop_query;

    c_ui_vehicle_editor_load_vehicle_view(mm_file_system* files, uint32_t select, uint32_t remove, uint32_t back);

    // The tab row, the four tabs and the back button; the view starts hidden on tab 0.
    void init(mm_ui_context& ctx) override;
    // The children, then the Workshop items that came in.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The tab row, each tab (combined with its own fade) and the back button.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Drops the query and its pending answer first, so that no page reaches a view whose
    // tabs are gone, then the queued items and the children.
    void release(mm_ui_context& ctx) override;
    // Merges every folder into its tab again and sends the Workshop query anew; tiles are
    // only added and updated, never removed.
    virtual void refresh(mm_ui_context& ctx);

    // Shows tab `index` alone, animated, with its button selected.
    void select_tab(uint32_t index);
    // The tab buttons' clicks, with the view as user data.
    static void on_saved_tab_pressed(mm_ui_context& ctx, void* view);
    static void on_workshop_tab_pressed(mm_ui_context& ctx, void* view);
    static void on_presets_tab_pressed(mm_ui_context& ctx, void* view);
    static void on_backups_tab_pressed(mm_ui_context& ctx, void* view);
    // The query's answer, one page at a time, with the view as user data.
    static void on_workshop_query_results(const mm_queue<workshop_item_details>& results, void* view);
    // Shows the queued Workshop items in tab 1.
    void add_workshop_items(mm_ui_context& ctx);
    // The tab with this number; null for another number.
    tab* tab_numbered(uint32_t index) const;

private:
    void send_workshop_query();
};
