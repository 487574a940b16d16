#pragma once

#include "engine/render/mm_drawable_geometry.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class mm_resource_texture;

// A widget drawn as a small mesh of textured quads cut from one sprite, so that round ends
// and corners keep their shape at any size: the base of the capsules and the rounded
// rectangle. The mesh is made once in init; resizing and recolouring rewrite its vertices
// in place and upload them again. Without its sprite the mesh is still made (so sizes and
// colours keep working) but nothing is drawn.
class c_ui_element_sprite_mesh : public c_ui_element_composite_ext
{
public:
    mm_drawable_geometry_quads<mm_vf_pos_uv_clr> geometry;
    // The sprite page's texture, owned by the context.
    mm_resource_texture* texture = nullptr;
    // The colour of every vertex.
    mm_color8 color{};
    uint8_t alpha = 255;

    c_ui_element_sprite_mesh(float x_offset, float y_offset, float box_width, float box_height,
                             uint32_t anchor_kind, mm_color8 vertex_color);

    // Gives the mesh's buffers back, then releases the children.
    void release(mm_ui_context& ctx) override;
    // Draws the mesh; children are not drawn.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // A new alpha; alpha 0 hides the widget.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Writes a new colour into every vertex; the same colour changes nothing.
    void set_color(mm_ui_context& ctx, mm_color8 vertex_color);
    // Moves the quads to the current size, keeping their texture coordinates, and queues
    // the vertices for upload.
    void build_geometry(mm_ui_context& ctx);

protected:
    // Puts every quad where the current size wants it.
    virtual void place_quads() = 0;
    // Makes a mesh of `quads` quads in the context's resource manager and looks the sprite
    // up: `uv` gets its rectangle (u_left, u_right, v_bottom, v_top), zero when it is missing.
    void create_mesh(mm_ui_context& ctx, const mm_string& sprite, uint32_t quads, float uv[4]);
    // Quad q samples [u0, u1] x [v0, v1] and takes the widget's colour.
    void write_quad_texture(uint32_t q, float u0, float u1, float v0, float v1);
    // Moves quad q to [x0, x1] x [y0, y1], keeping its texture coordinates.
    void move_quad(uint32_t q, float x0, float x1, float y0, float y1);
    // Queues the vertices for upload.
    void upload_vertices(mm_ui_context& ctx);
    // Whether the mesh has quad q.
    bool has_quad(uint32_t q) const;
};
