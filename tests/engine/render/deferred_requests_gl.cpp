#include "engine/render/c_resource_manager_deferred.h"

#include "mesh_fixture.h"
#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

class deferred_gl : public deferred_render_fixture
{
protected:
    static std::vector<uint8_t> texels(GLuint name, uint32_t width, uint32_t height)
    {
        std::vector<uint8_t> out(size_t(width) * height);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, out.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, 0);
        return out;
    }

    static mm_byte_buffer block(std::vector<uint8_t> bytes)
    {
        mm_byte_buffer b;
        b.resize(uint32_t(bytes.size()));
        std::memcpy(b.data, bytes.data(), bytes.size());
        return b;
    }

    static std::vector<uint8_t> bytes_at(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        return std::vector<uint8_t>(p, p + size);
    }
};

TEST_F(deferred_gl, geometry_and_instance_requests_fill_and_then_delete_gl_buffers)
{
    c_resource_handle g, instances;
    deferred.create_object_geometry(g);
    mm_geometry_data<28> data(3, 3);
    for (uint32_t i = 0; i < data.vertices.size; ++i)
        data.vertices.data[i] = uint8_t(i);
    const uint16_t indices[3] = {2, 0, 1};
    std::memcpy(data.indices.data, indices, 6);
    std::vector<uint8_t> vertex_bytes = bytes_at(data.vertices.data, data.vertices.size);
    deferred.update_object_geometry(g, data);
    deferred.create_object_instance_buffer(2, instances);
    frame();

    mm_resource_geometry* geometry = static_cast<c_resource_object_geometry*>(g.object)->geometry;
    ASSERT_NE(geometry->gl_vertex_buffer, 0u);
    EXPECT_EQ(buffer_bytes(GL_ARRAY_BUFFER, geometry->gl_vertex_buffer), vertex_bytes);
    EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, geometry->gl_index_buffer), bytes_at(indices, 6));
    EXPECT_EQ(geometry->index_count, 3u);

    mm_resource_buffer_instance* buffer = static_cast<c_resource_object_instance_buffer*>(instances.object)->buffer;
    ASSERT_NE(buffer->gl_name, 0u);
    std::vector<uint8_t> records(128);
    for (size_t i = 0; i < records.size(); ++i)
        records[i] = uint8_t(255 - i);
    mm_byte_buffer update = block(records);
    uint32_t uploads = added().uploads;
    deferred.update_object_instance_buffer_subdata(instances, update);
    deferred.execute_all(manager);
    EXPECT_EQ(buffer_bytes(GL_UNIFORM_BUFFER, buffer->gl_name), records);
    EXPECT_EQ(added().uploads, uploads + 1);

    GLuint names[3] = {geometry->gl_vertex_buffer, geometry->gl_index_buffer, buffer->gl_name};
    deferred.destroy_object(g);
    deferred.destroy_object(instances);
    frame();
    for (GLuint name : names)
        EXPECT_FALSE(glIsBuffer(name));
    EXPECT_EQ(added().buffer_count, 0u);
    EXPECT_EQ(added().buffer_bytes, 0u);
}

TEST_F(deferred_gl, texture_updates_write_texels_before_and_after_the_texture_exists)
{
    c_resource_handle t;
    mm_byte_buffer pixels = block({1, 2, 3, 4, 5, 6, 7, 8});
    deferred.create_object_texture_from_data(4, 2, pixels, t, 0);
    // Sent in the creation's batch, before the texture has a GL object: they reach the
    // pixels it is created from, in order, and nothing is dropped.
    mm_byte_buffer early = block(std::vector<uint8_t>(8, 0x99));
    deferred.update_object_texture(t, 4, 2, early);
    mm_byte_buffer early_region = block({40, 41, 42, 43});
    deferred.update_object_texture_region(t, 2, 0, 2, 2, early_region);
    // Outside the texture: refused, as GL refuses it once the object exists.
    mm_byte_buffer early_outside = block({7, 7, 7, 7});
    deferred.update_object_texture_region(t, 3, 1, 2, 2, early_outside);
    testing::internal::CaptureStderr();
    frame();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("texture image for a texture without a GL object"), std::string::npos);

    mm_resource_texture* texture = static_cast<c_resource_object_texture*>(t.object)->texture;
    ASSERT_NE(texture->gl_name, 0u);
    EXPECT_EQ(texels(texture->gl_name, 4, 2), (std::vector<uint8_t>{0x99, 0x99, 40, 41, 0x99, 0x99, 42, 43}));

    // An image of odd width: its rows are read tightly, exactly the 15 bytes given.
    std::vector<uint8_t> image(15);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(10 + i);
    mm_byte_buffer whole = block(image);
    deferred.update_object_texture(t, 5, 3, whole);
    EXPECT_EQ(whole.data, nullptr);
    deferred.execute_all(manager);
    EXPECT_EQ(texels(texture->gl_name, 5, 3), image);

    // A 3 x 2 rectangle at (1, 1).
    mm_byte_buffer region = block({90, 91, 92, 93, 94, 95});
    deferred.update_object_texture_region(t, 1, 1, 3, 2, region);
    deferred.execute_all(manager);
    std::vector<uint8_t> expected = image;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            expected[size_t(row + 1) * 5 + 1 + column] = uint8_t(90 + row * 3 + column);
    EXPECT_EQ(texels(texture->gl_name, 5, 3), expected);

    // A rectangle outside the texture changes nothing and leaves no GL error behind.
    mm_byte_buffer outside = block({1, 1, 1, 1});
    deferred.update_object_texture_region(t, 4, 2, 2, 2, outside);
    deferred.execute_all(manager);
    EXPECT_EQ(texels(texture->gl_name, 5, 3), expected);

    GLuint name = texture->gl_name;
    deferred.destroy_object(t);
    frame();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(added().texture_count, 0u);
}

TEST_F(deferred_gl, targets_requested_through_the_queue_become_framebuffers)
{
    c_resource_handle plain, multisample;
    deferred.create_object_target(16, 8, 4, 1, plain);
    deferred.create_object_target_multisample(8, 8, multisample);
    frame();
    mm_resource_target* target = static_cast<c_resource_object_target*>(plain.object)->target;
    mm_resource_target_multisample* ms = static_cast<c_resource_object_target_multisample*>(multisample.object)->target;
    ASSERT_NE(target->gl_framebuffer, 0u);
    EXPECT_NE(target->color.gl_name, 0u);
    ASSERT_NE(ms->gl_framebuffer, 0u);
    EXPECT_EQ(added().target_count, 2u);

    GLuint framebuffers[2] = {target->gl_framebuffer, ms->gl_framebuffer};
    deferred.destroy_object(plain);
    deferred.destroy_object(multisample);
    frame();
    for (GLuint name : framebuffers)
        EXPECT_FALSE(glIsFramebuffer(name));
    EXPECT_EQ(added().target_count, 0u);
    EXPECT_EQ(added().target_bytes, 0u);
}

TEST_F(deferred_gl, a_shared_two_part_mesh_reaches_the_gpu_and_leaves_with_its_last_holder)
{
    test_data_folder data;
    mm_mesh_file source = two_part_mesh();
    data.put("rom/meshes/two.mesh", bytes_of(source));

    mm_shared_data<c_resource_mesh> first, second;
    deferred.load_mesh(files, mm_string("meshes/two.mesh"), first);
    deferred.load_mesh(files, mm_string("meshes/two.mesh"), second);
    ASSERT_EQ(first.get(), second.get());
    EXPECT_EQ(first.get_block()->count, 3u);
    frame();

    c_resource_mesh& mesh = *first.get();
    ASSERT_EQ(mesh.parts.count, 2u);
    std::vector<GLuint> names;
    for (uint32_t p = 0; p < 2; ++p)
    {
        SCOPED_TRACE(p);
        const mm_mesh_file::sub_mesh& s = source.sub_meshes[p];
        const auto& list = source.vertex_lists[s.vertex_list].vertices;
        mm_resource_geometry* g =
            static_cast<c_resource_object_geometry*>(mesh.parts.at(p)->geometry.object)->geometry;
        ASSERT_NE(g->gl_vertex_buffer, 0u);
        EXPECT_EQ(buffer_bytes(GL_ARRAY_BUFFER, g->gl_vertex_buffer), bytes_at(list.data(), list.size() * 28));
        EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, g->gl_index_buffer),
                  bytes_at(source.indices.data() + s.first_index, s.index_count * 2));
        EXPECT_EQ(g->vertex_stride, 28u);
        names.push_back(g->gl_vertex_buffer);
        names.push_back(g->gl_index_buffer);
    }
    EXPECT_EQ(added().buffer_count, 2u);

    deferred.release_mesh(first);
    frame();
    for (GLuint name : names)
        EXPECT_TRUE(glIsBuffer(name));

    deferred.release_mesh(second);
    EXPECT_EQ(deferred.queued_count(), 2u);
    frame();
    for (GLuint name : names)
        EXPECT_FALSE(glIsBuffer(name));
    EXPECT_EQ(added().buffer_count, 0u);
    EXPECT_EQ(added().buffer_bytes, 0u);
    EXPECT_EQ(deferred.mesh_count(), 0u);
}

} // namespace
