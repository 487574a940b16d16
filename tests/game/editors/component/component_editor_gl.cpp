#include "engine/platform/mm_platform.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/services/c_application_data.h"

#include "support/gl/gl_context.h"

#include <memory>

namespace
{

class component_editor_gl : public gl_test
{
};

// The running game's order: load, the GPU uploads of each fixed step, unload, after_unload.
TEST_F(component_editor_gl, the_editor_loads_steps_and_unloads_with_its_gpu_work_done_on_the_main_thread)
{
    mm_platform platform;
    c_application_data data;
    auto editor = std::make_unique<c_application_state_component_editor>();
    editor->load(platform, data);
    for (int step = 0; step < 3; ++step)
        editor->update_fixed(platform, data);
    editor->ui.events.push_back(22);
    editor->update_fixed(platform, data);
    EXPECT_EQ(editor->show_voxels, 0);
    editor->unload(platform, data);
    editor->after_unload();
    editor->resource_manager.flush_and_release(platform.file_system);
}

// The application's stop: the state is unloaded, all of its resources are released, and only
// then is the state deleted (under the sanitizers, no text of the overlay is released again).
TEST_F(component_editor_gl, the_editor_outlives_its_resources_when_the_application_stops)
{
    mm_platform platform;
    c_application_data data;
    auto editor = std::make_unique<c_application_state_component_editor>();
    editor->load(platform, data);
    editor->fill_property_panel(0, 0);
    editor->update_fixed(platform, data);
    editor->unload(platform, data);
    editor->after_unload();
    editor->resource_manager.collect_released();
    editor->resource_manager.release_all();
    editor.reset();
}

} // namespace
