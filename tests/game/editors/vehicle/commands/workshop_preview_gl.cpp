/*
 * Runs the vehicle editor's new-item and upload commands against a fake Workshop and checks the
 * preview picture left in the staging folder. The fixture sets up the GL context, Steam and a
 * bench, and sends commands through the editor's own handler. The test fills in the form, names a
 * picture it never creates, uploads, then compares the staged PNG row by row with a picture it
 * builds itself from the placeholder and the template.
 */
#include "game/editors/vehicle/commands/e_vehicle_editor_ui_command.h"

#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"
#include "game/editors/vehicle/ui/workshop/workshop_template_thumbnail.h"

#include "support/fake_workshop.h"
#include "support/gl/gl_context.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// The editor on a bench of ten blocks with the test's GL context current, the player's and
// the staging folders in a fresh temporary folder, the stand-in Workshop answering.
class workshop_preview : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, though TearDown still runs.
        ASSERT_EQ(gl_test_context_error(), "");
        vehicle_editor_test::SetUp();
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
        enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}), row_block(10));
    }
    void TearDown() override
    {
        // Both requests are dropped while the fake backend is still installed and Steam is still
        // up; the two calls below take those away.
        editor->upload.create_request.reset();
        editor->upload.submit_request.reset();
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        vehicle_editor_test::TearDown();
        // Read last, so that GL errors raised during the teardown above count too.
        EXPECT_EQ(gl_test_take_error(), 0u);
    }
    void run(uint32_t command)
    {
        editor->vehicle_editor_handle_ui_command(world().platform, data, handover, command);
    }

    // Must stay ahead of the environment members, whose initialisers call it. Destruction runs in
    // reverse, so the variables are restored before the folder object goes.
    test_temp_folder folder;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", folder.file("user")};
    test_scoped_env temp_env{"TMPDIR", folder.path()};
    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_scoped_env player{"TIDEHOLLOW_STEAM_ID", "76561190000000001"};
    test_fake_workshop workshop;
};

} // namespace

// A chosen custom picture that is gone by the time of the upload (deleted after the check)
// stages the placeholder picture with the vehicle template, not a blank preview.
TEST_F(workshop_preview, a_custom_picture_gone_before_the_upload_stages_the_placeholder)
{
    run(ui_command_workshop_new_item);
    c_ui_vehicle_editor_workshop_view& form = *editor->ui_root->workshop_view;
    form.name_editbox->content->set_text(editor->ui.ctx, mm_string("B"));
    form.type_buttons.get(0)->set_on(true);
    editor->custom_thumbnail = mm_string("thumbnails/gone.png");
    run(ui_command_workshop_upload);

    const std::u16string staging = workshop_vehicle_temp_path();
    // The path is narrowed one UTF-16 unit at a time, which keeps it intact only for ASCII. The
    // file name is appended with no separator, so the path has to end in one.
    const std::string preview = std::string(staging.begin(), staging.end()) + "workshop_preview.png";
    std::vector<uint8_t> staged;
    unsigned width = 0;
    unsigned height = 0;
    // lodepng returns 0 on success and by default decodes to 8-bit RGBA, hence the four bytes per
    // pixel in the row size below.
    ASSERT_EQ(lodepng::decode(staged, width, height, preview), 0u) << preview;

    mm_file_system& files = world().platform.file_system;
    mm_image expected;
    ASSERT_TRUE(c_ui_custom_thumbnail_picker_view::placeholder_picture(files, expected));
    mm_queue<mm_string> tags;
    for (const char* tag : {"Advanced", "Vehicle"})
        tags.push_back(mm_string(tag));
    workshop_template_thumbnail_path(files, expected, tags);
    // Fatal checks, because the loop below uses the PNG's size to index both buffers.
    ASSERT_EQ(width, uint32_t(expected.width));
    ASSERT_EQ(height, uint32_t(expected.height));
    // The PNG holds its top row first, the image its bottom row.
    const size_t row = size_t(width) * 4;
    size_t differing_rows = 0;
    // With a height of 4, PNG row 0 is compared with image row 3, and row 3 with row 0. Counting
    // the mismatches gives one failure with a total instead of one per row.
    for (unsigned y = 0; y < height; ++y)
        differing_rows += std::memcmp(staged.data() + size_t(y) * row,
                                      expected.pixels.data + size_t(height - 1 - y) * row, row) != 0;
    EXPECT_EQ(differing_rows, 0u);
}
