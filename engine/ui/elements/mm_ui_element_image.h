#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/mm_ui_element.h"

class mm_resource_texture;
struct mm_ui_sprite;

// One sprite of the context, tinted. Its height follows the sprite's aspect from init on;
// without its sprite it draws nothing.
class mm_ui_element_image : public mm_ui_element
{
public:
    mm_color8 color{};
    // u_left, u_right, v_bottom, v_top.
    float uv_rect[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    mm_string sprite_name;
    // The sprite page's texture, owned by the context.
    mm_resource_texture* texture = nullptr;

    // Width and height start as `size`.
    mm_ui_element_image(float x_offset, float y_offset, float size, uint32_t anchor_kind, mm_color8 tint,
                        const mm_string& sprite);

    void init(mm_ui_context& ctx) override;
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;

    // Shows another sprite; the same name looks nothing up, and a name without a sprite
    // keeps the picture.
    void set_sprite(mm_ui_context& ctx, const mm_string& sprite);

private:
    void take_sprite(mm_ui_context& ctx);
};
