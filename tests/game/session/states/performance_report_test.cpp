/*
 * Drives the benchmark's performance report through open, sample and close against a platform
 * whose timings the tests write by hand, so the expected figures can be worked out exactly. The
 * fixture fixes the clock, the save name and the machine details. A test adds its profiler rows,
 * opens the report, and then calls frame(), which puts one frame's times into the platform and
 * samples them, or fills in the times itself. Closing finishes the file and prints a summary, so
 * the tests that read the file do so after the close.
 */
#include "engine/platform/mm_platform_base.h"
#include "game/services/c_application_data.h"
#include "game/session/states/performance_report.h"

#include "support/golden_file.h"
#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// 16-12-2026 11:23:02 UTC.
std::time_t report_fixed_time()
{
    return 1797420182;
}

std::vector<std::string> report_lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A benchmark run against a profiler table the test fills: a render loop at 100 frames a
// second, and the rows the test names, each ticking at 50 with 4 ms of its 20 ms busy.
class performance_report_run : public test_localisation
{
protected:
    void SetUp() override
    {
        test_localisation::SetUp();
        // The file name carries the time to the second, so with the real clock report_file() could
        // not know the path.
        performance_report_clock = &report_fixed_time;
        data.custom_game.save_name = mm_string("bench");
        data.system_info.os = mm_string("Test OS");
        data.system_info.cpu = mm_string("Test CPU");
        data.system_info.ram_mb = 16384;
        data.system_info.gl_vendor = mm_string("Vendor");
        data.system_info.gl_renderer = mm_string("Renderer");
        data.system_info.gl_version = mm_string("3.3");
        data.graphics.view_distance = 4000;
        data.graphics.resolution_x = 1280;
        data.graphics.resolution_y = 720;
    }
    void TearDown() override
    {
        // A test stopped by a failed ASSERT leaves its report open. Closing sets the pointer to
        // null, so a report the test closed itself is not closed twice.
        if (report.file != nullptr)
            performance_report_close(report, data);
        test_localisation::TearDown();
    }

    void add_row(const char* name)
    {
        mm_profiler_table& table = platform.profiler;
        // The count before the table grows is the index of the new row.
        const uint32_t row = table.rows.count;
        table.set_row_count(row + 1);
        table.set_row(row, 2, mm_string(name));
    }

    // One frame's figures, then its sample.
    bool frame(uint64_t index)
    {
        // Times are in nanoseconds. At index 3 the frame runs from 30 to 40 ms and its sections
        // end at 36 ms: 10.0 ms a frame, 6.0 ms active, a load of 60%.
        platform.frame_rate = 100;
        platform.frame_previous_start = index * 10000000ull;
        platform.frame_start = platform.frame_previous_start + 10000000ull;
        // The frame before the one sampling timed sections for 6 of its 10 ms.
        platform.frame_sections_end = platform.frame_previous_start + 6000000ull;
        for (uint32_t i = 0; i < platform.profiler.rows.count; ++i)
        {
            // At index 3 the row's tick runs from 60 to 80 ms and its first cell ends at 64 ms: 4
            // of 20 ms, a load of 20%. These times run ahead of the render loop's, which does not
            // matter, as the figures are differences within one row.
            mm_profiler_row& row = platform.profiler.rows.data[i];
            row.rate = 50;
            row.previous_sample_start = index * 20000000ull;
            row.sample_start = row.previous_sample_start + 20000000ull;
            row.cells.data[0].previous_end = row.previous_sample_start + 4000000ull;
        }
        mm_string status;
        // False when the report has no open file; the frame counter then stays where it is.
        return performance_report_sample(report, platform, data, status);
    }

    std::string report_file() const { return user.path() + "/bench_16-12-2026_11-23-02.txt"; }

    mm_platform_base platform;
    c_application_data data;
    performance_report_record report;
};

} // namespace

TEST(performance_report_name, keeps_the_save_name_safe_and_the_whole_name_within_255_bytes)
{
    std::tm utc{};
    const std::time_t fixed = report_fixed_time();
    // UTC, so the expected names do not depend on the machine's time zone.
    gmtime_r(&fixed, &utc);
    // The time and the extension take 24 bytes. A name of 400 is cut to 230, which makes 254 in
    // all and fits the 256-byte buffer with its terminator.
    const std::string long_name(400, 'a');
    // Dots, slashes, backslashes and colons each become one underscore, so "../x/y" turns into
    // "___x_y". Letters, digits, spaces, hyphens and underscores stay.
    const struct
    {
        const char* save;
        std::string expected;
    } cases[] = {
        {"bench", "bench_16-12-2026_11-23-02.txt"},
        {"../x/y", "___x_y_16-12-2026_11-23-02.txt"},
        {"My Save-1_b", "My Save-1_b_16-12-2026_11-23-02.txt"},
        {"a\\b:c", "a_b_c_16-12-2026_11-23-02.txt"},
        {long_name.c_str(), std::string(230, 'a') + "_16-12-2026_11-23-02.txt"},
    };
    for (const auto& c : cases)
    {
        char name[256];
        performance_report_file_name(c.save, utc, name);
        EXPECT_EQ(std::string(name), c.expected) << c.save;
        EXPECT_LE(std::strlen(name), 255u);
    }
}

TEST_F(performance_report_run, a_run_writes_sixty_lines_asks_for_the_menu_at_3780_and_averages_over_3600_samples)
{
    add_row("Logic");
    // The process's own mask would otherwise decide the mode checked below. With 022, a file
    // created as 0666 ends up as 0644.
    const mode_t kept_mask = ::umask(022);
    performance_report_open(report, platform, data);
    ::umask(kept_mask);
    ASSERT_NE(report.file, nullptr);
    EXPECT_EQ(report.frame_counter, -300);
    // An ordinary text file: its owner reads and writes it, others read it.
    struct stat made;
    ASSERT_EQ(::stat(report_file().c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0644u);

    uint64_t index = 0;
    // Settling and sampling: frames -300 to 3779.
    while (report.frame_counter < performance_report_return_frame)
        ASSERT_TRUE(frame(index++));
    // 4080 calls have brought the counter from -300 to the return frame. The menu is asked for
    // when that frame itself is sampled, by the next call.
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_none));
    ASSERT_TRUE(frame(index++));
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_menu));
    // Of the 4081 frames run, 3600 count towards the averages; the settling before them and the
    // wait for the menu after them stay out.
    EXPECT_EQ(report.sample_count, 3600u);
    // The terminal the benchmark was started from learns where the report is and its rates.
    testing::internal::CaptureStdout();
    // The summary is printed by the close, so the capture has to begin before it.
    performance_report_close(report, data);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(report.file, nullptr);
    EXPECT_NE(printed.find("report written to " + report_file() + "\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Render 100 FPS average (min 100, max 100), 10.0 ms a frame, 60% busy, over 3600 frames"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Logic 50 FPS average (min 50, max 50), 20.0 ms a frame, 20% busy"), std::string::npos)
        << printed;

    const std::vector<std::string> lines = report_lines(report_file());
    std::vector<std::string> progress;
    // Searching backwards from position 0 matches at the start of the line alone. The column
    // header also starts with "Frame " but has "xxxx" for its number, so it is left out of the
    // count.
    for (const std::string& line : lines)
        if (line.rfind("Frame ", 0) == 0 && line.find("xxxx") == std::string::npos)
            progress.push_back(line);
    ASSERT_EQ(progress.size(), 60u);
    EXPECT_EQ(progress.front().substr(0, 11), "Frame   60:");
    EXPECT_EQ(progress.back().substr(0, 11), "Frame 3600:");
    // The columns are rate, frame time in ms, active time in ms and load, here 6.0 / 10.0 = 60%.
    EXPECT_NE(progress.front().find("Render:[ 100 | 10.0 |  6.0 |  60% ]"), std::string::npos) << progress.front();
    EXPECT_NE(progress.front().find("Logic:[  50 | 20.0 |  4.0 |  20% ]"), std::string::npos) << progress.front();

    // The averages are over the samples, not the frames counted.
    std::ostringstream text;
    for (const std::string& line : lines)
        text << line << "\n";
    EXPECT_NE(text.str().find("(3600 Samples)"), std::string::npos);
    EXPECT_NE(text.str().find(" Render: 100 | 100 | 100\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("  Logic:  50 |  50 |  50\n"), std::string::npos);
    EXPECT_NE(text.str().find("  Logic:  20% |  20% |  20%\n"), std::string::npos);
}

TEST_F(performance_report_run, without_profiled_threads_only_the_render_loop_is_reported)
{
    performance_report_open(report, platform, data);
    // The render loop is entry 0 and the profiler's rows follow it, which is why the tests with
    // one row read entry 1.
    ASSERT_EQ(report.threads.size(), 1u);
    // Frame 60 is included, as it writes the first progress line; the loop ends well before the
    // next one.
    for (uint64_t index = 0; report.frame_counter <= 60; ++index)
        frame(index);
    performance_report_close(report, data);
    const std::vector<std::string> lines = report_lines(report_file());
    uint32_t entries = 0;
    // A thread's column opens with ":[" in the header and in the progress lines. The search
    // resumes one past the last hit, or it would find the same one for ever.
    for (const std::string& line : lines)
        for (size_t at = line.find(":["); at != std::string::npos; at = line.find(":[", at + 1))
            ++entries;
    // The column header and the one progress line.
    EXPECT_EQ(entries, 2u);
    const std::string joined = [&] {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }();
    EXPECT_NE(joined.find("Frame   60:    Render:[ 100 |"), std::string::npos) << joined;
    // The blank line straight after the Render row is part of the match, so a row for a second
    // thread would break it.
    EXPECT_NE(joined.find("\nMin/Avg/Max FPS\n Render: 100 | 100 | 100\n\n"), std::string::npos) << joined;
}

TEST_F(performance_report_run, a_thread_without_a_frame_time_shows_no_load)
{
    add_row("Logic");
    performance_report_open(report, platform, data);
    // Goes straight to a reporting frame without running the 300 settling ones.
    report.frame_counter = 60;
    platform.frame_rate = 100;
    mm_profiler_row& row = platform.profiler.rows.data[0];
    // A tick of no length, while the cell's end at 9000 gives 4000 ns of work. Dividing the one by
    // the other would give infinity, so the load has to come out as 0.
    row.previous_sample_start = row.sample_start = 5000;
    row.cells.data[0].previous_end = 9000;
    mm_string status;
    ASSERT_TRUE(performance_report_sample(report, platform, data, status));
    EXPECT_EQ(report.threads.get(1).utilisation.last, 0.0f);
    EXPECT_STREQ(status.c_str(), "Render:100 FPS | Logic: 0 FPS | Frame:0060/3600");
}

// The logic and physics threads run on while the report samples: wherever the sample falls in
// their tick, the figures are those of the last whole tick, 20 ms with 4 ms of work.
TEST_F(performance_report_run, a_thread_is_sampled_by_its_last_whole_tick_wherever_the_sample_falls)
{
    add_row("Physics");
    performance_report_open(report, platform, data);
    mm_profiler_table& table = platform.profiler;
    constexpr uint64_t ms = 1000000ull;
    constexpr uint64_t t0 = 1000 * ms;
    // When the next step is done, the row also holds that step's 15 ms of work, from 20 to 35 ms.
    // Taking it for the tick before would show a load of 75% instead of 20%.
    for (const bool step_done : {false, true})
    {
        SCOPED_TRACE(step_done ? "the next step done" : "in the next step");
        table.begin_row_at(0, t0);
        table.begin_cell_at(0, 0, t0);
        table.end_cell_at(0, 0, t0 + 4 * ms);
        table.end_row_at(0, t0 + 4 * ms);
        table.begin_row_at(0, t0 + 20 * ms);
        table.begin_cell_at(0, 0, t0 + 20 * ms);
        if (step_done)
        {
            table.end_cell_at(0, 0, t0 + 35 * ms);
            table.end_row_at(0, t0 + 35 * ms);
        }
        // Both passes share one report, and sampling moves its counter on, so it is put back for
        // the second.
        report.frame_counter = 60;
        mm_string status;
        ASSERT_TRUE(performance_report_sample(report, platform, data, status));
        const performance_report_thread_stats& physics = report.threads.get(1);
        EXPECT_FLOAT_EQ(physics.frame_time_ms.last, 20.0f);
        EXPECT_FLOAT_EQ(physics.active_time_ms.last, 4.0f);
        // The load is kept as a fraction and becomes a percentage in the written text.
        EXPECT_FLOAT_EQ(physics.utilisation.last, 0.2f);
    }
}

TEST_F(performance_report_run, the_header_matches_the_golden_file)
{
    add_row("Logic");
    performance_report_open(report, platform, data);
    performance_report_close(report, data);
    std::ifstream in(report_file());
    std::ostringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    // Without the end marker, find() gives npos and the whole file would go into the comparison.
    const std::string header = written.substr(0, written.find("\"bench\" End"));
    EXPECT_EQ(header, test_golden("performance_report_header.txt", header));
}

TEST_F(performance_report_run, a_file_that_cannot_be_opened_writes_nothing_now_or_on_leaving)
{
    // The user folder is a plain file: nothing can be made in it.
    const std::string blocked = user.path() + "/blocked";
    std::ofstream(blocked) << "x";
    // A path below a plain file fails to open whatever the user's rights, even for root, which a
    // read-only folder would not ensure.
    test_scoped_env blocked_env{"TIDEHOLLOW_USER_DIR", blocked + "/"};
    performance_report_open(report, platform, data);
    EXPECT_EQ(report.file, nullptr);
    EXPECT_FALSE(frame(0));
    EXPECT_EQ(report.frame_counter, -300);
    testing::internal::CaptureStdout();
    performance_report_close(report, data);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("the report could not be written to "), std::string::npos) << printed;
    EXPECT_EQ(fs::file_size(blocked), 1u);
    // Nor does the report turn up in the test's ordinary user folder instead.
    EXPECT_FALSE(fs::exists(report_file()));
}

TEST_F(performance_report_run, vehicle_foam_reads_as_the_graphics_settings_switch_it)
{
    // The second case sets all the bits but the switch, so a check for any nonzero flags would
    // wrongly read as Enabled.
    const struct
    {
        uint32_t persistent_flags;
        const char* line;
    } cases[] = {
        {c_persistent_data::flag_vehicle_foam, "Vehicle Foam: Enabled"},
        // Other bits of the settings are not the switch.
        {~c_persistent_data::flag_vehicle_foam, "Vehicle Foam: Disabled"},
    };
    for (const auto& c : cases)
    {
        data.persistent.flags = c.persistent_flags;
        // With the clock fixed, both passes use the same path, so the report is closed and read
        // before the next pass opens it.
        performance_report_open(report, platform, data);
        performance_report_close(report, data);
        std::ifstream in(report_file());
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(c.line), std::string::npos) << c.line;
    }
}
