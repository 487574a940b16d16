#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class mm_resource_texture;

// A sprite of the UI context drawn as a square of the box's height turned about its centre
// (the highlight arrows). Its alpha fades it without hiding it; children are not drawn.
// Without its sprite it draws nothing.
class c_ui_element_rotation_image : public c_ui_element_composite_ext
{
public:
    // The sprite page's texture, owned by the context.
    mm_resource_texture* texture = nullptr;
    // u_left, u_right, v_bottom, v_top.
    float uv_rect[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Radians, counter-clockwise.
    float angle = 0.0f;
    mm_color8 color{};
    mm_string sprite_name;
    uint8_t alpha = 255;

    // A square box of side `size`.
    c_ui_element_rotation_image(float x_offset, float y_offset, float size, uint32_t anchor_kind, mm_color8 tint,
                                const mm_string& sprite);

    // Looks the sprite up.
    void init(mm_ui_context& ctx) override;
    // Draws the turned sprite.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Stores the alpha; the image stays visible.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
