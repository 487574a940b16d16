/*
 * Computes the transforms that tile a width by length block from corners, edges, crossings and
 * voxel tops. build clears its six lists and refills them, so a second call replaces the first
 * result. Each entry is the block matrix times a local offset and a quarter turn about y.
 */
#include "game/logic/microprocessor_block_layout.h"

#include "game/logic/microprocessor_definition.h"

#include <algorithm>

namespace
{

constexpr double voxel = 0.25;

// Quarter turns about y, exact, so that pieces meet without seams: 1 is +90°, -1 is -90°.
// Column-major; the first column is the image of x, (cos, 0, -sin).
mm_mat4_f64 turn_y(int32_t quarter_turns)
{
    static const double cosines[4] = {1.0, 0.0, -1.0, 0.0};
    static const double sines[4] = {0.0, 1.0, 0.0, -1.0};
    // Adding 4 turns -1 into index 3 (cosine 0, sine -1), so the argument must be at least -4.
    const uint32_t q = uint32_t(quarter_turns + 4) % 4;
    mm_mat4_f64 m;
    m.m[0] = cosines[q];
    m.m[2] = -sines[q];
    m.m[8] = sines[q];
    m.m[10] = cosines[q];
    return m;
}

// block × translation(x, 0, z) × R.
mm_mat4_f64 place(const mm_mat4_f64& block, double x, double z, int32_t quarter_turns)
{
    mm_mat4_f64 at = turn_y(quarter_turns);
    at.m[12] = x;
    at.m[14] = z;
    return math_mat4_f64_mul(block, at);
}

} // namespace

uint32_t microprocessor_block_layout_side(uint32_t side)
{
    // The lower bound of 1 keeps side - 1 in build from wrapping when a side is 0.
    return std::clamp(side, 1u, microprocessor_definition::max_side);
}

void microprocessor_block_layout::build(uint32_t width, uint32_t length, const mm_mat4_f64& block)
{
    for (mm_queue<mm_mat4_f64>* list : {&corners_a, &corners_b, &edges_a, &edges_b, &crossings, &voxel_tops})
        list->clear();
    const uint32_t w = microprocessor_block_layout_side(width);
    const uint32_t l = microprocessor_block_layout_side(length);
    // Offset of the last voxel: width 3 gives 2 * 0.25 = 0.5.
    const double far_x = double(w - 1) * voxel;
    const double far_z = double(l - 1) * voxel;

    const mm_mat4_f64 corners[4] = {place(block, 0.0, 0.0, 0), place(block, far_x, 0.0, -1),
                                    place(block, far_x, far_z, 2), place(block, 0.0, far_z, 1)};
    for (const mm_mat4_f64& corner : corners)
    {
        corners_a.push_back(corner);
        corners_b.push_back(corner);
    }

    auto edge = [this](const mm_mat4_f64& at) {
        edges_a.push_back(at);
        edges_b.push_back(at);
    };
    // Edges lie midway between neighbouring voxels: width 3 gives x = 0.125 and 0.375, and width 1
    // gives none.
    for (uint32_t i = 0; i + 1 < w; ++i)
    {
        const double x = double(i) * voxel + voxel * 0.5;
        edge(place(block, x, 0.0, 0));
        edge(place(block, x, far_z, 2));
    }
    for (uint32_t k = 1; k < l; ++k)
    {
        const double z = double(k) * voxel - voxel * 0.5;
        edge(place(block, 0.0, z, 1));
        edge(place(block, far_x, z, -1));
    }

    // Makes (w - 1) * (l - 1) crossings, so a block one voxel wide has none.
    for (uint32_t i = 0; i + 1 < w; ++i)
        for (uint32_t k = 0; k + 1 < l; ++k)
            crossings.push_back(place(block, double(i) * voxel + voxel * 0.5, double(k) * voxel + voxel * 0.5, 0));

    // Every voxel top takes the same half turn.
    for (uint32_t i = 0; i < w; ++i)
        for (uint32_t k = 0; k < l; ++k)
            voxel_tops.push_back(place(block, double(i) * voxel, double(k) * voxel, 2));
}
