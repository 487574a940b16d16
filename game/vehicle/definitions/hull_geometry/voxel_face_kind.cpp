#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"

#include "game/vehicle/definitions/block_rotation.h"

#include <cmath>

namespace
{

struct family
{
    uint32_t first_kind;
    uint32_t kind_count;
    uint32_t first_edge_id;
    uint32_t vertex_count;
    mm_vec3_s32 polygon[6];
    mm_vec3_s32 normal;
};

// Whole faces, quarter triangles, edge diagonals, corner pieces, cut corners. The slanted
// polygons carry the midpoints of their long sides, so that every edge is a whole cube
// edge, half of one, or runs from a face centre to a corner, and edges of different kinds
// match exactly.
const family families[5] = {
    {0, 6, 0, 4, {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, {0, 1, 0}},
    {6, 24, 24, 3, {{-1, 1, -1}, {1, 1, -1}, {0, 1, 0}}, {0, 1, 0}},
    {30, 12, 96, 6, {{-1, -1, -1}, {1, -1, -1}, {1, 0, 0}, {1, 1, 1}, {-1, 1, 1}, {-1, 0, 0}}, {0, 1, -1}},
    {42, 8, 168, 6, {{1, -1, -1}, {1, 0, 0}, {1, 1, 1}, {0, 0, 1}, {-1, -1, 1}, {0, -1, 0}}, {-1, 1, -1}},
    {50, 8, 216, 6, {{-1, -1, 1}, {0, 0, 1}, {1, 1, 1}, {1, 0, 0}, {1, -1, -1}, {0, -1, 0}}, {1, -1, 1}},
};

const family& family_of(uint32_t kind)
{
    uint32_t f = 0;
    while (f < 4 && kind >= families[f + 1].first_kind)
        ++f;
    return families[f];
}

// (face, turn) of every kind whose rotation is not given by its family's rule.
struct face_turn
{
    uint8_t face;
    uint8_t turn;
};
const face_turn diagonal_rotations[12] = {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {5, 3}, {1, 0},
                                          {3, 2}, {3, 1}, {5, 0}, {1, 1}, {1, 2}, {0, 2}};
// Corner pieces and cut corners share them.
const face_turn corner_rotations[8] = {{2, 3}, {2, 0}, {2, 1}, {2, 2}, {4, 1}, {0, 2}, {3, 0}, {1, 0}};

const uint8_t opposites[voxel_face_kind_count] = {
    1,  0,  3,  2,  5,  4,                                                                      // whole faces
    7,  6,  9,  8,  23, 22, 25, 24, 27, 26, 17, 16, 19, 18, 21, 20, 11, 10, 13, 12, 15, 14, 29, 28, // quarters
    36, 37, 38, 39, 40, 41, 30, 31, 32, 33, 34, 35,                                             // edge diagonals
    50, 51, 52, 53, 54, 55, 56, 57, 42, 43, 44, 45, 46, 47, 48, 49,                             // corners
};

face_turn rotation_of(uint32_t kind)
{
    if (kind < 6)
        return {uint8_t(kind), 0};
    if (kind < 30)
        return {uint8_t((kind - 6) % 6), uint8_t((kind - 6) / 6)};
    if (kind < 42)
        return diagonal_rotations[kind - 30];
    return corner_rotations[(kind - 42) % 8];
}

// p · M.
mm_vec3_s32 rotate(const mm_vec3_s32& p, const mm_mat3_s32& m)
{
    return math_mat3_s32_mul_vec3_s32(m, p);
}

bool is_quarter(int32_t kind)
{
    return kind >= 6 && kind < 30;
}

bool is_whole_face(int32_t kind)
{
    return kind >= 0 && kind < 6;
}

mm_vec3 unit(const mm_vec3_s32& v)
{
    mm_vec3 f;
    math_vec3_from_vec3_s32(f, v);
    return math_vec3_normalize(f);
}

// Eighths of a turn from the face of edge s round the edge to the face of edge p; 0 counts
// as 8. All in f32.
int32_t fold_steps(const voxel_face_edge& s, const voxel_face_edge& p)
{
    constexpr float two_pi = 6.2831855f;
    mm_vec3 n = unit(voxel_face_kind_normal_int(s.kind));
    mm_vec3 q = unit(voxel_face_kind_normal_int(p.kind));
    mm_vec3_s32 along;
    mm_vec3 e = unit(math_vec3_s32_sub(along, s.end, s.start));
    float a = float(std::acos(double(-math_vec3_dot(n, q))));
    mm_vec3 side;
    if (math_vec3_dot(math_vec3_cross(side, n, e), q) > 0.0f)
        a = two_pi - a;
    int32_t steps = int32_t(std::floor(a / two_pi * 360.0f / 45.0f + 0.5f));
    return steps == 0 ? 8 : steps;
}

// Appends the neighbour and moves it towards the front past every earlier entry with more
// steps, and past a whole face with equal steps when it is a quarter.
void insert_neighbour(mm_queue<voxel_face_neighbour>& list, const voxel_face_neighbour& neighbour)
{
    list.push_back(neighbour);
    for (uint32_t i = list.size() - 1; i > 0; --i)
    {
        const voxel_face_neighbour& earlier = list.get(i - 1);
        bool passes = earlier.steps > neighbour.steps ||
                      (earlier.steps == neighbour.steps && is_quarter(neighbour.kind) && is_whole_face(earlier.kind));
        if (!passes)
            break;
        list.swap_elements(i - 1, i);
    }
}

void build_table(voxel_face_kind_table& table)
{
    voxel_face_edge* edges[voxel_face_edge_count] = {};
    for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
    {
        table.kinds[k].kind = k;
        table.kinds[k].rotation = voxel_face_kind_rotation(k);
    }

    // Edges family by family, each kind's in polygon order.
    for (const family& f : families)
    {
        for (uint32_t k = f.first_kind; k < f.first_kind + f.kind_count; ++k)
        {
            voxel_face_kind& entry = table.kinds[k];
            for (uint32_t j = 0; j < f.vertex_count; ++j)
            {
                voxel_face_edge* edge = entry.edges.emplace_back();
                edge->id = f.first_edge_id + j * f.kind_count + (k - f.first_kind);
                edge->kind = k;
                edge->start = rotate(f.polygon[j], entry.rotation);
                edge->end = rotate(f.polygon[(j + 1) % f.vertex_count], entry.rotation);
            }
        }
    }

    for (voxel_face_kind& entry : table.kinds)
    {
        mm_vec3 sum;
        for (uint32_t j = 0; j < entry.edges.size(); ++j)
        {
            voxel_face_edge& edge = entry.edges.get(j);
            edges[edge.id] = &edge;
            table.edges[edge.id] = &edge;
            sum.x += float(edge.start.x + edge.end.x);
            sum.y += float(edge.start.y + edge.end.y);
            sum.z += float(edge.start.z + edge.end.z);
        }
        float count = float(entry.edges.size());
        entry.centre = {sum.x / count * 0.125f, sum.y / count * 0.125f, sum.z / count * 0.125f};
    }

    // An edge p of the voxel at the offset meets edge s when it runs along s the other way.
    for (uint32_t s_id = 0; s_id < voxel_face_edge_count; ++s_id)
    {
        voxel_face_edge& s = *edges[s_id];
        for (uint32_t p_id = 0; p_id < voxel_face_edge_count; ++p_id)
        {
            const voxel_face_edge& p = *edges[p_id];
            for (int32_t dx = -1; dx <= 1; ++dx)
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dz = -1; dz <= 1; ++dz)
                    {
                        mm_vec3_s32 shift = {2 * dx, 2 * dy, 2 * dz};
                        mm_vec3_s32 p_start, p_end;
                        math_vec3_s32_add(p_start, p.start, shift);
                        math_vec3_s32_add(p_end, p.end, shift);
                        if (!math_vec3_s32_equal(p_end, s.start) || !math_vec3_s32_equal(p_start, s.end))
                            continue;
                        insert_neighbour(s.neighbours,
                                         {fold_steps(s, p), {dx, dy, dz}, int32_t(p.id), int32_t(p.kind)});
                    }
        }
    }
}

} // namespace

const voxel_face_kind_table& voxel_face_kind_table_get()
{
    struct built_table
    {
        voxel_face_kind_table table;
        built_table() { build_table(table); }
    };
    static const built_table built;
    return built.table;
}

namespace
{

// Every kind's rotation and normal, made once: the hull's build and walks ask for them
// for every face they visit.
struct kind_frames
{
    mm_mat3_s32 rotation[voxel_face_kind_count];
    mm_vec3_s32 normal[voxel_face_kind_count];
    kind_frames()
    {
        for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
        {
            const face_turn r = rotation_of(k);
            rotation[k] = block_rotation_matrix_from_face_and_turn(r.face, r.turn);
            normal[k] = rotate(family_of(k).normal, rotation[k]);
        }
    }
};

const kind_frames& frames()
{
    static const kind_frames built;
    return built;
}

} // namespace

mm_vec3_s32 voxel_face_kind_normal_int(uint32_t kind)
{
    if (kind >= voxel_face_kind_count)
        return {0, 1, 0};
    return frames().normal[kind];
}

mm_vec3 voxel_face_kind_normal_f32(uint32_t kind)
{
    mm_vec3 n;
    math_vec3_from_vec3_s32(n, voxel_face_kind_normal_int(kind));
    if (kind >= 30 && kind < 42)
        return math_vec3_mul_scalar(n, n, 0.70710677f);
    if (kind >= 42 && kind < voxel_face_kind_count)
        return math_vec3_mul_scalar(n, n, 0.57735026f);
    return n;
}

uint32_t voxel_face_kind_opposite(uint32_t kind)
{
    if (kind < 1 || kind >= voxel_face_kind_count)
        return 1;
    return opposites[kind];
}

float voxel_face_kind_weight(uint32_t kind)
{
    if (kind >= voxel_face_kind_count)
        return 0.0f;
    if (kind < 6)
        return 0.0625f;
    if (kind < 30)
        return 0.015625f;
    const float a = math_sqrt_f32(0.125f);
    const float a2 = a * a;
    if (kind < 42)
        return a2;
    return math_sqrt_f32(a2 * 2.0f) * a * 0.5f;
}

mm_mat3_s32 voxel_face_kind_rotation(uint32_t kind)
{
    if (kind >= voxel_face_kind_count)
        return mm_mat3_s32{};
    return frames().rotation[kind];
}

mm_vec3 voxel_face_kind_centroid(uint32_t kind)
{
    if (kind >= voxel_face_kind_count)
        return {};
    const mm_vec3& c = voxel_face_kind_table_get().kinds[kind].centre;
    return {c.x * 0.5f, c.y * 0.5f, c.z * 0.5f};
}
