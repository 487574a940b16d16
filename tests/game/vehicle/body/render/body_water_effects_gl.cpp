/*
 * Checks a body's bubble geometry in real GPU memory, where the buffer contents and the lifetime
 * of the GL names can be seen. Creation and release both go through the fixture's deferred
 * resource manager, so the test runs frame() after each before it looks at GL. Between the two it
 * copies the vertex and index buffers back and compares chosen elements with the quad pattern.
 */
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/templates/mm_vertex_formats.h"
#include "tests/support/hull_fixture.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

class body_water_effects_gl : public deferred_render_fixture
{
};

} // namespace

// The bubbles' geometry reaches the GPU with room for 1024 quads: 4096 white vertices with
// their corner uv and 6144 indices in the quad pattern. Asking again makes no second one, and
// leaving the world frees it.
TEST_F(body_water_effects_gl, bubble_geometry_has_room_for_1024_quads_on_the_gpu)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {0, 0, 0});
    f.body.create_effect_geometry(deferred);
    const c_resource_handle first = f.body.bubble_geometry;
    f.body.create_effect_geometry(deferred);
    EXPECT_EQ(f.body.bubble_geometry.object, first.object);
    frame();

    ASSERT_FALSE(f.body.bubble_geometry.empty());
    const mm_resource_geometry* geometry =
        static_cast<c_resource_object_geometry*>(f.body.bubble_geometry.object)->geometry;
    EXPECT_EQ(geometry->vertex_count, 4096u);
    EXPECT_EQ(geometry->vertex_stride, sizeof(mm_vf_pos_uv_clr));
    EXPECT_EQ(geometry->index_count, 6144u);

    const std::vector<uint8_t> vertex_bytes = buffer_bytes(GL_ARRAY_BUFFER, geometry->gl_vertex_buffer);
    ASSERT_EQ(vertex_bytes.size(), 4096u * sizeof(mm_vf_pos_uv_clr));
    std::vector<mm_vf_pos_uv_clr> vertices(4096);
    std::memcpy(vertices.data(), vertex_bytes.data(), vertex_bytes.size());
    const float corners[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    // The first quad and the end of the last one stand for the rest. Vertex 4093 is 4 * 1023 + 1,
    // so it carries corner 1, (0, 1).
    for (uint32_t v : {0u, 1u, 2u, 3u, 4093u, 4094u, 4095u})
    {
        EXPECT_EQ(vertices[v].color, 0xFFFFFFFFu) << v;
        EXPECT_EQ(vertices[v].u, corners[v % 4][0]) << v;
        EXPECT_EQ(vertices[v].v, corners[v % 4][1]) << v;
    }

    const std::vector<uint8_t> index_bytes = buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, geometry->gl_index_buffer);
    ASSERT_EQ(index_bytes.size(), 6144u * 2u);
    std::vector<uint16_t> indices(6144);
    std::memcpy(indices.data(), index_bytes.data(), index_bytes.size());
    // Quad q uses the same six indices raised by 4 * q. For the last quad, 1023, that adds 4092,
    // so 1, 0, 3 becomes 4093, 4092, 4095.
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 6), (std::vector<uint16_t>{1, 0, 3, 3, 2, 1}));
    EXPECT_EQ(std::vector<uint16_t>(indices.end() - 6, indices.end()),
              (std::vector<uint16_t>{4093, 4092, 4095, 4095, 4094, 4093}));

    // The names are copied out first because the geometry must not be read once it has been
    // released.
    const GLuint names[2] = {geometry->gl_vertex_buffer, geometry->gl_index_buffer};
    f.body.release_water_effects(deferred);
    EXPECT_TRUE(f.body.bubble_geometry.empty());
    frame();
    for (GLuint name : names)
        EXPECT_FALSE(glIsBuffer(name));
}
