/*
 * Sends one component through the real system clipboard and back: copying writes the selected
 * component as one line of text, pasting turns that text into a new component of the open
 * location, and text that is no component adds nothing. Both need an open location, which SetUp
 * provides.
 */
#include "engine/platform/mm_clipboard.h"
#include "game/world/addons/addon_component_type.h"

#include "game/editors/mission/mission_editor_fixture.h"
#include "support/gl/gl_context.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The system clipboard needs the test window that the GL tests open.
class mission_editor_clipboard : public mission_editor_fixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so without a GL window no test
        // goes on to use an editor that was not set up.
        ASSERT_EQ(gl_test_context_error(), "");
        mission_editor_fixture::SetUp();
        const uint32_t id = editor->add_location(*platform, false);
        editor->open_location(*platform, id);
    }
};

TEST_F(mission_editor_clipboard, a_copied_component_pastes_from_the_system_clipboard)
{
    c_playlist_location_component* fire = editor->add_component(*platform, addon_component_type_fire);
    fire->name = mm_string("camp");
    fire->is_explosion = true;
    editor->select_component(fire->id);
    editor->copy_selected_component();
    mm_string held;
    ASSERT_TRUE(clipboard_get_text(held));
    EXPECT_EQ(std::string(held.c_str()).find('\n'), std::string::npos) << held.c_str();

    editor->paste_component(*platform);
    ASSERT_EQ(editor->current_location->components.size(), 2u);
    c_playlist_location_component* pasted = *editor->current_location->components.back();
    EXPECT_EQ(pasted->id, 2u);
    EXPECT_EQ(pasted->component_type, uint32_t(addon_component_type_fire));
    EXPECT_EQ(std::string(pasted->name.c_str()), "camp");
    EXPECT_TRUE(pasted->is_explosion);

    // Another program's text pastes nothing.
    clipboard_set_text(mm_string("hello from elsewhere"));
    // The clipboard is read anew on this paste, so the copied fire no longer counts.
    editor->paste_component(*platform);
    EXPECT_EQ(editor->current_location->components.size(), 2u);
}

} // namespace
