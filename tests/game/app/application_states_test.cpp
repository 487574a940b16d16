#include "engine/platform/mm_platform.h"
#include "game/app/c_application.h"
#include "game/editors/component/c_application_state_component_editor.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

// The main menu's "Component Editor" asks for kind 3; without its state the program ended.
TEST(application_states, kind_three_makes_the_component_editor)
{
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
    mm_platform platform;
    c_application application;
    std::unique_ptr<mm_application_state<c_application_data>> state(
        application.create_state(platform, application_state_component_editor));
    EXPECT_NE(dynamic_cast<c_application_state_component_editor*>(state.get()), nullptr);
}
