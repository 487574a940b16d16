/*
 * Checks the block rotation matrices and the shared table of 58 voxel face kinds against fixed
 * integer values and geometric rules. The table checks start at voxel_face_kind_table_get and
 * follow the references between kinds, edges and neighbours in both directions, so a wrong id or
 * pointer shows up as a mismatch. Vertices are integers in half-voxel units: a voxel spans -1 to 1
 * on each axis, and stepping to the next voxel adds 2. The small helpers turn matrices and vectors
 * into forms that gtest can compare.
 */
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

namespace
{

using rows_t = std::array<int32_t, 9>;

// Copies the nine entries in storage order into an std::array, which has the == that EXPECT_EQ
// needs. The entries are stored column by column, so entries 3 to 5 are the image of +y.
rows_t rows(const mm_mat3_s32& m)
{
    rows_t r;
    std::copy(m.m, m.m + 9, r.begin());
    return r;
}

bool equal(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return math_vec3_s32_equal(a, b);
}

// The polygon's vertices in order.
std::vector<mm_vec3_s32> polygon(uint32_t kind)
{
    std::vector<mm_vec3_s32> out;
    const voxel_face_kind& k = voxel_face_kind_table_get().kinds[kind];
    for (uint32_t j = 0; j < k.edges.size(); ++j)
        out.push_back(k.edges.get(j).start);
    return out;
}

int32_t dot(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mm_vec3_s32 cross(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Tells whether an edge runs the full length of one cube edge: one component flips between 1 and
// -1 while the other two stay on a cube face. (1, 1, -1) to (1, -1, -1) counts one flip and two
// fixed, so it passes. A face diagonal flips two components, and an edge ending at a face's middle
// flips none, because 1 to 0 is not a sign change.
bool along_a_cube_edge(const voxel_face_edge& e)
{
    int differing = 0, on_faces = 0;
    const int32_t s[3] = {e.start.x, e.start.y, e.start.z};
    const int32_t t[3] = {e.end.x, e.end.y, e.end.z};
    for (int i = 0; i < 3; ++i)
    {
        if (s[i] != t[i])
            differing += (s[i] == -t[i] && s[i] != 0);
        else
            on_faces += (s[i] == 1 || s[i] == -1);
    }
    return differing == 1 && on_faces == 2;
}

} // namespace

TEST(block_rotation, matrices_of_faces_turns_and_couplings)
{
    // The middle three entries are 1, 0, 0: face 0 takes +y to +x. The turn then decides where x
    // and z go, here to -z and -y.
    EXPECT_EQ(rows(block_rotation_matrix_from_face_and_turn(0, 1)), (rows_t{0, 0, -1, 1, 0, 0, 0, -1, 0}));
    EXPECT_EQ(rows(block_rotation_matrix_from_face_and_turn(7, 5)), (rows_t{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    // Both the coupling matrix and the block matrix of face 3 send +y to -y, but this one is a
    // half turn about x and the block's is a half turn about z. That is why the loop below leaves
    // face 3 out when it compares the two.
    EXPECT_EQ(rows(coupling_orientation_matrix(3)), (rows_t{1, 0, 0, 0, -1, 0, 0, 0, -1}));
    EXPECT_EQ(rows(block_rotation_matrix_from_face_and_turn(3, 0)), (rows_t{-1, 0, 0, 0, -1, 0, 0, 0, 1}));
    EXPECT_EQ(rows(coupling_orientation_matrix(6)), (rows_t{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    for (uint32_t face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        // +y goes to the face's direction whatever the turn, and every matrix is a rotation.
        for (uint32_t turn = 0; turn < 4; ++turn)
        {
            mm_mat3_s32 m = block_rotation_matrix_from_face_and_turn(face, turn);
            EXPECT_TRUE(equal(math_mat3_s32_mul_vec3_s32(m, {0, 1, 0}), voxel_direction_from_index(face)));
            mm_vec3_s32 x = math_mat3_s32_mul_vec3_s32(m, {1, 0, 0});
            mm_vec3_s32 y = math_mat3_s32_mul_vec3_s32(m, {0, 1, 0});
            // The image of z must be the cross product of the images of x and y. A mirrored matrix
            // would give its negative.
            EXPECT_TRUE(equal(cross(x, y), math_mat3_s32_mul_vec3_s32(m, {0, 0, 1})));
            // Face 2 and turn 0 are the identities, so each matrix is its face's after its
            // turn's, and a code out of range reads as the identity part.
            EXPECT_EQ(rows(m), rows(math_mat3_s32_mul(block_rotation_matrix_from_face_and_turn(face, 0),
                                                      block_rotation_matrix_from_face_and_turn(2, turn))));
            // Out-of-range codes do not wrap around: turn 1 + 4 reads as turn 0, not as turn 1,
            // and face 0 + 6 reads as face 2, not as face 0.
            EXPECT_EQ(rows(block_rotation_matrix_from_face_and_turn(face, turn + 4)),
                      rows(block_rotation_matrix_from_face_and_turn(face, 0)));
            EXPECT_EQ(rows(block_rotation_matrix_from_face_and_turn(face + 6, turn)),
                      rows(block_rotation_matrix_from_face_and_turn(2, turn)));
        }
        if (face != 3)
        {
            EXPECT_EQ(rows(coupling_orientation_matrix(face)), rows(block_rotation_matrix_from_face_and_turn(face, 0)));
        }
        EXPECT_TRUE(equal(math_mat3_s32_mul_vec3_s32(coupling_orientation_matrix(face), {0, 1, 0}),
                          voxel_direction_from_index(face)));
    }
    // The fallback direction is +x, whereas an out-of-range face code in the matrices falls back
    // to face 2, which is +y.
    EXPECT_TRUE(equal(voxel_direction_from_index(6), {1, 0, 0}));
}

TEST(voxel_face_kinds, normals_opposites_and_weights)
{
    // The integer normals of kinds 0..57.
    const int32_t normals[58][3] = {
        {1, 0, 0},   {-1, 0, 0},  {0, 1, 0},   {0, -1, 0},  {0, 0, 1},   {0, 0, -1},  {1, 0, 0},   {-1, 0, 0},
        {0, 1, 0},   {0, -1, 0},  {0, 0, 1},   {0, 0, -1},  {1, 0, 0},   {-1, 0, 0},  {0, 1, 0},   {0, -1, 0},
        {0, 0, 1},   {0, 0, -1},  {1, 0, 0},   {-1, 0, 0},  {0, 1, 0},   {0, -1, 0},  {0, 0, 1},   {0, 0, -1},
        {1, 0, 0},   {-1, 0, 0},  {0, 1, 0},   {0, -1, 0},  {0, 0, 1},   {0, 0, -1},  {0, 1, -1},  {-1, 1, 0},
        {0, 1, 1},   {1, 1, 0},   {1, 0, -1},  {-1, 0, -1}, {0, -1, 1},  {1, -1, 0},  {0, -1, -1}, {-1, -1, 0},
        {-1, 0, 1},  {1, 0, 1},   {1, 1, -1},  {-1, 1, -1}, {-1, 1, 1},  {1, 1, 1},   {-1, -1, 1}, {1, -1, 1},
        {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
        {-1, 1, 1},  {1, 1, 1}};
    for (uint32_t k = 0; k < 58; ++k)
    {
        SCOPED_TRACE(k);
        mm_vec3_s32 n = voxel_face_kind_normal_int(k);
        EXPECT_TRUE(equal(n, {normals[k][0], normals[k][1], normals[k][2]}));
        // The scale that makes the integer normal a unit vector: 1 for one non-zero component,
        // 1/sqrt(2) for the two of kinds 30 to 41 and 1/sqrt(3) for the three of kinds 42 to 57.
        // The products are compared exactly, so the constants must be the same f32 values that the
        // code under test uses.
        float unit = k < 30 ? 1.0f : k < 42 ? 0.70710677f : 0.57735026f;
        mm_vec3 f = voxel_face_kind_normal_f32(k);
        EXPECT_EQ(f.x, float(n.x) * unit);
        EXPECT_EQ(f.y, float(n.y) * unit);
        EXPECT_EQ(f.z, float(n.z) * unit);
        EXPECT_EQ(voxel_face_kind_opposite(voxel_face_kind_opposite(k)), k);
        // a² and c of a = sqrt(0.125), all in f32: a² is just below 0.125.
        EXPECT_EQ(voxel_face_kind_weight(k), k < 6 ? 0.0625f : k < 30 ? 0.015625f : k < 42 ? 0.12499999f : 0.0883883387f);
    }
    // The opposite cannot be had by flipping the lowest bit of the kind, as it can for 0 and 1.
    // Quarters 10 and 11 also have opposed normals, yet the partner of 10 is 23, because the
    // partner must cover the same quarter.
    EXPECT_EQ(voxel_face_kind_opposite(10), 23u);
    EXPECT_EQ(voxel_face_kind_opposite(23), 10u);
    EXPECT_EQ(voxel_face_kind_opposite(0), 1u);
    // A kind past the end still gets an answer from each function: opposite 1, normal +y, weight 0
    // and a default-constructed rotation.
    EXPECT_EQ(voxel_face_kind_opposite(58), 1u);
    EXPECT_TRUE(equal(voxel_face_kind_normal_int(58), {0, 1, 0}));
    EXPECT_EQ(voxel_face_kind_normal_f32(58).y, 1.0f);
    EXPECT_EQ(voxel_face_kind_weight(58), 0.0f);
    EXPECT_EQ(rows(voxel_face_kind_rotation(58)), rows(mm_mat3_s32{}));
}

TEST(voxel_face_kinds, polygons_are_planar_clockwise_and_meet_their_opposites)
{
    const voxel_face_kind_table& table = voxel_face_kind_table_get();
    for (uint32_t k = 0; k < 58; ++k)
    {
        SCOPED_TRACE(k);
        const voxel_face_kind& entry = table.kinds[k];
        EXPECT_EQ(entry.kind, k);
        std::vector<mm_vec3_s32> p = polygon(k);
        mm_vec3_s32 n = voxel_face_kind_normal_int(k);
        mm_vec3_s32 newell;
        for (size_t i = 0; i < p.size(); ++i)
        {
            // Points of one plane share the same dot product with its normal, so each vertex is
            // compared with the first.
            EXPECT_EQ(dot(p[i], n), dot(p[0], n));
            const voxel_face_edge& e = entry.edges.get(uint32_t(i));
            EXPECT_EQ(e.kind, k);
            // Compares addresses, not contents: the table's edge list points at the edge objects
            // held inside the kinds, so the two views cannot drift apart.
            EXPECT_EQ(table.edges[e.id], &e);
            EXPECT_TRUE(equal(e.end, p[(i + 1) % p.size()]));
            // Summing the cross products of consecutive vertices gives a vector along the
            // polygon's normal, twice its area in length, wherever the origin lies. Its sign
            // against n therefore gives the winding.
            math_vec3_s32_add_assign(newell, cross(p[i], p[(i + 1) % p.size()]));
        }
        // Clockwise seen from the front: the right-hand normal points backwards.
        EXPECT_LT(dot(newell, n), 0);

        // The opposite face covers the same points, on the neighbouring voxel for kinds
        // below 30, facing the other way.
        uint32_t o = voxel_face_kind_opposite(k);
        mm_vec3_s32 on = voxel_face_kind_normal_int(o);
        EXPECT_TRUE(equal(on, {-n.x, -n.y, -n.z}));
        // Kind 0 lies at x = 1 of its voxel and its opposite at x = -1 of the next one, so adding
        // 2 times the normal brings them together. Kinds from 30 up cut through the voxel itself,
        // and both sides share the same points without a shift.
        mm_vec3_s32 shift = k < 30 ? mm_vec3_s32{2 * n.x, 2 * n.y, 2 * n.z} : mm_vec3_s32{};
        std::vector<mm_vec3_s32> q = polygon(o);
        // The loop below shows that each opposite vertex is found in p; the equal counts are
        // needed as well, or a smaller polygon would pass.
        ASSERT_EQ(q.size(), p.size());
        for (const mm_vec3_s32& v : q)
        {
            mm_vec3_s32 moved;
            math_vec3_s32_add(moved, v, shift);
            EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](const mm_vec3_s32& w) { return equal(w, moved); }));
        }
    }
    for (uint32_t id = 0; id < voxel_face_edge_count; ++id)
        ASSERT_NE(table.edges[id], nullptr);
    // Ids are not consecutive within a kind: id 1 belongs to kind 1, and the second edge of kind 0
    // has id 6. Code that needs a kind's edges must go through its own list.
    EXPECT_EQ(table.kinds[0].edges.get(1).id, 6u);
    EXPECT_EQ(table.kinds[57].edges.get(5).id, 263u);
}

TEST(voxel_face_kinds, centres_average_the_edge_ends)
{
    const voxel_face_kind_table& table = voxel_face_kind_table_get();
    auto expect_centre = [&](uint32_t kind, mm_vec3 expected) {
        SCOPED_TRACE(kind);
        EXPECT_NEAR(table.kinds[kind].centre.x, expected.x, 1e-7f);
        EXPECT_NEAR(table.kinds[kind].centre.y, expected.y, 1e-7f);
        EXPECT_NEAR(table.kinds[kind].centre.z, expected.z, 1e-7f);
    };
    // One integer unit counts as 0.25 in these centres: kind 0 lies on x = 1 and its centre is at
    // 0.25. For kind 6, z is 0.25 times -2/3, which is the mean of -1, -1 and 0.
    expect_centre(0, {0.25f, 0.0f, 0.0f});
    expect_centre(6, {0.25f, 0.0f, -0.1666667f});
    // These kinds pass through the middle of the voxel, so their vertices cancel out.
    for (uint32_t k = 30; k < 42; ++k)
        expect_centre(k, {0.0f, 0.0f, 0.0f});
}

TEST(voxel_face_kinds, neighbours_of_edges_in_fold_order)
{
    const voxel_face_kind_table& table = voxel_face_kind_table_get();
    const voxel_face_edge& e0 = *table.edges[0];
    EXPECT_TRUE(equal(e0.start, {1, 1, -1}));
    EXPECT_TRUE(equal(e0.end, {1, -1, -1}));
    const mm_queue<voxel_face_neighbour>& n = e0.neighbours;
    ASSERT_EQ(n.size(), 12u);
    EXPECT_EQ(n.get(0).steps, 1);
    EXPECT_EQ(n.get(0).edge_id, 142);
    EXPECT_EQ(n.get(0).kind, 40);
    EXPECT_TRUE(equal(n.get(0).offset, {1, 0, 0}));
    int32_t at_36 = -1, at_12 = -1;
    for (uint32_t i = 0; i < n.size(); ++i)
    {
        // Entries are sorted by steps, but equal steps are allowed, since a whole face and a
        // quarter can lie at the same fold.
        if (i > 0)
        {
            EXPECT_LE(n.get(i - 1).steps, n.get(i).steps);
        }
        if (n.get(i).edge_id == 36 || n.get(i).edge_id == 12)
        {
            // Four steps is the flat continuation: kinds 0 and 18 of the voxel below in z lie in
            // the same plane as the edge's own face.
            EXPECT_EQ(n.get(i).steps, 4);
            EXPECT_TRUE(equal(n.get(i).offset, {0, 0, -1}));
            (n.get(i).edge_id == 36 ? at_36 : at_12) = int32_t(i);
        }
    }
    EXPECT_EQ(n.get(at_36).kind, 18);
    EXPECT_EQ(n.get(at_12).kind, 0);
    // Within one step the quarter comes before the whole face: kind 18 before 0 here, and kind 7
    // before 1 at step 8 below.
    EXPECT_EQ(at_12, at_36 + 1);
    const voxel_face_neighbour& before_last = n.get(10);
    const voxel_face_neighbour& last = n.get(11);
    EXPECT_EQ(before_last.edge_id, 25);
    EXPECT_EQ(before_last.kind, 7);
    EXPECT_EQ(last.edge_id, 1);
    EXPECT_EQ(last.kind, 1);
    for (const voxel_face_neighbour* x : {&before_last, &last})
    {
        EXPECT_EQ(x->steps, 8);
        EXPECT_TRUE(equal(x->offset, {1, 0, 0}));
    }

    const voxel_face_edge& e168 = *table.edges[168];
    EXPECT_EQ(e168.kind, 42u);
    ASSERT_EQ(e168.neighbours.size(), 8u);
    // This edge is not along a cube edge, so there is one neighbour per step, without the shared
    // steps that bring edge 0 to twelve.
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(e168.neighbours.get(i).steps, int32_t(i + 1));

    // Every neighbour's edge runs along this one the other way, in its own voxel.
    uint32_t along_cube_edges = 0;
    for (uint32_t id = 0; id < voxel_face_edge_count; ++id)
    {
        SCOPED_TRACE(id);
        const voxel_face_edge& e = *table.edges[id];
        bool cube_edge = along_a_cube_edge(e);
        along_cube_edges += cube_edge;
        EXPECT_EQ(e.neighbours.size(), cube_edge ? 12u : 8u);
        for (uint32_t i = 0; i < e.neighbours.size(); ++i)
        {
            const voxel_face_neighbour& x = e.neighbours.get(i);
            const voxel_face_edge& p = *table.edges[x.edge_id];
            EXPECT_EQ(int32_t(p.kind), x.kind);
            // The offset counts voxels and the vertices count half voxels, hence the factor of 2.
            // For edge 0 and its last neighbour, edge 1 must start at (-1, -1, -1), so that adding
            // (2, 0, 0) gives edge 0's end (1, -1, -1).
            mm_vec3_s32 shift = {2 * x.offset.x, 2 * x.offset.y, 2 * x.offset.z};
            mm_vec3_s32 ps, pe;
            EXPECT_TRUE(equal(math_vec3_s32_add(ps, p.start, shift), e.end));
            EXPECT_TRUE(equal(math_vec3_s32_add(pe, p.end, shift), e.start));
        }
        // The face itself folded back: the last entry, the opposite kind.
        const voxel_face_neighbour& back = *e.neighbours.back();
        EXPECT_EQ(back.steps, 8);
    }
    // Six whole faces with four cube edges each, 24 quarters with one each and 12 slanted faces
    // with two each make 24 + 24 + 24.
    EXPECT_EQ(along_cube_edges, 72u);
}

TEST(voxel_face_kinds, concurrent_first_callers_get_one_table)
{
    std::vector<const voxel_face_kind_table*> seen(4);
    std::vector<std::thread> threads;
    // Each thread writes its own element and the vector keeps its size, so no lock is needed. The
    // joins must come before the results are read.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &voxel_face_kind_table_get(); });
    for (std::thread& t : threads)
        t.join();
    for (const voxel_face_kind_table* t : seen)
        EXPECT_EQ(t, &voxel_face_kind_table_get());
}
