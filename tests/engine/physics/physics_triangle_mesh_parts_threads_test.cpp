/*
 * Checks that collision shapes built on several threads equal those built on one. The test
 * generates rolling grids of different sizes, builds them serially as the reference, then again
 * with 2, 4 and 16 threads, and at last one part at a time. Each pair goes through the same
 * comparison, which is exact, with no tolerance, because equal input should go through equal
 * arithmetic.
 */
#include "engine/physics/mm_physics_triangle_mesh_shape.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// A rolling grid of `cells` × `cells` squares (two triangles each) as a plain triangle list,
// shifted by `shift` so that no two parts are alike.
void fill_rolling_grid(mm_physics_mesh_part& part, uint32_t cells, float shift)
{
    // A vertex depends on its grid indices and the shift alone, so corners shared by neighbouring
    // squares come out identical although the list repeats them.
    auto at = [&](uint32_t i, uint32_t j) {
        const float x = float(i) + shift;
        const float z = float(j) - shift;
        return mm_vec3{x, std::sin(x * 0.7f) * std::cos(z * 0.45f) + 0.1f * shift, z};
    };
    // Six vertices a square: 30 cells give 5400 vertices, or 1800 triangles, and 0 cells leave the
    // list empty.
    part.vertices.resize(cells * cells * 6);
    uint32_t k = 0;
    for (uint32_t i = 0; i < cells; ++i)
        for (uint32_t j = 0; j < cells; ++j)
            for (const mm_vec3& v : {at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)})
                *part.vertices.at(k++) = v;
}

// The nearest triangle a ray straight down at (x, z) meets, and where along the ray.
struct ray_hit
{
    // Both indices stay at -1 when the ray meets nothing, which is what the check for a triangle
    // of at least 0 relies on.
    int part = -1;
    int triangle = -1;
    btScalar fraction = 1.0;
    btVector3 normal;
};

ray_hit ray_down(btBvhTriangleMeshShape& shape, btScalar x, btScalar z)
{
    struct nearest : btTriangleRaycastCallback
    {
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        ray_hit hit;
        btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override
        {
            hit = {part, triangle, fraction, normal};
            // The returned fraction becomes the new limit of the ray, so Bullet then reports only
            // nearer triangles and the last hit stored is the nearest.
            return fraction;
        }
    };
    const btVector3 from(x, 50.0, z);
    const btVector3 to(x, -50.0, z);
    nearest callback(from, to);
    shape.performRaycast(&callback, from, to);
    return callback.hit;
}

// Everything the library reads of a built shape must match: its triangles, bounds, tree,
// edge data and what a ray meets.
void expect_same_shape(const mm_physics_triangle_mesh_shape& a, const mm_physics_triangle_mesh_shape& b)
{
    EXPECT_EQ(a.bounds.min.x, b.bounds.min.x);
    EXPECT_EQ(a.bounds.min.y, b.bounds.min.y);
    EXPECT_EQ(a.bounds.max.y, b.bounds.max.y);
    EXPECT_EQ(a.bounds.max.z, b.bounds.max.z);
    // Both must be null or both set before either is dereferenced. A part without a whole triangle
    // has no shape, and its comparison ends after the bounds.
    ASSERT_EQ(a.shape == nullptr, b.shape == nullptr);
    if (a.shape == nullptr)
        return;
    ASSERT_EQ(a.mesh->getNumTriangles(), b.mesh->getNumTriangles());

    const btOptimizedBvh& tree_a = *a.shape->getOptimizedBvh();
    const btOptimizedBvh& tree_b = *b.shape->getOptimizedBvh();
    // Bullet's accessors for these arrays are not const, so the const is cast away just to read
    // them.
    const auto& nodes_a = const_cast<btOptimizedBvh&>(tree_a).getQuantizedNodeArray();
    const auto& nodes_b = const_cast<btOptimizedBvh&>(tree_b).getQuantizedNodeArray();
    ASSERT_EQ(nodes_a.size(), nodes_b.size());
    ASSERT_GT(nodes_a.size(), 0);
    // A quantized node is six 16-bit integers and one 32-bit integer with no padding, so comparing
    // raw bytes is exact. Taking element 0 needs the non-empty array asserted above.
    EXPECT_EQ(std::memcmp(&nodes_a[0], &nodes_b[0], size_t(nodes_a.size()) * sizeof(btQuantizedBvhNode)), 0);
    const auto& subtrees_a = const_cast<btOptimizedBvh&>(tree_a).getSubtreeInfoArray();
    const auto& subtrees_b = const_cast<btOptimizedBvh&>(tree_b).getSubtreeInfoArray();
    ASSERT_EQ(subtrees_a.size(), subtrees_b.size());
    for (int i = 0; i < subtrees_a.size(); ++i)
    {
        EXPECT_EQ(subtrees_a[i].m_rootNodeIndex, subtrees_b[i].m_rootNodeIndex);
        EXPECT_EQ(subtrees_a[i].m_subtreeSize, subtrees_b[i].m_subtreeSize);
    }

    ASSERT_EQ(a.edge_info->size(), b.edge_info->size());
    ASSERT_GT(a.edge_info->size(), 0);
    for (int i = 0; i < a.edge_info->size(); ++i)
    {
        // Entries are compared by position, not looked up by key, so the edge data must also have
        // been inserted in the same order.
        EXPECT_EQ(a.edge_info->getKeyAtIndex(i).getUid1(), b.edge_info->getKeyAtIndex(i).getUid1());
        const btTriangleInfo& info_a = *a.edge_info->getAtIndex(i);
        const btTriangleInfo& info_b = *b.edge_info->getAtIndex(i);
        EXPECT_EQ(info_a.m_flags, info_b.m_flags);
        EXPECT_EQ(info_a.m_edgeV0V1Angle, info_b.m_edgeV0V1Angle);
        EXPECT_EQ(info_a.m_edgeV1V2Angle, info_b.m_edgeV1V2Angle);
        EXPECT_EQ(info_a.m_edgeV2V0Angle, info_b.m_edgeV2V0Angle);
    }

    // The smallest grid that gets this far is 8 squares wide, so these offsets from the low corner
    // fall over it.
    const ray_hit hit_a = ray_down(*a.shape, a.bounds.min.x + 3.3, a.bounds.min.z + 4.6);
    const ray_hit hit_b = ray_down(*b.shape, b.bounds.min.x + 3.3, b.bounds.min.z + 4.6);
    EXPECT_GE(hit_a.triangle, 0);
    EXPECT_EQ(hit_a.triangle, hit_b.triangle);
    EXPECT_EQ(hit_a.fraction, hit_b.fraction);
    EXPECT_EQ(hit_a.normal, hit_b.normal);
}

} // namespace

TEST(triangle_mesh_parts, built_side_by_side_they_are_the_shapes_one_thread_builds)
{
    // Parts of unequal sizes, one with no triangle and one with no whole triangle among them,
    // and more parts than threads.
    mm_physics_mesh_data parts;
    parts.parts.resize(7);
    const uint32_t cells[] = {30, 8, 0, 22, 1, 40, 12};
    for (uint32_t i = 0; i < 7; ++i)
        fill_rolling_grid(*parts.parts.at(i), cells[i], 0.37f * float(i));
    // Cuts the single square's six vertices to two: a list that is not empty yet holds no whole
    // triangle.
    parts.parts.at(4)->vertices.resize(2);

    const auto serial = mm_physics_triangle_mesh_shape::build_parts(parts, 1);
    ASSERT_EQ(serial.size(), 7u);
    // With 2 and 4 threads the parts outnumber the threads; with 16 there are more threads than
    // the 7 parts.
    for (uint32_t threads : {2u, 4u, 16u})
    {
        SCOPED_TRACE(threads);
        const auto side_by_side = mm_physics_triangle_mesh_shape::build_parts(parts, threads);
        ASSERT_EQ(side_by_side.size(), 7u);
        for (uint32_t i = 0; i < 7; ++i)
        {
            SCOPED_TRACE(i);
            ASSERT_NE(side_by_side[i], nullptr);
            // A separate object proves that this build did its own work; the same pointer would
            // make the comparison below pass trivially.
            ASSERT_NE(side_by_side[i], serial[i]);
            expect_same_shape(*side_by_side[i], *serial[i]);
        }
        EXPECT_EQ(side_by_side[0]->mesh->getNumTriangles(), 2 * 30 * 30);
        EXPECT_EQ(side_by_side[2]->shape, nullptr);
        EXPECT_EQ(side_by_side[4]->shape, nullptr);
    }
    // And each is the shape of its own part built alone.
    for (uint32_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        // Ties result i to part i: an order mixed up alike for each thread count would pass the
        // loop above but fail here.
        expect_same_shape(*mm_physics_triangle_mesh_shape::build(parts.parts.at(i)), *serial[i]);
    }
    EXPECT_TRUE(mm_physics_triangle_mesh_shape::build_parts(mm_physics_mesh_data{}, 4).empty());
}
