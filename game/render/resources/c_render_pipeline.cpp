#include "game/render/resources/c_render_pipeline.h"

c_render_pipeline::c_render_pipeline()
{
    fullscreen_camera.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
}

// Members go in reverse order by themselves; only the section records are the pipeline's own.
c_render_pipeline::~c_render_pipeline()
{
    for (uint32_t i = 0; i < profiler_sections.size(); ++i)
        delete profiler_sections.get(i);
    profiler_sections.clear();
}
