#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"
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

// The upload form as the vehicle editor shows it for a new item, on a 1280 x 720 target over
// the editor's dark panel colour, with an empty user folder (the thumbnail shows the
// placeholder).
class workshop_upload_picture : public ui_picture_fixture
{
protected:
    workshop_upload_picture() : ui_picture_fixture(1280, 720, mm_color8{0x16, 0x16, 0x14, 0xff}) {}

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

TEST_F(workshop_upload_picture, a_new_upload_with_two_tags_on)
{
    auto& form = *static_cast<c_ui_vehicle_editor_workshop_view*>(
        ui.add_leaf_child(ui.ctx, new c_ui_vehicle_editor_workshop_view(&files)));
    form.prepare_new_upload(ui.ctx);
    form.reset_form(ui.ctx);
    form.find_tag_button(mm_string("Sea"))->set_on(true);
    form.find_tag_button(mm_string("Rescue"))->set_on(true);
    form.set_shown(true, false);
    steps(60);
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/workshop_upload_form.png");
}
