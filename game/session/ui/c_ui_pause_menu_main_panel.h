#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/session/ui/pause_menu_codes.h"

#include <cstdint>

class c_ui_element_chat_box;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_slider;
class c_ui_element_text;
class c_ui_element_text_icon_button;
class c_ui_element_tool_shelf;

// The pause menu's main view: the tool buttons (resume, save, load, settings, photo mode,
// custom menu, addon editor, quit), the five audio volumes, the links to outside pages in a
// column that slides in from the right, and the chat box, whose alpha the menu keeps.
class c_ui_pause_menu_main_panel : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t tool_button_count = 8;
    static constexpr uint32_t volume_count = 5;
    static constexpr uint32_t link_count = 5;
    // Where the link column rests while shown and while hidden (x from the right edge).
    static constexpr float link_column_shown_x = -0.05f;
    static constexpr float link_column_hidden_x = 0.4f;

    pause_menu_codes codes;
    uint8_t shown = 0;
    float alpha = 0.0f;
    c_ui_element_composite_ext* left_column = nullptr;
    c_ui_element_tool_shelf* tool_shelf = nullptr;
    // Resume, save, load, settings, photo mode, custom menu, addon editor, quit.
    c_ui_element_point_button* tool_buttons[tool_button_count] = {};
    // Whether each tool button is offered: one that is not stays hidden through the fades.
    bool tool_button_offered[tool_button_count] = {true, true, true, true, true, true, true, true};
    // Master, sounds, environment, music, voice chat.
    c_ui_element_slider* volume_sliders[volume_count] = {};
    c_ui_element_text* volume_labels[volume_count] = {};
    c_ui_element_text* menu_title = nullptr;
    c_ui_element_text* audio_title = nullptr;
    c_ui_element_rectangle* menu_rule = nullptr;
    c_ui_element_rectangle* audio_rule = nullptr;
    c_ui_element_chat_box* chat_box = nullptr;
    c_ui_element_composite_ext* link_column = nullptr;
    c_ui_element_text_icon_button* link_buttons[link_count] = {};
    // Under the links, empty until the session writes the world's seed into it.
    c_ui_element_text* world_seed_label = nullptr;

    // Follows the size of the menu it is placed in.
    c_ui_pause_menu_main_panel(float box_width, float box_height, const pause_menu_codes& table);

    void init(mm_ui_context& ctx) override;
    // The children's step, the link column's slide and the panel's fade.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Every part but the chat box takes the alpha; a tool button not offered takes 0.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Offers a tool button or withdraws it, shown or hidden at once.
    void set_tool_button_offered(mm_ui_context& ctx, uint32_t index, bool offered);
};
