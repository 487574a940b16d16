#pragma once

#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/vehicle/ui/file_views/workshop_install_record.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_tab_button_group;
class mm_file_system;

// The microcontroller editor's panel for picking a microcontroller to load: saved designs,
// subscribed Workshop microcontrollers and the autosave backups, one tab each. Its tiles post
// the microcontroller editor's commands; it loads nothing itself.
class c_ui_vehicle_editor_load_microprocessor_view : public c_ui_element_view_container
{
public:
    class tab;

    static constexpr uint32_t tab_saved_index = 0;
    static constexpr uint32_t tab_workshop_index = 1;
    static constexpr uint32_t tab_backups_index = 2;
    // Posted by a tile, by a delete button and by the back button.
    static constexpr uint32_t select_command = 128;
    static constexpr uint32_t delete_command = 126;
    static constexpr uint32_t back_command = 12;

    // Children, made by init.
    c_ui_element_tab_button_group* tab_buttons = nullptr;
    tab* tab_saved = nullptr;
    tab* tab_workshop = nullptr;
    tab* tab_backups = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    mm_file_system* file_system = nullptr;
    uint32_t current_tab = tab_saved_index;
    // Installed items of the query not yet shown in the Workshop tab.
    mm_queue<workshop_install_record> workshop_results;
    c_steam_ugc_query_handler workshop_query;

    explicit c_ui_vehicle_editor_load_microprocessor_view(mm_file_system* files);

    // The tab row, the three tabs and the back button; the view starts hidden on tab 0.
    void init(mm_ui_context& ctx) override;
    // The children, then the Workshop items that came in.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Drops the query and its pending answer first, then the queued items and the children.
    void release(mm_ui_context& ctx) override;
    // Merges every folder into its tab again and asks the Workshop anew.
    virtual void refresh(mm_ui_context& ctx);

    // Shows tab `index` alone, animated, with its button selected.
    void select_tab(uint32_t index);
    static void on_saved_tab_pressed(mm_ui_context& ctx, void* view);
    static void on_workshop_tab_pressed(mm_ui_context& ctx, void* view);
    static void on_backups_tab_pressed(mm_ui_context& ctx, void* view);
    // The query's answer, one page at a time, with the view as user data.
    static void on_workshop_query_results(const mm_queue<workshop_item_details>& results, void* view);
    void add_workshop_items(mm_ui_context& ctx);
    // The tab with this number; null for another number.
    tab* tab_numbered(uint32_t index) const;
};
