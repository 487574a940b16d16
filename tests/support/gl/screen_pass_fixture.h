#pragma once

#include "engine/render/mm_camera.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_resource_program.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <array>
#include <vector>

// The full-screen passes on the real manager: the pipeline's full-screen quad and camera as
// the renderer makes them, and read-backs of uniforms and texture units.
class screen_pass_fixture : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        // Without a context there is nothing to make; the failure is reported already.
        if (HasFatalFailure())
            return;
        quad.create_buffers(manager);
        const float corners[4][5] = {{-1, -1, 0, 0, 0}, {-1, 1, 0, 0, 1}, {1, 1, 0, 1, 1}, {1, -1, 0, 1, 0}};
        mm_vf_pos_uv* v = quad.vertex_buffer->vertices();
        for (int i = 0; i < 4; ++i)
            v[i] = {corners[i][0], corners[i][1], corners[i][2], corners[i][3], corners[i][4]};
        manager.flush_and_release(files);
        fullscreen.set_extents(-1, 1, -1, 1);
        math_mat4_f64_translation(fullscreen.transform) = {0.0, 0.0, -1.0};
        fullscreen.near_plane = 0.1f;
        fullscreen.far_plane = 2.0f;
        fullscreen.update(1.0f);
    }

    void TearDown() override
    {
        if (!marks.empty())
            glDeleteTextures(GLsizei(marks.size()), marks.data());
        quad.release_buffers(manager);
        gbuffer_material_fixture::TearDown();
    }

    // A texture of its own bound on a unit, to see whether a bind replaces it.
    GLuint mark_unit(uint32_t unit)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, name);
        glActiveTexture(GL_TEXTURE0);
        marks.push_back(name);
        return name;
    }

    static std::array<float, 4> uniform_floats(const mm_resource_program& p, const mm_program_slot* slot)
    {
        std::array<float, 16> v{};
        glGetUniformfv(p.gl_program, slot->location, v.data());
        return {v[0], v[1], v[2], v[3]};
    }

    static GLint uniform_int(const mm_resource_program& p, const mm_program_slot* slot)
    {
        GLint v = -99;
        glGetUniformiv(p.gl_program, slot->location, &v);
        return v;
    }

    // The uniform's type as the linked program declares it.
    static GLenum uniform_type(const mm_resource_program& p, const char* name)
    {
        GLuint index = GL_INVALID_INDEX;
        glGetUniformIndices(p.gl_program, 1, &name, &index);
        GLint type = 0;
        if (index != GL_INVALID_INDEX)
            glGetActiveUniformsiv(p.gl_program, 1, &index, GL_UNIFORM_TYPE, &type);
        return GLenum(type);
    }

    mm_drawable_geometry_quad<mm_vf_pos_uv> quad;
    mm_camera_orthographic fullscreen;
    std::vector<GLuint> marks;
};
