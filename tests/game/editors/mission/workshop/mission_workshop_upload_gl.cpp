/*
 * Drives the mission editor's Workshop upload from the form to its final view, with a fake
 * Workshop backend and a real staging folder on disk. A case prepares the form as a new addon or
 * as an update of an item id; start_workshop_upload then stages the playlist and the preview, and
 * frames() alternates Steam callbacks with the editor's update until the uploading view is left.
 * What was sent is read from the fake's created and updates lists, while the preview is read back
 * from the staged PNG and compared byte for byte with a picture built here.
 */
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/render/mm_texture_read_back.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/editors/mission_ui/workshop/c_ui_mission_editor_workshop_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/editors/vehicle/ui/workshop/workshop_template_thumbnail.h"

#include "game/editors/mission/files/mission_addon_fixture.h"
#include "support/fake_workshop.h"
#include "support/file_size_limit.h"
#include "support/gl/gl_context.h"
#include "support/scoped_env.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace mission_workshop_upload_test
{

namespace fs = std::filesystem;

// The editor on the test's GL context with the addon "Harbour" (one location holding the
// test boat), the stand-in Workshop answering and the staging folder in the test's own
// temporary folder.
class mission_workshop_upload : public mission_addon_test
{
protected:
    void SetUp() override
    {
        // A fatal assertion leaves SetUp at once, so the base fixture is only set up when a GL
        // context exists.
        ASSERT_EQ(gl_test_context_error(), "");
        mission_addon_test::SetUp();
        ASSERT_TRUE(steam_api_init());
        // The backend is a member of this fixture and only lent out by pointer, so TearDown takes
        // it out again before the fixture is destroyed.
        steam_workshop_set_backend(&workshop);
        addon().name = mm_string("Harbour");
        add_vehicle(add_location(false), boat());
    }
    void TearDown() override
    {
        // A case may end with a create or submit call still pending. Both call results are dropped
        // while the backend is in place and the Steam API is still up.
        editor->create_item_call_result.reset();
        editor->upload_call_result.reset();
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        mission_addon_test::TearDown();
        // Read last, so that GL errors raised while the base fixture tears down count against the
        // test as well.
        EXPECT_EQ(gl_test_take_error(), 0u);
    }

    c_ui_mission_editor_workshop_view& form() { return *editor->ui_root->workshop_view; }
    uint32_t view() const { return editor->current_view; }

    // tag_names and tag_boxes run in parallel: entry i of one belongs to entry i of the other. A
    // tag the form does not have ticks nothing and raises no failure.
    void tick(const char* tag)
    {
        for (uint32_t i = 0; i < form().tag_names.size(); ++i)
            if (form().tag_names.get(i).equals_c_string(tag))
                form().tag_boxes.get(i)->checkbox->checked = 1;
    }

    // The Workshop's answers at a frame's start, then the editor's frame, until the wait ends.
    void frames()
    {
        // The cap of ten frames keeps a missing answer from hanging the test; the caller's check
        // of the view fails instead. If the upload has already failed while staging, the view is
        // no longer the uploading one and not a single callback is run.
        for (int i = 0; i < 10 && view() == mission_editor_view_uploading; ++i)
        {
            steam_api_run_callbacks();
            editor->update_workshop_upload(*platform);
        }
    }

    // The path must be put together exactly as the editor does it, with the effective user id at
    // the end: user id 1000 gives a folder name ending in -1000.
    std::string staging() const { return temp + "/TidehollowWorkshopVehicle-" + std::to_string(::geteuid()); }

    // The staged preview as the upload reads it, rows from the bottom; empty without one.
    std::vector<uint8_t> staged_preview(uint32_t* side = nullptr)
    {
        mm_byte_buffer pixels;
        uint32_t width = 0;
        uint32_t height = 0;
        const mm_string path((staging() + "/workshop_preview.png").c_str());
        // The path is already complete, so it is read from the absolute root and not from the user
        // folder. A missing or unreadable file gives an empty vector and no failure of its own.
        if (!user_file_read_png(file_system(), path, pixels, width, height, mm_file_root_absolute))
            return {};
        // The non-fatal form is needed here, as the ASSERT macros only compile in functions that
        // return void.
        EXPECT_EQ(width, height);
        if (side != nullptr)
            *side = width;
        return std::vector<uint8_t>(pixels.data, pixels.data + pixels.size);
    }

    static std::vector<uint8_t> pixels_of(const mm_image& image)
    {
        return std::vector<uint8_t>(image.pixels.data, image.pixels.data + image.pixels.size);
    }

    // A texture of the game data over the dark ground, with the template of `tags` when set.
    std::vector<uint8_t> texture_picture(const char* file, bool badge)
    {
        // Builds the preview an upload should have made from a game texture: load it, read it back
        // over the ground colour 15, 22, 32, then draw the template over it if asked. The GL
        // texture can be released before the template is drawn, because image holds the pixels by
        // then.
        mm_texture_description description;
        description.file = mm_file_path(mm_file_root_rom, file);
        mm_resource_texture texture(description);
        texture.create(file_system());
        mm_image image;
        EXPECT_TRUE(texture_read_back(texture, image, mm_color8{15, 22, 32, 255})) << file;
        texture.release_gl();
        if (badge)
        {
            // This is the tag a new addon is sent with when no box is ticked, so the template
            // drawn here is the one the upload should choose. It is drawn into image itself.
            mm_queue<mm_string> tags;
            tags.push_back(mm_string("Environment Mod"));
            EXPECT_TRUE(workshop_template_thumbnail_path(file_system(), image, tags));
        }
        return pixels_of(image);
    }

    // The picker's tile for a picture of the user folder, as the thumbnail commands leave it.
    void pick(const std::string& relative)
    {
        // picked owns the tile and the editor only gets a raw pointer to it. A second pick
        // destroys the old tile before the editor's pointer is replaced, so the editor must not
        // run between these two statements.
        picked = std::make_unique<c_ui_element_file_thumbnail>(0.0f, 0.0f, 1.0f, 1.0f, 0u, &file_system(),
                                                               mm_string("x"), 0u, mm_string(relative.c_str()),
                                                               mm_string(relative.c_str()), 0u, 0u, 4u);
        editor->picked_thumbnail = picked.get();
    }

    // A square picture of a fixed pattern: the upload's preview is compared with it.
    static mm_image pattern_picture(uint16_t side)
    {
        mm_image picture;
        picture.allocate(mm_image_format_rgba, side, side);
        // The second term tells rows apart. A row of 512 RGBA pixels is 2048 bytes, and 2048 * 7
        // is a multiple of 256, so i * 7 alone would give identical rows and hide a picture stored
        // upside down. With it, byte 0 is 0 and byte 2048, the start of the next row, is 1.
        for (uint32_t i = 0; i < picture.pixels.size; ++i)
            picture.pixels.data[i] = uint8_t(i * 7 + i / 2048);
        return picture;
    }
    void write_picture(const std::string& relative, uint16_t side)
    {
        const mm_image picture = pattern_picture(side);
        // The folder has to exist before the PNG is written. An existing one is left as it is, so
        // several pictures can share it.
        fs::create_directories(fs::path(in_user(relative)).parent_path());
        user_file_write_png(file_system(), picture, mm_string(relative.c_str()));
    }

    // Set for the fixture's lifetime, so that a value inherited from the shell does not reach the
    // code under test. As a member it is in place before SetUp starts the Steam API.
    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_fake_workshop workshop;
    std::unique_ptr<c_ui_element_file_thumbnail> picked;
};

TEST_F(mission_workshop_upload, a_new_addon_is_staged_created_and_submitted_then_the_staging_folder_goes)
{
    // Ticked before the form is opened, because begin_new_workshop_upload has to clear the boxes;
    // with none ticked the loop below would prove nothing.
    tick("Rescue");
    editor->begin_new_workshop_upload(*platform);
    EXPECT_EQ(view(), mission_editor_view_workshop);
    EXPECT_EQ(std::string(form().get_upload_name().c_str()), "Harbour");
    EXPECT_TRUE(form().is_new);
    for (c_ui_element_named_checkbox* box : form().tag_boxes)
        EXPECT_EQ(box->checkbox->checked, 0);

    // The check only chooses the next view: a confirm view for a new addon, the overwrite question
    // for an existing item, or the error view. Staging begins with start_workshop_upload.
    editor->check_workshop_upload(*platform);
    EXPECT_EQ(view(), mission_editor_view_upload_confirm);

    // What an earlier upload left is emptied out first.
    fs::create_directories(staging());
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the upload starts.
    std::ofstream(staging() + "/stray.txt") << "old";
    editor->start_workshop_upload(*platform);
    EXPECT_EQ(view(), mission_editor_view_uploading);
    EXPECT_FALSE(fs::exists(staging() + "/stray.txt"));
    EXPECT_TRUE(fs::exists(staging() + "/playlist/playlist.xml"));
    EXPECT_EQ(read_file(staging() + "/playlist/vehicle_1.xml"), boat());
    // Only the addon's folder and its preview; nothing beside them in the shared folder.
    EXPECT_EQ(fs::status(staging()).permissions() & fs::perms::all, fs::perms::owner_all);
    // Has to be read before frames(), since a finished upload removes the staging folder.
    const std::vector<uint8_t> preview = staged_preview();
    ASSERT_FALSE(preview.empty());
    EXPECT_EQ(preview, texture_picture("graphics/ui/mission_thumbnail_d.txtr", true));
    // The bare picture must differ, otherwise the check above would also pass with a template that
    // draws nothing.
    EXPECT_NE(preview, texture_picture("graphics/ui/mission_thumbnail_d.txtr", false));

    frames();
    EXPECT_EQ(view(), mission_editor_view_upload_complete);
    ASSERT_EQ(workshop.created.size(), 1u);
    ASSERT_EQ(workshop.updates.size(), 1u);
    const steam_ugc_item_update& update = workshop.updates[0];
    // The id from the create answer has to be carried into the update that follows it.
    EXPECT_EQ(update.published_file_id, workshop.created[0]);
    EXPECT_EQ(update.title, "Harbour");
    // Rescue was ticked before the form was opened and must not come back here; the version tag is
    // added last.
    EXPECT_EQ(update.tags, (std::vector<std::string>{"Environment Mod", "v1.8.5"}));
    EXPECT_EQ(update.visibility, steam_ugc_visibility_public);
    EXPECT_EQ(update.content_folder, staging() + "/");
    EXPECT_EQ(update.preview_file, staging() + "/workshop_preview.png");
    EXPECT_EQ(update.change_note, "Uploaded Harbour to the Workshop.");
    EXPECT_FALSE(fs::exists(staging()));
    EXPECT_EQ(editor->create_item_call_result, nullptr);
    EXPECT_EQ(editor->upload_call_result, nullptr);

    // Outside the wait nothing happens; waiting with nothing pending goes home.
    editor->update_workshop_upload(*platform);
    EXPECT_EQ(view(), mission_editor_view_upload_complete);
    // The wait is entered by hand while both call results are null, so no answer can end it.
    editor->set_view(*platform, mission_editor_view_uploading, true);
    editor->update_workshop_upload(*platform);
    EXPECT_EQ(view(), editor->home_view);
}

// Takes three stages: the save view loads the published items, a row is marked as clicked, and
// only then can its item be taken into the form.
TEST_F(mission_workshop_upload, the_item_chosen_in_the_save_view_is_updated_with_its_tags)
{
    // Of these three tags Foo must not survive: the update goes out with Mission, Rescue and the
    // version tag.
    workshop.items.push_back({42, steam_ugc_file_type_community, 100, "Old harbour", "", "Mission,Rescue,Foo"});
    workshop.items.push_back({43, steam_ugc_file_type_community, 200, "Other", "", "Fire"});
    c_ui_mission_editor_save_view& save_view = *editor->ui_root->save_view;
    save_view.refresh(editor->ui.ctx);
    // The rows arrive through callbacks. After 50 rounds the loop gives up, and the assertion on
    // clicked_entry then reports the missing row.
    for (int i = 0; i < 50 && save_view.workshop_tab->loading; ++i)
    {
        steam_api_run_callbacks();
        save_view.update(*platform, editor->ui.ctx);
    }
    c_ui_element_file_list& list = *save_view.workshop_tab->list;
    // Nothing chosen yet: the form stays as it is.
    editor->begin_workshop_item_update(*platform);
    EXPECT_NE(view(), mission_editor_view_workshop);
    // Sets the clicked row directly, in place of a mouse click on it.
    for (c_ui_element_file_list_entry* row : list.entries)
        if (row->name.equals_c_string("Old harbour"))
            list.clicked_entry = row;
    ASSERT_NE(list.clicked_entry, nullptr);

    editor->begin_workshop_item_update(*platform);
    EXPECT_EQ(view(), mission_editor_view_workshop);
    EXPECT_EQ(form().published_id, 42u);
    EXPECT_FALSE(form().is_new);
    EXPECT_EQ(std::string(form().get_upload_name().c_str()), "Old harbour");

    editor->check_workshop_upload(*platform);
    // An item that already exists leads to the overwrite question, not to the confirm view of a
    // new addon.
    EXPECT_EQ(view(), mission_editor_view_overwrite_workshop_confirm);
    editor->start_workshop_upload(*platform);
    frames();
    EXPECT_EQ(view(), mission_editor_view_update_complete);
    EXPECT_TRUE(workshop.created.empty());
    ASSERT_EQ(workshop.updates.size(), 1u);
    EXPECT_EQ(workshop.updates[0].published_file_id, 42u);
    EXPECT_EQ(workshop.updates[0].tags, (std::vector<std::string>{"Mission", "Rescue", "v1.8.5"}));
    // The text for an update differs from that for a new addon, and the space after its full stop
    // is part of the exact comparison.
    EXPECT_EQ(workshop.updates[0].change_note, "Updated Old harbour. ");
    EXPECT_FALSE(fs::exists(staging()));
}

TEST_F(mission_workshop_upload, each_failed_answer_ends_in_its_failure_view_and_a_good_update_in_its_own)
{
    const struct
    {
        const char* what;
        // Zero uploads a new addon; any other value is the published id to update, and the create
        // settings of that row then play no part.
        uint64_t item;
        int32_t create_result;
        // Delivery is kept apart from the result code: with io_failure the answer itself failed,
        // so a result of steam_result_ok beside it must not count as success.
        steam_ugc_delivery create_delivery;
        int32_t submit_result;
        steam_ugc_delivery submit_delivery;
        uint32_t view;
        size_t updates;
        // True only for the rows whose create fails: nothing is submitted then and the staged
        // files stay. Once a submit has ended, well or badly, the folder is gone.
        bool staging_left;
    } cases[] = {
        {"create refused", 0, steam_result_fail, steam_ugc_delivery::answered, steam_result_ok,
         steam_ugc_delivery::answered, mission_editor_view_upload_failed, 0, true},
        {"create unreachable", 0, steam_result_ok, steam_ugc_delivery::io_failure, steam_result_ok,
         steam_ugc_delivery::answered, mission_editor_view_upload_failed, 0, true},
        {"new item's update refused", 0, steam_result_ok, steam_ugc_delivery::answered, steam_result_fail,
         steam_ugc_delivery::answered, mission_editor_view_upload_failed, 1, false},
        {"update refused", 42, steam_result_ok, steam_ugc_delivery::answered, steam_result_fail,
         steam_ugc_delivery::answered, mission_editor_view_update_failed, 1, false},
        {"update unreachable", 42, steam_result_ok, steam_ugc_delivery::answered, steam_result_ok,
         steam_ugc_delivery::io_failure, mission_editor_view_update_failed, 1, false},
        {"update", 42, steam_result_ok, steam_ugc_delivery::answered, steam_result_ok,
         steam_ugc_delivery::answered, mission_editor_view_update_complete, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The rows share one fake and one editor, so earlier submissions are cleared to make the
        // count below this row's own. A staging folder left by a failed create is emptied by the
        // next start.
        workshop.updates.clear();
        workshop.create_result = c.create_result;
        workshop.create_delivery = c.create_delivery;
        workshop.submit_result = c.submit_result;
        workshop.submit_delivery = c.submit_delivery;
        // Fills the form straight from the given values, without loading the save view's list
        // first.
        if (c.item != 0)
            form().prepare_update(editor->ui.ctx, mm_string("Harbour"), mm_string("Mission"), c.item);
        else
            editor->begin_new_workshop_upload(*platform);
        editor->start_workshop_upload(*platform);
        frames();
        EXPECT_EQ(view(), c.view);
        EXPECT_EQ(workshop.updates.size(), c.updates);
        if (c.item != 0 && !workshop.updates.empty())
        {
            EXPECT_EQ(workshop.updates[0].published_file_id, c.item);
            EXPECT_EQ(workshop.updates[0].tags, (std::vector<std::string>{"Mission", "v1.8.5"}));
        }
        EXPECT_EQ(fs::exists(staging()), c.staging_left);
    }
}

// A preview that cannot be written ends the upload before anything is sent, in the failure
// view of what was being uploaded: a new addon's, or the chosen item's update's.
TEST_F(mission_workshop_upload, a_preview_that_cannot_be_written_fails_the_upload_or_the_update)
{
    // A vehicle file smaller than the picture, then what an upload stages, to leave room for
    // the addon's files but not for the picture.
    const c_playlist_location_component& vehicle = *addon().locations.get(0)->components.get(0);
    put_user(mission_working_vehicle_path(vehicle.id).c_str(), "<vehicle/>");
    editor->begin_new_workshop_upload(*platform);
    editor->start_workshop_upload(*platform);
    // This first upload only serves to measure file sizes, so its pending create call is dropped
    // before an answer can reach the editor.
    editor->create_item_call_result.reset();
    uintmax_t largest = 0;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(staging() + "/playlist"))
        if (file.is_regular_file())
            largest = std::max(largest, file.file_size());
    const uintmax_t picture = fs::file_size(staging() + "/workshop_preview.png");
    // The limit used below is the midpoint of both sizes and must lie strictly between them. With
    // 1000 and 1003 it is 1001, which lets the largest addon file through and stops the picture;
    // sizes only one apart would give the smaller size itself.
    ASSERT_GT(picture, largest + 2);
    // Whatever the measuring upload left in the fake goes, so that the rows can demand empty
    // lists.
    workshop.created.clear();
    workshop.updates.clear();
    const struct
    {
        uint64_t item;
        uint32_t view;
    } cases[] = {{0, mission_editor_view_upload_failed}, {42, mission_editor_view_update_failed}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        if (c.item != 0)
            form().prepare_update(editor->ui.ctx, mm_string("Harbour"), mm_string("Mission"), c.item);
        else
            editor->begin_new_workshop_upload(*platform);
        {
            // The block ends the limit as soon as the upload has returned, so later writes do not
            // run into it. If it cannot be put in force the test stops, because the picture would
            // then be written and the upload would go on.
            const test_file_size_limit limit((largest + picture) / 2);
            ASSERT_TRUE(limit.active());
            editor->start_workshop_upload(*platform);
        }
        // If the playlist had failed instead of the picture, the view could be the same for the
        // wrong reason.
        EXPECT_TRUE(fs::exists(staging() + "/playlist/playlist.xml")) << "the addon was staged";
        EXPECT_EQ(view(), c.view);
        // Should the editor still be waiting, these frames give a wrongly started upload the
        // chance to reach the fake and be caught below.
        frames();
        EXPECT_TRUE(workshop.created.empty());
        EXPECT_TRUE(workshop.updates.empty());
        EXPECT_EQ(editor->create_item_call_result, nullptr);
        EXPECT_EQ(editor->upload_call_result, nullptr);
    }
}

TEST_F(mission_workshop_upload, a_custom_thumbnail_of_another_size_stops_the_check_and_stages_the_placeholder)
{
    write_picture("thumbnails/small.png", 256);
    pick("thumbnails/small.png");
    editor->begin_new_workshop_upload(*platform);
    editor->check_workshop_upload(*platform);
    EXPECT_EQ(view(), mission_editor_view_upload_errors);
    ASSERT_EQ(editor->error_list.size(), 1u);
    EXPECT_EQ(std::string(editor->error_list.get(0).c_str()), "Your custom thumbnail is not a 512x512 size PNG.");

    // Uploaded all the same, it shows the placeholder picture at its own size, which takes
    // no template.
    editor->start_workshop_upload(*platform);
    mm_image placeholder;
    ASSERT_TRUE(c_ui_custom_thumbnail_picker_view::placeholder_picture(file_system(), placeholder));
    uint32_t side = 0;
    EXPECT_EQ(staged_preview(&side), pixels_of(placeholder));
    EXPECT_EQ(side, uint32_t(placeholder.width));
    // Drops the pending create call. The form is not prepared again: the checks and uploads below
    // use it as it stands, only with another picture chosen.
    editor->create_item_call_result.reset();

    // The default picture in the picker is the addon's own, and is never read.
    put_user("thumbnails/Default_Thumbnail.png", "never read");
    // The file holds plain text and no PNG, so a check that read it could not find a 512x512
    // picture.
    pick("thumbnails/Default_Thumbnail.png");
    editor->check_workshop_upload(*platform);
    EXPECT_EQ(view(), mission_editor_view_upload_confirm);
    editor->start_workshop_upload(*platform);
    EXPECT_EQ(staged_preview(), texture_picture("graphics/ui/mission_thumbnail_d.txtr", true));
    editor->create_item_call_result.reset();

    // A picture of the right size is the preview under the template.
    write_picture("thumbnails/own.png", 512);
    pick("thumbnails/own.png");
    editor->start_workshop_upload(*platform);
    // Built in memory from the same pattern as the file, so the comparison covers the whole way
    // from the written PNG through the template to the staged preview.
    mm_image expected = pattern_picture(512);
    mm_queue<mm_string> tags;
    tags.push_back(mm_string("Environment Mod"));
    ASSERT_TRUE(workshop_template_thumbnail_path(file_system(), expected, tags));
    EXPECT_EQ(staged_preview(), pixels_of(expected));
    // The tile belongs to this fixture, so the editor's raw pointer to it is cleared before the
    // test ends.
    editor->picked_thumbnail = nullptr;
}

} // namespace mission_workshop_upload_test
