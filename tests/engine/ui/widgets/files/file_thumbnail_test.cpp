/*
 * Checks a thumbnail tile in four respects: which texture it shows and holds, when its delete
 * button is visible, how its date reads, and which files it removes from disk. A tile takes its
 * texture in set_image_loaded and gives it back there too, while the image element inside it shows
 * the same pointer without owning it. Tiles whose preview is refused share one placeholder, so the
 * texture tests compare its reference count before and after a step. The deletion test works on
 * real files below the user folder and also checks that neighbouring files survive.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "file_browser_fixture.h"

#include "support/test_png.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace
{

using file_thumbnail = file_browser_test;

// Returns a new tile that the tests hand straight to made. The defaults give it a delete command
// and time 0.
c_ui_element_file_thumbnail* tile(mm_file_system& files, const char* path, const char* preview,
                                  uint32_t delete_command = 7, uint64_t time = 0)
{
    return new c_ui_element_file_thumbnail(0.0f, 0.0f, 0.4f, 0.55f, 0, &files, mm_string("boat"), time,
                                           mm_string(path), mm_string(preview), delete_command, 5,
                                           mm_file_root_user_data);
}

TEST_F(file_thumbnail, only_a_preview_of_exactly_512_pixels_gets_a_texture_of_its_own)
{
    put_picture("good.png", 512);
    put_picture("small.png", 256);
    // Its header claims 60000 x 60000: gigabytes if it were decoded.
    test_write_file(in_user("huge.png"), test_build_flat_grey_png(60000, 60000, 1));

    auto* good = made(tile(files, "a.xml", "good.png"));
    EXPECT_EQ(good->image->texture, nullptr); // nothing is drawn before the grid loads it
    EXPECT_EQ(good->image->owned_texture, nullptr);
    good->set_image_loaded(ctx, true);
    // The tile holds the reference and its image shows the same pointer, so the two must change
    // together.
    EXPECT_TRUE(is_own_preview(good->texture));
    EXPECT_EQ(good->image->texture, good->texture);
    mm_resource_texture* first = good->texture;
    good->set_image_loaded(ctx, true); // already loaded: nothing read again
    EXPECT_EQ(good->texture, first);

    c_ui_element_file_thumbnail* last = nullptr;
    // Each of these ends at the placeholder: a wrong size, a file that is not there and a huge
    // claimed size are handled alike.
    for (const char* preview : {"small.png", "missing.png", "huge.png", ""})
    {
        SCOPED_TRACE(preview);
        last = made(tile(files, "a.xml", preview));
        last->set_image_loaded(ctx, true);
        EXPECT_TRUE(is_placeholder(last->texture));
        EXPECT_EQ(last->image->texture, last->texture);
    }

    // Unloading gives the reference back and leaves the image empty.
    mm_resource_texture* placeholder = last->texture;
    // The count is read just before unloading and compared by difference, because the tiles from
    // earlier passes can hold the same placeholder.
    const int32_t held = placeholder->reference_count;
    last->set_image_loaded(ctx, false);
    EXPECT_EQ(placeholder->reference_count, held - 1);
    EXPECT_EQ(last->texture, nullptr);
    EXPECT_EQ(last->image->texture, nullptr);
}

TEST_F(file_thumbnail, a_new_preview_file_keeps_the_button_beneath_and_holds_no_extra_reference)
{
    put_picture("good.png", 512);
    auto* t = made(tile(files, "a.xml", "missing.png"));
    t->set_image_loaded(ctx, true);
    // A second holder keeps the shared placeholder alive to be counted.
    made(tile(files, "c.xml", "missing.png"))->set_image_loaded(ctx, true);
    mm_resource_texture* placeholder = t->texture;
    // Includes the references of both tiles; replacing the preview of one must lower it by exactly
    // one.
    const int32_t before = placeholder->reference_count;

    t->set_thumbnail_file(ctx, mm_string("good.png"), mm_file_root_user_data);
    // Children keep their order: the background button first, the image over it. A replacement
    // image appended at the end would change which element is drawn and hit first.
    EXPECT_EQ(t->children.get(0), t->button);
    EXPECT_EQ(t->children.get(1), t->image);
    EXPECT_TRUE(is_own_preview(t->texture));
    EXPECT_EQ(t->image->texture, t->texture);
    // The image's own load was given back, and so was the tile's placeholder.
    EXPECT_EQ(t->image->owned_texture, nullptr);
    EXPECT_EQ(placeholder->reference_count, before - 1);
    // The delete button, added later, is still hit before the background button.
    EXPECT_EQ(t->hit_test(t->width - 0.07f, t->height - 0.07f), t->delete_button->hit_test(0.07f, 0.07f));

    // Not loaded: the new image shows nothing and keeps no texture of its own.
    auto* idle = made(tile(files, "b.xml", ""));
    // This tile was never loaded, so setting a file only records what a later load should read.
    idle->set_thumbnail_file(ctx, mm_string("good.png"), mm_file_root_user_data);
    EXPECT_EQ(idle->image->owned_texture, nullptr);
    EXPECT_EQ(idle->image->texture, nullptr);
    EXPECT_EQ(idle->texture, nullptr);
}

TEST_F(file_thumbnail, a_tile_without_delete_command_never_shows_its_delete_button)
{
    // Delete command 0 means no delete button. Raising the alpha to 255 shows the tile but must
    // leave that button hidden.
    auto* t = made(tile(files, "a.xml", "", 0));
    EXPECT_FALSE(t->delete_button->visible);
    t->set_alpha(ctx, 255);
    EXPECT_FALSE(t->delete_button->visible);
    EXPECT_TRUE(t->visible);
    t->set_alpha(ctx, 0);
    EXPECT_FALSE(t->visible);
}

TEST_F(file_thumbnail, the_date_reads_as_local_day_month_year_and_time)
{
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and the text reads 01-03-21.
    when.tm_year = 2021 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 1;
    when.tm_hour = 14;
    when.tm_min = 5;
    // A negative value lets mktime work out whether daylight saving applies; a fixed one could
    // shift the hour in some time zones.
    when.tm_isdst = -1;
    // mktime reads the fields as local time and the tile formats local time, so the expected text
    // does not depend on the machine's time zone.
    auto* t = made(tile(files, "a.xml", "", 7, uint64_t(std::mktime(&when))));
    EXPECT_EQ(t->date, mm_string("01-03-21 14:05"));
}

TEST_F(file_thumbnail, deleting_removes_the_named_files_and_nothing_for_an_empty_path)
{
    namespace fs = std::filesystem;
    fs::create_directories(in_user("data/vehicles"));
    fs::create_directories(in_user("saves/first"));
    test_write_file(in_user("data/vehicles/boat.xml"), "v");
    test_write_file(in_user("data/vehicles/boat.png"), "p");
    test_write_file(in_user("data/vehicles/raft.xml"), "v");
    // Stands by while the vehicle files are deleted, and goes only when its own save folder is
    // removed.
    test_write_file(in_user("saves/first/scene.xml"), "s");

    auto* boat = made(tile(files, "data/vehicles/boat.xml", "data/vehicles/boat.png"));
    boat->delete_files(files);
    EXPECT_TRUE(boat->deleted);
    EXPECT_FALSE(fs::exists(in_user("data/vehicles/boat.xml")));
    EXPECT_FALSE(fs::exists(in_user("data/vehicles/boat.png")));

    auto* raft = made(tile(files, "data/vehicles/raft.xml", ""));
    raft->delete_files(files);
    EXPECT_TRUE(raft->deleted);
    EXPECT_FALSE(fs::exists(in_user("data/vehicles/raft.xml")));
    EXPECT_TRUE(fs::exists(in_user("saves/first/scene.xml")));

    auto* unnamed = made(tile(files, "", ""));
    unnamed->delete_save_folder(files);
    EXPECT_FALSE(unnamed->deleted);
    EXPECT_TRUE(fs::exists(in_user("saves/first/scene.xml")));

    auto* save = made(tile(files, "first", ""));
    // The path "first" names a folder below saves; it goes with its contents, and the parent
    // folder stays.
    save->delete_save_folder(files);
    EXPECT_TRUE(save->deleted);
    EXPECT_FALSE(fs::exists(in_user("saves/first")));
    EXPECT_TRUE(fs::exists(in_user("saves")));
    EXPECT_TRUE(fs::exists(in_user("data/vehicles")));
}

} // namespace
