/*
 * Draws with materials and depth helpers on small targets, then compares pixels, depths and buffer
 * bytes read back from GL with expected values. A test declares its resources and fills their
 * memory first; create_pending or flush_and_release then makes the GL objects, and only after that
 * are draws issued and pixels read. Material draws go through draw_with, whose identity
 * view-projection makes vertex positions clip coordinates. The last tests write shader sources of
 * their own to provoke failing and optional stages.
 */
#include "engine/render/mm_draw_geometry.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_material.h"
#include "engine/templates/mm_vertex_formats.h"

#include "support/gl/render_fixture.h"
#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using rgba = std::array<uint8_t, 4>;

class materials : public render_fixture
{
protected:
    // Draws with `material` between the calling protocol's bind and unbind.
    template <class M, class F>
    void draw_with(M& material, F&& draws)
    {
        mm_mat4 identity;
        material.program->bind();
        // Without a program in use GL refuses uniforms.
        if (material.program->usable())
            glUniformMatrix4fv(material.mat_view_proj->location, 1, GL_FALSE, identity.m);
        // Runs even when the program is unusable, because the broken-shader test needs the
        // material's own draw to do nothing then. Uniforms a test sets itself belong inside the
        // callable, while the program is in use.
        draws();
        material.program->unbind();
    }

    // A quad over the whole viewport: (x0, y0), (x0, y1), (x1, y1), (x1, y0).
    template <class V>
    static void full_screen(V* v)
    {
        // This order fits the index pattern 1, 0, 3, 3, 2, 1: both triangles come out
        // counter-clockwise and share the diagonal from corner 1 to corner 3.
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (int i = 0; i < 4; ++i)
        {
            v[i].x = corners[i][0];
            v[i].y = corners[i][1];
            v[i].z = 0.0f;
        }
    }

    mm_resource_target* target = nullptr;
};

bool near(const rgba& a, const rgba& b)
{
    // One step of slack per channel absorbs rounding: alpha 0.5 is 127.5 in bytes, so 127 passes
    // against 128 and 126 does not.
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > 1)
            return false;
    return true;
}

TEST_F(materials, a_quad_drawn_with_the_colour_material_reads_back_as_its_colour)
{
    mm_material_basic material;
    material.init(manager);
    target = manager.create_target(8, 8, 4, 0, "colour");
    mm_drawable_geometry_quads<mm_vf_pos_clr> quad;
    quad.set_quad_count(manager, 1);
    full_screen(quad.vertex_buffer->vertices());
    // On a little-endian machine 0xff0080ff lies in memory as ff 80 00 ff, which is red 255, green
    // 128, blue 0, alpha 255.
    for (int i = 0; i < 4; ++i)
        quad.vertex_buffer->vertices()[i].color = 0xff0080ffu;
    // Creation uploads the vertex memory, so corners and colours have to be written before this
    // call.
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());

    struct
    {
        // Scales the vertex colour per channel: a green of 0 turns 128 into 0. The alpha below
        // scales only the alpha channel, so 0.5 gives 128 there and leaves red and green as they
        // were.
        mm_color8 multiply;
        float alpha;
        rgba expected;
    } cases[] = {
        {{255, 255, 255, 255}, 1.0f, {255, 128, 0, 255}},
        {{255, 0, 255, 255}, 1.0f, {255, 0, 0, 255}},
        {{255, 255, 255, 255}, 0.5f, {255, 128, 0, 128}},
    };
    mm_mat4 world;
    for (const auto& c : cases)
    {
        target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
        draw_with(material, [&] { material.draw(quad, world, c.alpha, c.multiply); });
        rgba got = pixel(4, 4);
        EXPECT_TRUE(near(got, c.expected)) << int(got[0]) << " " << int(got[1]) << " " << int(got[2]) << " "
                                           << int(got[3]);
    }
}

TEST_F(materials, the_textured_material_samples_unit_zero)
{
    mm_material_basic_texture material;
    material.init(manager);
    // With target and texture both 2 by 2, pixel centres fall at 0.25 and 0.75, exactly on texel
    // centres, so neither nearest nor linear filtering mixes neighbours.
    target = manager.create_target(2, 2, 4, 0, "texture");
    mm_resource_texture* texture = manager.get_texture(mm_texture_description{});
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    texture->set_pixels(2, 2, 2, texels);
    mm_drawable_geometry_quads<mm_vf_pos_uv_clr> quad;
    quad.create_buffers(manager, 1);
    mm_vf_pos_uv_clr* v = quad.vertex_buffer->vertices();
    full_screen(v);
    // Paired by index with the corners of full_screen, so (0, 0) sits at the lower left, where
    // pixel (0, 0) is read.
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
    {
        v[i].u = uv[i][0];
        v[i].v = uv[i][1];
    }
    quad.set_color(0xffffffffu);
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());

    target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    draw_with(material, [&] {
        // glUniform1i acts on the program in use, hence the call inside the callable. The value is
        // a texture unit index, not a texture name.
        glUniform1i(material.texture_diffuse->location, 0);
        material.draw(quad, *texture, mm_mat4{}, 1.0f, mm_color8{255, 255, 255, 255});
    });
    EXPECT_EQ(pixel(0, 0), (rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(1, 0), (rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixel(0, 1), (rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixel(1, 1), (rgba{255, 255, 255, 255}));
}

TEST_F(materials, three_quads_upload_their_vertex_and_index_bytes_and_rewrites_after_a_watch)
{
    mm_drawable_geometry_quads<mm_vf_pos_clr> quads;
    quads.set_quad_count(manager, 3);
    ASSERT_EQ(quads.vertex_buffer->count, 12u);
    ASSERT_EQ(quads.index_count(), 18u);
    for (uint32_t i = 0; i < 12; ++i)
        quads.vertex_buffer->vertices()[i] = {float(i), 2.0f * i, -1.0f, 0x01020304u * i};
    manager.create_pending(files);

    std::vector<uint8_t> vertices = buffer_bytes(GL_ARRAY_BUFFER, quads.vertex_buffer->gl_name);
    ASSERT_EQ(vertices.size(), 12u * 16);
    EXPECT_EQ(std::memcmp(vertices.data(), quads.vertex_buffer->data, vertices.size()), 0);
    std::vector<uint8_t> bytes = buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, quads.index_buffer->gl_name);
    ASSERT_EQ(bytes.size(), 36u);
    std::vector<uint16_t> indices(18);
    std::memcpy(indices.data(), bytes.data(), 36);
    // Quad q repeats the pattern 1, 0, 3, 3, 2, 1 with 4 * q added, so quad 2 starts at 9.
    EXPECT_EQ(indices, (std::vector<uint16_t>{1, 0, 3, 3, 2, 1, 5, 4, 7, 7, 6, 5, 9, 8, 11, 11, 10, 9}));
    EXPECT_EQ(added().buffer_bytes, 12u * 16 + 36);

    // Changes only the copy in memory. The buffer is live by now, so it takes the watch to make
    // the next flush upload it again.
    quads.vertex_buffer->vertices()[11].color = 0xdeadbeefu;
    manager.watch_resource(quads.vertex_buffer);
    manager.flush_and_release(files);
    vertices = buffer_bytes(GL_ARRAY_BUFFER, quads.vertex_buffer->gl_name);
    uint32_t color = 0;
    // Vertex 11 starts at byte 176 and its colour follows three floats, at byte 188.
    std::memcpy(&color, vertices.data() + 11 * 16 + 12, 4);
    EXPECT_EQ(color, 0xdeadbeefu);

    // Rebuilding gives the old buffers back to the manager.
    mm_resource_buffer_index* old_index = quads.index_buffer;
    quads.set_quad_count(manager, 1);
    // Losing its last reference moves the live index buffer to the released list without deleting
    // it, so the old pointer can still be looked up here.
    EXPECT_TRUE(manager.buffers.released.contains(old_index));
    quads.release_buffers(manager);
}

TEST_F(materials, a_geometry_resource_draws_once_its_indices_are_uploaded)
{
    mm_material_basic material;
    material.init(manager);
    target = manager.create_target(4, 4, 4, 0, "geometry");
    mm_resource_geometry* geometry = manager.create_geometry();
    // Makes the geometry live while it has neither vertices nor indices; drawing it must leave the
    // cleared pixel alone.
    manager.create_pending(files);

    target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    draw_with(material, [&] { material.draw_geometry(*geometry, mm_mat4{}, 1.0f, mm_color8{255, 255, 255, 255}); });
    EXPECT_EQ(pixel(2, 2), (rgba{0, 0, 0, 0}));

    mm_byte_buffer vertices;
    vertices.resize(4 * 16);
    auto* v = reinterpret_cast<mm_vf_pos_clr*>(vertices.data);
    full_screen(v);
    for (int i = 0; i < 4; ++i)
        v[i].color = 0xff00ff00u;
    mm_byte_buffer indices;
    indices.resize(12);
    const uint16_t pattern[6] = {1, 0, 3, 3, 2, 1};
    std::memcpy(indices.data, pattern, 12);
    geometry->set_pending_vertices(std::move(vertices), 16, 4);
    geometry->set_pending_indices(std::move(indices), 6);
    // The geometry was created earlier, so the staged arrays reach GL through an update, and the
    // flush updates what is being watched.
    manager.geometry.watch(geometry);
    manager.flush_and_release(files);

    target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
    draw_with(material, [&] { material.draw_geometry(*geometry, mm_mat4{}, 1.0f, mm_color8{255, 255, 255, 255}); });
    EXPECT_EQ(pixel(2, 2), (rgba{0, 255, 0, 255}));
}

TEST_F(materials, programs_resolve_their_slots_and_unused_names_read_minus_one)
{
    mm_material_basic material;
    material.init(manager);
    // Slots are added before creation, which fills in their locations. GL answers -1 for a name
    // the linked program lacks, and glUniform calls ignore that location.
    mm_program_slot* unused = material.program->add_uniform("not_in_the_program");
    manager.create_pending(files);

    ASSERT_TRUE(material.program->usable());
    for (mm_program_slot* slot : {material.vertex_position_in, material.vertex_color_in, material.mat_view_proj,
                                  material.mat_world, material.alpha, material.multiply_color})
        EXPECT_GE(slot->location, 0) << slot->name;
    EXPECT_EQ(unused->location, -1);
    EXPECT_FALSE(material.program->has_geometry_stage);
    EXPECT_EQ(material.program->gl_geometry_shader, 0u);
    EXPECT_EQ(added().program_count, 1u);

    // A reload keeps the slots and finds the locations again.
    mm_program_slot* world = material.mat_world;
    material.program->update();
    EXPECT_TRUE(material.program->usable());
    // The material holds bare slot pointers, so a reload that replaced the slots would leave it
    // with dangling ones.
    EXPECT_EQ(material.mat_world, world);
    EXPECT_GE(world->location, 0);
    EXPECT_EQ(added().program_count, 1u);

    // Collects even resources that are still held; release_all then deletes them, so the
    // material's pointers must not be used afterwards.
    manager.collect_released();
    manager.release_all();
    EXPECT_EQ(added().program_count, 0u);
}

TEST_F(materials, depth_draws_place_positions_and_feed_2500_instances_in_batches)
{
    struct depth_material
    {
        mm_resource_program* program;
        mm_program_slot* position;
        mm_program_slot* view_proj;
        mm_program_slot* placement;
    };
    auto make = [&](const char* name, const char* placement) {
        mm_resource_program* p = manager.create_program(mm_file_path(mm_file_root_rom, name));
        return depth_material{p, p->add_attribute("vertexPosition_in"), p->add_uniform("mat_view_proj"),
                              p->add_uniform(placement)};
    };
    depth_material instanced = make("graphics/shaders/depth_instanced", "instance_offset_world");
    depth_material plain = make("graphics/shaders/depth", "mat_world");
    target = manager.create_target(50, 50, 4, 1, "depth");

    // A unit quad of 28-byte vertices.
    mm_resource_geometry* quad = manager.create_geometry();
    mm_byte_buffer vertices;
    vertices.resize(4 * 28);
    std::memset(vertices.data, 0, vertices.size);
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        std::memcpy(vertices.data + i * 28, corners[i], 8);
    mm_byte_buffer indices;
    indices.resize(12);
    const uint16_t pattern[6] = {1, 0, 3, 3, 2, 1};
    std::memcpy(indices.data, pattern, 12);
    quad->set_pending_vertices(std::move(vertices), 28, 4);
    quad->set_pending_indices(std::move(indices), 6);
    manager.geometry.watch(quad);

    // Instance i covers pixel (i mod 50, i / 50) once offset by one pixel to the right, at a
    // depth of its own.
    const uint32_t count = 2500;
    auto* records = manager.buffers.add(new mm_resource_buffer_instance(count, 64));
    auto depth_of = [](uint32_t i) { return float(i) / count; };
    for (uint32_t i = 0; i < count; ++i)
    {
        mm_mat4 m;
        // One pixel to the left, which the draw's offset of (1, 0, 0) makes up for. Instance 57
        // gets x = 6 and y = 1 and lands on pixel (7, 1).
        m.m[12] = float(i % 50) - 1.0f;
        m.m[13] = float(i / 50);
        m.m[14] = depth_of(i);
        std::memcpy(records->data + i * 64, m.m, 64);
    }
    manager.flush_and_release(files);
    ASSERT_TRUE(instanced.program->usable());
    ASSERT_TRUE(plain.program->usable());

    // World units are pixels: x and y in [0, 50] map to the target.
    mm_mat4 view_proj;
    // x * 2 / 50 - 1 takes 0 to -1 and 50 to 1; z passes unchanged.
    view_proj.m[0] = view_proj.m[5] = 2.0f / 50;
    view_proj.m[12] = view_proj.m[13] = -1.0f;
    target->bind_and_clear_buffers(true, true, false);
    // GL writes no depth while the depth test is off. GL_ALWAYS allows writing without comparing
    // against what is there.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    mm_depth_draw_slots slots{instanced.program, instanced.position, instanced.placement};
    instanced.program->bind();
    glUniformMatrix4fv(instanced.view_proj->location, 1, GL_FALSE, view_proj.m);
    draw_geometry_instanced(slots, *quad, 0, 0, *records, count, 1.0f, 0.0f, 0.0f);
    instanced.program->unbind();

    std::vector<float> depth(50 * 50);
    // Rows come back from the bottom up, 50 values each, so depth[i] is the pixel that instance i
    // covers.
    glReadPixels(0, 0, 50, 50, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    int wrong = 0;
    // The default depth range maps z to 0.5 + z / 2: instance 1250 has z = 0.5 and reads 0.75.
    // Neighbours differ by 0.0002, twenty times the tolerance, so a swapped instance counts as
    // wrong.
    for (uint32_t i = 0; i < count; ++i)
        if (std::fabs(depth[i] - (0.5f + depth_of(i) / 2)) > 1e-5f)
            ++wrong;
    EXPECT_EQ(wrong, 0);

    // A plain depth draw of the same quad at pixel (7, 3), nearer than everything.
    mm_depth_draw_slots plain_slots{plain.program, plain.position, plain.placement};
    mm_mat4 world;
    world.m[12] = 7.0f;
    world.m[13] = 3.0f;
    // z = -1 is the near plane and reads 0, while the instances start at 0.5.
    world.m[14] = -1.0f;
    plain.program->bind();
    glUniformMatrix4fv(plain.view_proj->location, 1, GL_FALSE, view_proj.m);
    draw_geometry_positions(plain_slots, *quad, 0, 0, world);
    plain.program->unbind();
    // Puts back GL's default depth state, which would otherwise carry over to later draws in this
    // context.
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    float near_depth = 1.0f;
    glReadPixels(7, 3, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &near_depth);
    EXPECT_EQ(near_depth, 0.0f);
}

// Programs built from files a test writes into a data folder of its own.
class broken_content : public materials
{
protected:
    // "system/tinted.glslv" is the vertex stage of the program "tinted" under mm_file_root_system.
    // Files must be written before create_pending builds the programs.
    void put(const std::string& relative, const std::string& text) { m_folder.put(relative, text); }

    test_data_folder m_folder;
};

TEST_F(broken_content, a_program_that_does_not_compile_is_logged_once_and_draws_nothing)
{
    put("system/basic_shader_color.glslv", "void main() { this is not glsl }\n");
    put("system/basic_shader_color.glslf", "out vec4 c; void main() { c = vec4(1.0); }\n");
    mm_material_basic material;
    material.init(manager);
    target = manager.create_target(4, 4, 4, 0, "broken");
    mm_drawable_geometry_quads<mm_vf_pos_clr> quad;
    quad.set_quad_count(manager, 1);
    full_screen(quad.vertex_buffer->vertices());
    testing::internal::CaptureStderr();
    manager.create_pending(files);
    std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(material.program->failed);
    EXPECT_FALSE(material.program->usable());
    // The closing quote keeps the file name with its extension from matching, so a second hit
    // would mean a second report.
    size_t first = log.find("\"basic_shader_color\"");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("\"basic_shader_color\"", first + 1), std::string::npos) << log;
    EXPECT_NE(log.find("basic_shader_color.glslv"), std::string::npos) << log;

    // A grey of 9 differs from black and from the fragment's white, so untouched pixels can be
    // told from drawn ones.
    target->bind_and_clear(mm_color8{9, 9, 9, 9}, false);
    draw_with(material, [&] { material.draw(quad, mm_mat4{}, 1.0f, mm_color8{255, 255, 255, 255}); });
    EXPECT_EQ(pixel(2, 2), (rgba{9, 9, 9, 9}));
}

TEST_F(broken_content, stages_missing_or_present_and_defines_reaching_the_source)
{
    const std::string vertex = "in vec3 p; void main() { gl_Position = vec4(p, 1.0); }\n";
    const std::string fragment = "out vec4 c; void main() { c = TINT; }\n";
    put("system/tinted.glslv", vertex);
    put("system/tinted.glslf", fragment);
    put("system/no_fragment.glslv", vertex);
    put("system/with_geometry.glslv", vertex);
    put("system/with_geometry.glslf", "out vec4 c; void main() { c = vec4(1.0); }\n");
    // This stage is optional: it is picked up because the file exists, whereas a missing .glslf
    // makes a program unusable.
    put("system/with_geometry.glslg",
        "layout(triangles) in; layout(triangle_strip, max_vertices = 3) out;\n"
        "void main() { for (int i = 0; i < 3; ++i) { gl_Position = gl_in[i].gl_Position; EmitVertex(); } }\n");

    mm_resource_program* tinted = manager.create_program(mm_file_path(mm_file_root_system, "tinted"));
    tinted->add_fragment_define("TINT", "vec4(0.0, 1.0, 0.0, 1.0)");
    // Same path as tinted but a program of its own. Without the define TINT is an unknown name, so
    // this one must fail while tinted compiles.
    mm_resource_program* undefined = manager.create_program(mm_file_path(mm_file_root_system, "tinted"));
    mm_resource_program* no_fragment = manager.create_program(mm_file_path(mm_file_root_system, "no_fragment"));
    mm_resource_program* with_geometry = manager.create_program(mm_file_path(mm_file_root_system, "with_geometry"));
    testing::internal::CaptureStderr();
    manager.create_pending(files);
    std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(tinted->usable());
    EXPECT_FALSE(undefined->usable());
    EXPECT_FALSE(no_fragment->usable());
    EXPECT_NE(log.find("no_fragment.glslf"), std::string::npos) << log;
    EXPECT_TRUE(with_geometry->usable());
    EXPECT_TRUE(with_geometry->has_geometry_stage);
    EXPECT_NE(with_geometry->gl_geometry_shader, 0u);
    EXPECT_EQ(added().program_count, 4u);
}

} // namespace
