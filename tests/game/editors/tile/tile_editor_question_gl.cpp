/*
 * Drives the whole tile editor state through its exit question with made-up key and mouse events.
 * The editor is loaded, its pending resources are created and its interface is laid out, in that
 * order, before the test works out cursor positions over the widgets. The question box
 * registrations and the season flags are global, so the test puts them back at the end.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_question_box.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "engine/ui/dev_ui/mm_dev_ui_question_box.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"

#include "support/dev_ui_pointer.h"
#include "support/gl/gl_context.h"

#include <memory>
#include <thread>

namespace
{

class tile_editor_question_gl : public gl_test
{
};

// Escape over a named tile asks whether to save; a click on the question's No answers it at
// the next step (the editor goes to the menu), and a click beside the question does nothing.
TEST_F(tile_editor_question_gl, the_exit_question_is_answered_by_a_click_on_its_no)
{
    const uint8_t saved_seasons = game_settings_get().season_flags;
    mm_platform platform;
    platform.window_width = platform.framebuffer_width = 640;
    platform.window_height = platform.framebuffer_height = 360;
    platform.aspect = 640.0f / 360.0f;
    c_application_data data;
    mm_dev_ui_question_box box;
    question_box_register(&box);
    dev_ui_dialogs_register(nullptr, &box);
    auto editor = std::make_unique<c_application_state_tile_editor>();
    // Load runs on another thread, but the immediate join keeps the steps in sequence, and the
    // resources are then created on the test's own thread.
    std::thread([&] { editor->load(platform, data); }).join();
    editor->resource_manager.create_pending(platform.file_system);
    editor->dev_ui.width = 640;
    editor->dev_ui.height = 360;
    editor->dev_ui.layout_and_init();
    editor->file_name_box->text = mm_string("island12");
    editor->on_key(platform, data, key_escape, 1);
    ASSERT_TRUE(dev_ui_dialogs_question_open());

    // A click is a move, a press and a release, followed by one fixed step. The step is needed
    // because the answer takes effect there.
    const auto press_and_release = [&](const mm_platform_cursor& at) {
        editor->on_mouse_move(platform, data, at, 0.0f, 0.0f, 0);
        editor->on_mouse_button(platform, data, at, 0, 1);
        editor->on_mouse_button(platform, data, at, 0, 0);
        editor->update_fixed(platform, data);
    };
    press_and_release(dev_ui_pointer::cursor_over(editor->dev_ui, editor->file_name_box));
    EXPECT_TRUE(dev_ui_dialogs_question_open());
    EXPECT_EQ(data.requested_state_kind, 0u);
    // The panel's third child is the row of answers, and No is the first item of its second
    // column. A change to the box's layout must be followed here, as the cast is unchecked.
    auto* row = static_cast<mm_dev_ui_layout_row*>(box.panel->children.get(2));
    press_and_release(dev_ui_pointer::cursor_over(editor->dev_ui, row->columns.get(1)->children.get(0)));
    EXPECT_FALSE(dev_ui_dialogs_question_open());
    EXPECT_EQ(data.requested_state_kind, 1u);

    std::thread([&] { editor->unload(platform, data); }).join();
    editor->after_unload();
    editor.reset();
    dev_ui_dialogs_register(nullptr, nullptr);
    question_box_register(nullptr);
    game_settings_get().season_flags = saved_seasons;
}

} // namespace
