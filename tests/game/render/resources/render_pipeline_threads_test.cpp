#include "engine/platform/mm_platform_base.h"
#include "engine/render/mm_gpu_stats.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/services/c_application_data.h"

#include <gtest/gtest.h>

#include <thread>

// The owner initialises the pipeline in its load on the loading worker, which has no GL
// context: in this program none exists at all, so any GL object made would show in the GPU
// statistics and any call past the base GL functions would find no entry point.
TEST(render_pipeline_threads, initialising_on_a_worker_makes_no_gl_object_and_leaves_the_work_pending)
{
    mm_platform_base platform;
    platform.window_width = 640;
    platform.window_height = 360;
    c_application_data application;
    mm_resource_manager manager;
    const mm_gpu_stats before = *gpu_stats_instance();
    {
        auto* pipeline = new c_render_pipeline;
        std::thread worker([&] {
            renderer_create_materials(*pipeline, platform, application, manager, application.graphics);
        });
        worker.join();
        EXPECT_TRUE(pipeline->is_first_frame);
        std::thread destroyer([&] { delete pipeline; });
        destroyer.join();
    }
    const mm_gpu_stats& after = *gpu_stats_instance();
    EXPECT_EQ(after.program_count, before.program_count);
    EXPECT_EQ(after.buffer_count, before.buffer_count);
    EXPECT_EQ(after.texture_count, before.texture_count);
    EXPECT_EQ(after.target_count, before.target_count);
    EXPECT_EQ(after.uploads, before.uploads);
    EXPECT_GE(manager.programs.pending.count, 70u);
    EXPECT_GT(manager.targets.pending.count, 10u);
}
