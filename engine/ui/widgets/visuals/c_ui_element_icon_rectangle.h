#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class mm_resource_texture;

// A sprite of the UI context stretched over the whole box, over the children. An empty
// sprite name, or one without a sprite, draws only the children.
class c_ui_element_icon_rectangle : public c_ui_element_composite_ext
{
public:
    mm_color8 color{};
    uint8_t alpha = 255;
    // u_left, u_right, v_bottom, v_top.
    float uv_rect[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    mm_string sprite_name;
    // The sprite page's texture, owned by the context; null until the sprite is found.
    mm_resource_texture* texture = nullptr;

    // A square box of side `size` at first.
    c_ui_element_icon_rectangle(float x_offset, float y_offset, float size, uint32_t anchor_kind,
                                const mm_string& sprite, mm_color8 tint);

    // Looks the sprite up.
    void init(mm_ui_context& ctx) override;
    // Draws the children, then the sprite over the box.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // A new alpha; alpha 0 hides the widget.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Stores the size.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;

    // Shows another sprite; an empty name shows none, a name without a sprite keeps the
    // picture.
    void set_sprite(mm_ui_context& ctx, const mm_string& sprite);

private:
    void take_sprite(mm_ui_context& ctx);
};
