#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_file_grid;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;
class c_ui_element_tool_shelf;
class mm_file_system;

// The panel in which the player picks where the vehicle or the selection is saved: the saved
// vehicles behind a "new" tile. It saves nothing itself: its tiles post the owner's commands,
// and the owner reads the grid's chosen tile and sets the title.
class c_ui_vehicle_editor_save_vehicle_view : public c_ui_element_view_container
{
public:
    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.8f;

    // Children, made by init.
    c_ui_element_text* title_text = nullptr;
    c_ui_element_rectangle* separator = nullptr;
    c_ui_element_scroll_container* scroll = nullptr;
    c_ui_element_file_grid* grid = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_tool_shelf* shelf = nullptr;
    uint32_t select_command = 0;
    uint32_t new_command = 0;
    uint32_t delete_command = 0;
    uint32_t back_command = 0;
    // The alpha the parts got last.
    uint8_t applied_alpha = 255;
    mm_file_system* file_system = nullptr;

    c_ui_vehicle_editor_save_vehicle_view(mm_file_system* files, uint32_t select, uint32_t add, uint32_t remove,
                                          uint32_t back);

    // The title, shelf, separator, grid and back button; starts hidden.
    void init(mm_ui_context& ctx) override;
    // The children, then the grid learns which of its tiles show.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Every part, when the alpha changed.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Merges "data/vehicles" into the grid again: new files are added, changed ones updated.
    void refresh(mm_ui_context& ctx);
};
