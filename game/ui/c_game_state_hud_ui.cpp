#include "game/ui/c_game_state_hud_ui.h"

#include "engine/ui/widgets/c_ui_element_capsule.h"
#include "engine/ui/widgets/c_ui_element_list_container.h"
#include "game/ui/hud/c_ui_element_hud_stats_stat_bar.h"
#include "game/ui/hud/c_ui_element_incapacitated_menu.h"
#include "game/ui/hud/c_ui_element_sleep_menu.h"
#include "game/ui/hud/c_ui_element_text_loading_icon.h"

void c_game_state_hud_ui::render_map(c_scene&, c_map_render_data&, const mm_font&, c_resource_manager_deferred&)
{
}

c_ui_element_composite_ext* c_game_state_hud_ui::make_tooltip_stat_bar(mm_ui_context& ctx,
                                                                       c_ui_element_list_container& list,
                                                                       const mm_string& label, float bar_height,
                                                                       uint32_t anchor, mm_color8 fill,
                                                                       mm_color8 background, mm_color8 capsule)
{
    auto* bar = new c_ui_element_hud_stats::stat_bar(0.0f, 0.0f, list.width - 0.1f, bar_height, anchor, label, fill,
                                                     background);
    list.add_element(ctx, bar);
    bar->background_capsule->set_color(ctx, capsule);
    // A list item, not a HUD bar that fades in on change: the owner shows and hides it.
    bar->set_shown(true, true);
    return bar;
}

mm_ui_element* c_game_state_hud_ui::make_saving_icon(mm_ui_context& ctx, mm_ui_element_composite& parent)
{
    return parent.add_leaf_child(ctx, new c_ui_element_text_loading_icon());
}

mm_ui_element* c_game_state_hud_ui::make_sleep_menu(mm_ui_context& ctx, mm_ui_element_composite& parent, float x,
                                                    float y, float width, float height, uint32_t anchor)
{
    return parent.add_leaf_child(
        ctx, new c_ui_element_sleep_menu(x, y, width, height, anchor, command_wake, command_sleep));
}

mm_ui_element* c_game_state_hud_ui::make_incapacitated_menu(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                                            float x, float y, float width, float height,
                                                            uint32_t anchor)
{
    return parent.add_leaf_child(ctx, new c_ui_element_incapacitated_menu(x, y, width, height, anchor, command_respawn,
                                                                          incapacitated_seconds));
}
