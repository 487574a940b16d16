#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_buffer.h"
#include "engine/render/mm_resource_geometry.h"
#include "game/render/resources/c_render_target_arguments.h"
#include "game/render/resources/c_render_target_set.h"
#include "game/services/settings/c_persistent_data_graphics.h"

#include "support/gl/render_fixture.h"

#include <cstring>
#include <memory>
#include <vector>

// The g-buffer materials on the real resource manager and a real target set, with the
// game's shaders from the data folder. Each test makes the g-buffer of the size it needs.
class gbuffer_material_fixture : public render_fixture
{
protected:
    struct rgba
    {
        float r, g, b, a;
    };

    // Motion vectors are wanted with temporal antialiasing.
    void want_velocity(bool on) { graphics.antialiasing_mode = on ? 2 : 0; }

    // The g-buffer of a main view at w x h, all three attachments, cleared to zeros.
    mm_resource_target_multiple& make_gbuffer(uint32_t w, uint32_t h)
    {
        targets.create(manager, render_target_arguments_main(graphics, 0, w, h));
        manager.create_pending(files);
        clear_gbuffer();
        return *targets.gbuffer;
    }

    void clear_gbuffer()
    {
        targets.gbuffer->bind_and_clear_buffers(true, true, true);
        const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (GLint i = 0; i < GLint(targets.gbuffer->colors.size()); ++i)
            glClearBufferfv(GL_COLOR, i, zero);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
    }

    // Attachment `index` of the g-buffer, row by row from the bottom, as floats.
    std::vector<rgba> read_attachment(uint32_t index) const
    {
        const mm_resource_target_multiple& g = *targets.gbuffer;
        std::vector<rgba> out(size_t(g.width) * g.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.gl_framebuffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0 + index);
        glReadPixels(0, 0, GLsizei(g.width), GLsizei(g.height), GL_RGBA, GL_FLOAT, out.data());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        return out;
    }

    // Pixels of a colour attachment that hold anything (the clear leaves alpha 0).
    static uint32_t drawn_pixels(const std::vector<rgba>& colors)
    {
        uint32_t n = 0;
        for (const rgba& c : colors)
            n += c.a > 0.0f;
        return n;
    }

    // The texture bound on a unit.
    static GLuint bound_texture(uint32_t unit)
    {
        GLint name = 0;
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        glActiveTexture(GL_TEXTURE0);
        return GLuint(name);
    }

    // A geometry uploaded from vertices of any layout and u16 indices.
    template <class V>
    mm_resource_geometry* upload(const std::vector<V>& vertices, const std::vector<uint16_t>& indices)
    {
        return upload_bytes(vertices.data(), uint32_t(sizeof(V)), uint32_t(vertices.size()), indices);
    }

    mm_resource_geometry* upload_bytes(const void* vertices, uint32_t stride, uint32_t count,
                                       const std::vector<uint16_t>& indices)
    {
        mm_resource_geometry* g = manager.create_geometry();
        mm_byte_buffer v;
        v.resize(stride * count);
        std::memcpy(v.data, vertices, size_t(stride) * count);
        mm_byte_buffer i;
        i.resize(uint32_t(indices.size() * 2));
        std::memcpy(i.data, indices.data(), indices.size() * 2);
        g->set_pending_vertices(std::move(v), stride, count);
        g->set_pending_indices(std::move(i), uint32_t(indices.size()));
        manager.geometry.watch(g);
        manager.flush_and_release(files);
        return g;
    }

    // Render space seen from +z: x in [l, r] and y in [b, t] fill the view; z in [-50, 50],
    // nearer the viewer (larger z) nearer in depth.
    static mm_mat4 front_view(float l, float r, float b, float t)
    {
        mm_mat4 m;
        m.m[0] = 2.0f / (r - l);
        m.m[5] = 2.0f / (t - b);
        m.m[10] = -1.0f / 50.0f;
        m.m[12] = -(r + l) / (r - l);
        m.m[13] = -(t + b) / (t - b);
        return m;
    }

    // An instance buffer of one translation per instance, held until the test ends.
    c_resource_object_instance_buffer* instance_buffer(const std::vector<mm_vec3>& places)
    {
        auto object = std::make_unique<c_resource_object_instance_buffer>();
        object->buffer = manager.buffers.add(new mm_resource_buffer_instance(uint32_t(places.size()), 64));
        for (size_t i = 0; i < places.size(); ++i)
        {
            const mm_mat4 m = translation(places[i].x, places[i].y, places[i].z);
            std::memcpy(object->buffer->data + i * 64, m.m, 64);
        }
        manager.flush_and_release(files);
        instance_buffers.push_back(std::move(object));
        return instance_buffers.back().get();
    }

    static mm_mat4 translation(float x, float y, float z)
    {
        mm_mat4 m;
        m.m[12] = x;
        m.m[13] = y;
        m.m[14] = z;
        return m;
    }

    // A camera whose view-projection is `view_projection`.
    static mm_camera camera_with(const mm_mat4& view_projection)
    {
        mm_camera camera;
        camera.view_projection = view_projection;
        return camera;
    }

    c_persistent_data_graphics graphics;
    c_render_target_set targets;
    std::vector<std::unique_ptr<c_resource_object_instance_buffer>> instance_buffers;
};
