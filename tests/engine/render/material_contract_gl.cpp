/*
 * Builds a small material on mm_material and checks what the base class promises to materials
 * derived from it. init names the shader, registers its attributes and uniforms as slots and picks
 * the velocity variant; manager.create_pending then compiles and links, and from then on the slots
 * hold real locations. Drawing goes through bind, draw and unbind in that order. The tests cover
 * slot locations, the choice of variant, rebuilding when settings change, and drawing part of an
 * index buffer, with results read back from GL.
 */
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_material.h"
#include "engine/templates/mm_vertex_formats.h"

#include "support/data_folder.h"
#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// The two settings the velocity variant reads.
struct contract_settings
{
    int32_t antialiasing_mode = 0;
    uint32_t flags = 0;
};

// A g-buffer material as the renderer's materials are built on the shared contract.
class contract_material : public mm_material
{
public:
    // The slots come from the program and are filled in by init. They belong to that program, so a
    // rebuilt material needs new ones.
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* tint = nullptr;
    mm_program_slot* missing = nullptr;
    // The variant the current program was built with, kept so that a later settings change can be
    // compared with it.
    uint8_t velocity = 0;

    void init(mm_resource_manager& manager, const contract_settings& settings)
    {
        velocity = velocity_wanted(settings.antialiasing_mode, settings.flags);
        // create_program has to come first, as it sets the program that the slots below are added
        // to.
        create_program(manager, "contract");
        vertex_position_in = program->add_attribute("vertex_position_in");
        vertex_color_in = program->add_attribute("vertex_color_in");
        mat_view_proj = program->add_uniform("mat_view_proj");
        mat_view_proj_prev = program->add_uniform("mat_view_proj_prev");
        mat_view_proj_next = program->add_uniform("mat_view_proj_next");
        tint = program->add_uniform("tint");
        // Neither shader declares this name, so its slot keeps location -1 after the link.
        missing = program->add_uniform("not_in_the_program");
        add_velocity_variant(velocity);
    }

    void bind(uint32_t tint_color)
    {
        // Uniform values go to the program in use, so it is bound before they are set. Equal
        // previous and next matrices make the motion zero.
        program->bind();
        set_matrix(mat_view_proj, mm_mat4{});
        set_matrix(mat_view_proj_prev, mm_mat4{});
        set_matrix(mat_view_proj_next, mm_mat4{});
        set_color(tint, tint_color);
    }

    // Needs the program bound, as bind does for the other uniforms.
    void set_missing(uint32_t packed) { set_color(missing, packed); }

    void draw(const mm_drawable_geometry<mm_vf_pos_clr>& geometry, uint32_t first, uint32_t count)
    {
        // Nothing is drawn when the program or the buffers are not ready. The buffers are bound
        // before the attributes are described, because GL ties an attribute pointer to the array
        // buffer bound at that moment.
        if (!can_draw() || !bind_buffers(geometry.vertex_buffer->gl_name, geometry.index_buffer->gl_name))
            return;
        attribute_floats(vertex_position_in, 3, sizeof(mm_vf_pos_clr), offsetof(mm_vf_pos_clr, x));
        attribute_color(vertex_color_in, sizeof(mm_vf_pos_clr), offsetof(mm_vf_pos_clr, color));
        // Both first and count are in indices, not quads or triangles, and a count of 0 means the
        // whole geometry.
        draw_triangles(geometry.index_count(), first, count);
    }
};

const char* const contract_vertex = R"(
in vec3 vertex_position_in;
in vec4 vertex_color_in;
uniform mat4 mat_view_proj;
uniform mat4 mat_view_proj_prev;
uniform mat4 mat_view_proj_next;
uniform vec4 tint;
out vec4 color;
out vec2 motion;
void main()
{
    vec4 p = vec4(vertex_position_in, 1.0);
    color = vertex_color_in * tint;
    motion = (mat_view_proj_next * p - mat_view_proj_prev * p).xy;
    gl_Position = mat_view_proj * p;
}
)";

// The #if tests the value of VELOCITY_ENABLED and not its presence, so the material defines it as
// 0 or 1 in both variants. Without it the motion input is declared but not read.
const char* const contract_fragment = R"(
in vec4 color;
in vec2 motion;
out vec4 gnormal_light_factor_out;
out vec4 gcolor_out;
#if VELOCITY_ENABLED
out vec2 gvelocity_out;
#endif
void main()
{
    gnormal_light_factor_out = color;
    gcolor_out = color;
#if VELOCITY_ENABLED
    gvelocity_out = motion;
#endif
}
)";

class material_contract : public render_fixture
{
protected:
    void SetUp() override
    {
        // The files go where the material will look: create_program turns the name "contract" into
        // graphics/shaders/contract under the rom root, with one extension for each stage.
        render_fixture::SetUp();
        m_folder.put("rom/graphics/shaders/contract.glslv", contract_vertex);
        m_folder.put("rom/graphics/shaders/contract.glslf", contract_fragment);
    }

    static std::string define_value(const mm_resource_program& program, const char* name)
    {
        for (const mm_string_pair& pair : program.fragment_defines)
            if (std::strcmp(pair.name.c_str(), name) == 0)
                return pair.value.c_str();
        // Differs from both "0" and "1", so a define that is absent cannot pass for one that is
        // switched off.
        return "(none)";
    }

    test_data_folder m_folder;
};

TEST_F(material_contract, slots_read_minus_one_until_the_link_and_a_missing_name_stays_there)
{
    contract_material material;
    material.init(manager, contract_settings{});
    EXPECT_EQ(material.program->source.root, mm_file_root_rom);
    EXPECT_STREQ(material.program->source.path.c_str(), "graphics/shaders/contract");
    for (mm_program_slot* slot : {material.vertex_position_in, material.vertex_color_in, material.mat_view_proj,
                                  material.tint})
        EXPECT_EQ(slot->location, -1) << slot->name;

    // The previous and next matrices are left out of the slots checked after this. With velocity
    // off the fragment shader does not read motion, so the linker may drop those two uniforms and
    // leave them at -1. GL ignores a uniform set at location -1, so bind still raises no error.
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());
    for (mm_program_slot* slot : {material.vertex_position_in, material.vertex_color_in, material.mat_view_proj,
                                  material.tint})
        EXPECT_GE(slot->location, 0) << slot->name;
    EXPECT_EQ(material.missing->location, -1);

    // A packed colour reaches the program byte by byte over 255; setting the missing name
    // leaves every uniform as it was.
    material.bind(0x80ff0000u);
    material.set_missing(0xffffffffu);
    // In 0x80ff0000 the lowest byte is red: red and green are 0, blue is 0xff and alpha is 0x80,
    // which is 128 / 255 = 0.502.
    float tint[4] = {};
    glGetUniformfv(material.program->gl_program, material.tint->location, tint);
    EXPECT_FLOAT_EQ(tint[0], 0.0f);
    EXPECT_FLOAT_EQ(tint[1], 0.0f);
    EXPECT_FLOAT_EQ(tint[2], 1.0f);
    EXPECT_NEAR(tint[3], 0.502f, 0.001f);
    EXPECT_EQ(gl_test_take_error(), 0u);
    material.unbind();
    // Starts at -1 so that a query that writes nothing cannot look like "no program bound", which
    // is 0. The buffer query in the draw test does the same.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

TEST_F(material_contract, the_velocity_variant_follows_temporal_antialiasing_or_flag_bit_3)
{
    // Mode 2 alone or bit 3 (value 8) alone is enough. The last case, 0xf7, sets the low eight
    // bits except bit 3 and must leave velocity off.
    struct
    {
        int32_t antialiasing_mode;
        uint32_t flags;
        bool velocity;
    } cases[] = {
        {0, 0, false}, {1, 0, false}, {2, 0, true}, {0, 8, true}, {1, 8 | 16, true}, {2, 8, true}, {0, 0xf7, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.antialiasing_mode << " flags " << c.flags);
        contract_material material;
        material.init(manager, contract_settings{c.antialiasing_mode, c.flags});
        EXPECT_EQ(material.velocity, c.velocity);
        EXPECT_EQ(define_value(*material.program, "VELOCITY_ENABLED"), c.velocity ? "1" : "0");
        EXPECT_EQ(material.program->output_count, c.velocity ? 3u : 2u);
        manager.create_pending(files);
        ASSERT_TRUE(material.program->usable());
        const uint32_t program = material.program->gl_program;
        // The outputs take locations in a fixed order, so the velocity comes third. In the plain
        // variant the shader does not declare it, and GL reports -1.
        EXPECT_EQ(glGetFragDataLocation(program, "gnormal_light_factor_out"), 0);
        EXPECT_EQ(glGetFragDataLocation(program, "gcolor_out"), 1);
        EXPECT_EQ(glGetFragDataLocation(program, "gvelocity_out"), c.velocity ? 2 : -1);
    }
}

TEST_F(material_contract, a_settings_change_rebuilds_only_when_the_variant_changes)
{
    contract_settings settings{2, 0};
    contract_material material;
    material.init(manager, settings);
    manager.create_pending(files);
    // Remembered to compare addresses and to look up in the released list; it is not read through
    // after the rebuild.
    mm_resource_program* first = material.program;

    // Bit 3 while temporal antialiasing already wants velocities.
    settings.flags |= 8;
    EXPECT_FALSE(material_rebuild_velocity(material, mm_material::velocity_wanted(settings.antialiasing_mode,
                                                                                   settings.flags),
                                           manager, settings));
    EXPECT_EQ(material.program, first);

    // Mode 1 with no flags wants no velocity while the program was built with it, so this change
    // has to rebuild.
    settings = {1, 0};
    EXPECT_TRUE(material_rebuild_velocity(
        material, mm_material::velocity_wanted(settings.antialiasing_mode, settings.flags), manager, settings));
    EXPECT_NE(material.program, first);
    EXPECT_TRUE(manager.programs.released.contains(first));
    EXPECT_EQ(material.velocity, 0);
    EXPECT_EQ(define_value(*material.program, "VELOCITY_ENABLED"), "0");
    // The rebuild only queues the new program. Its slots, tint among them, get their locations
    // when it is linked here.
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());
    EXPECT_EQ(glGetFragDataLocation(material.program->gl_program, "gvelocity_out"), -1);
    EXPECT_GE(material.tint->location, 0);
}

TEST_F(material_contract, ranged_draws_light_only_their_quads)
{
    contract_material material;
    material.init(manager, contract_settings{});
    mm_resource_target* target = manager.create_target(8, 1, 4, 0, "strip");
    // Four quads side by side, two pixels wide each.
    mm_drawable_geometry_quads<mm_vf_pos_clr> strip;
    // Each quad has 4 vertices and 6 indices, so the strip has 24 indices. The test writes just
    // the vertices.
    strip.set_quad_count(manager, 4);
    mm_vf_pos_clr* v = strip.vertex_buffer->vertices();
    for (int q = 0; q < 4; ++q)
    {
        const float x0 = -1.0f + 0.5f * q;
        // Bottom left, top left, top right, bottom right, going round the quad. A width of 0.5 in
        // clip space, which spans 2 across 8 pixels, is 2 pixels.
        const float corners[4][2] = {{x0, -1}, {x0, 1}, {x0 + 0.5f, 1}, {x0 + 0.5f, -1}};
        for (int i = 0; i < 4; ++i)
            v[4 * q + i] = {corners[i][0], corners[i][1], 0.0f, 0xffffffffu};
    }
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());

    struct
    {
        uint32_t first;
        uint32_t count;
        bool lit[4];
    } cases[] = {
        {6, 12, {false, true, true, false}},
        {0, 0, {true, true, true, true}},
        {0, 6, {true, false, false, false}},
        // A range past the end stops at the last index.
        {18, 60, {false, false, false, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        target->bind_and_clear(mm_color8{0, 0, 0, 0}, false);
        material.bind(0xffffffffu);
        material.draw(strip, c.first, c.count);
        material.unbind();
        // Pixel 2q is the left one of quad q's two. White vertices under a white tint give 255
        // where the quad was drawn, and the clear leaves 0 elsewhere.
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(pixel(2 * q, 0)[0], c.lit[q] ? 255 : 0) << "quad " << q;
        GLint buffer = -1;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &buffer);
        // The index buffer must not stay bound after a draw, or later GL calls could pick it up.
        EXPECT_EQ(buffer, 0);
    }
}

} // namespace
