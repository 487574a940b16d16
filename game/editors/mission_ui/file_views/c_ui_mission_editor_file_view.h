#pragma once

#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_tab_button_group;
class mm_file_system;

// What the mission editor's load and save views share: the "Saved" / "Workshop" tab row over
// two file-list tabs, Back, and the Workshop query that fills the second tab. Keys stop at
// the view, so none reaches the editor behind it.
class c_ui_mission_editor_file_view : public c_ui_element_view_container
{
public:
    // A heading, the spinner, a rule and a scrolling file list.
    using tab = c_ui_vehicle_editor_save_microprocessor_view::list_tab;

    static constexpr int32_t tab_saved_index = 0;
    static constexpr int32_t tab_workshop_index = 1;
    // Row keys: how the editor resolves a row's path.
    static constexpr int32_t user_data_root = 4;
    static constexpr int32_t absolute_root = 3;

    // Children, made by init.
    c_ui_element_tab_button_group* tabs = nullptr;
    tab* saved_tab = nullptr;
    tab* workshop_tab = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    // Every listing goes through it; not owned.
    mm_file_system* file_system = nullptr;
    int32_t current_tab = tab_saved_index;
    c_steam_ugc_query_handler workshop_query;

    explicit c_ui_mission_editor_file_view(mm_file_system* files);

    // Every key is answered handled.
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& commands, e_key_code key,
                uint32_t modifiers) override;
    // The tab row, both tabs and Back.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Drops the query and its pending answer first, so that no page reaches a view whose
    // tabs are gone, then the children.
    void release(mm_ui_context& ctx) override;

    // Shows tab `index` alone, animated, with its button selected.
    void show_tab(int32_t index);
    static void on_saved_tab(mm_ui_context& ctx, void* view);
    static void on_workshop_tab(mm_ui_context& ctx, void* view);

protected:
    // The view hidden at once at its size, and the tab row.
    void init_frame(mm_ui_context& ctx);
    // Back as a leaf child, then the Saved tab shown.
    void finish_frame(mm_ui_context& ctx, uint32_t back_code);
    // Sends the query for the player's subscribed (1) or published (0) items anew, with no
    // tag filter; the Workshop tab's spinner runs until its last page.
    void send_workshop_query(uint32_t subscribed, c_steam_ugc_query_handler::result_callback_t callback);
    // After a page was taken: the spinner stops with the last page.
    void workshop_page_taken();
};
