#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/ui/hud/c_ui_element_inventory_bar.h"

#include <cstdint>

class c_ui_element_capsule;
class c_ui_element_icon;
class c_ui_element_icon_rectangle;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;

// One inventory slot: the item's sprite on a rounded square, with the parts that tell its
// state (a draining outline, an action hint, a red cross while blocked, a status text, a
// charge bar or up to eight pips of ammunition).
class c_ui_element_inventory_bar::c_ui_element_inventory_slot : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t pip_count = 8;

    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_icon_rectangle* item_sprite = nullptr;
    c_ui_element_rounded_rectangle* draining_outline = nullptr;
    c_ui_element_icon* action_hint = nullptr;
    c_ui_element_icon_rectangle* blocked_cross = nullptr;
    c_ui_element_capsule* text_background = nullptr;
    c_ui_element_text* text = nullptr;
    c_ui_element_capsule* charge_fill = nullptr;
    c_ui_element_capsule* charge_track = nullptr;
    c_ui_element_capsule* pips[pip_count] = {};
    mm_string sprite_name;
    uint8_t empty = 1;
    uint8_t blocked = 0;
    uint8_t draining = 0;

    c_ui_element_inventory_slot(float x_offset, float y_offset, float size, uint32_t anchor_kind,
                                const mm_string& sprite);

    void init(mm_ui_context& ctx) override;
    // The background and the sprite always; the other parts while they show.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Replaces the status text when it differs, and shows it with its background.
    void show_text(mm_ui_context& ctx, const mm_string& value);
    // Hides the status text and its background and empties it.
    void hide_text(mm_ui_context& ctx);
};
