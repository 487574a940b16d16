#pragma once

#include "game/render/profiler/gpu_profiler_timing.h"

struct c_gpu_profiler_section;

// Times a stage of the frame by its profiler section while in scope; the sections exist from
// the first frame on, so a null section times nothing.
class profiler_scope
{
public:
    explicit profiler_scope(c_gpu_profiler_section* section) : m_section(section)
    {
        if (m_section != nullptr)
            profiler_section_begin(*m_section);
    }
    ~profiler_scope()
    {
        if (m_section != nullptr)
            profiler_section_end(*m_section);
    }
    profiler_scope(const profiler_scope&) = delete;
    profiler_scope& operator=(const profiler_scope&) = delete;

private:
    c_gpu_profiler_section* m_section;
};
