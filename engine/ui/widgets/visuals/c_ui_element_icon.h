#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_circle;
class mm_resource_texture;

// A sprite of the UI context drawn small (the middle 40 % of the box) over a round backdrop:
// the icon of buttons, text icons and lists. Without its sprite only the backdrop shows.
class c_ui_element_icon : public c_ui_element_composite_ext
{
public:
    // The backdrop, an owned child.
    c_ui_element_circle* background = nullptr;
    // The sprite page's texture, owned by the context; null until the sprite is found.
    mm_resource_texture* texture = nullptr;
    mm_string sprite_name;
    // u_left, u_right, v_bottom, v_top.
    float uv_rect[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    mm_color8 color{};
    mm_color8 background_color{};
    uint8_t alpha = 255;
    // The backdrop's circle style: disc, ring or none.
    uint32_t style = 0;
    // The sprite's offset from the box's lower-left corner, on both axes.
    float inset = 0.0f;

    // A square box of side `size`.
    c_ui_element_icon(float x_offset, float y_offset, float size, uint32_t anchor_kind, const mm_string& sprite,
                      mm_color8 tint, mm_color8 backdrop_color, uint32_t backdrop_style);

    // Makes the backdrop and looks the sprite up.
    void init(mm_ui_context& ctx) override;
    // Draws the backdrop, then the sprite.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // A new alpha for the sprite and the backdrop; alpha 0 hides the icon.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A new size for the icon and its backdrop.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;

    // New sprite and backdrop colours.
    void set_colors(mm_ui_context& ctx, mm_color8 tint, mm_color8 backdrop_color);
    // Shows another sprite; a name without a sprite keeps the picture.
    void set_sprite(mm_ui_context& ctx, const mm_string& sprite);
};
