/*
 * Drives the resource manager against a GL context and checks two things side by side: what GL
 * holds, read back by name, and what the statistics report. A test asks the manager for objects,
 * gives them pixels or bytes on the CPU side and calls create_pending, after which GL names and
 * sizes can be checked. Later changes reach GL through update, or through a watch followed by
 * flush_and_release. Letting go also takes two steps: the object is handed back, then release_one
 * or release_all lowers the counts that added() reports.
 */
#include "engine/render/mm_resource_manager.h"
#include "engine/templates/mm_vertex_formats.h"

#include "support/gl/render_fixture.h"
#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using resources = render_fixture;

// No file is named, so unless the caller sets one the texels have to come from set_pixels or from
// pending, before create_pending runs. The filters are engine numbers, not GL enums: 2 for both
// ends up as GL_NEAREST for magnification and GL_LINEAR_MIPMAP_LINEAR for minification.
mm_texture_description in_memory(uint32_t mag, uint32_t min)
{
    mm_texture_description d;
    d.mag_filter = mag;
    d.min_filter = min;
    return d;
}

// Leaves no 2D texture bound on the active unit instead of restoring the earlier binding, so a
// caller that needs its texture bound has to bind it again.
GLint texture_parameter(GLuint name, GLenum parameter)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

TEST_F(resources, a_mipmapped_rgba_texture_counts_its_chain_and_gives_it_back)
{
    std::vector<uint8_t> pixels(256 * 256 * 4, 0x7f);
    mm_resource_texture* t = manager.get_texture(in_memory(2, 2));
    t->set_pixels(2, 256, 256, pixels.data());
    manager.create_pending(files);

    ASSERT_NE(t->gl_name, 0u);
    EXPECT_EQ(t->width, 256u);
    EXPECT_EQ(t->pending, nullptr);
    // Level 0, then 65,536 + 16,384 + ... + 4 for levels 1 to 8.
    EXPECT_EQ(t->byte_total, 262144u + 87380u);
    EXPECT_EQ(added().texture_bytes, 262144u + 87380u);
    EXPECT_EQ(added().texture_count, 1u);
    EXPECT_EQ(texture_parameter(t->gl_name, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(texture_parameter(t->gl_name, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    GLint last_level_width = 0;
    glBindTexture(GL_TEXTURE_2D, t->gl_name);
    // Halving 256 eight times gives 1, so level 8 ends the chain. A level that was never made
    // would report a width of 0.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH, &last_level_width);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(last_level_width, 1);

    manager.collect_released();
    manager.release_all();
    EXPECT_EQ(added().texture_bytes, 0u);
    EXPECT_EQ(added().texture_count, 0u);
}

TEST_F(resources, texture_kinds_count_their_bytes_and_short_pixel_blocks_upload_nothing)
{
    // The expected byte_total is in counted, and it follows the texels, not the block: 11 bytes
    // given for 3 x 3 count as 9, and kind 5 counts 32 for a block of 64. A block one byte short,
    // 63 where 4 x 4 x 4 needs 64, counts 0.
    struct
    {
        uint32_t kind;
        uint32_t size;
        uint32_t block_bytes;
        uint32_t counted;
    } cases[] = {
        {1, 8, 64, 64},
        // Rows of one-byte texels are read 4-byte aligned: 3 x 3 needs 4 + 4 + 3 bytes.
        {1, 3, 11, 9},
        {1, 3, 9, 0},
        {2, 4, 64, 64},
        {5, 2, 64, 32},
        {2, 4, 63, 0},
        {4, 4, 0, 0},
    };
    for (const auto& c : cases)
    {
        mm_resource_texture* t = manager.get_texture(in_memory(1, 1));
        auto data = std::make_unique<mm_texture_data>();
        data->kind = c.kind;
        data->width = uint16_t(c.size);
        data->height = uint16_t(c.size);
        // A size of 0 adds no level at all, so the kind 4 case reaches create_pending with an
        // empty level list.
        if (c.block_bytes != 0)
            data->levels.emplace_back()->resize(c.block_bytes);
        // The texture owns the data from here on; the local pointer is null afterwards.
        t->pending = std::move(data);
        manager.create_pending(files);
        EXPECT_EQ(t->byte_total, c.counted) << "kind " << c.kind << " size " << c.size;
        // A refused block still leaves a GL name behind, unlike a file that fails to load, where
        // gl_name stays 0.
        EXPECT_NE(t->gl_name, 0u);
    }
}

TEST_F(resources, textures_from_files_and_files_that_cannot_be_read)
{
    test_data_folder folder;
    // "TXTR", version 3, kind 2, not sRGB, 2 x 2, one level of 16 bytes.
    std::string file("TXTR\x03\0\0\0\x02\0\0\0\0\x02\0\x02\0\x01\0\x10\0\0\0", 23);
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    file.append(reinterpret_cast<const char*>(texels), 16);
    folder.put("rom/graphics/four.txtr", file);
    // Not square.
    std::string wrong = file;
    // Byte 15 is the low byte of the height, after 4 bytes of tag, 4 of version, 4 of kind, 1 of
    // sRGB flag and 2 of width. The header now says 2 x 4 and is otherwise unchanged.
    wrong[15] = 4;
    folder.put("rom/graphics/wrong.txtr", wrong);

    mm_texture_description d = in_memory(0, 0);
    d.file = mm_file_path(mm_file_root_rom, "graphics/four.txtr");
    mm_resource_texture* good = manager.get_texture(d);
    // Only the path changes between the requests; the root and the filters in d stay as they are.
    d.file.path.assign_c_string("graphics/missing.txtr");
    mm_resource_texture* missing = manager.get_texture(d);
    d.file.path.assign_c_string("graphics/wrong.txtr");
    mm_resource_texture* rejected = manager.get_texture(d);
    manager.create_pending(files);

    ASSERT_NE(good->gl_name, 0u);
    EXPECT_EQ(good->width, 2u);
    EXPECT_EQ(good->byte_total, 16u);
    uint8_t read[16] = {};
    glBindTexture(GL_TEXTURE_2D, good->gl_name);
    // A row is 2 x 4 = 8 bytes, a multiple of GL's default pack alignment of 4, so no padding is
    // written and the 16 bytes fit the array exactly.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, read);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(std::memcmp(read, texels, 16), 0);

    // Both are live without a GL texture, yet counted as textures until released.
    for (mm_resource_texture* t : {missing, rejected})
    {
        EXPECT_TRUE(manager.textures.live.contains(t));
        EXPECT_EQ(t->gl_name, 0u);
    }
    EXPECT_EQ(added().texture_count, 3u);
    EXPECT_EQ(added().texture_bytes, 16u);
}

TEST_F(resources, render_targets_attach_count_and_release)
{
    // A size of 0 x 0 is raised to 1 x 1, so the target still has storage: 8 bytes over its two
    // attachments.
    mm_resource_target* empty_size = manager.create_target(0, 0, 4, 3, "mm_resource_target");
    mm_resource_target_multiple* multiple = manager.create_target_multiple(8, 4, 1, "gbuffer");
    // The colours have to be on the target before create_pending builds its framebuffer. The order
    // of adding decides the slot: colour i sits at GL_COLOR_ATTACHMENT0 + i.
    for (uint32_t format : {5u, 4u, 10u})
        EXPECT_TRUE(multiple->add_color_attachment(format));
    mm_resource_target_mipmapped* mipmapped = manager.create_target_mipmapped(64, 64, 3, "luminance");
    manager.create_pending(files);

    EXPECT_EQ(empty_size->width, 1u);
    EXPECT_EQ(empty_size->height, 1u);
    EXPECT_EQ(empty_size->byte_total, 8u);

    // Draw buffers are state of the bound framebuffer, so this binding has to last until the loop
    // is done.
    glBindFramebuffer(GL_FRAMEBUFFER, multiple->gl_framebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    for (uint32_t i = 0; i < 3; ++i)
    {
        GLint buffer = 0;
        glGetIntegerv(GL_DRAW_BUFFER0 + i, &buffer);
        EXPECT_EQ(buffer, GLint(GL_COLOR_ATTACHMENT0 + i));
        GLint attached = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
        EXPECT_EQ(GLuint(attached), multiple->colors.at(i)->gl_name);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // 32 pixels at 20 bytes make 640: colours of 8, 4 and 4 bytes, and a fourth attachment of 4.
    EXPECT_EQ(multiple->byte_total, 8u * 4 * (8 + 4 + 4 + 4));

    // R16F: 64 x 64 x 2, then a quarter for each of the three further levels.
    EXPECT_EQ(mipmapped->byte_total, 8192u + 2048u + 512u + 128u);
    // Attachments are counted, not target objects: the three targets come to 7.
    EXPECT_EQ(added().target_count, 2u + 4u + 1u);
    EXPECT_EQ(added().target_bytes, empty_size->byte_total + multiple->byte_total + mipmapped->byte_total);

    manager.targets.release(mipmapped);
    manager.release_one();
    EXPECT_EQ(added().target_count, 6u);
    EXPECT_EQ(added().target_bytes, empty_size->byte_total + multiple->byte_total);
}

TEST_F(resources, blits_copy_colour_and_with_a_depth_stencil_format_the_stencil_too)
{
    mm_resource_target* source = manager.create_target(4, 4, 4, 3, "source");
    mm_resource_target* destination = manager.create_target(4, 4, 4, 3, "destination");
    manager.create_pending(files);

    // The clear colour is whatever the context was left with: make it the default.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // This clear has to precede glClearStencil(9). Done later, it would put 9 into the destination
    // as well, and the stencil check would pass without any blit.
    destination->bind_and_clear_buffers(true, true, true);
    glClearStencil(9);
    source->bind_and_clear(mm_color8{10, 20, 30, 255}, true);
    // The source is still bound from bind_and_clear, so this writes 9 into its stencil. The clear
    // value belongs to the context, hence the return to 0 before other clears run.
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);

    // Only depth is asked for, yet the stencil has to arrive with it, while the colour must stay
    // at the cleared 0, 0, 0, 0.
    source->blit_to(destination, false, true, false);
    glBindFramebuffer(GL_FRAMEBUFFER, destination->gl_framebuffer);
    GLubyte stencil = 0;
    glReadPixels(1, 1, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(stencil, 9);
    EXPECT_EQ(pixel(1, 1), (std::array<uint8_t, 4>{0, 0, 0, 0}));

    source->blit_to(destination, true, false, false);
    glBindFramebuffer(GL_FRAMEBUFFER, destination->gl_framebuffer);
    EXPECT_EQ(pixel(2, 2), (std::array<uint8_t, 4>{10, 20, 30, 255}));
}

TEST_F(resources, buffers_upload_in_place_until_their_count_changes)
{
    // A buffer of no vertices still gets a GL name and adds one to the count, but it has no CPU
    // block and adds no bytes.
    auto* empty = manager.buffers.add(new mm_resource_buffer_vertex_type<mm_vf_pos>(0));
    mm_resource_buffer_index* index = manager.create_index_buffer(4);
    const uint16_t first[4] = {1, 2, 3, 4};
    std::memcpy(index->data, first, sizeof(first));
    manager.create_pending(files);

    EXPECT_NE(empty->gl_name, 0u);
    EXPECT_EQ(empty->data, nullptr);
    EXPECT_EQ(empty->byte_total, 0u);
    EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, index->gl_name).size(), 8u);
    EXPECT_EQ(added().buffer_bytes, 8u);
    EXPECT_EQ(added().buffer_count, 2u);

    index->indices()[0] = 40;
    // Three watches of one buffer must end in a single upload. The first upload, made by
    // create_pending, is not part of that figure.
    for (int i = 0; i < 3; ++i)
        manager.watch_resource(index);
    manager.flush_and_release(files);
    EXPECT_EQ(added().uploads, 1u);
    std::vector<uint8_t> bytes = buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, index->gl_name);
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 40);

    // A smaller count reallocates the GL storage; the statistics keep the size of create.
    index->count = 2;
    index->update();
    EXPECT_EQ(index->uploaded_count, 2u);
    EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, index->gl_name).size(), 4u);
    EXPECT_EQ(added().buffer_bytes, 8u);
    // A count beyond the CPU copy sends only the copy.
    index->count = 100;
    // 100 indices would be 200 bytes, but the CPU copy still holds the 4 it was created with, so 8
    // bytes are sent and nothing past the copy is read.
    index->update();
    EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, index->gl_name).size(), 8u);

    manager.release_buffer(index);
    manager.release_buffer(empty);
    manager.release_all();
    EXPECT_EQ(added().buffer_bytes, 0u);
    EXPECT_EQ(added().buffer_count, 0u);
}

TEST_F(resources, geometry_reuses_its_storage_while_counts_stay_and_rejects_short_blocks)
{
    mm_resource_geometry* g = manager.create_geometry();
    manager.create_pending(files);
    // A geometry counts as one buffer although it has both a vertex and an index buffer in GL.
    EXPECT_EQ(added().buffer_count, 1u);

    auto block = [](uint32_t size, uint8_t fill) {
        mm_byte_buffer b;
        b.resize(size);
        std::memset(b.data, fill, size);
        return b;
    };
    // 3 vertices of 28 bytes are 84 and 3 indices of 2 bytes are 6, so byte_total becomes 90.
    g->set_pending_vertices(block(3 * 28, 1), 28, 3);
    g->set_pending_indices(block(6, 2), 3);
    manager.geometry.watch(g);
    manager.flush_and_release(files);
    EXPECT_EQ(g->byte_total, 3u * 28 + 6);
    EXPECT_EQ(added().buffer_bytes, 3u * 28 + 6);
    EXPECT_EQ(g->index_count, 3u);
    EXPECT_EQ(g->pending_vertices.data, nullptr);

    g->set_pending_vertices(block(3 * 28, 5), 28, 3);
    g->update();
    EXPECT_EQ(g->byte_total, 3u * 28 + 6);
    EXPECT_EQ(buffer_bytes(GL_ARRAY_BUFFER, g->gl_vertex_buffer), std::vector<uint8_t>(3 * 28, 5));
    // Vertices and indices count as separate uploads: two from the flush, one from the vertices
    // sent again.
    EXPECT_EQ(added().uploads, 3u);

    // Four indices announced, two bytes given: nothing is sent.
    g->set_pending_indices(block(2, 7), 4);
    g->update();
    EXPECT_EQ(g->index_count, 3u);
    EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, g->gl_index_buffer), std::vector<uint8_t>(6, 2));

    manager.release_geometry(g);
    manager.release_all();
    EXPECT_EQ(added().buffer_bytes, 0u);
    EXPECT_EQ(added().buffer_count, 0u);
}

// The boxes the passes cull by follow what was uploaded: the whole box with every vertex
// upload, the boxes of each run of indices only while vertices and indices came together
// and every index names a vertex, nothing from a position that is not finite.
TEST_F(resources, geometry_boxes_follow_its_uploads)
{
    mm_resource_geometry* g = manager.create_geometry();
    manager.create_pending(files);
    // Vertex i at (i, -i, 2i); run 0 names vertices 0 to 2, run 1 vertex 9 alone.
    auto vertices = [](float scale, float odd) {
        std::vector<mm_vf_pos_clr_normal> v(10);
        for (uint32_t i = 0; i < 10; ++i)
            v[i] = {float(i) * scale, -float(i) * scale, 2.0f * float(i) * scale, 0, 0, 1, 0};
        // Passing 4 times the scale leaves vertex 4 where it was, 4 for scale 1 and 8 for scale 2;
        // INFINITY makes its position not finite.
        v[4].x = odd;
        mm_byte_buffer b;
        b.resize(uint32_t(v.size() * sizeof(v[0])));
        std::memcpy(b.data, v.data(), b.size);
        return b;
    };
    // One full run and three more indices make exactly two runs. With last at 9 the second run
    // stays on one vertex; 10 is one past the ten vertices, numbered 0 to 9.
    auto indices = [](uint16_t last) {
        std::vector<uint16_t> i(mm_resource_geometry::chunk_indices + 3);
        for (uint32_t k = 0; k < mm_resource_geometry::chunk_indices; ++k)
            i[k] = uint16_t(k % 3);
        i[mm_resource_geometry::chunk_indices] = i[mm_resource_geometry::chunk_indices + 1] = 9;
        i.back() = last;
        mm_byte_buffer b;
        b.resize(uint32_t(i.size() * 2));
        std::memcpy(b.data, i.data(), b.size);
        return b;
    };
    const uint32_t index_count = mm_resource_geometry::chunk_indices + 3;
    // Comparing exactly works because the expected values are small whole numbers. Vertex 0 has a
    // y of -0, which == treats as 0 but a byte comparison would not.
    auto same = [](const mm_vec3& a, const mm_vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };

    g->set_pending_vertices(vertices(1.0f, 4.0f), 28, 10);
    g->set_pending_indices(indices(9), index_count);
    g->update();
    ASSERT_TRUE(g->has_position_box);
    EXPECT_TRUE(same(g->position_min, {0, -9, 0}) && same(g->position_max, {9, 0, 18}));
    ASSERT_EQ(g->chunk_boxes.size(), 2u);
    EXPECT_TRUE(same(g->chunk_boxes[0].min, {0, -2, 0}) && same(g->chunk_boxes[0].max, {2, 0, 4}));
    EXPECT_TRUE(same(g->chunk_boxes[1].min, {9, -9, 18}) && same(g->chunk_boxes[1].max, {9, -9, 18}));

    // New vertices alone: the runs' boxes would be the old vertices'.
    g->set_pending_vertices(vertices(2.0f, 8.0f), 28, 10);
    g->update();
    EXPECT_TRUE(same(g->position_min, {0, -18, 0}) && same(g->position_max, {18, 0, 36}));
    EXPECT_TRUE(g->chunk_boxes.empty());

    // An index past the vertices.
    g->set_pending_vertices(vertices(1.0f, 4.0f), 28, 10);
    g->set_pending_indices(indices(10), index_count);
    g->update();
    // The whole box needs the vertices alone, so a bad index costs only the boxes of the runs.
    EXPECT_TRUE(g->has_position_box);
    EXPECT_TRUE(g->chunk_boxes.empty());

    g->set_pending_vertices(vertices(1.0f, INFINITY), 28, 10);
    g->set_pending_indices(indices(9), index_count);
    g->update();
    EXPECT_FALSE(g->has_position_box);

    manager.release_geometry(g);
    manager.release_all();
}

} // namespace
