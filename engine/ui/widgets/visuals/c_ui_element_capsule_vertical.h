#pragma once

#include "engine/ui/widgets/visuals/c_ui_element_sprite_mesh.h"

// A vertical pill drawn from "main_ui_circle": the sprite's bottom half, a body stretched
// from its middle row and its top half, as three quads. The box is never lower than it is
// wide when made.
class c_ui_element_capsule_vertical : public c_ui_element_sprite_mesh
{
public:
    // Half the width: the height of each end.
    float radius = 0.0f;
    // The sprite's height in texture coordinates.
    float v_extent = 0.0f;

    c_ui_element_capsule_vertical(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind, mm_color8 vertex_color);

    // Makes the three quads.
    void init(mm_ui_context& ctx) override;
    // The new width, then the new height.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;
    // A new width and radius; the height stays.
    virtual void set_width(mm_ui_context& ctx, float new_width);
    // A new height, at least the width.
    virtual void set_height(mm_ui_context& ctx, float new_height);

protected:
    // The bottom end, the body and the top end for the current size.
    void place_quads() override;
};
