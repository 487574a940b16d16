#include "game/ui/c_game_state_menus_ui.h"

#include "game/ui/overlays/c_ui_driving_controls.h"
#include "game/ui/overlays/c_ui_photo_mode.h"
#include "game/ui/overlays/c_ui_trim.h"

mm_ui_element* c_game_state_menus_ui::make_driving_controls(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                                            float x, float y, uint32_t anchor)
{
    return parent.add_leaf_child(ctx, new c_ui_driving_controls(x, y, anchor));
}

mm_ui_element* c_game_state_menus_ui::make_trim(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y,
                                                uint32_t anchor)
{
    return parent.add_leaf_child(ctx, new c_ui_trim(x, y, anchor));
}

mm_ui_element* c_game_state_menus_ui::make_photo_mode(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                                      const int32_t (&codes)[10])
{
    return parent.add_leaf_child(ctx, new c_ui_photo_mode(codes));
}
