#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/templates/mm_vertex_formats.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class mm_resource_texture;

// The round sun and moon dial: a disc of a light day half and a dark night half turning
// with the time of day, the sun on the day side and the moon on the night side, under a
// fixed frame. Noon puts the sun at the top.
class c_ui_element_map_sun_moon : public c_ui_element_composite_ext
{
public:
    // The quads, in drawing order of their members.
    enum e_quad : uint32_t
    {
        quad_night = 0,
        quad_day = 1,
        quad_sun = 2,
        quad_moon = 3,
        quad_frame = 4,
        quad_count = 5,
    };

    mm_drawable_geometry_quad<mm_vf_pos_uv_clr> quads[quad_count];
    // Page textures of the sprites, owned by the context.
    mm_resource_texture* circle_texture = nullptr;
    mm_resource_texture* semicircle_texture = nullptr;
    mm_resource_texture* sundial_texture = nullptr;
    // 0 at midnight, 0.5 at noon.
    float day_fraction = 0.0f;
    float angle = 0.0f;
    // Sun, moon, frame, day, night.
    mm_color8 colors[5] = {{255, 200, 0, 255}, {210, 210, 210, 255}, {42, 41, 39, 255}, {142, 179, 205, 255},
                           {30, 69, 96, 255}};
    uint8_t alpha = 255;

    c_ui_element_map_sun_moon(float x_offset, float y_offset, float box_width, float box_height);

    // Looks the sprites up and builds the quads.
    void init(mm_ui_context& ctx) override;
    void release(mm_ui_context& ctx) override;
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Recolours the quads only when the alpha changes; alpha 0 hides the dial.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    void set_day_fraction(float fraction);
    // How far the disc is turned: half a turn at midnight, none at noon.
    float rotation() const;
    // Where a quad is drawn for a dial whose lower-left corner is at (x, y).
    mm_mat4 quad_placement(uint32_t quad, float x, float y) const;

private:
    mm_color8 quad_color(uint32_t quad) const;
};
