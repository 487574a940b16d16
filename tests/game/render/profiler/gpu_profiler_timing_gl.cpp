#include "game/render/profiler/gpu_profiler_timing.h"
#include "game/render/resources/c_render_pipeline.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

class gpu_profiler_timing : public render_fixture
{
};

// A timed stage reports a GPU time once its query's result is in; an untimed section keeps
// 0, and collecting before any frame changes nothing.
TEST_F(gpu_profiler_timing, a_timed_stage_reports_its_gpu_time_and_untimed_ones_stay_at_zero)
{
    c_render_pipeline pipeline;
    profiler_build_sections(pipeline);
    EXPECT_TRUE(profiler_sections_collect(pipeline));

    mm_resource_target* target = manager.create_target(512, 512, 4, 1, "timed");
    manager.create_pending(files);
    profiler_section_begin(*pipeline.profiler_gbuffer);
    for (int i = 0; i < 20; ++i)
        target->bind_and_clear_buffers(true, true, false);
    profiler_section_end(*pipeline.profiler_gbuffer);
    glFinish();
    bool all = false;
    for (int tries = 0; tries < 100 && !all; ++tries)
        all = profiler_sections_collect(pipeline);
    EXPECT_TRUE(all);
    EXPECT_GT(pipeline.profiler_gbuffer->elapsed_ns, 0u);
    EXPECT_EQ(pipeline.profiler_rain->elapsed_ns, 0u);
    EXPECT_EQ(pipeline.profiler_rain->query, 0u);

    profiler_sections_release_queries(pipeline);
    EXPECT_EQ(pipeline.profiler_gbuffer->query, 0u);
}
