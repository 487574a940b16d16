#pragma once

class c_ui_element_file_grid;
class c_ui_element_scroll_container;
class mm_ui_context;

// Tells the grid which band of it the scroll container shows, so that only the tiles near
// the window hold their previews. Called once per update by the panel that holds both.
void file_grid_update_visible(mm_ui_context& ctx, c_ui_element_file_grid& grid,
                              const c_ui_element_scroll_container& scroll);
