#include "engine/platform/mm_steam_api.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

namespace
{

// The load view as the editor opens it, on a 1280 x 720 target over the editor's dark
// backdrop, with an empty user folder and no Workshop: only the game's presets are listed.
class load_vehicle_view_picture : public ui_picture_fixture
{
protected:
    load_vehicle_view_picture() : ui_picture_fixture(1280, 720, mm_color8{0x16, 0x16, 0x14, 0xff}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        tzset();
    }

    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    // The tiles' dates are local times.
    test_scoped_env time_zone{"TZ", "UTC"};
};

} // namespace

TEST_F(load_vehicle_view_picture, the_presets_tab_with_the_three_presets)
{
    auto& view = *static_cast<c_ui_vehicle_editor_load_vehicle_view*>(
        ui.add_leaf_child(ui.ctx, new c_ui_vehicle_editor_load_vehicle_view(&files, 11, 9, 12)));
    view.refresh(ui.ctx);
    view.set_shown(true, false);
    view.select_tab(c_ui_vehicle_editor_load_vehicle_view::tab_presets_index);
    // Long enough for the slide, the fade and the three previews, one every few steps.
    steps(90);
    ASSERT_EQ(view.tab_presets->grid->entries.size(), 3u);
    // The presets' dates are when the build wrote them, and files of one second come in any
    // order: fixed dates a minute apart, by name, keep the picture.
    std::vector<c_ui_element_file_thumbnail*> tiles;
    for (c_ui_element_file_thumbnail* tile : view.tab_presets->grid->entries)
        tiles.push_back(tile);
    std::sort(tiles.begin(), tiles.end(),
              [](const c_ui_element_file_thumbnail* a, const c_ui_element_file_thumbnail* b) {
                  return std::strcmp(a->name.c_str(), b->name.c_str()) < 0;
              });
    for (size_t i = 0; i < tiles.size(); ++i)
        tiles[i]->set_date(ui.ctx, 1767225600 - 60 * i);
    view.tab_presets->arrange(ui.ctx);
    steps(2);
    EXPECT_FALSE(view.tab_workshop->loading) << "no Workshop: the query answered at once";
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/load_vehicle_view_presets.png");
}
