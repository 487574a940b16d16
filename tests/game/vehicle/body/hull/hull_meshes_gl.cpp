/*
 * Uploads a small hull's meshes through the deferred fixture, then reads the GL buffers back and
 * compares them byte for byte with the chunks they came from. The test builds the hull, uploads,
 * runs a frame and gathers the buffer names while checking them. The list of names outlives the
 * hull, so after a rebuild and the hull's destruction it can show that the buffers are gone.
 */
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_geometry.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "tests/support/hull_fixture.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using box = std::pair<mm_vec3_s32, mm_vec3_s32>;

class hull_meshes_gl : public deferred_render_fixture
{
protected:
    static mm_resource_geometry* geometry_of(const c_resource_handle& handle)
    {
        return static_cast<c_resource_object_geometry*>(handle.object)->geometry;
    }

    template <typename T>
    static std::vector<uint8_t> bytes_of(const mm_queue<T>& queue)
    {
        std::vector<uint8_t> out(queue.size() * sizeof(T));
        // Elements are fetched through get one at a time, so nothing is assumed about how the
        // queue lays them out in memory.
        for (uint32_t i = 0; i < queue.size(); ++i)
            std::memcpy(out.data() + i * sizeof(T), &queue.get(i), sizeof(T));
        return out;
    }

    // Every chunk of the mesh is on the GPU with exactly its triangles, inside the box.
    void expect_on_gpu(const voxel_mesh& mesh, const char* what, std::vector<GLuint>& names)
    {
        ASSERT_FALSE(mesh.chunks.empty()) << what;
        for (const voxel_mesh_chunk* chunk : mesh.chunks)
        {
            ASSERT_FALSE(chunk->geometry.empty()) << what;
            mm_resource_geometry* geometry = geometry_of(chunk->geometry);
            ASSERT_NE(geometry->gl_vertex_buffer, 0u) << what;
            EXPECT_EQ(geometry->index_count, chunk->indices.size()) << what;
            EXPECT_EQ(buffer_bytes(GL_ARRAY_BUFFER, geometry->gl_vertex_buffer), bytes_of(chunk->vertices)) << what;
            EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, geometry->gl_index_buffer), bytes_of(chunk->indices))
                << what;
            // Cells are 0.25 wide and centred on their index, so cell 0 begins at -0.125 and cell
            // 3 ends at 3 × 0.25 + 0.125 = 0.875.
            EXPECT_GE(chunk->bounds_min.x, -0.125) << what;
            EXPECT_LE(chunk->bounds_max.y, 0.875) << what;
            EXPECT_LT(chunk->bounds_min.x, chunk->bounds_max.x) << what;
            names.push_back(geometry->gl_vertex_buffer);
            names.push_back(geometry->gl_index_buffer);
        }
    }
};

} // namespace

// A box with one compartment behind a panel in its outer wall: the outer hull, the
// compartment's walls and the panel each reach the GPU, and go when the hull is rebuilt.
TEST_F(hull_meshes_gl, outer_compartment_and_door_meshes_reach_the_gpu)
{
    std::vector<GLuint> names;
    {
        hull_fixture f;
        // The cavity runs on to z = 3, the outer layer, and so leaves a hole there; the panel at z
        // = 2 closes the compartment off from it.
        f.add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 3}}});
        auto* seal = new vehicle_door_seal();
        seal->corner = {1, 1, 2};
        seal->edge_1 = {1, 0, 0};
        seal->edge_2 = {0, 1, 0};
        seal->length_1 = 1;
        seal->length_2 = 1;
        seal->normal = {0, 0, 1};
        f.body.door_seals.push_back_owned(seal);
        f.build();
        ASSERT_EQ(f.body.hull.get_compartment_count(), 1u);

        f.body.hull.upload_meshes(deferred, f.body.door_seals);
        frame();
        expect_on_gpu(f.body.hull.outer_mesh, "outer", names);
        expect_on_gpu(f.body.hull.get_compartment(0)->surfaces.mesh, "compartment", names);
        expect_on_gpu(seal->mesh, "door", names);

        // A rebuild lets go of the old geometry.
        f.build();
        // Nothing is uploaded after the rebuild, so a freed name is not taken up again by a new
        // hull mesh before the check at the end.
        frame();
    }
    frame();
    // With an empty list the loop below would pass without looking at a single buffer.
    ASSERT_FALSE(names.empty());
    for (GLuint name : names)
        EXPECT_FALSE(glIsBuffer(name));
}
