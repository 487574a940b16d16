#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class mm_resource_texture;

// A grid texture repeated columns x rows times over the box (editor backgrounds), under the
// children.
class c_ui_element_grid : public c_ui_element_composite_ext
{
public:
    // Held from init to release.
    mm_resource_texture* texture = nullptr;
    uint32_t columns = 16;
    uint32_t rows = 16;
    mm_color8 color{};
    uint8_t alpha = 255;

    c_ui_element_grid(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                      uint32_t column_count, uint32_t row_count, mm_color8 tint);

    // Takes the grid texture.
    void init(mm_ui_context& ctx) override;
    // Gives the grid texture back, then releases the children.
    void release(mm_ui_context& ctx) override;
    // Draws the tiled texture, then the children.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // A new alpha; alpha 0 hides the grid.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
