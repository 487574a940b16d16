#include "engine/platform/mm_clipboard.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/addons/addon_component_type.h"

#include "game/editors/mission/mission_editor_fixture.h"
#include "support/gl/gl_context.h"

#include <gtest/gtest.h>

namespace
{

// The copy and paste keys reach the system clipboard, which needs the GL tests' window.
class mission_editor_copy_keys : public mission_editor_fixture
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl_test_context_error(), "");
        mission_editor_fixture::SetUp();
        editor->open_location(*platform, editor->add_location(*platform, false));
    }

    bool key(e_key_code code, uint32_t action)
    {
        return editor->on_key(*platform, data, game_state_switch, game_to_logic, code, action);
    }
    // The key pressed and released while the modifier is held.
    void chord(e_key_code modifier, char letter)
    {
        const e_key_code code = e_key_code(key_a + (letter - 'a'));
        key(modifier, 1);
        key(code, 1);
        key(code, 0);
        key(modifier, 0);
    }

    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue game_to_logic;
};

TEST_F(mission_editor_copy_keys, left_control_copies_and_pastes_and_right_control_does_neither)
{
    c_playlist_location_component* fire = editor->add_component(*platform, addon_component_type_fire);
    editor->select_component(fire->id);
    clipboard_set_text(mm_string("before"));

    chord(key_right_control, 'c');
    mm_string held;
    ASSERT_TRUE(clipboard_get_text(held));
    EXPECT_STREQ(held.c_str(), "before");

    chord(key_left_control, 'c');
    ASSERT_TRUE(clipboard_get_text(held));
    EXPECT_STRNE(held.c_str(), "before");

    chord(key_right_control, 'v');
    EXPECT_EQ(editor->current_location->components.size(), 1u);
    // Only the press pastes; the release of "v" adds nothing.
    chord(key_left_control, 'v');
    ASSERT_EQ(editor->current_location->components.size(), 2u);
    EXPECT_EQ((*editor->current_location->components.back())->component_type, uint32_t(addon_component_type_fire));

    // Without control the letters do nothing.
    key(e_key_code(key_a + ('v' - 'a')), 1);
    EXPECT_EQ(editor->current_location->components.size(), 2u);
}

} // namespace
