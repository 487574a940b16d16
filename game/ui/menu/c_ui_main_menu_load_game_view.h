#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_file_grid;
class c_ui_element_file_thumbnail;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;
class c_ui_element_tool_shelf;
class mm_file_system;

// The saved games of the user folder as a grid of tiles, newest first, to load or delete
// one. Opening, deleting and Back are commands its owner handles; the grid remembers the
// tile clicked last, which the owner reads as the chosen save.
class c_ui_main_menu_load_game_view : public c_ui_element_composite_ext
{
public:
    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.8f;

    // Children made by init.
    c_ui_element_rectangle* separator = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_scroll_container* scroll_window = nullptr;
    // Lists the saves; the tiles read their pictures through it.
    mm_file_system* file_system = nullptr;
    uint32_t open_command = 0;
    uint32_t delete_command = 0;
    uint32_t back_command = 0;
    float alpha = 0.0f;
    // Set by the owner.
    bool shown = false;
    // Set by the menu state: reached from the multiplayer view.
    bool multiplayer = false;
    c_ui_element_text* title = nullptr;
    c_ui_element_file_grid* grid = nullptr;
    c_ui_element_tool_shelf* shelf = nullptr;
    // The title's text id, set by the owner; the title follows it at the next update.
    uint32_t title_text = 15;

    c_ui_main_menu_load_game_view(mm_file_system* files, uint32_t open, uint32_t remove, uint32_t back);

    // Builds the frame and lists the saves.
    void init(mm_ui_context& ctx) override;
    // Lists the "saves" folder again into an empty grid, newest first.
    virtual void refresh(mm_ui_context& ctx);
    // One fade step, the grid's visible band, then the children.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Separator, title, shelf, back button and scroll window.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Every click of the frame goes to the grid, which remembers it.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
    // Nothing while not shown: a faded-out grid must not take clicks.
    mm_ui_element* hit_test(float x, float y) override;
    // The tile clicked last, while it is a save's tile; null otherwise.
    c_ui_element_file_thumbnail* selected_save() const;
    // The chosen save's folder name under "saves"; empty for none.
    mm_string selected_save_name() const;

private:
    void show_title(mm_ui_context& ctx);
    uint32_t shown_title_text = 0;
};
