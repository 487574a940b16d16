#pragma once

#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/vehicle/ui/file_views/workshop_published_record.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_tab_button_group;
class mm_file_system;

// The microcontroller editor's panel for picking where to save: the saved designs behind a
// "new" tile, or one of the player's published Workshop microcontrollers to update, behind a
// "new" row. Its tiles and rows post the microcontroller editor's commands.
class c_ui_vehicle_editor_save_microprocessor_view : public c_ui_element_view_container
{
public:
    class tab;
    class list_tab;

    static constexpr uint32_t tab_saved_index = 0;
    static constexpr uint32_t tab_workshop_index = 1;
    static constexpr uint32_t back_command = 12;
    // The saved tab's tiles: save over, delete, and the "new" tile.
    static constexpr uint32_t save_over_command = 124;
    static constexpr uint32_t delete_command = 126;
    static constexpr uint32_t save_new_command = 122;
    // The Workshop list's rows: update the item, and the "new" row.
    static constexpr uint32_t update_item_command = 115;
    static constexpr uint32_t upload_new_command = 114;

    // Children, made by init.
    c_ui_element_point_button* back_button = nullptr;
    // The alpha the parts got last.
    uint8_t applied_alpha = 255;
    mm_file_system* file_system = nullptr;
    c_ui_element_tab_button_group* tab_buttons = nullptr;
    tab* tab_saved = nullptr;
    list_tab* tab_workshop = nullptr;
    uint32_t current_tab = tab_saved_index;
    // Published items of the query not yet shown in the Workshop list.
    mm_queue<workshop_published_record> workshop_results;
    c_steam_ugc_query_handler workshop_query;

    explicit c_ui_vehicle_editor_save_microprocessor_view(mm_file_system* files);

    // The tab row, both tabs and the back button; starts hidden on the saved tab.
    void init(mm_ui_context& ctx) override;
    // The children, then the published items that came in.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Drops the query and its pending answer first, then the queued items and the children.
    void release(mm_ui_context& ctx) override;
    // Merges the saved designs again, empties the Workshop list to its "new" row and asks the
    // Workshop for the player's published microcontrollers.
    void refresh(mm_ui_context& ctx);

    static void on_saved_tab_pressed(mm_ui_context& ctx, void* view);
    static void on_workshop_tab_pressed(mm_ui_context& ctx, void* view);
    // The query's answer, one page at a time, with the view as user data.
    static void on_workshop_query_results(const mm_queue<workshop_item_details>& results, void* view);
    // Shows the queued published items in the Workshop list, one row per item.
    void add_workshop_items(mm_ui_context& ctx);

private:
    void show_tab(uint32_t index);
};
