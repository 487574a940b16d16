/*
 * Runs block shape meshes and voxel face chunks through the deferred renderer and compares the
 * bytes read back from the GL buffers with the triangles built on the CPU. Both tests follow one
 * path: request the work, call frame(), reach the geometry through its handle, release it, then
 * call frame() again before asking GL whether the buffer names are gone. The names have to be
 * noted before the release, because the geometry that holds them is given up with it.
 */
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_geometry.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_set.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

class shape_meshes_gl : public deferred_render_fixture
{
protected:
    static mm_resource_geometry* geometry_of(const c_resource_handle& handle)
    {
        // The downcast is unchecked, so the handle must be non-empty and refer to a geometry
        // object; the tests assert the first before they call this.
        return static_cast<c_resource_object_geometry*>(handle.object)->geometry;
    }

    template <typename T>
    static std::vector<uint8_t> bytes_of(const mm_queue<T>& queue)
    {
        std::vector<uint8_t> out(queue.size() * sizeof(T));
        // Copying element by element through get() puts the bytes in queue order without assuming
        // anything about how the queue lays out its storage.
        for (uint32_t i = 0; i < queue.size(); ++i)
            std::memcpy(out.data() + i * sizeof(T), &queue.get(i), sizeof(T));
        return out;
    }
};

} // namespace

TEST_F(shape_meshes_gl, all_201_shape_meshes_reach_the_gpu_with_the_generated_triangles)
{
    block_shape_meshes meshes;
    block_shape_meshes_create(meshes, deferred);
    frame();

    std::vector<GLuint> names;
    for (uint32_t variant = 0; variant < 3; ++variant)
    {
        // Three variants of 67 kinds give the 201 slots. Kind 0 has no mesh, so 198 handles are
        // filled and 396 buffer names are collected.
        for (uint32_t kind = 0; kind < 67; ++kind)
        {
            SCOPED_TRACE(testing::Message() << "variant " << variant << ", kind " << kind);
            const c_resource_handle& handle = meshes[block_shape_mesh_index(variant, kind)];
            if (kind == 0)
            {
                EXPECT_TRUE(handle.empty());
                continue;
            }
            ASSERT_FALSE(handle.empty());
            c_triangle_buffer expected;
            // Variant 1 is the outlined form; variants 0 and 2 share the plain builder and differ
            // only in that 2 is double-sided.
            if (variant == 1)
                expected.build_shape_outlined(kind, 0, mm_mat4{}, false);
            else
                expected.build_shape(kind, 0, mm_mat4{}, variant == 2);
            mm_resource_geometry* geometry = geometry_of(handle);
            ASSERT_NE(geometry->gl_vertex_buffer, 0u);
            EXPECT_EQ(geometry->index_count, expected.indices.size());
            EXPECT_EQ(buffer_bytes(GL_ARRAY_BUFFER, geometry->gl_vertex_buffer), bytes_of(expected.vertices));
            EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, geometry->gl_index_buffer), bytes_of(expected.indices));
            names.push_back(geometry->gl_vertex_buffer);
            names.push_back(geometry->gl_index_buffer);
        }
    }
    // Kind 3 in its shared form has a white ring.
    c_triangle_buffer disc;
    disc.build_shape(3, 0, mm_mat4{}, false);
    EXPECT_EQ(buffer_bytes(GL_ARRAY_BUFFER, geometry_of(meshes[block_shape_mesh_index(0, 3)])->gl_vertex_buffer),
              bytes_of(disc.vertices));

    for (c_resource_handle& handle : meshes)
        deferred.destroy_object(handle);
    frame();
    for (GLuint name : names)
        EXPECT_FALSE(glIsBuffer(name));
}

TEST_F(shape_meshes_gl, face_mesh_chunks_upload_their_triangles_and_bounds)
{
    voxel_face_set set;
    set.add_face(0, 0, 0, 0);
    set.add_face(-2, 3, 1, 45);
    set.add_face(1, 1, -4, 30);
    ASSERT_EQ(set.mesh.chunks.size(), 1u);
    voxel_mesh_chunk& chunk = *set.mesh.chunks.get(0);
    chunk.upload(deferred);
    frame();

    ASSERT_FALSE(chunk.geometry.empty());
    mm_resource_geometry* geometry = geometry_of(chunk.geometry);
    EXPECT_EQ(buffer_bytes(GL_ARRAY_BUFFER, geometry->gl_vertex_buffer), bytes_of(chunk.vertices));
    EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, geometry->gl_index_buffer), bytes_of(chunk.indices));
    EXPECT_EQ(geometry->index_count, chunk.indices.size());
    // Voxel (-2, 3, 1)'s corner piece to voxel (1, 1, -4)'s wedge slope.
    EXPECT_EQ(chunk.bounds_min.x, -0.625);
    // The expected bounds fit cells 0.25 wide centred on multiples of 0.25: z index -4 gives -1.0
    // - 0.125 = -1.125, and y index 3 gives 0.75 + 0.125 = 0.875.
    EXPECT_EQ(chunk.bounds_min.z, -1.125);
    EXPECT_EQ(chunk.bounds_max.x, 0.375);
    EXPECT_EQ(chunk.bounds_max.y, 0.875);
    EXPECT_EQ(chunk.bounds_max.z, 0.375);

    // A second upload reuses the geometry object and replaces its contents.
    c_resource_object_base* object = chunk.geometry.object;
    set.add_face(0, 0, 0, 2);
    chunk.upload(deferred);
    frame();
    EXPECT_EQ(chunk.geometry.object, object);
    // The geometry pointer was taken before the second upload, so this also relies on the object
    // keeping the same geometry.
    EXPECT_EQ(buffer_bytes(GL_ARRAY_BUFFER, geometry->gl_vertex_buffer), bytes_of(chunk.vertices));
    EXPECT_EQ(geometry->index_count, chunk.indices.size());

    // An empty chunk stays without geometry; a cleared mesh gives its buffers back.
    voxel_mesh_chunk empty;
    empty.upload(deferred);
    EXPECT_TRUE(empty.geometry.empty());
    GLuint names[2] = {geometry->gl_vertex_buffer, geometry->gl_index_buffer};
    set.mesh.clear();
    frame();
    for (GLuint name : names)
        EXPECT_FALSE(glIsBuffer(name));
}
