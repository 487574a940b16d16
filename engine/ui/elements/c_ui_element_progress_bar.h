#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/templates/mm_vertex_formats.h"
#include "engine/ui/mm_ui_element.h"

#include <cstdint>

class mm_resource_texture;

// A disc cut from a sprite that shows a fraction as a pie: it starts at 12 o'clock and
// grows clockwise. The pie is a fan of 32 triangles around a centre vertex, drawn centred in
// the element's box; its height follows the sprite's aspect from init on.
class c_ui_element_progress_bar : public mm_ui_element
{
public:
    static constexpr uint32_t segment_count = 32;
    // The centre and segment_count + 1 rim vertices.
    static constexpr uint32_t vertex_count = segment_count + 2;

    mm_drawable_geometry<mm_vf_pos_uv_clr> pie;
    // The sprite's u_left, u_right, v_bottom, v_top.
    float pie_uv[4] = {};
    // The colour word of every pie vertex.
    uint32_t pie_color = 0xffffffffu;
    mm_color8 fill_color{};
    mm_string sprite_name;
    // The sprite page's texture, owned by the context.
    mm_resource_texture* texture = nullptr;

    c_ui_element_progress_bar(float x_offset, float y_offset, float box_width, float box_height,
                              uint32_t anchor_kind, mm_color8 fill, const mm_string& sprite);

    // Takes the sprite and makes the empty pie. Without the sprite the bar has no mesh and
    // draws nothing, and the name is logged.
    void init(mm_ui_context& ctx) override;
    // Gives both buffers back.
    void release(mm_ui_context& ctx) override;
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;

    // Rewrites the pie's vertices for fraction f (0 to 1) of a full turn at radius r; the
    // caller then has the vertex buffer uploaded again. Nothing without a mesh.
    void set_fill(float f, float r);
};
