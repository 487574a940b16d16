/*
 * Binds the two foam materials and the water material on a live GL context and reads back the
 * uniforms and texture state the binds leave. Each test first calls init on its materials, then
 * small_target, and only after the create_pending call in there checks that the programs are
 * usable. The foam test follows a timer carried from one bind to the next; the water test compares
 * two binds in a row.
 */
#include "game/render/c_material_foam_particle.h"
#include "game/render/c_material_ocean_foam.h"
#include "game/render/c_material_water.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <functional>

class sea_materials : public gbuffer_material_fixture
{
protected:
    float uniform_float(const mm_resource_program& p, const mm_program_slot* slot)
    {
        // GL leaves v untouched when the query fails, so a failure returns -1, a value no timer
        // here is expected to have.
        GLfloat v = -1.0f;
        glGetUniformfv(p.gl_program, slot->location, &v);
        return v;
    }

    mm_resource_target* small_target()
    {
        mm_resource_target* t = manager.create_target(4, 4, 4, 1, "sea test");
        manager.create_pending(files);
        return t;
    }
};

// Both foams scroll by their own frame counter: a bind that does not advance passes the
// timer of the bind before; 250 advancing binds bring it to 2.5.
TEST_F(sea_materials, a_foam_timer_holds_without_advance_and_reaches_2_5_after_250_frames)
{
    c_material_ocean_foam foam;
    foam.init(manager, graphics);
    c_material_foam_particle particles;
    particles.init(manager, graphics);
    mm_resource_target* target = small_target();
    ASSERT_TRUE(foam.program->usable());
    ASSERT_TRUE(particles.program->usable());
    const mm_camera camera;
    const mm_mat4 identity;

    struct case_t
    {
        const char* label;
        // Wrapping the calls lets two binds with different argument lists share one loop. The
        // lambdas capture by reference, so the materials and cameras must outlive the table.
        std::function<void(bool)> bind;
        std::function<float()> timer;
    };
    const case_t cases[] = {
        {"ocean foam",
         [&](bool advance) {
             foam.bind(camera, identity, identity, target->color.gl_name, nullptr, nullptr, nullptr, 0.0f, {},
                       advance, 0.0f, {}, 0.0f, 0.0f, {});
         },
         [&] { return uniform_float(*foam.program, foam.noise_scroll_timer); }},
        {"foam particle",
         [&](bool advance) { particles.bind(camera, identity, identity, camera, *target, {}, advance, 0, 0); },
         [&] { return uniform_float(*particles.program, particles.timer); }},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.bind(true);
        EXPECT_FLOAT_EQ(c.timer(), 0.01f);
        c.bind(false);
        EXPECT_FLOAT_EQ(c.timer(), 0.01f);
        // Starts at 1 because the first bind above already advanced: 1 + 249 = 250 steps of 0.01
        // make 2.5, and the bind without advance adds nothing.
        for (int i = 1; i < 250; ++i)
            c.bind(true);
        EXPECT_FLOAT_EQ(c.timer(), 2.5f);
    }
    foam.unbind();
}

// Without a sea map the water keeps full waves and leaves unit 0 alone; the light comes
// along the sun camera's viewing axis, and every bind draws a fresh random pair.
TEST_F(sea_materials, a_water_bind_without_a_sea_map_keeps_unit_zero_and_takes_the_sun_axis)
{
    c_material_water water;
    water.init(manager, graphics);
    mm_resource_target* scene = small_target();
    ASSERT_TRUE(water.program->usable());
    GLuint kept = 0;
    glGenTextures(1, &kept);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, kept);

    mm_camera camera;
    mm_camera sun;
    // Entries 8 to 10 are the third column, the viewing axis. The values differ in size and are
    // not of unit length, so a swapped, negated or normalised axis would fail the exact
    // comparisons below.
    sun.transform.m[8] = 0.25f;
    sun.transform.m[9] = -0.5f;
    sun.transform.m[10] = 0.75f;
    auto bind = [&] {
        water.bind(camera, sun, *scene, scene->color.gl_name, nullptr, {}, {}, {}, 0.0f, 0.0f, {}, 1.0f,
                   {1.0f, 1.0f, 1.0f}, 0, 0.0f, {}, 0.0f, 0.0f, {});
    };
    bind();
    GLint scale = -1;
    glGetUniformiv(water.program->gl_program, water.is_scale_height->location, &scale);
    GLfloat light[3] = {};
    glGetUniformfv(water.program->gl_program, water.light_direction->location, light);
    GLfloat first[2] = {};
    GLfloat second[2] = {};
    glGetUniformfv(water.program->gl_program, water.rand_offset->location, first);
    bind();
    glGetUniformfv(water.program->gl_program, water.rand_offset->location, second);
    // The binding query answers for the active unit, which the binds may have changed. It runs
    // before unbind, so the result speaks for bind alone.
    glActiveTexture(GL_TEXTURE0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    water.unbind();
    glDeleteTextures(1, &kept);

    EXPECT_EQ(scale, 0);
    EXPECT_EQ(GLuint(bound), kept);
    EXPECT_EQ(light[0], 0.25f);
    EXPECT_EQ(light[1], -0.5f);
    EXPECT_EQ(light[2], 0.75f);
    EXPECT_TRUE(first[0] != second[0] || first[1] != second[1]);
}
