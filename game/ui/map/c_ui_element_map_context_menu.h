#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_map_button_push;
class c_ui_element_rectangle;

// The map's right-click menu: waypoint, mission, player and teleport entries, opened with
// its top-left corner at the cursor (flipped up or left where it would leave the screen),
// sliding and fading in. Entries push their commands; the map closes the menu.
class c_ui_element_map_context_menu : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t set_waypoint_command = 7;
    static constexpr uint32_t remove_waypoint_command = 8;
    static constexpr uint32_t center_waypoint_command = 9;
    static constexpr uint32_t center_active_mission_command = 11;
    static constexpr uint32_t center_player_command = 10;
    static constexpr uint32_t teleport_command = 13;

    // Owned children, made by init.
    c_ui_element_rectangle* background = nullptr;
    c_ui_element_map_button_push* set_waypoint = nullptr;
    c_ui_element_map_button_push* remove_waypoint = nullptr;
    c_ui_element_map_button_push* center_waypoint = nullptr;
    c_ui_element_map_button_push* center_active_mission = nullptr;
    c_ui_element_map_button_push* center_player = nullptr;
    c_ui_element_map_button_push* teleport_here = nullptr;
    // The entries in menu order.
    mm_queue<c_ui_element_map_button_push*> entries;
    float alpha = 0.0f;
    float alpha_target = 0.0f;
    float vertical_offset = 0.0f;
    float vertical_offset_target = 0.0f;
    float horizontal_offset = 0.0f;
    float horizontal_offset_target = 0.0f;
    // The share of the remaining difference taken per update step.
    float rate = 0.4f;
    float row_height = 0.1f;
    uint8_t closed = 0;
    uint8_t opened_upward = 0;
    uint8_t opened_leftward = 0;

    c_ui_element_map_context_menu(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind);

    // The background and the entries, all hidden.
    void init(mm_ui_context& ctx) override;
    // The children, one step of the fade and the slides, then the alpha.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Drawn slid by the offsets.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;

    // Opens at the cursor (UI units from the screen centre, y up) with the entries the
    // game offers. The context carries no screen shape: the caller gives the aspect ratio.
    void open(mm_ui_context& ctx, float aspect, bool has_waypoint, bool has_active_mission, float cursor_x,
              float cursor_y);
    // The entries go at once; the background fades out.
    void close();
    // The background's alpha and every entry's, from the current alpha.
    void apply_alpha(mm_ui_context& ctx);
};
