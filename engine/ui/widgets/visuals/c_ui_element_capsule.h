#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/visuals/c_ui_element_sprite_mesh.h"

// A horizontal pill: a round sprite's left half, a body stretched from its middle column and
// its right half, as three quads. The box is never narrower than it is high when made.
class c_ui_element_capsule : public c_ui_element_sprite_mesh
{
public:
    mm_string sprite_name;
    // Half the height: the width of each end.
    float radius = 0.0f;
    // The sprite's width in texture coordinates.
    float u_extent = 0.0f;

    c_ui_element_capsule(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                         mm_color8 vertex_color, const mm_string& sprite);

    // Makes the three quads.
    void init(mm_ui_context& ctx) override;
    // A new height and radius, and a width of at least the height.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;
    // A new width, at least the height.
    virtual void set_width(mm_ui_context& ctx, float new_width);
    // A new height and radius; the width stays, so a capsule left narrower than its new
    // height draws overlapping ends.
    virtual void set_height(mm_ui_context& ctx, float new_height);

protected:
    // The left end, the body and the right end for the current size.
    void place_quads() override;
};
