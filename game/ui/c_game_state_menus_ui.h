#pragma once

#include "game/session/c_game_state_menus.h"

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
};
