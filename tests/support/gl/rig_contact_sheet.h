#pragma once

#include "support/gl/debug_view.h"
#include "support/survivor_rig.h"

#include "engine/foundation/image/mm_image.h"
#include "engine/platform/mm_debug_draw.h"

#include <algorithm>
#include <vector>

// Contact sheets of rigs: posed models drawn one to a cell, fitted into a 1.8 m box, and the
// cells copied into one picture for a person to judge.
struct rig_sheet_triangle
{
    mm_vec3 p[3];
    mm_color8 colour;
};

// The posed skin as triangles, each in its vertices' mean colour.
inline std::vector<rig_sheet_triangle> rig_sheet_triangles(const survivor_rig& body, const std::vector<mm_vec3>& posed)
{
    std::vector<rig_sheet_triangle> out;
    for (size_t i = 0; i + 2 < body.indices.size(); i += 3)
    {
        rig_sheet_triangle t;
        int sum[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t v = body.indices[i + size_t(k)];
            for (int c = 0; c < 3; ++c)
                sum[c] += body.vertices[v].colour[c];
            t.p[k] = posed[v];
        }
        t.colour = {uint8_t(sum[0] / 3), uint8_t(sum[1] / 3), uint8_t(sum[2] / 3), 255};
        out.push_back(t);
    }
    return out;
}

// The model fitted into a 1.8 m box round the origin, seen from `eye` (1.9 m out) along
// `forward`, depth-tested.
inline void rig_sheet_draw(debug_view& view, const std::vector<rig_sheet_triangle>& triangles, const mm_vec3_f64& eye,
                           const mm_vec3_f64& forward, const mm_vec3_f64& up = {0.0, 1.0, 0.0})
{
    mm_vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const rig_sheet_triangle& t : triangles)
        for (const mm_vec3& p : t.p)
        {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-3f});
    const mm_vec3 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    view.aim(eye, forward, up);
    debug_view::clear();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const float k = 1.8f / extent;
    for (const rig_sheet_triangle& t : triangles)
    {
        mm_vec3_f64 q[3];
        for (int i = 0; i < 3; ++i)
            q[i] = {double((t.p[i].x - mid.x) * k), double((t.p[i].y - mid.y) * k), double((t.p[i].z - mid.z) * k)};
        debug_draw_triangle(view.camera, q[0], q[1], q[2], t.colour);
    }
    glFinish();
}

// The frame just drawn into cell (column, row) of a sheet `rows` cells high.
inline void rig_sheet_copy(mm_image& sheet, std::vector<uint8_t>& pixels, int column, int row, int rows)
{
    constexpr int cell = debug_view_size;
    pixels.resize(size_t(cell) * cell * 4);
    glReadPixels(0, 0, cell, cell, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const int x0 = column * cell;
    const int y0 = (rows - 1 - row) * cell; // image rows run from the bottom
    for (int y = 0; y < cell; ++y)
        std::copy_n(pixels.data() + size_t(y) * cell * 4, cell * 4,
                    sheet.pixels.data + size_t(y0 + y) * sheet.stride + size_t(x0) * 4);
}
