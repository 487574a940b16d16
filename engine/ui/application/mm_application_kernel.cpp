/*
 * Builds and drives the developer overlay: two columns of panels, a list of warning lines and one
 * panel for each row of the platform's profiler table. create_warning_list puts the kernel in the
 * log output chain and then builds the panels through init, after which update_overlay feeds them
 * once a frame. sync_profiler_sections rebuilds the per-row panels and has to run again when the
 * table's rows change, because update_overlay pairs row and panel by index. Queued messages and
 * the profiler table are read under their own locks. release_overlay undoes init and leaves the
 * toggles and updates doing nothing.
 */
#include "engine/ui/application/mm_application_kernel.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/ui/application/mm_application_kernel_warnings.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_section_chart.h"

#include <utility>

mm_application_kernel::mm_application_kernel() : main_profiler(mm_string("Main"))
{
}

mm_application_kernel::~mm_application_kernel()
{
    // Does little after an earlier release_overlay: the flag is already 0, so the resource manager
    // is left alone and no GL context is needed.
    release_overlay();
}

void mm_application_kernel::release_overlay()
{
    {
        // The lock covers just the queue; the panels below are torn down without it.
        std::lock_guard<std::mutex> guard(pending_lock);
        pending_messages.clear();
    }
    sections.clear();
    // The panels first: their items give their meshes back to the manager.
    ui.children.clear();
    warning_list = nullptr;
    left_column = nullptr;
    right_column = nullptr;
    // Meshes handed back by the panels are first collected, then released with the rest. Skipped
    // when init has not run or a release has already happened.
    if (initialised)
    {
        resources.collect_released();
        resources.release_all();
    }
    initialised = 0;
}

void mm_application_kernel::init(mm_platform& platform)
{
    initialised = 1;
    ui.init(platform, resources);
    left_column = ui.add_child(new mm_dev_ui_layout_column(0, 10, -10, 500, 10, 0, 0));
    right_column = ui.add_child(new mm_dev_ui_layout_column(0, 520, -10, 500, 10, 0, 0));

    mm_dev_ui_style& style = ui.own_style;
    help.build_ui(style, *left_column);
    // The list holds plain pointers, here to members of the kernel and later also to
    // heap-allocated profiler panels, so it must not delete its entries.
    sections.push_back(&help);
    performance.build_ui(style, *left_column);
    sections.push_back(&performance);
    gpu.build_ui(style, *left_column);
    sections.push_back(&gpu);
    main_profiler.build_ui(style, *right_column);
    sections.push_back(&main_profiler);
    network.build_ui(style, *left_column);
    sections.push_back(&network);

    warning_list = ui.add_child(new ui_warning_list());
    warning_list->init();

    ui.layout_and_init();
    last_refresh = get_time_ms();
    frame_counter = 0;

    // Both columns start hidden and are flipped together from then on, which keeps them in step.
    // The warning list is left as it is.
    left_column->visible = 0;
    right_column->visible = 0;
}

void mm_application_kernel::write(int32_t level, const char* text)
{
    mm_log_output* output = forward_output.load();
    // The check against this stops a write from calling itself without end.
    if (output != nullptr && output != this)
        output->write(level, text);
}

void mm_application_kernel::create_warning_list(mm_platform& platform)
{
    mm_log_output* previous = log_output_get_current();
    // The old output is stored before the kernel becomes current, so a write arriving in between
    // already has its target. If the kernel is current already, nothing is forwarded.
    forward_output.store(previous != this ? previous : nullptr);
    log_output_set_current(this);
    init(platform);
}

void mm_application_kernel::toggle_warning_list()
{
    if (warning_list != nullptr)
        warning_list->visible = warning_list->visible ? 0 : 1;
}

void mm_application_kernel::toggle_overlay()
{
    if (left_column == nullptr || right_column == nullptr)
        return;
    left_column->visible = left_column->visible ? 0 : 1;
    right_column->visible = right_column->visible ? 0 : 1;
}

bool mm_application_kernel::overlay_visible() const
{
    // One column is enough to test, since toggle_overlay flips both. The warning list does not
    // count, so warning lines alone do not make an idle state draw.
    return left_column != nullptr && left_column->visible;
}

void mm_application_kernel::refresh_per_second(mm_platform& platform)
{
    mm_dev_ui_style& style = ui.own_style;
    performance.show_frame_rate(style, frame_counter);
    // The counter holds the frames drawn since the last refresh; the application does not raise it
    // for undrawn ones.
    platform.frame_rate = frame_counter;
    // Steps by a fixed 1000 instead of jumping to the current time, so lateness does not add up:
    // with last_refresh at 5000 and a call at 6010 it becomes 6000, and the next refresh is due at
    // 7000, not 7010.
    last_refresh += 1000;
    frame_counter = 0;
    gpu.refresh(style);
    performance.refresh(style);
    network.refresh(style);
}

void mm_application_kernel::update_overlay(mm_platform& platform)
{
    // Also guards warning_list, which is null until init has run and after a release.
    if (!initialised)
        return;
    mm_dev_ui_style& style = ui.own_style;
    for (;;)
    {
        pending_message message;
        {
            // Held for one pop at a time and dropped before add_warning, so a thread waiting for
            // the queue is not held up by the panel work.
            std::lock_guard<std::mutex> guard(pending_lock);
            if (pending_messages.empty())
                break;
            message = pending_messages.pop_front();
        }
        warning_list->add_warning(message.text, uint32_t(message.level));
    }

    // Signed so that the comparison holds across the clock's wrap.
    if (int32_t(get_time_ms() - (last_refresh + 1000)) >= 0)
        refresh_per_second(platform);

    main_profiler.update_bars(platform, style);

    {
        mm_profiler_table& table = platform.profiler;
        // Copies the previous sample into the display fields and the panels while the rows cannot
        // change; the text is built after the lock is gone.
        std::lock_guard<std::mutex> guard(table.lock);
        for (uint32_t r = 0; r < table.rows.count; ++r)
        {
            mm_profiler_row& row = table.rows.data[r];
            row.display_sample_start = row.previous_sample_start;
            for (uint32_t c = 0; c < row.cells.count; ++c)
            {
                row.cells.data[c].display_start = row.cells.data[c].previous_start;
                row.cells.data[c].display_end = row.cells.data[c].previous_end;
            }
            row.display_rate = row.previous_rate;
            // Rows and panels match since the last state change; rows added since wait.
            if (r < thread_profilers.size())
                thread_profilers.get(r)->copy_row(row);
        }
    }
    for (mm_application_kernel_section_profiler* section : thread_profilers)
        section->update_text(style);

    for (mm_application_kernel_section* section : sections)
        section->update(style);

    resources.create_pending(platform.file_system);
    ui.update();
}

void mm_application_kernel::sync_profiler_sections(mm_platform& platform)
{
    if (!initialised)
        return;
    mm_dev_ui_style& style = ui.own_style;
    mm_profiler_table& table = platform.profiler;
    main_profiler.build_rows(table);

    for (mm_application_kernel_section_profiler* section : thread_profilers)
    {
        // The column is reached through the section, so the panel leaves both lists before
        // thread_profilers is cleared.
        sections.remove_value(section);
        right_column->remove_child(section->column);
    }
    thread_profilers.clear();

    // Names are taken under the lock, the panels built after it.
    struct row_names
    {
        mm_string name;
        mm_queue<mm_string> cells;
    };
    mm_queue<row_names> rows;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        for (uint32_t r = 0; r < table.rows.count; ++r)
        {
            const mm_profiler_row& row = table.rows.data[r];
            row_names* names = rows.emplace_back();
            names->name = row.name;
            for (uint32_t c = 0; c < row.cells.count; ++c)
                names->cells.push_back(row.cells.data[c].label);
        }
    }
    for (const row_names& names : rows)
    {
        mm_application_kernel_section_profiler* section = new mm_application_kernel_section_profiler(names.name);
        // Panels are added in row order, so panel r shows table row r, as update_overlay and the
        // loop below expect.
        thread_profilers.push_back(section);
        section->build_ui(style, *right_column);
        sections.push_back(section);
    }

    ui.layout();
    for (uint32_t r = 0; r < thread_profilers.size(); ++r)
    {
        mm_application_kernel_section_profiler* section = thread_profilers.get(r);
        // The new columns are initialised here because the layout_and_init call in init ran before
        // they existed.
        section->column->init();
        const mm_queue<mm_string>& cells = rows.get(r).cells;
        // The chart takes an array; the queue's storage wraps, so gather the names first.
        mm_string names[mm_dev_ui_item_section_chart::entry_count];
        uint32_t count = cells.size() < mm_dev_ui_item_section_chart::entry_count
                             ? cells.size()
                             : mm_dev_ui_item_section_chart::entry_count;
        for (uint32_t c = 0; c < count; ++c)
            names[c] = cells.get(c);
        section->chart->set_sections(names, cells.size());
    }
    ui.layout();
    if (main_profiler.column != nullptr)
        main_profiler.column->layout();
    for (mm_application_kernel_section_profiler* section : thread_profilers)
        section->column->layout();
    resources.create_pending(platform.file_system);
}
