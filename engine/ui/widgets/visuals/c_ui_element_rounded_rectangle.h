#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/visuals/c_ui_element_sprite_mesh.h"

// A box with four round corners cut from a round or framed sprite in nine quads (corners,
// edges stretched from the sprite's middle row and column, and the centre). Its sides are
// never shorter than two corners.
class c_ui_element_rounded_rectangle : public c_ui_element_sprite_mesh
{
public:
    // The side of each corner quad.
    static constexpr float corner_radius = 0.0425f;

    mm_string sprite_name;
    float radius = 0.0f;

    c_ui_element_rounded_rectangle(float x_offset, float y_offset, float box_width, float box_height,
                                   uint32_t anchor_kind, mm_color8 vertex_color, const mm_string& sprite);

    // Makes the nine quads.
    void init(mm_ui_context& ctx) override;
    // Draws the mesh, then the children.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // A new size, each side at least two corners long.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;

protected:
    // Corners, edges and centre for the current size.
    void place_quads() override;
};
