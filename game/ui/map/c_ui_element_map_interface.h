#pragma once

#include "engine/templates/mm_blend_value.h"
#include "engine/ui/mm_ui_element_composite.h"

#include <cstdint>

class c_ui_element_background;
class c_ui_element_capsule;
class c_ui_element_confirm_cancel_dialog_basic;
class c_ui_element_map_coordinates;
class c_ui_element_point_button;
class c_ui_element_text;
class c_ui_element_text_icon;
class c_ui_map_fast_travel_view;
class c_ui_map_purchase_view;
class c_ui_map_research_view;
class mm_ui_context;

// The layer over the open world map: the six tabs with their highlight bars, the date,
// money and research read-outs, the cursor's coordinates, a dimming backdrop and the
// map's modal views. Its buttons only push commands, which the map handles; its children
// are leaves, so their notifications go nowhere.
class c_ui_element_map_interface : public mm_ui_element_composite
{
public:
    static constexpr uint32_t tab_count = 6;
    static constexpr uint32_t research_tab = 5;

    // The views the map can show over itself.
    enum e_view : int32_t
    {
        view_none = 0,
        view_dim = 1,
        view_fast_travel = 2,
        view_purchase = 3,
        view_workbench = 4,
        view_research = 8,
        view_research_dialog = 9,
    };

    static constexpr uint32_t cleanup_command = 24;
    static constexpr uint32_t workbench_confirm_command = 15;
    static constexpr uint32_t workbench_cancel_command = 1;
    static constexpr uint32_t research_confirm_command = 23;
    static constexpr uint32_t research_cancel_command = 22;

    // 0 map, 1 temperature, 2 rain, 3 fog, 4 wind.
    int32_t current_tab = 0;
    // Children, made by init.
    c_ui_element_background* background = nullptr;
    c_ui_element_point_button* tab_buttons[tab_count] = {};
    c_ui_element_capsule* tab_highlights[tab_count] = {};
    // The alpha (0 to 1) of each highlight bar.
    c_math_blend_value<float> tab_blends[tab_count];
    c_ui_element_text_icon* money_readout = nullptr;
    c_ui_element_text_icon* research_readout = nullptr;
    c_ui_element_text_icon* date_readout = nullptr;
    c_ui_element_map_coordinates* coordinates = nullptr;
    c_ui_map_fast_travel_view* fast_travel_view = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* workbench_dialog = nullptr;
    c_ui_element_point_button* cleanup_button = nullptr;
    c_ui_element_text* cleanup_label = nullptr;
    c_ui_map_purchase_view* purchase_view = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* research_dialog = nullptr;
    c_ui_map_research_view* research_view = nullptr;
    int32_t current_view = view_none;

    // Centred at (x, y), without background colour; the map tab highlighted.
    c_ui_element_map_interface(float x_offset, float y_offset, float box_width, float box_height);

    // Builds the children, then highlights the current tab.
    void init(mm_ui_context& ctx) override;
    // The children, which read-outs show, then one step of the highlight bars.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // Highlights the tab, or the research tab while the research view is open.
    void select_tab(int32_t tab);
    // Shows the view and the backdrop behind it, with the fades or at once.
    void show_view(mm_ui_context& ctx, int32_t view, bool immediate);
    // "$ " and the money, the points, and the points for the research view (none below 0).
    void set_money_and_research(mm_ui_context& ctx, int32_t money, int32_t research_points);
};
