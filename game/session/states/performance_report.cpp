/*
 * Times a benchmark session and writes the result to a text file and the terminal. Opening resets
 * the record, creates the file and writes the machine and settings; one sample call a frame then
 * drives a counter through settling and sampling to the request for the menu; closing writes the
 * summary and clears the record. The record carries the run between these calls, with entry 0 of
 * its threads for the render loop and entry i + 1 for profiler row i. Rows are read under the
 * profiler's lock, as their threads run on meanwhile. The functions that take the simulation state
 * add the banner and cursor handling.
 */
#include "game/session/states/performance_report.h"

#include "engine/foundation/files/mm_user_paths.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/states/c_game_state_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

std::time_t (*performance_report_clock)() = [] { return std::time(nullptr); };

namespace
{

// Label texts of the report.
enum : uint32_t
{
    // The ids are looked up in the localisation table as they stand, so each has to match the
    // entry it is meant for.
    text_meters = 470,
    text_degrees = 486,
    text_settling = 1842,
    text_returning = 1843,
    text_hardware = 1844,
    text_frame_time = 1845,
    text_gpu_vendor = 1846,
    text_config = 1847,
    text_begin = 1848,
    text_end = 1849,
    text_frame = 1850,
    text_thread = 1851,
    text_frame_rate = 1852,
    text_active_time = 1853,
    text_utilisation = 1854,
    text_samples = 1855,
    text_min_avg_max = 1856,
};
// The Config labels, in the order their widths are measured.
constexpr uint32_t config_labels[19] = {465, 466, 467, 468, 469, 471, 473, 475, 476, 477,
                                        479, 480, 481, 472, 482, 483, 485, 487, 488};
// Floor of the label column, wide enough for the fixed OS, CPU, RAM, GPU and OpenGL labels, which
// are not measured.
constexpr uint32_t min_label_width = 10;
// Platform and profiler time stamps are divided by this, so they count nanoseconds.
constexpr double nanoseconds_per_ms = 1000000.0;

mm_string text(uint32_t id)
{
    return localisation_get_text(id);
}

// gmtime_r fills a local buffer, so the result does not depend on the static one that gmtime
// shares between threads.
std::tm utc_now()
{
    const std::time_t now = performance_report_clock();
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc;
}

// A level outside 0 to 4 reads as Disabled, so an odd settings value cannot index past the table.
const char* quality_name(int32_t level)
{
    static const char* const names[5] = {"Disabled", "Low", "Medium", "High", "Ultra"};
    return level >= 0 && level < 5 ? names[level] : names[0];
}

const char* enabled_name(bool on)
{
    return on ? "Enabled" : "Disabled";
}

// Rounds half up and stops at zero before the unsigned conversion: 0.125 becomes 12.5 + 0.5,
// floored to 13. Nothing caps the top, so a load above 1 prints above 100%.
uint32_t percent(double fraction)
{
    return uint32_t(std::max(0.0, std::floor(fraction * 100.0 + 0.5)));
}

// Where the report is and its frame rates, on the terminal the benchmark was started from.
void print_performance_summary(const performance_report_record& report, bool written)
{
    std::printf("Benchmark: %s %s\n", written ? "report written to" : "the report could not be written to",
                report.report_path.c_str());
    const uint32_t samples = report.sample_count;
    if (samples == 0)
        std::printf("Benchmark: no frames were sampled\n");
    // Without samples the minima still hold their start values and the averages would divide by
    // zero, so the loop is skipped.
    for (uint32_t i = 0; samples > 0 && i < report.threads.size(); ++i)
    {
        const performance_report_thread_stats& stats = report.threads.get(i);
        // The rate's sum and the sample count are integers, so that average drops its fraction:
        // 179 over 3 frames prints 59. The time's sum is a double and keeps it.
        std::printf("Benchmark: %s %u FPS average (min %u, max %u), %.1f ms a frame, %u%% busy, over %u frames\n",
                    stats.name.c_str(), uint32_t(stats.frame_rate.total / samples), stats.frame_rate.minimum,
                    stats.frame_rate.maximum, stats.frame_time_ms.total / samples,
                    percent(stats.utilisation.total / samples), samples);
    }
    std::fflush(stdout);
}

// Active time over frame time; a thread without a frame time has no load.
float utilisation_of(float active_ms, float frame_ms)
{
    return frame_ms > 0.0f ? active_ms / frame_ms : 0.0f;
}

// Shows the report's texts while it runs and hides the cursor marks, or the reverse; null elements
// are skipped.
void set_banner(c_game_state_simulation& state, bool running)
{
    // The casts give pointers of different element classes one common type, which the braced list
    // needs.
    for (mm_ui_element* banner : {static_cast<mm_ui_element*>(state.title_text),
                                  static_cast<mm_ui_element*>(state.subtitle_text),
                                  static_cast<mm_ui_element*>(state.title_background)})
        if (banner != nullptr)
            banner->set_visible(running);
    for (mm_ui_element* cursor : {static_cast<mm_ui_element*>(state.cursor_ring),
                                  static_cast<mm_ui_element*>(state.cursor_highlight_ring),
                                  static_cast<mm_ui_element*>(state.cursor_highlight_dot)})
        if (cursor != nullptr)
            cursor->set_visible(!running);
}

void show_text(c_game_state_simulation& state, mm_ui_element_text* element, const mm_string& value)
{
    // Sampling calls this every frame, so an unchanged text leaves early: the 300 settling frames
    // share one status and lay it out once.
    if (element == nullptr || element->text == value)
        return;
    // Laid out again with the new text.
    element->release(state.ui.ctx);
    element->text = value;
    element->init(state.ui.ctx);
}

// std::tm counts months from 0 and years from 1900, so tm_mon 0 and tm_year 100 print as 01 and
// 2000. The save name is written unaltered here, unlike in the file name.
void write_time_line(std::FILE* file, const char* save_name, const mm_string& label, const std::tm& utc)
{
    std::fprintf(file, "\"%s\" %s: %02d-%02d-%04d %02d:%02d:%02d\n", save_name, label.c_str(), utc.tm_mday,
                 utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// The render loop's last whole frame: its time, and its busy part up to the end of the
// last section the main thread timed in it (this frame's sections are not all timed yet
// when the report samples).
void sample_render(const mm_platform_base& platform, uint32_t& rate, float& frame_ms, float& active_ms)
{
    rate = platform.frame_rate;
    const uint64_t start = platform.frame_previous_start;
    const uint64_t end = platform.frame_start;
    // The stamps are unsigned: a section end older than the frame's start is raised to it, giving
    // 0 ms busy instead of a huge wrapped difference.
    const uint64_t last_section_end = std::max(platform.frame_sections_end, start);
    // A start of 1,000,000 and an end of 17,000,000 give 16 ms. Equal or reversed stamps give 0,
    // which utilisation_of turns into no load.
    frame_ms = end > start ? float(double(end - start) / nanoseconds_per_ms) : 0.0f;
    active_ms = float(double(last_section_end - start) / nanoseconds_per_ms);
}

// A profiled thread's last whole tick: from its previous start to its latest, busy up to
// the end of that tick's last timed cell (the idle cell aside). The thread runs on while the
// report samples, so the cells of the tick it is in (not ended yet, or ended after the last
// whole tick) are not that tick's.
void sample_row(const mm_profiler_row& row, uint32_t& rate, float& frame_ms, float& active_ms)
{
    rate = row.rate;
    const uint64_t start = row.previous_sample_start;
    const uint64_t end = row.sample_start;
    // Begins at the tick's start, so cells that ended earlier add nothing and a row without cells
    // has 0 ms busy.
    uint64_t last_cell_end = start;
    // Stopping one short leaves out the last cell, the idle one; the test is written as i + 1 so
    // that a count of 0 does not wrap. For a tick from 10 to 26 ms with cells ending at 14 and 22
    // ms, the busy part is 12 of 16 ms, gaps between the cells included.
    for (uint32_t i = 0; i + 1 < row.cells.count; ++i)
        last_cell_end = std::max(last_cell_end, std::min(row.cells.data[i].previous_end, end));
    frame_ms = end > start ? float(double(end - start) / nanoseconds_per_ms) : 0.0f;
    active_ms = float(double(last_cell_end - start) / nanoseconds_per_ms);
}

// The load is averaged per sample, not derived from the summed times: frames busy for 4 of 10 ms
// and 10 of 40 ms average 32.5%, although 14 of 50 ms is 28%.
void add_sample(performance_report_thread_stats& stats, uint32_t rate, float frame_ms, float active_ms)
{
    stats.frame_rate.add(rate);
    stats.frame_time_ms.add(frame_ms);
    stats.active_time_ms.add(active_ms);
    stats.utilisation.add(utilisation_of(active_ms, frame_ms));
}

} // namespace

void performance_report_file_name(const char* save_name, const std::tm& utc, char (&out)[256])
{
    // The date part is 21 bytes plus ".txt"; the name keeps what fits before it.
    constexpr size_t suffix_length = 25;
    constexpr size_t max_name_length = 255 - suffix_length;
    // Zero-filled with one byte to spare, so the name is terminated even when all 230 places are
    // used.
    char name[max_name_length + 1] = {};
    size_t length = 0;
    // Works byte by byte, so a UTF-8 character of several bytes becomes as many underscores.
    // Slashes and dots are replaced too: "a/b.c" gives "a_b_c".
    for (const char* c = save_name; *c != '\0' && length < max_name_length; ++c)
    {
        const bool kept = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                          *c == '-' || *c == '_' || *c == ' ';
        name[length++] = kept ? *c : '_';
    }
    // Each field held to its width, so the whole always fits.
    auto field = [](int value, unsigned range) { return unsigned(value < 0 ? 0 : value) % range; };
    std::snprintf(out, sizeof(out), "%s_%02u-%02u-%04u_%02u-%02u-%02u.txt", name, field(utc.tm_mday, 100),
                  field(utc.tm_mon + 1, 100), field(utc.tm_year + 1900, 10000), field(utc.tm_hour, 100),
                  field(utc.tm_min, 100), field(utc.tm_sec, 100));
}

void write_performance_report(c_game_state_simulation& state, mm_platform_base& platform, c_application_data& data)
{
    set_banner(state, true);
    performance_report_open(state.performance_report, platform, data);
    // Comes after the open, which is what sets the path shown here.
    show_text(state, state.subtitle_text, state.performance_report.report_path);
}

void performance_report_open(performance_report_record& report, mm_platform_base& platform, c_application_data& data)
{
    // A report still open is closed without a summary, so its stream does not leak when the record
    // is reused.
    if (report.file != nullptr)
    {
        std::fclose(report.file);
        report.file = nullptr;
    }

    // The widest config label sets the column, so labels align on the right. The GPU vendor label
    // is not measured; a longer one only shifts its own line, as %*s pads and never cuts.
    uint32_t width = min_label_width;
    for (uint32_t id : config_labels)
        width = std::max(width, text(id).length);
    const int w = int(width);

    // One reading of the clock serves both the file name and the begin line, so the two agree.
    const std::tm utc = utc_now();
    const char* save_name = data.custom_game.save_name.c_str();
    char file_name[256];
    performance_report_file_name(save_name, utc, file_name);
    // Through the confined user location: the name cannot lead out of the user folder.
    mm_file_location where;
    // When no location is found nothing is opened, and the file stays null.
    if (user_file_locate(mm_string(file_name), where))
    {
        // An ordinary text file: its owner reads and writes it, others read it.
        mm_file_handle handle = file_open(where, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (handle.get() >= 0)
        {
            // Ownership of the descriptor moves from the handle to the stream, whose fclose closes
            // both. If fdopen fails no stream owns it, so it is closed by hand.
            const int fd = handle.release();
            report.file = fdopen(fd, "w");
            if (report.file == nullptr)
                ::close(fd);
        }
    }
    // Set whether or not the file opened: the subtitle shows it, and closing needs it to tell of a
    // failure.
    report.report_path = file_location_text(where);

    // Starts at -300, so the calls that find -300 to -1 are the settling ones.
    report.frame_counter = -performance_report_settle_frames;
    report.sample_count = 0;
    report.threads.clear();
    report.threads.push_back(performance_report_thread_stats{});
    report.threads.get(0).name = mm_string("Render");
    {
        // The set of threads is fixed here: a row that appears later in the run has no entry and
        // is not sampled.
        std::lock_guard<std::mutex> guard(platform.profiler.lock);
        for (uint32_t i = 0; i < platform.profiler.rows.count; ++i)
        {
            report.threads.push_back(performance_report_thread_stats{});
            report.threads.get(report.threads.size() - 1).name = platform.profiler.rows.data[i].name;
        }
    }

    std::FILE* file = report.file;
    // The record is already reset at this point, so a failed open leaves no figures of an earlier
    // run behind.
    if (file == nullptr)
        return;
    const c_system_info& system = data.system_info;
    const c_persistent_data_graphics& graphics = data.graphics;
    std::fprintf(file, "==========%s==========\n", text(text_hardware).c_str());
    std::fprintf(file, "%*s: %s\n", w, "OS", system.os.c_str());
    std::fprintf(file, "%*s: %s\n", w, "CPU", system.cpu.c_str());
    std::fprintf(file, "%*s: %uMB RAM\n", w, "RAM", system.ram_mb);
    std::fprintf(file, "%*s: %s\n", w, text(text_gpu_vendor).c_str(), system.gl_vendor.c_str());
    std::fprintf(file, "%*s: %s\n", w, "GPU", system.gl_renderer.c_str());
    std::fprintf(file, "%*s: %s\n", w, "OpenGL", system.gl_version.c_str());

    std::fprintf(file, "\n==========%s==========\n", text(text_config).c_str());
    std::fprintf(file, "%*s: %s\n", w, text(465).c_str(),
                 graphics.window_mode == window_mode_fullscreen ? "Fullscreen" : "Windowed");
    std::fprintf(file, "%*s: %ux%u\n", w, text(466).c_str(), graphics.resolution_x, graphics.resolution_y);
    static const char* const antialiasing[3] = {"None", "FXAA", "TAA"};
    // A mode outside the three names prints None.
    const int32_t aa = graphics.antialiasing_mode;
    std::fprintf(file, "%*s: %s\n", w, text(467).c_str(), aa >= 0 && aa < 3 ? antialiasing[aa] : antialiasing[0]);
    std::fprintf(file, "%*s: %s\n", w, text(468).c_str(),
                 enabled_name((graphics.flags & c_persistent_data_graphics::flag_vsync) != 0));
    std::fprintf(file, "%*s: %u %s\n", w, text(469).c_str(), graphics.view_distance, text(text_meters).c_str());
    std::fprintf(file, "\n");
    std::fprintf(file, "%*s: %s\n", w, text(471).c_str(),
                 enabled_name((graphics.flags & c_persistent_data_graphics::flag_velocity) != 0));
    std::fprintf(file, "%*s: %s\n", w, text(473).c_str(),
                 enabled_name((graphics.flags & c_persistent_data_graphics::flag_bloom) != 0));
    std::fprintf(file, "%*s: %s\n", w, text(475).c_str(), quality_name(graphics.shadow_quality));
    std::fprintf(file, "%*s: %s\n", w, text(476).c_str(), quality_name(graphics.shadow_resolution));
    std::fprintf(file, "%*s: %s\n", w, text(477).c_str(), quality_name(graphics.light_volume_quality));
    std::fprintf(file, "%*s: %s\n", w, text(479).c_str(), quality_name(graphics.ssao_quality));
    std::fprintf(file, "\n");
    std::fprintf(file, "%*s: %s\n", w, text(480).c_str(),
                 enabled_name((data.persistent.flags & c_persistent_data::flag_vehicle_foam) != 0));
    std::fprintf(file, "%*s: %s\n", w, text(481).c_str(),
                 enabled_name((graphics.flags & c_persistent_data_graphics::flag_ocean_foam) != 0));
    std::fprintf(file, "%*s: %s\n", w, text(472).c_str(), enabled_name((graphics.flags & 16u) != 0));
    std::fprintf(file, "%*s: %s\n", w, text(482).c_str(), quality_name(graphics.tree_quality));
    std::fprintf(file, "%*s: %s\n", w, text(483).c_str(), quality_name(graphics.monitor_quality));
    std::fprintf(file, "\n");
    const mm_string degrees = text(text_degrees);
    std::fprintf(file, "%*s: %u %s\n", w, text(485).c_str(), data.persistent.fov_first_person, degrees.c_str());
    std::fprintf(file, "%*s: %u %s\n", w, text(487).c_str(), data.persistent.fov_first_person_vehicle,
                 degrees.c_str());
    std::fprintf(file, "%*s: %u %s\n", w, text(488).c_str(), data.persistent.fov_third_person, degrees.c_str());
    std::fprintf(file, "\n===========%s==========\n", text(1841).c_str());
    write_time_line(file, save_name, text(text_begin), utc);
    // Legend of the sample lines; its columns follow the order in which performance_report_sample
    // prints them.
    std::fprintf(file, "%s xxxx:    %s:[ %s | %s | %s | %s ]\n\n", text(text_frame).c_str(), text(text_thread).c_str(),
                 text(text_frame_rate).c_str(), text(text_frame_time).c_str(), text(text_active_time).c_str(),
                 text(text_utilisation).c_str());
    // Hands the header to the system at once, so it is in the file even if the program dies during
    // the run.
    std::fflush(file);
}

void sample_performance_report(c_game_state_simulation& state, mm_platform_base& platform, c_application_data& data)
{
    mm_string status;
    if (performance_report_sample(state.performance_report, platform, data, status))
        show_text(state, state.title_text, status);
}

bool performance_report_sample(performance_report_record& report, mm_platform_base& platform,
                               c_application_data& data, mm_string& status_out)
{
    // The counter does not move without a file, so the whole schedule below, the menu request
    // included, depends on an open report.
    if (report.file == nullptr)
        return false;
    const int32_t counter = report.frame_counter;
    const mm_string frame = text(text_frame);

    char status[256];
    if (counter < 0)
        std::snprintf(status, sizeof(status), "%s...", text(text_settling).c_str());
    else if (counter >= performance_report_sample_frames)
        std::snprintf(status, sizeof(status), "%s...", text(text_returning).c_str());
    else
    {
        // The Logic figure is the rate of the first profiler row, or 0 while there are no rows.
        uint32_t logic_rate = 0;
        {
            // This block has to end before the sampling below locks again, since one thread cannot
            // lock a std::mutex twice.
            std::lock_guard<std::mutex> guard(platform.profiler.lock);
            if (platform.profiler.rows.count > 0)
                logic_rate = platform.profiler.rows.data[0].rate;
        }
        std::snprintf(status, sizeof(status), "Render:%2u %s | Logic:%2u %s | %s:%04d/%04d", platform.frame_rate,
                      "FPS", logic_rate, "FPS", frame.c_str(), counter, performance_report_sample_frames);
    }
    status_out = mm_string(status);

    // Frame 0 has a live status but is not sampled, and frame 3600 is sampled although its status
    // already announces the return; 1 to 3600 makes 3600 samples.
    if (counter >= 1 && counter <= performance_report_sample_frames)
    {
        // One count is the divisor for every thread's averages, on the footing that each entry
        // gains one figure per call.
        ++report.sample_count;
        uint32_t rate = 0;
        float frame_ms = 0.0f;
        float active_ms = 0.0f;
        sample_render(platform, rate, frame_ms, active_ms);
        add_sample(report.threads.get(0), rate, frame_ms, active_ms);
        {
            std::lock_guard<std::mutex> guard(platform.profiler.lock);
            for (uint32_t i = 0; i < platform.profiler.rows.count && i + 1 < report.threads.size(); ++i)
            {
                sample_row(platform.profiler.rows.data[i], rate, frame_ms, active_ms);
                add_sample(report.threads.get(i + 1), rate, frame_ms, active_ms);
            }
        }
        // A full run prints 60 lines, each with the figures of that single frame and not a mean
        // over the last 60.
        if (counter % performance_report_line_frames == 0)
        {
            std::fprintf(report.file, "%s %4u:", frame.c_str(), uint32_t(counter));
            for (const performance_report_thread_stats& stats : report.threads)
                std::fprintf(report.file, "    %s:[ %3u | %4.1f | %4.1f | %3u%% ] ", stats.name.c_str(),
                             stats.frame_rate.last, double(stats.frame_time_ms.last),
                             double(stats.active_time_ms.last), percent(stats.utilisation.last));
            std::fprintf(report.file, "\n");
        }
    }

    // Frames 3601 to 3779 just keep the closing status up. From 3780 on, the request is repeated
    // with each call until the session is left.
    if (counter >= performance_report_return_frame)
        data.request_state(application_state_menu);
    ++report.frame_counter;
    return true;
}

void finish_performance_report(c_game_state_simulation& state, c_application_data& data)
{
    set_banner(state, false);
    performance_report_close(state.performance_report, data);
}

void performance_report_close(performance_report_record& report, c_application_data& data)
{
    std::FILE* file = report.file;
    if (file == nullptr)
    {
        // A benchmark started from the command line is watched from the terminal.
        if (!report.report_path.empty())
            std::printf("Benchmark: the report could not be written to %s\n", report.report_path.c_str());
        // Emptied so that a further close prints nothing.
        report.report_path = mm_string();
        std::fflush(stdout);
        return;
    }

    write_time_line(file, data.custom_game.save_name.c_str(), text(text_end), utc_now());
    std::fprintf(file, "\n");
    std::fprintf(file, "(%u %s)\n", report.sample_count, text(text_samples).c_str());
    const uint32_t samples = report.sample_count;
    // A run ended while still settling gets no tables, since no entry has a figure yet.
    if (samples > 0)
    {
        const mm_string heading = text(text_min_avg_max);
        std::fprintf(file, "\n%s %s\n", heading.c_str(), "FPS");
        for (const performance_report_thread_stats& stats : report.threads)
            std::fprintf(file, "%7s: %3u | %3u | %3u\n", stats.name.c_str(), stats.frame_rate.minimum,
                         uint32_t(stats.frame_rate.total / samples), stats.frame_rate.maximum);
        // Member pointers let both time figures, which share one type, go through the same table
        // code. The labels in time_labels must keep this order.
        const performance_report_figure<float, double> performance_report_thread_stats::*times[2] = {
            &performance_report_thread_stats::frame_time_ms, &performance_report_thread_stats::active_time_ms};
        const uint32_t time_labels[2] = {text_frame_time, text_active_time};
        for (uint32_t t = 0; t < 2; ++t)
        {
            std::fprintf(file, "\n%s %s\n", heading.c_str(), text(time_labels[t]).c_str());
            for (const performance_report_thread_stats& stats : report.threads)
            {
                // The subscript binds before .*, so the member pointer is picked first and then
                // applied to stats.
                const auto& figure = stats.*times[t];
                std::fprintf(file, "%7s: %4.1f | %4.1f | %4.1f\n", stats.name.c_str(), double(figure.minimum),
                             figure.total / samples, double(figure.maximum));
            }
        }
        std::fprintf(file, "\n%s %s\n", heading.c_str(), text(text_utilisation).c_str());
        for (const performance_report_thread_stats& stats : report.threads)
            std::fprintf(file, "%7s: %3u%% | %3u%% | %3u%%\n", stats.name.c_str(), percent(stats.utilisation.minimum),
                         percent(stats.utilisation.total / samples), percent(stats.utilisation.maximum));
    }

    // fclose writes out what is still buffered, so its result decides the message on the terminal.
    // The stream is gone even when it fails, hence the pointer is cleared either way.
    const bool written = std::fclose(file) == 0;
    report.file = nullptr;
    // Has to run before the lines below, which clear the path, sample count and threads it reads.
    print_performance_summary(report, written);
    report.report_path = mm_string();
    report.frame_counter = 0;
    report.sample_count = 0;
    report.threads.clear();
}
