#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// The mission editor's screen while a location is edited, on a 1280 x 720 target over a
// mid-grey world: the top toolbar's buttons on their centred strip with ocean and Lua at its
// right end, and the add-component buttons along the bottom, both strips across the width.
class mission_editor_bars_picture : public ui_picture_fixture
{
protected:
    mission_editor_bars_picture() : ui_picture_fixture(1280, 720, mm_color8{0x50, 0x60, 0x70, 0xff}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
    }

    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
};

} // namespace

TEST_F(mission_editor_bars_picture, the_location_page_shows_both_toolbars)
{
    auto& root = *static_cast<c_ui_mission_editor_interface*>(
        ui.add_leaf_child(ui.ctx, new c_ui_mission_editor_interface(nullptr, nullptr)));
    root.show_page(ui.ctx, mission_editor_page_location, true);
    steps(30);
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/mission_editor_location_bars.png");
}
