#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "game/editors/mission_ui/workshop/c_ui_mission_editor_workshop_view.h"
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

// The upload form as the mission editor shows it to overwrite an item, on a 1280 x 720 target
// over the editor's dark panel colour, with an empty user folder (the placeholder thumbnail).
class mission_workshop_view_picture : public ui_picture_fixture
{
protected:
    mission_workshop_view_picture() : ui_picture_fixture(1280, 720, mm_color8{0x16, 0x16, 0x14, 0xff}) {}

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

TEST_F(mission_workshop_view_picture, an_overwrite_with_two_tags_ticked)
{
    auto& form = *static_cast<c_ui_mission_editor_workshop_view*>(
        ui.add_leaf_child(ui.ctx, new c_ui_mission_editor_workshop_view(&files)));
    form.prepare_update(ui.ctx, mm_string("Harbour Patrol"), mm_string("Mission,Helicopter"), 42);
    form.set_shown(true, false);
    steps(60);
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/mission_workshop_upload_form.png");
}
