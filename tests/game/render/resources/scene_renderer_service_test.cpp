#include "game/render/profiler/c_ui_debug_graphics_profiler.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_scene_renderer_service.h"

#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

// The renderer service over a pipeline that has drawn no frame yet: what the simulation hands
// it each frame reaches the pipeline's debug controls, and the profiler panel is made once
// the pipeline has timed sections.
class scene_renderer_service : public test_ui_text_root
{
protected:
    c_render_pipeline pipeline;
    c_scene_renderer_service service;
};

// The render debug flag shows a debug view, the render mode picks which (wrapped into the
// six), the stencil mode stops the frame at stages 1 to 6 only; a detached service keeps
// its pipeline's controls as they were.
TEST_F(scene_renderer_service, the_debug_selection_reaches_the_pipeline)
{
    struct selection_case
    {
        bool render_debug;
        int32_t render_mode;
        int32_t stencil_mode;
        int32_t debug_view;
        uint32_t stop_stage;
    };
    const selection_case cases[] = {
        {false, 3, 0, -1, 0}, {true, 0, 0, 0, 0},  {true, 4, 0, 4, 0},  {true, 7, 0, 1, 0},
        {true, -1, 0, 5, 0},  {false, 2, 1, -1, 1}, {false, 0, 6, -1, 6}, {false, 0, 7, -1, 0},
        {false, 0, -2, -1, 0},
    };
    service.attach(&pipeline, nullptr);
    for (const selection_case& c : cases)
    {
        service.set_render_debug(c.render_debug);
        service.set_debug_selection(0, c.render_mode, c.stencil_mode);
        EXPECT_EQ(pipeline.debug_view, c.debug_view) << c.render_debug << " " << c.render_mode;
        EXPECT_EQ(pipeline.debug_stop_stage, c.stop_stage) << c.stencil_mode;
    }

    service.attach(nullptr, nullptr);
    service.set_render_debug(true);
    service.set_debug_selection(0, 2, 3);
    EXPECT_EQ(pipeline.debug_view, -1);
    EXPECT_EQ(pipeline.debug_stop_stage, 0u);
}

// No timings without a pipeline or before its first frame made the sections; then the panel
// is made hidden where the simulation asks, in the state's UI.
TEST_F(scene_renderer_service, the_profiler_panel_waits_for_the_pipelines_timings)
{
    EXPECT_FALSE(service.has_gpu_timings());
    EXPECT_EQ(service.make_graphics_profiler(ui, 0.06f, -0.06f, 0.8f, 1.0f), nullptr);
    service.attach(&pipeline, nullptr);
    EXPECT_FALSE(service.has_gpu_timings());

    profiler_build_sections(pipeline);
    ASSERT_TRUE(service.has_gpu_timings());
    const uint32_t children = ui.children.size();
    c_ui_debug_graphics_profiler* panel = service.make_graphics_profiler(ui, 0.06f, -0.06f, 0.8f, 1.0f);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ui.children.size(), children + 1);
    EXPECT_EQ(panel->visible, 0);
    EXPECT_FLOAT_EQ(panel->x, 0.06f);
    EXPECT_FLOAT_EQ(panel->y, -0.06f);
    EXPECT_FLOAT_EQ(panel->width, 0.8f);
    EXPECT_FLOAT_EQ(panel->height, 1.0f);
    EXPECT_EQ(panel->sections, &pipeline.profiler_sections);
}
