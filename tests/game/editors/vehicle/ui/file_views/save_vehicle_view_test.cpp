/*
 * Checks that the save vehicle view lists saved vehicles newest first, leaves out autosaves, and
 * posts the right command for each button. Files are written first and appear only after refresh,
 * which the tests call themselves.
 */
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"

#include "support/file_view_fixture.h"

#include <gtest/gtest.h>

namespace
{

class save_vehicle_view : public file_view_test
{
protected:
    void SetUp() override
    {
        file_view_test::SetUp();
        // The four numbers are the commands for a tile, the new tile, delete and back, in that
        // order. They all differ, so swapped arguments would show up in the command test.
        view = screen->add_child(ui.ctx, new c_ui_vehicle_editor_save_vehicle_view(&files, 6, 4, 9, 12));
        view->set_shown(true, true);
    }

    c_ui_vehicle_editor_save_vehicle_view* view = nullptr;
};

TEST_F(save_vehicle_view, lists_only_saved_vehicles_behind_the_new_tile)
{
    write_user_file("data/vehicles/tmp/autosave.xml", 900);
    view->refresh(ui.ctx);
    EXPECT_TRUE(view->grid->entries.empty()) << "autosaves are not listed here";
    ASSERT_NE(view->grid->new_button, nullptr);

    write_user_file("data/vehicles/tug.xml", 100);
    write_user_file("data/vehicles/ferry.xml", 300);
    view->refresh(ui.ctx);
    EXPECT_EQ(names(*view->grid), (std::vector<std::string>{"ferry", "tug"}));
    c_ui_element_file_thumbnail* tug = view->grid->entries.get(1);
    // The picture path is the vehicle's own path with xml replaced by png.
    EXPECT_STREQ(tug->thumbnail_path.c_str(), "data/vehicles/tug.png");
    EXPECT_EQ(tug->root_kind, mm_file_root_user_data);

    // Saved while hidden: listed by the next refresh; the others keep their tiles.
    write_user_file("data/vehicles/barge.xml", 200);
    view->refresh(ui.ctx);
    EXPECT_EQ(names(*view->grid), (std::vector<std::string>{"ferry", "barge", "tug"}));
    // This compares pointers: barge, at time 200, moves tug from index 1 to 2, but the tile object
    // must be the same one.
    EXPECT_EQ(view->grid->entries.get(2), tug);
}

TEST_F(save_vehicle_view, tiles_the_new_tile_and_back_post_their_commands)
{
    write_user_file("data/vehicles/tug.xml", 100);
    view->refresh(ui.ctx);
    for (int i = 0; i < 40; ++i)
        step();
    ASSERT_EQ(view->grid->entries.size(), 1u);
    c_ui_element_file_thumbnail* tug = view->grid->entries.get(0);
    EXPECT_EQ(tug->delete_event_id, 9u);
    ASSERT_NE(tug->delete_button, nullptr);
    EXPECT_NE(tug->delete_button->visible, 0);

    struct case_t
    {
        const char* what;
        const mm_ui_element* element;
        uint32_t command;
    };
    const case_t cases[] = {
        {"tile", tug->button, 6},
        {"new tile", view->grid->new_button, 4},
        {"delete", tug->delete_button, 9},
        {"back", view->back_button, 12},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Discards commands posted earlier, so the comparison sees this click's command alone and
        // also catches a double post.
        commands_taken();
        click_on(*c.element);
        step();
        EXPECT_EQ(commands_taken(), std::vector<uint32_t>{c.command});
    }
}

} // namespace
