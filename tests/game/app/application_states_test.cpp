/*
 * Asks the application for two states by kind and checks the concrete type of what comes back,
 * with the user folder pointed at a temporary one.
 */
#include "engine/platform/mm_platform.h"
#include "game/app/c_application.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

// The main menu's "Component Editor" and "Tile Editor" ask for kinds 3 and 4; without their
// states the program ended.
TEST(application_states, kinds_three_and_four_make_the_developer_editors)
{
    // Declared first so that the folder outlives the environment setting that names it and the
    // application made after it.
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
    mm_platform platform;
    c_application application;
    std::unique_ptr<mm_application_state<c_application_data>> component(
        application.create_state(platform, application_state_component_editor));
    // dynamic_cast gives null for a null pointer too, so a missing state fails here just as one of
    // the wrong type does.
    EXPECT_NE(dynamic_cast<c_application_state_component_editor*>(component.get()), nullptr);
    std::unique_ptr<mm_application_state<c_application_data>> tile(
        application.create_state(platform, application_state_tile_editor));
    EXPECT_NE(dynamic_cast<c_application_state_tile_editor*>(tile.get()), nullptr);
}
