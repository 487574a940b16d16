#include "engine/net/workshop/workshop_create_item.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/session/events/c_event_game_to_logic_queue.h"

#include "support/fake_workshop.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

// The editor on a bench with the online layer up and the stand-in Workshop answering, the
// upload's staging folder and its preview (beside it) in a temporary folder.
class vehicle_workshop_completion : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        // The online layer must be up before the backend is replaced and the bench entered; if it
        // does not start, the rest of the set-up is abandoned.
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
        enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}));
        editor->upload.title = mm_string("Tug");
        editor->upload.published_id = 77;
        const std::string content = folder.file("staging");
        const std::string preview = folder.file("workshop_preview.png");
        // Widens the path one byte to one UTF-16 unit, which gives the same path as long as it is
        // plain ASCII.
        editor->upload.content_folder = std::u16string(content.begin(), content.end());
        editor->upload.preview_path = std::u16string(preview.begin(), preview.end());
    }
    void TearDown() override
    {
        // A row whose answer is held back can leave a request open, so both are dropped while the
        // backend and the online layer still exist.
        editor->upload.create_request.reset();
        editor->upload.submit_request.reset();
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        vehicle_editor_test::TearDown();
    }

    void stage()
    {
        std::filesystem::create_directories(folder.file("staging/sub"));
        std::ofstream(folder.file("staging/sub/vehicle.xml")) << "<vehicle/>";
        std::ofstream(folder.file("workshop_preview.png")) << "png";
    }
    // Needs both the folder and the preview, while staging_gone() needs both to be missing. If
    // just one of them were removed, both methods would return false, so checking the pair also
    // catches a half-finished clean-up.
    bool staged() const
    {
        return std::filesystem::exists(folder.file("staging")) &&
               std::filesystem::exists(folder.file("workshop_preview.png"));
    }
    bool staging_gone() const
    {
        return !std::filesystem::exists(folder.file("staging")) &&
               !std::filesystem::exists(folder.file("workshop_preview.png"));
    }
    // The layer's answers delivered, then one editor frame.
    void frame()
    {
        // Answers come in ahead of the update so that the editor can act on them in the same
        // frame.
        steam_api_run_callbacks();
        editor->update(world().platform, data, handover, game_to_logic, logic_to_game);
    }

    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_temp_folder folder;
    test_fake_workshop workshop;
    c_event_game_to_logic_queue game_to_logic;
};

TEST_F(vehicle_workshop_completion, an_upload_ends_in_the_view_its_answers_call_for)
{
    using delivery = steam_ugc_delivery;
    struct upload_case
    {
        const char* name;
        bool new_item;
        delivery create_delivery;
        int32_t create_result;
        delivery submit_delivery;
        int32_t submit_result;
        // After the creation's answer (new items only), then after the submission's.
        int32_t mode_after_create;
        int32_t final_mode;
        int32_t view;
    };
    const int32_t ok = steam_result_ok;
    const int32_t fail = steam_result_fail;
    const delivery answered = delivery::answered;
    // The expected views in this table are 11 for a new item uploaded, 10 for a new item that
    // failed at either stage, 13 for an update done, 12 for an update that failed, and 1 while an
    // answer is still awaited.
    const upload_case cases[] = {
        {"new item uploaded", true, answered, ok, answered, ok, mode_workshop_submitting, mode_build, 11},
        {"creation failed", true, answered, fail, answered, ok, mode_build, mode_build, 10},
        {"creation unreachable", true, delivery::io_failure, ok, answered, ok, mode_build, mode_build, 10},
        {"creation never answered", true, delivery::held_back, ok, answered, ok, mode_workshop_creating,
         mode_workshop_creating, 1},
        {"new item's content refused", true, answered, ok, answered, fail, mode_workshop_submitting, mode_build, 10},
        {"update done", false, answered, ok, answered, ok, mode_workshop_submitting, mode_build, 13},
        {"update refused", false, answered, ok, answered, fail, mode_workshop_submitting, mode_build, 12},
        {"update unreachable", false, answered, ok, delivery::io_failure, ok, mode_workshop_submitting, mode_build,
         12},
        {"update never answered", false, answered, ok, delivery::held_back, ok, mode_workshop_submitting,
         mode_workshop_submitting, 1},
    };
    for (const upload_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A row that is never answered ends in a waiting mode, so mode, view and the list of
        // uploads are set back before the next row starts.
        editor->vehicle_editor_set_mode(mode_build);
        editor->ui_root->show_view(editor->ui.ctx, c_ui_vehicle_editor_interface::view_editing);
        workshop.updates.clear();
        workshop.create_delivery = c.create_delivery;
        workshop.create_result = c.create_result;
        workshop.submit_delivery = c.submit_delivery;
        workshop.submit_result = c.submit_result;
        editor->upload.is_new = c.new_item;
        stage();

        if (c.new_item)
        {
            // Assigning a new request destroys one left over from an earlier row. An update has an
            // item already, so it skips this branch and starts in the submitting mode.
            editor->upload.create_request = std::make_unique<mm_api_steam::workshop_create_item_request>();
            workshop_create_item(*editor->upload.create_request);
            editor->vehicle_editor_set_mode(mode_workshop_creating);
            frame();
            EXPECT_EQ(editor->mode, c.mode_after_create);
        }
        else
            editor->vehicle_editor_set_mode(mode_workshop_submitting);
        // The content goes up once, and only after a successful creation.
        EXPECT_EQ(workshop.updates.size(), c.mode_after_create == mode_workshop_submitting ? 1u : 0u);

        // More frames than one answer needs, so that a repeated upload or a later change of mode
        // would show up in the checks below.
        for (int i = 0; i < 3; ++i)
            frame();
        EXPECT_EQ(editor->mode, c.final_mode);
        EXPECT_EQ(editor->ui_root->view, c.view);
        EXPECT_EQ(workshop.updates.size(), c.mode_after_create == mode_workshop_submitting ? 1u : 0u);
        // The staging copy goes once the submission is answered, whatever the answer.
        const bool submitted = c.mode_after_create == mode_workshop_submitting && c.final_mode == mode_build;
        EXPECT_EQ(staging_gone(), submitted);
        EXPECT_EQ(staged(), !submitted);
    }
}

} // namespace
