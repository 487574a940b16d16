#include "game/app/services/c_persistent_data.h"
#include "game/app/services/c_persistent_data_graphics.h"

#include "support/scoped_env.h"
#include "support/test_files.h"
#include "support/user_files.h"

#include "engine/foundation/mm_user_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// The settings files go to a fresh user folder.
class settings_files : public test_user_files
{
protected:
    void put(const char* name, const std::string& text) { test_write_file(in_user(name), text); }
    std::string get(const char* name) { return test_read_file(in_user(name)); }

    // A display without a monitor to measure.
    const mm_video_mode no_desktop{};
};
}

TEST_F(settings_files, graphics_files_are_brought_up_to_date_and_kept_in_range)
{
    struct
    {
        const char* file;
        uint32_t camera_shake, view_distance;
        int32_t ssao, shadow, window_mode;
        uint32_t resolution_x;
    } cases[] = {
        // Version 9 with a small shake: raised to 100.
        {"<graphics_data version=\"9\" camera_shake=\"40\" resolution_x=\"800\"/>", 100, 8000, 2, 4, 1, 800},
        // Version 6 without bit 2: no ambient occlusion, shadows one higher.
        {"<graphics_data version=\"6\" flags=\"3\" ssao_quality=\"1\" shadow_quality=\"2\" view_distance=\"1000\"/>",
         100, 8000, 0, 3, 1, 0},
        {"<graphics_data version=\"10\" view_distance=\"1000\" camera_shake=\"400\"/>", 100, 4000, 2, 4, 1, 0},
        {"<graphics_data version=\"10\" view_distance=\"50000\"/>", 100, 20000, 2, 4, 1, 0},
        // A marker left by a run that did not exit cleanly: the safe window.
        {"<graphics_data version=\"10\" write_key=\"77\" window_mode=\"1\" resolution_x=\"3840\"/>", 100, 8000, 2,
         4, 0, 1280},
    };
    for (const auto& c : cases)
    {
        put("graphics_config.xml", c.file);
        c_persistent_data_graphics g;
        g.load(files, no_desktop);
        EXPECT_EQ(g.version, 10u) << c.file;
        EXPECT_EQ(g.camera_shake, c.camera_shake) << c.file;
        EXPECT_EQ(g.view_distance, c.view_distance) << c.file;
        EXPECT_EQ(g.ssao_quality, c.ssao) << c.file;
        EXPECT_EQ(g.shadow_quality, c.shadow) << c.file;
        EXPECT_EQ(g.window_mode, c.window_mode) << c.file;
        EXPECT_EQ(g.resolution_x, c.resolution_x) << c.file;
    }
}

TEST_F(settings_files, the_write_probe_leaves_its_marker_until_a_clean_exit_clears_it)
{
    c_persistent_data_graphics g;
    // No file: the defaults are written.
    g.load(files, no_desktop);
    EXPECT_EQ(g.flags, 126u);
    EXPECT_NE(g.write_key, 0u);
    std::string on_disk = get("graphics_config.xml");
    EXPECT_NE(on_disk.find("write_key=\"" + std::to_string(g.write_key) + "\""), std::string::npos) << on_disk;

    g.write_key = 0;
    ASSERT_TRUE(g.save(files));
    EXPECT_EQ(get("graphics_config.xml").find("write_key"), std::string::npos);

    // Damaged files are replaced by the defaults too.
    put("graphics_config.xml", "<graphics_data version=");
    c_persistent_data_graphics damaged;
    damaged.window_mode = 0;
    damaged.load(files, no_desktop);
    EXPECT_EQ(damaged.window_mode, 1);
    EXPECT_EQ(damaged.flags, 126u);
}

TEST_F(settings_files, a_reset_takes_the_desktops_size_and_writes_only_what_differs_from_an_absent_key)
{
    // The printed document: its declaration, the root element, an empty line.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    struct
    {
        const char* file; // nullptr: no file
        mm_video_mode desktop;
        const char* written;
    } cases[] = {
        {nullptr, {2560, 1440, 60}, "<graphics_data resolution_x=\"2560\" resolution_y=\"1440\" version=\"10\"/>"},
        // Version 0 or 1 files are reset too.
        {"<graphics_data version=\"1\" flags=\"0\" ssao_quality=\"0\"/>", {1920, 1080, 60},
         "<graphics_data resolution_x=\"1920\" resolution_y=\"1080\" version=\"10\"/>"},
        // Without a monitor to measure, or with a nonsense mode: the safe window.
        {nullptr, {}, "<graphics_data resolution_x=\"1280\" resolution_y=\"720\" version=\"10\"/>"},
        {nullptr, {-5, 900, 0}, "<graphics_data resolution_x=\"1280\" resolution_y=\"720\" version=\"10\"/>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        std::remove(in_user("graphics_config.xml").c_str());
        if (c.file != nullptr)
            put("graphics_config.xml", c.file);
        c_persistent_data_graphics g;
        g.load(files, c.desktop);
        EXPECT_EQ(g.flags, 126u);
        EXPECT_EQ(g.ssao_quality, 2);
        EXPECT_EQ(g.shadow_quality, 4);
        // The clean-exit save: every other key is at the value an absent key reads as.
        g.write_key = 0;
        ASSERT_TRUE(g.save(files));
        EXPECT_EQ(get("graphics_config.xml"), declaration + c.written + "\n\n");
    }
}

TEST_F(settings_files, an_unwritable_folder_is_reported_and_the_settings_stay_usable)
{
    put("graphics_config.xml", "");
    test_scoped_env blocked("TIDEHOLLOW_USER_DIR", in_user("graphics_config.xml") + "/");
    c_persistent_data_graphics g;
    testing::internal::CaptureStderr();
    g.load(files, no_desktop);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Failed to write to disk: Application needs permission to write files."), std::string::npos)
        << err;
    EXPECT_EQ(g.version, 10u);
}

TEST_F(settings_files, save_xml_is_written_when_missing_or_damaged_and_read_when_whole)
{
    c_persistent_data data;
    data.load(files);
    EXPECT_NE(get("save.xml").find("<save_data"), std::string::npos);

    put("save.xml", "<save_data issue_id=\"abc\"/>");
    c_persistent_data read;
    read.load(files);
    EXPECT_STREQ(read.issue_id.c_str(), "abc");

    put("save.xml", "not xml <");
    c_persistent_data damaged;
    damaged.issue_id.assign_c_string("mine");
    damaged.load(files);
    EXPECT_NE(get("save.xml").find("issue_id=\"mine\""), std::string::npos);
}
