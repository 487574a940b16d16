/*
 * Measures GPU time with OpenGL elapsed-time queries and copies finished results into the
 * sections. Begin and end bracket a stage's draw calls, collect reads the results later, and
 * release drops the query names; all need the current context.
 */
#include "game/render/profiler/gpu_profiler_timing.h"

#include "engine/render/mm_gl.h"
#include "game/render/resources/c_render_pipeline.h"

void profiler_section_begin(c_gpu_profiler_section& section)
{
    if (section.query == 0)
    {
        GLuint query = 0;
        glGenQueries(1, &query);
        section.query = query;
    }
    glBeginQuery(GL_TIME_ELAPSED, section.query);
}

// OpenGL ends a query by target, not by name, so the section is not needed.
void profiler_section_end(c_gpu_profiler_section&)
{
    glEndQuery(GL_TIME_ELAPSED);
}

bool profiler_sections_collect(c_render_pipeline& pipeline)
{
    bool all = true;
    for (uint32_t i = 0; i < pipeline.profiler_sections.size(); ++i)
    {
        c_gpu_profiler_section& section = *pipeline.profiler_sections.get(i);
        // A section that was never timed does not count as outstanding.
        if (section.query == 0 || glIsQuery(section.query) == GL_FALSE)
            continue;
        GLint available = 0;
        glGetQueryObjectiv(section.query, GL_QUERY_RESULT_AVAILABLE, &available);
        // Asking for the result of an unfinished query would stall the CPU until the GPU caught
        // up.
        if (available == 0)
        {
            all = false;
            continue;
        }
        GLuint64 elapsed = 0;
        glGetQueryObjectui64v(section.query, GL_QUERY_RESULT, &elapsed);
        section.elapsed_ns = elapsed;
    }
    return all;
}

void profiler_sections_release_queries(c_render_pipeline& pipeline)
{
    for (uint32_t i = 0; i < pipeline.profiler_sections.size(); ++i)
    {
        c_gpu_profiler_section& section = *pipeline.profiler_sections.get(i);
        if (section.query != 0)
        {
            const GLuint query = section.query;
            glDeleteQueries(1, &query);
            section.query = 0;
        }
    }
}
