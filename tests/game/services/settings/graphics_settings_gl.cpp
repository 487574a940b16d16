#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/services/settings/color_palettes.h"

#include "support/kept_log.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "support/user_files.h"

#include "engine/platform/mm_message_box.h"
#include "engine/platform/mm_platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
// "graphics_config.xml" in a fresh user folder, loaded as the game loads it: after the
// window library has started on the test display and measured the desktop.
class graphics_file : public test_user_files
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform.start_window_library()) << "no display";
        ASSERT_GT(platform.desktop.width, 0);
    }

    void put(const std::string& text) { test_write_file(in_user("graphics_config.xml"), text); }
    std::string get(const char* name = "graphics_config.xml") { return test_read_file(in_user(name)); }

    mm_platform platform;
    const std::string message = "Failed to write to disk: Application needs permission to write files. Check running "
                                "as administrator and antivirus is not blocking the application.";
};

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
} // namespace

TEST_F(graphics_file, each_older_version_is_brought_up_to_date_step_by_step)
{
    // Every step shows against these values; the marker is one a crashed run left.
    const std::string base = "flags=\"1\" ssao_quality=\"1\" shadow_quality=\"1\" shadow_resolution=\"1\" "
                             "light_volume_quality=\"0\" tree_quality=\"0\" monitor_quality=\"0\" "
                             "view_distance=\"5000\" camera_shake=\"40\" resolution_x=\"1920\" "
                             "resolution_y=\"1080\" write_key=\"9\"";
    constexpr uint32_t desktop = UINT32_MAX; // resolution_x: the desktop's width
    struct
    {
        std::string file;
        uint32_t flags;
        int32_t ssao, shadow, shadow_resolution, light_volume, tree, monitor;
        uint32_t view_distance, camera_shake;
        int32_t window_mode;
        uint32_t resolution_x;
    } cases[] = {
        // Versions 0 and 1 are reset, with the desktop's size and no marker.
        {"version=\"0\" " + base, 126, 2, 4, 3, 2, 2, 2, 8000, 100, 1, desktop},
        {"version=\"1\" " + base, 126, 2, 4, 3, 2, 2, 2, 8000, 100, 1, desktop},
        // Up to version 5 the marker is dropped; version 6 finds no bit 2, so no occlusion.
        {"version=\"2\" " + base, 0x71, 0, 2, 2, 2, 2, 2, 8000, 100, 1, 1920},
        {"version=\"3\" " + base, 0x41, 0, 2, 2, 2, 2, 2, 8000, 100, 1, 1920},
        {"version=\"4\" " + base, 1, 0, 2, 2, 2, 2, 2, 8000, 100, 1, 1920},
        {"version=\"5\" " + base, 1, 0, 2, 2, 2, 2, 2, 8000, 100, 1, 1920},
        // From version 6 on the marker stays: the safe window.
        {"version=\"6\" " + base, 1, 0, 2, 2, 2, 2, 2, 8000, 100, 0, 1280},
        {"version=\"7\" " + base, 1, 1, 1, 1, 0, 2, 2, 8000, 100, 0, 1280},
        {"version=\"8\" " + base, 1, 1, 1, 1, 0, 0, 2, 5000, 100, 0, 1280},
        {"version=\"9\" " + base, 1, 1, 1, 1, 0, 0, 0, 5000, 100, 0, 1280},
        {"version=\"10\" " + base, 1, 1, 1, 1, 0, 0, 0, 5000, 40, 0, 1280},
        // Version 6 with bit 2 keeps the occlusion, one higher.
        {"version=\"6\" flags=\"5\" ssao_quality=\"1\"", 5, 2, 5, 4, 2, 2, 2, 8000, 100, 1, 0},
        {"version=\"9\" camera_shake=\"40\"", 126, 2, 4, 3, 2, 2, 2, 8000, 100, 1, 0},
        {"version=\"10\" view_distance=\"1000\"", 126, 2, 4, 3, 2, 2, 2, 4000, 100, 1, 0},
        {"version=\"10\" view_distance=\"50000\" camera_shake=\"400\"", 126, 2, 4, 3, 2, 2, 2, 20000, 100, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        put("<graphics_data " + c.file + "/>");
        c_persistent_data_graphics g;
        g.load(files, platform.desktop);
        EXPECT_EQ(g.version, 10u);
        EXPECT_EQ(g.flags, c.flags);
        EXPECT_EQ(g.ssao_quality, c.ssao);
        EXPECT_EQ(g.shadow_quality, c.shadow);
        EXPECT_EQ(g.shadow_resolution, c.shadow_resolution);
        EXPECT_EQ(g.light_volume_quality, c.light_volume);
        EXPECT_EQ(g.tree_quality, c.tree);
        EXPECT_EQ(g.monitor_quality, c.monitor);
        EXPECT_EQ(g.view_distance, c.view_distance);
        EXPECT_EQ(g.camera_shake, c.camera_shake);
        EXPECT_EQ(g.window_mode, c.window_mode);
        EXPECT_EQ(g.resolution_x, c.resolution_x == desktop ? uint32_t(platform.desktop.width) : c.resolution_x);
        if (c.window_mode == 0)
        {
            EXPECT_EQ(g.resolution_y, 720u);
        }
        // The probe's marker, in memory and in the file until a clean exit.
        EXPECT_NE(g.write_key, 0u);
        EXPECT_NE(get().find("write_key=\"" + std::to_string(g.write_key) + "\""), std::string::npos) << get();
    }
}

TEST_F(graphics_file, absent_keys_read_their_absence_values_and_a_palette_outside_the_table_is_kept)
{
    put("<graphics_data version=\"10\"/>");
    c_persistent_data_graphics g;
    g.color_palette = 3;
    g.window_mode = 0;
    g.load(files, platform.desktop);
    EXPECT_EQ(g.window_mode, 1);
    EXPECT_EQ(g.color_palette, 0);
    EXPECT_EQ(g.resolution_x, 0u);
    EXPECT_EQ(g.flags, 126u);

    color_palettes_select(2);
    put("<graphics_data version=\"10\" color_palette=\"7\"/>");
    c_persistent_data_graphics odd;
    odd.load(files, platform.desktop);
    EXPECT_EQ(odd.color_palette, 7);
    EXPECT_EQ(color_palettes_get().current.load(), &color_palettes_get().palettes[0]);
    EXPECT_EQ(color_palettes_get_name(odd.color_palette).length, 0u);
    EXPECT_NE(get().find("color_palette=\"7\""), std::string::npos);

    put("<graphics_data version=\"10\" color_palette=\"4\"/>");
    odd.load(files, platform.desktop);
    EXPECT_STREQ(color_palettes_get().current.load()->name.c_str(), "Tritanopia");
}

TEST_F(graphics_file, a_missing_or_damaged_file_is_written_with_the_reset_values_and_the_marker)
{
    c_persistent_data_graphics g;
    g.load(files, platform.desktop);
    EXPECT_EQ(g.flags, 126u);
    EXPECT_EQ(g.resolution_x, uint32_t(platform.desktop.width));
    ASSERT_NE(g.write_key, 0u);
    EXPECT_NE(get().find("write_key=\"" + std::to_string(g.write_key) + "\""), std::string::npos) << get();
    EXPECT_EQ(get("graphics_config.xml.bad"), "");

    // The clean exit's save clears the marker.
    g.write_key = 0;
    ASSERT_TRUE(g.save(files));
    EXPECT_EQ(get().find("write_key"), std::string::npos);

    // No XML: kept aside, logged, then replaced by the defaults.
    const std::string damaged = "<graphics_data version=\"10\" window_mode=\"0\"";
    put(damaged);
    test_kept_log log;
    c_persistent_data_graphics reset;
    reset.window_mode = 0;
    reset.load(files, platform.desktop);
    EXPECT_EQ(reset.window_mode, 1);
    EXPECT_EQ(reset.flags, 126u);
    EXPECT_EQ(get("graphics_config.xml.bad"), damaged);
    EXPECT_EQ(log.count("\"graphics_config.xml\" is not readable XML; kept as \"graphics_config.xml.bad\""), 1u);
    EXPECT_NE(get().find("<graphics_data"), std::string::npos);
}

TEST_F(graphics_file, a_reset_takes_the_desktops_size_and_writes_only_what_differs_from_an_absent_key)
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
            put(c.file);
        c_persistent_data_graphics g;
        g.load(files, c.desktop);
        EXPECT_EQ(g.flags, 126u);
        EXPECT_EQ(g.ssao_quality, 2);
        EXPECT_EQ(g.shadow_quality, 4);
        // The clean-exit save: every other key is at the value an absent key reads as.
        g.write_key = 0;
        ASSERT_TRUE(g.save(files));
        EXPECT_EQ(get(), declaration + c.written + "\n\n");
    }
}

TEST_F(graphics_file, an_unwritable_folder_is_reported_once_per_load_and_the_settings_stay_usable)
{
    // A user folder below a regular file cannot be made, even by root.
    put("");
    const std::string blocked_folder = in_user("graphics_config.xml") + "/";
    test_scoped_env blocked("TIDEHOLLOW_USER_DIR", blocked_folder);
    for (int load = 1; load <= 2; ++load)
    {
        SCOPED_TRACE(load);
        c_persistent_data_graphics g;
        test_kept_log log;
        platform_set_message_log(&log);
        testing::internal::CaptureStderr();
        g.load(files, platform.desktop);
        const std::string err = testing::internal::GetCapturedStderr();
        platform_set_message_log(nullptr);
        EXPECT_EQ(occurrences(err, message), 1u) << err;
        // The log line names the folder and the system's reason.
        ASSERT_EQ(log.count(message), 1u);
        EXPECT_EQ(log.count(message + " (User folder \"" + blocked_folder + "\": Not a directory)\n"), 1u)
            << log.lines.back();
        EXPECT_EQ(g.version, 10u);
        EXPECT_EQ(g.flags, 126u);
        EXPECT_EQ(g.window_mode, 1);
        EXPECT_EQ(g.resolution_x, uint32_t(platform.desktop.width));
        EXPECT_EQ(g.view_distance, 8000u);
    }
}
