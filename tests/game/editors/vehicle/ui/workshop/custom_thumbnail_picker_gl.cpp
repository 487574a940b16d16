#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/render/mm_texture_read_back.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/ui_pointer.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using picker_t = c_ui_custom_thumbnail_picker_view;

class custom_thumbnail_picker_test : public ui_picture_fixture
{
protected:
    custom_thumbnail_picker_test() : ui_picture_fixture(1280, 720, mm_color8{0, 0, 0, 255}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        screen = static_cast<c_ui_element_composite_ext*>(
            ui.add_leaf_child(ui.ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 3.0f, 2.0f, 6, mm_color8{})));
        picker = screen->add_child(ui.ctx, new picker_t(&files, 24, 12));
        picker->set_shown(true, true);
    }

    c_ui_element_file_grid& grid() { return *picker->list_tab->grid; }

    // The listed names, each followed by ";".
    std::string listed()
    {
        std::string out;
        for (const c_ui_element_file_thumbnail* tile : grid().entries)
            out += std::string(tile->name.c_str()) + ";";
        return out;
    }

    // A file of the thumbnails folder written `age` seconds ago.
    void put_thumbnail(const std::string& name, int age)
    {
        const std::string path = user.path() + "/thumbnails/" + name;
        std::filesystem::create_directories(user.path() + "/thumbnails");
        std::ofstream(path, std::ios::binary) << "picture";
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(age));
    }

    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    c_ui_element_composite_ext* screen = nullptr;
    picker_t* picker = nullptr;
};

// An empty folder is given the placeholder picture, read back from its texture, and lists
// it; a second refresh finds it instead of making another.
TEST_F(custom_thumbnail_picker_test, an_empty_folder_gains_the_placeholder_picture)
{
    picker->refresh_files(ui.ctx);
    ASSERT_EQ(listed(), "Default_Thumbnail;");
    const c_ui_element_file_thumbnail& tile = *grid().entries.get(0);
    EXPECT_STREQ(tile.path.c_str(), "thumbnails/Default_Thumbnail.png");
    EXPECT_STREQ(tile.thumbnail_path.c_str(), "thumbnails/Default_Thumbnail.png");
    EXPECT_EQ(tile.root_kind, uint32_t(mm_file_root_user_data));
    EXPECT_EQ(tile.delete_event_id, 0u) << "not deletable";

    mm_byte_buffer written;
    uint32_t w = 0;
    uint32_t h = 0;
    ASSERT_TRUE(user_file_read_png(files, mm_string("thumbnails/Default_Thumbnail.png"), written, w, h,
                                   mm_file_root_user_data));
    mm_texture_description description;
    description.file = mm_file_path(mm_file_root_rom, "graphics/placeholder_file.txtr");
    mm_resource_texture texture(description);
    texture.create(files);
    mm_image expected;
    ASSERT_TRUE(texture_read_back(texture, expected, mm_color8{}));
    texture.release_gl();
    ASSERT_EQ(w, expected.width);
    ASSERT_EQ(h, expected.height);
    EXPECT_EQ(std::memcmp(written.data, expected.pixels.data, size_t(w) * h * 4), 0);

    const auto first_time = std::filesystem::last_write_time(user.path() + "/thumbnails/Default_Thumbnail.png");
    picker->refresh_files(ui.ctx);
    EXPECT_EQ(listed(), "Default_Thumbnail;");
    EXPECT_EQ(std::filesystem::last_write_time(user.path() + "/thumbnails/Default_Thumbnail.png"), first_time);
}

// Pictures are listed newest first by the name before their last point; files that are no
// PNG stay out, and a folder with pictures is given no placeholder.
TEST_F(custom_thumbnail_picker_test, pictures_are_listed_newest_first_by_name)
{
    put_thumbnail("old.png", 300);
    put_thumbnail("a.b.png", 10);
    put_thumbnail("middle.png", 100);
    put_thumbnail("notes", 5);
    put_thumbnail("photo.jpg", 5);
    picker->refresh_files(ui.ctx);
    EXPECT_EQ(listed(), "a.b;middle;old;");
    EXPECT_STREQ(grid().entries.get(0)->path.c_str(), "thumbnails/a.b.png");
    EXPECT_FALSE(std::filesystem::exists(user.path() + "/thumbnails/Default_Thumbnail.png"));

    put_thumbnail("newest.png", 1);
    picker->refresh_files(ui.ctx);
    EXPECT_EQ(listed(), "newest;a.b;middle;old;") << "the grid is built anew";
}

// Five pictures to a row in a grid as wide as the panel, without a "new" tile, laid out in
// the scroll container; the tiles in view load their pictures as the picker updates, and
// the panel's parts fade with it.
TEST_F(custom_thumbnail_picker_test, the_grid_holds_five_a_row_and_loads_what_is_in_view)
{
    for (int i = 0; i < 6; ++i)
        put_thumbnail("p" + std::to_string(i) + ".png", 100 - i);
    picker->refresh_files(ui.ctx);
    ASSERT_EQ(grid().entries.size(), 6u);
    EXPECT_EQ(grid().new_event_id, 0u);
    EXPECT_NEAR(grid().cell_width, (picker_t::panel_width - 0.02f) / 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(grid().row_height, 0.65f);
    const c_ui_element_file_thumbnail& first = *grid().entries.get(0);
    const c_ui_element_file_thumbnail& fifth = *grid().entries.get(4);
    const c_ui_element_file_thumbnail& sixth = *grid().entries.get(5);
    EXPECT_FLOAT_EQ(fifth.y, first.y) << "one row of five";
    EXPECT_LT(sixth.y, first.y) << "the sixth starts the next row";
    EXPECT_FLOAT_EQ(sixth.x, first.x);
    EXPECT_NEAR(picker->list_tab->scroll->content_height, grid().height, 1e-4f) << "the list is laid out";
    EXPECT_LT(ui_element_corner(*picker->list_tab->scroll).y, ui_element_corner(*picker->list_tab->title).y);

    steps(40);
    EXPECT_TRUE(first.image_loaded) << "a tile in view has its picture";

    picker->set_alpha(ui.ctx, 0);
    EXPECT_EQ(picker->list_tab->title->alpha, 0);
    EXPECT_EQ(picker->list_tab->separator->alpha, 0);
    EXPECT_EQ(picker->back_button->visible, 0);
    picker->set_alpha(ui.ctx, 255);
    EXPECT_EQ(picker->list_tab->title->alpha, 255);
    EXPECT_EQ(picker->list_tab->separator->alpha, 255);
    EXPECT_EQ(picker->back_button->visible, 1);
    // Back in the bottom-left corner of the panel.
    EXPECT_NEAR(ui_element_corner(*picker->back_button).x, ui_element_corner(*picker).x, 1e-4f);
    EXPECT_NEAR(ui_element_corner(*picker->back_button).y, ui_element_corner(*picker).y, 1e-4f);
}

// The header names the folder this build reads the pictures from.
TEST_F(custom_thumbnail_picker_test, the_header_names_the_real_folder)
{
    const std::string expected = "Custom Thumbnails - Images must be a 512 x 512 PNG and placed in " + user.path() +
                                 "/thumbnails";
    EXPECT_EQ(std::string(picker->list_tab->title->text.c_str()), expected);
    EXPECT_EQ(std::string(file_get_user_data_path_text().c_str()), user.path() + "/");
}

// A click on a picture raises the choose command and leaves the tile in the grid; every key
// stops at the open picker.
TEST_F(custom_thumbnail_picker_test, a_picture_is_chosen_by_a_click)
{
    put_thumbnail("boat.png", 10);
    picker->refresh_files(ui.ctx);
    steps(2);
    ASSERT_EQ(grid().entries.size(), 1u);
    c_ui_element_file_thumbnail* tile = grid().entries.get(0);
    const mm_vec2 at = ui_element_corner(*tile);
    const mm_platform_cursor c = ui_cursor_over(platform, ui, mm_vec2{at.x + tile->width / 2.0f,
                                                                       at.y + tile->height * 0.75f});
    ui.on_cursor_move(platform, c, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, c, 0, 1);
    ui.on_mouse_button(platform, c, 0, 0);
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 24u);
    EXPECT_EQ(grid().clicked, tile);
    EXPECT_TRUE(picker->on_key(platform, ui.ctx, ui.commands, e_key_code(60), 1));
}

} // namespace
