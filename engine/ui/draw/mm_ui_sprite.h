#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class mm_resource_texture;

// One texture page of a UI context: its file under "rom/" and its size in pixels. The
// texture is requested when the context is initialised.
struct mm_ui_atlas_texture
{
    mm_string name;
    uint32_t width = 0;
    uint32_t height = 0;
    mm_resource_texture* texture = nullptr;
};

// A named rectangle of a page, as texture coordinates of its four edges.
struct mm_ui_sprite
{
    mm_string name;
    // Index of the page in the context's list.
    uint32_t atlas = 0;
    float u_left = 0.0f;
    float u_right = 0.0f;
    float v_bottom = 0.0f;
    float v_top = 0.0f;

    // u_left, u_right, v_bottom, v_top.
    void texture_rectangle(float out[4]) const
    {
        out[0] = u_left;
        out[1] = u_right;
        out[2] = v_bottom;
        out[3] = v_top;
    }
    // The height that keeps the rectangle's aspect in texture units (the pixel aspect on
    // square pages) at this width; 0 for a rectangle without width.
    float height_for_width(float width) const
    {
        const float w = u_right - u_left;
        return w != 0.0f ? width * (v_top - v_bottom) / w : 0.0f;
    }
};
