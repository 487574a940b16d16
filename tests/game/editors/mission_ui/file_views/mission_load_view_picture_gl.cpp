/*
 * Draws the load view on its two tabs and hands each picture to the judged comparison. The fixture
 * points the user directory at a temporary folder and the time zone at UTC, lays out dated folders
 * there, then builds and refreshes the view that lists them. The workshop rows come from records
 * put straight into the view's pending list. The test steps the interface before each drawing, so
 * both pictures show the state after those updates.
 */
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// The load view as the mission editor opens it, on a 1280 x 720 target over the editor's
// dark backdrop: three addon folders and an autosave on disk, and two installed Workshop
// items handed to the view as the query would.
class mission_load_view_picture : public ui_picture_fixture
{
protected:
    mission_load_view_picture() : ui_picture_fixture(1280, 720, mm_color8{0x16, 0x16, 0x14, 0xff}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        // A fatal failure in the base SetUp only returns from that call, so it is asked for here
        // before anything uses the base's state.
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        // Makes the C library take up the TZ set by the member below, in case it has already read
        // another zone.
        tzset();
        folder("data/missions/Harbour Patrol", 1767225600);
        folder("data/missions/coast base 2", 1767225600 - 3600);
        folder("data/missions/Island Rescue", 1767225600 - 86400);
        folder("data/missions_tmp/autosave", 1767225600 - 60);
        view = static_cast<c_ui_mission_editor_load_view*>(
            ui.add_leaf_child(ui.ctx, new c_ui_mission_editor_load_view(&files, 4, 17, 2)));
        view->refresh(ui.ctx);
        for (uint32_t i = 0; i < 2; ++i)
        {
            workshop_install_record* item = view->pending_items.emplace_back();
            item->entry.path = mm_string(i == 0 ? "/workshop/content/101" : "/workshop/content/102").to_wstring();
            item->entry.time = 1767225600 - 7200 * (i + 1);
            item->title = mm_string(i == 0 ? "Deep Sea Salvage" : "Lighthouse Keeper");
        }
        view->set_shown(true, false);
    }

    void folder(const std::string& name, int64_t seconds)
    {
        const std::string path = user.path() + "/" + name;
        std::filesystem::create_directories(path);
        // Stamped after the folder is made, since making it sets the current time; the file clock
        // may count from another epoch than the system clock, hence the conversion.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(
                                                   std::chrono::sys_seconds(std::chrono::seconds(seconds))));
    }

    // Declared before user_env, whose initialiser reads its path: members are initialised in the
    // order of their declaration.
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    // The rows' dates are local times.
    test_scoped_env time_zone{"TZ", "UTC"};
    c_ui_mission_editor_load_view* view = nullptr;
};

} // namespace

// The Saved tab filtered by "R" (two of its four rows), then the Workshop tab.
TEST_F(mission_load_view_picture, the_saved_tab_filtered_and_the_workshop_tab)
{
    view->filter_box->content->set_text(ui.ctx, mm_string("R"));
    steps(60);
    // The filter leaves the entries in the list, so the count stays four. "Harbour Patrol" can
    // match "R" only by its small r, so case is ignored.
    ASSERT_EQ(view->saved_tab->list->entries.size(), 4u);
    ASSERT_EQ(view->workshop_tab->list->entries.size(), 2u);
    EXPECT_FALSE(view->workshop_tab->loading) << "no Workshop: the query answered at once";
    const std::vector<uint8_t> saved = draw();
    expect_judged_picture(saved, uint32_t(width), uint32_t(height), "editors/mission_load_view_saved.png");

    view->on_workshop_tab(ui.ctx, view);
    steps(60);
    const std::vector<uint8_t> workshop = draw();
    expect_judged_picture(workshop, uint32_t(width), uint32_t(height), "editors/mission_load_view_workshop.png");
}
