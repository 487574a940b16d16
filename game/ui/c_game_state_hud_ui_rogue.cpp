/*
 * Adds the rogue mode end screen under a given parent and later switches it on or off through the
 * element returned then.
 */
#include "game/ui/c_game_state_hud_ui.h"

#include "game/ui/hud/c_ui_element_rogue_mode_end_screen.h"

mm_ui_element* c_game_state_hud_ui::make_rogue_end_screen(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                                          int32_t quit_code)
{
    return parent.add_leaf_child(ctx, new c_ui_element_rogue_mode_end_screen(quit_code));
}

void c_game_state_hud_ui::set_rogue_end_screen_shown(mm_ui_context& ctx, mm_ui_element& screen,
                                                     const c_game_data& game_data, const c_world_clock& clock,
                                                     bool shown)
{
    // The cast has no run-time check, so screen must come from make_rogue_end_screen. The last
    // argument is the inverse of shown, so the pair is either true, false or false, true.
    static_cast<c_ui_element_rogue_mode_end_screen&>(screen).set_shown(ctx, game_data, clock, shown, !shown);
}
