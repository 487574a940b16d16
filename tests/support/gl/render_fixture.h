#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_gpu_stats.h"
#include "engine/render/mm_resource_manager.h"

#include "support/gl/gl_context.h"

#include <array>
#include <cstdint>
#include <vector>

// A resource manager on the test's GL context, with the GPU statistics as they were when
// the test began, so a test checks what it added.
class render_fixture : public gl_test
{
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        m_before = *gpu_stats_instance();
    }

    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        manager.collect_released();
        manager.release_all();
        gl_test::TearDown();
    }

    // Statistics minus those at the start.
    mm_gpu_stats added() const
    {
        const mm_gpu_stats& now = *gpu_stats_instance();
        const mm_gpu_stats& b = m_before;
        return {now.program_count - b.program_count,     now.buffer_count - b.buffer_count,
                now.texture_count - b.texture_count,     now.target_count - b.target_count,
                now.composite_count - b.composite_count, now.program_bytes - b.program_bytes,
                now.buffer_bytes - b.buffer_bytes,       now.texture_bytes - b.texture_bytes,
                now.target_bytes - b.target_bytes,       now.composite_bytes - b.composite_bytes,
                now.uploads - b.uploads};
    }

    // The RGBA bytes of one pixel of the bound read framebuffer.
    static std::array<uint8_t, 4> pixel(int x, int y)
    {
        std::array<uint8_t, 4> p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    // The bytes of the GL buffer `name` bound at `target`.
    static std::vector<uint8_t> buffer_bytes(GLenum target, GLuint name)
    {
        glBindBuffer(target, name);
        GLint size = 0;
        glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        if (size > 0)
            glGetBufferSubData(target, 0, size, bytes.data());
        glBindBuffer(target, 0);
        return bytes;
    }

    mm_file_system files;
    mm_resource_manager manager;

private:
    mm_gpu_stats m_before;
};
