#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "game/editors/microcontroller/commands/microcontroller_ui_commands.h"

#include "support/fake_workshop.h"
#include "support/gl/gl_context.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "tests/support/microprocessor_logic_view_fixture.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <array>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// The sub-editor on the test's GL context with its drawing resources made, the stand-in
// Workshop answering and the staging folder in a temporary folder of its own.
class microcontroller_upload_preview : public microprocessor_logic_view_test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl_test_context_error(), "");
        microprocessor_logic_view_test::SetUp();
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
        flush();
    }
    void TearDown() override
    {
        sub_editor.workshop_upload.create_request.reset();
        sub_editor.workshop_upload.submit_request.reset();
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        flush();
        microprocessor_logic_view_test::TearDown();
        deferred.execute_all(gpu);
        gpu.collect_released();
        gpu.release_all();
        EXPECT_EQ(gl_test_take_error(), 0u);
    }
    void flush()
    {
        deferred.execute_all(gpu);
        gpu.create_pending(platform().file_system);
        gpu.flush_and_release(platform().file_system);
    }
    void run(uint32_t code) { microcontroller_handle_ui_command(sub_editor, platform(), data.persistent, code); }

    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_temp_folder user;
    test_temp_folder temp;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
    test_scoped_env temp_env{"TMPDIR", temp.path()};
    test_fake_workshop workshop;
};

bool near(const std::vector<uint8_t>& png, unsigned x, unsigned y, std::array<int, 3> want)
{
    const size_t i = (size_t(y) * 512 + x) * 4;
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(png[i + c]) - want[c]) > 8)
            return false;
    return true;
}

// Without a custom picture the upload stages the rendered design over the dark backdrop
// with the controller template in the top right corner.
TEST_F(microcontroller_upload_preview, a_new_upload_stages_the_rendered_design_under_the_template)
{
    microprocessor_definition& d = sub_editor.definition;
    add_node(node_constant_number, {0.0f, 0.0f});
    d.add_io_node().node.mode = 0;
    d.symbol[8] = 0xffffu;
    d.name = mm_string("Preview");
    sub_editor.definition.prepare(ctx(), deferred);
    flush();
    run(114);
    run(117);
    ASSERT_EQ(sub_editor.view, 17);

    std::vector<uint8_t> png;
    unsigned width = 0, height = 0;
    const std::string staged =
        temp.file("TidehollowWorkshopVehicle-" + std::to_string(::geteuid()) + "/workshop_preview.png");
    ASSERT_EQ(lodepng::decode(png, width, height, staged), 0u);
    ASSERT_EQ(width, 512u);
    ASSERT_EQ(height, 512u);
    // Rows top first: the template's corner, the backdrop at the bottom left, and the design
    // lighter than the backdrop in the middle.
    EXPECT_TRUE(near(png, 505, 5, {192, 120, 86}));
    EXPECT_TRUE(near(png, 2, 509, {15, 22, 32}));
    const size_t middle = (size_t(256) * 512 + 256) * 4;
    EXPECT_GT(int(png[middle]), 15 + 40);
}

} // namespace
