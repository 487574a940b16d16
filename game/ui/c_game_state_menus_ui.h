#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/states/c_game_state_menus.h"

class mm_file_system;

// The in-game menus' service to the game states: the seat panels and photo mode, made for
// them and driven on their behalf. The running game's application state holds one.
class c_game_state_menus_ui : public c_game_state_menus
{
public:
    mm_ui_element* make_driving_controls(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y,
                                         uint32_t anchor) override;
    mm_ui_element* make_trim(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y,
                             uint32_t anchor) override;
    mm_ui_element* make_photo_mode(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                   const int32_t (&codes)[10]) override;

    // The simulation's commands, events and key handling on the panels above; each takes
    // the widget its make operation gave.
    void set_driving_control_labels(mm_ui_context& ctx, mm_ui_element& panel, const mm_string& seat_name,
                                    const mm_string& labels) override;
    // Collapses an expanded panel and expands a collapsed one; ignored while it moves.
    void toggle_driving_controls_collapsed(mm_ui_context& ctx, mm_ui_element& panel) override;
    void set_trim_values(mm_ui_context& ctx, mm_ui_element& panel, const float (&values)[4]) override;
    void reset_photo_mode(mm_ui_context& ctx, mm_ui_element& panel, float field_of_view, float day_fraction) override;
    // A selector's value by its English caption ("" the tab selector).
    int32_t get_photo_mode_value(mm_ui_element& panel, const mm_string& caption) override;
    bool get_photo_mode_slider(mm_ui_element& panel, uint32_t index, photo_mode_slider& out) override;
    uint8_t photo_mode_override_time(mm_ui_element& panel) override;
    void show_photo_mode_page(mm_ui_context& ctx, mm_ui_element& panel, int32_t page) override;
    void set_photo_mode_logo(mm_ui_context& ctx, mm_ui_element& panel, bool shown, uint32_t anchor, float x,
                             float y) override;
    // The logo's colour word.
    void set_photo_mode_logo_color(mm_ui_context& ctx, mm_ui_element& panel, uint32_t color) override;
    // The frame laid out for the UI's width and height.
    void apply_photo_mode_border(mm_ui_context& ctx, mm_ui_element& panel, float width, float height) override;
    // A row by its English caption shown or hidden.
    void set_photo_mode_row_visible(mm_ui_context& ctx, mm_ui_element& panel, const mm_string& caption,
                                    bool shown) override;

    // --- Photo mode in the render pass.
    // While photo mode is on, before the world draws: the grading the controls ask for.
    void update_photo_mode(mm_ui_context& ctx, mm_ui_element& panel, render_colour_grading& grading) override;
    // Every frame: panel, logo and frame shown by the mode, laid out for the parent's size.
    void refresh_photo_mode(mm_ui_context& ctx, mm_ui_element& panel, bool photo_mode_on, bool ui_hidden,
                            bool resized) override;

    // The pause menu's settings view (c_game_state_menus_ui_settings.cpp).
    c_ui_element_composite_ext* make_pause_menu_settings_view(mm_ui_context& ctx, c_ui_element_composite_ext& parent,
                                                              int32_t apply, int32_t back, int32_t reset_confirm,
                                                              int32_t reset, int32_t reset_cancel) override;
    // The settings view shown or hidden; other views only made visible or not.
    void set_pause_menu_view_shown(mm_ui_context& ctx, c_ui_element_composite_ext& view, bool shown) override;
    void reload_pause_menu_settings(mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                    c_application_data* data) override;
    void set_pause_menu_settings_volumes(mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                         const float (&percent)[5]) override;
    void load_pause_menu_settings(mm_platform& platform, mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                  c_application_data& data, const mm_platform_pad* pads) override;
    void apply_pause_menu_settings(mm_platform& platform, mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                   c_application_data& data) override;
    void reset_pause_menu_settings(mm_platform& platform, mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                   c_application_data& data) override;
    void ask_reset_pause_menu_settings(mm_ui_context& ctx, c_ui_element_composite_ext& view) override;
    void close_pause_menu_settings_dialog(mm_ui_context& ctx, c_ui_element_composite_ext& view) override;
    void update_pause_menu_settings(mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                    c_application_data& data) override;
    bool pause_menu_settings_dialog_open(c_ui_element_composite_ext& view) override;
    void update_pause_menu_key_rows(mm_ui_context& ctx, c_ui_element_composite_ext& view,
                                    const mm_platform_pad* pads) override;

    // The wardrobe's character creator (c_game_state_menus_ui_creator.cpp); each takes the
    // panel its make operation gave. Rows are found by the code they queue.
    mm_ui_element* make_character_creator(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                          const int32_t (&codes)[27]) override;
    void character_creator_set_appearance(mm_ui_context& ctx, mm_ui_element& panel,
                                          const character_appearance& appearance) override;
    // False for a code no row queues and for a row without options.
    bool character_creator_row_value(mm_ui_element& panel, uint32_t code, bool male, int32_t& value) override;
    void character_creator_row_options(mm_ui_element& panel, uint32_t code, bool male,
                                       mm_queue<int32_t>& options) override;
    uint32_t character_creator_page(mm_ui_element& panel) override;
    // The selector moved to the page too, so the two never disagree.
    void character_creator_show_page(mm_ui_context& ctx, mm_ui_element& panel, uint32_t page) override;
    void character_creator_set_colour(mm_ui_context& ctx, mm_ui_element& panel, uint32_t answer_code,
                                      mm_color8 colour) override;
    void character_creator_open_picker(mm_ui_context& ctx, mm_ui_element& panel, uint32_t answer_code,
                                       mm_color8 colour, bool skin_palette) override;
    // Cancel: hidden, the buttons unmarked; nothing recorded.
    void character_creator_close_picker(mm_ui_context& ctx, mm_ui_element& panel) override;
    bool character_creator_apply_picker(mm_ui_context& ctx, mm_ui_element& panel, mm_color8& colour) override;
    // The picker's colour while it shows; false when hidden.
    bool character_creator_picker_colour(mm_ui_element& panel, mm_color8& colour) override;
    // True while one of the rows' option lists is open.
    bool character_creator_is_over_scroll_area(mm_ui_element& panel, const mm_platform_cursor& cursor) override;

    // The pause menu's load view (c_game_state_menus_ui_load.cpp): the main menu's load
    // screen with the pause menu's codes, listing the saves through `file_system`; none is
    // made without one.
    mm_file_system* file_system = nullptr;
    c_ui_element_composite_ext* make_pause_menu_load_view(mm_ui_context& ctx, c_ui_element_composite_ext& parent,
                                                          int32_t load, int32_t remove, int32_t back) override;
    c_ui_element_file_thumbnail* get_pause_menu_selected_save(c_ui_element_composite_ext& view) override;
    void refresh_pause_menu_load_view(mm_ui_context& ctx, c_ui_element_composite_ext& view) override;
};
