#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class mm_resource_texture;

// A disc, a ring or half of one, drawn from a round sprite of the UI context and tinted.
// Without its sprite it draws nothing.
class c_ui_element_circle : public c_ui_element_composite_ext
{
public:
    // What the circle shows.
    enum e_style : uint32_t
    {
        style_disc = 0,
        style_ring = 1,
        style_none = 2,
    };
    // Which part of the circle is drawn.
    enum e_portion : uint32_t
    {
        portion_whole = 0,
        portion_left = 1,
        portion_right = 2,
    };

    // The sprite page's texture, owned by the context.
    mm_resource_texture* texture = nullptr;
    mm_color8 color{};
    uint8_t alpha = 255;
    // u_left, u_right, v_bottom, v_top of the part drawn.
    float uv_rect[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t style = style_disc;
    uint32_t portion = portion_whole;

    // A square box of side `diameter`.
    c_ui_element_circle(float x_offset, float y_offset, float diameter, uint32_t anchor_kind, mm_color8 tint,
                        uint32_t circle_style, uint32_t circle_portion);

    // Looks the sprite up and keeps the part of it the portion draws.
    void init(mm_ui_context& ctx) override;
    // Draws the sprite over the whole box or one half of it; children are not drawn.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // A new alpha; alpha 0 hides the circle.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Stores the size.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;
};
