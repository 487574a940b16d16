#include "engine/platform/mm_profiler_table.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_lock.h"

namespace
{

constexpr uint64_t rate_window_ns = 1000000000ull;

} // namespace

uint64_t mm_profiler_table::now()
{
    return get_time_ns();
}

void mm_profiler_table::set_row_count(uint32_t n)
{
    auto guard = lock_mutex_unique(lock);
    rows.resize(n);
}

void mm_profiler_table::set_row(uint32_t row, uint32_t section_count, const mm_string& name)
{
    auto guard = lock_mutex_unique(lock);
    if (row >= rows.count)
        return;
    mm_profiler_row& r = *rows.at(row);
    r.cells.resize(section_count + 1);
    r.name = name;
    r.sample_start = 0;
    r.cells.at(section_count)->label = mm_string("Idle");
}

void mm_profiler_table::set_cell_name(uint32_t row, uint32_t cell, const mm_string& label)
{
    auto guard = lock_mutex_unique(lock);
    if (row >= rows.count || cell >= rows.at(row)->cells.count)
        return;
    rows.at(row)->cells.at(cell)->label = label;
}

void mm_profiler_table::begin_row_at(uint32_t row, uint64_t t)
{
    auto guard = lock_mutex_unique(lock);
    if (row >= rows.count)
        return;
    mm_profiler_row& r = *rows.at(row);
    if (r.cells.count != 0)
        r.cells.at(r.cells.count - 1)->end = t;
    for (uint32_t i = 0; i < r.cells.count; ++i)
    {
        mm_profiler_cell& c = *r.cells.at(i);
        c.previous_start = c.start;
        c.previous_end = c.end;
        c.start = 0;
        c.end = 0;
    }
    r.previous_sample_start = r.sample_start;
    r.previous_rate = r.rate;
    r.sample_start = t;
    ++r.samples_in_window;
    if (t - r.rate_window_start > rate_window_ns)
    {
        r.rate = uint32_t(uint64_t(r.samples_in_window) * rate_window_ns / (t - r.rate_window_start));
        r.samples_in_window = 0;
        r.rate_window_start = t;
    }
}

void mm_profiler_table::end_row_at(uint32_t row, uint64_t t)
{
    auto guard = lock_mutex_unique(lock);
    if (row >= rows.count || rows.at(row)->cells.count == 0)
        return;
    mm_profiler_row& r = *rows.at(row);
    r.cells.at(r.cells.count - 1)->start = t;
}

void mm_profiler_table::begin_cell_at(uint32_t row, uint32_t cell, uint64_t t)
{
    auto guard = lock_mutex_unique(lock);
    if (row >= rows.count || cell >= rows.at(row)->cells.count)
        return;
    rows.at(row)->cells.at(cell)->start = t;
}

void mm_profiler_table::end_cell_at(uint32_t row, uint32_t cell, uint64_t t)
{
    auto guard = lock_mutex_unique(lock);
    if (row >= rows.count || cell >= rows.at(row)->cells.count)
        return;
    rows.at(row)->cells.at(cell)->end = t;
}

void profiler_sections_reset(mm_profiler_table& table, uint32_t n)
{
    // Open sections would point into the old list.
    profiler_sections_clear_stack(table);
    table.sections.clear();
    if (n > mm_profiler_max_sections)
        n = mm_profiler_max_sections;
    for (uint32_t i = 0; i < n; ++i)
        table.sections.emplace_back();
}

void profiler_sections_set_name(mm_profiler_table& table, uint32_t index, const mm_string& name)
{
    if (index >= table.sections.size())
        return;
    mm_profiler_section* section = table.sections.at(index);
    section->name = name;
    section->sample_count = 0;
}

void profiler_section_begin(mm_profiler_table& table, uint32_t index)
{
    if (table.refused_depth != 0 || table.stack_depth == mm_profiler_stack_depth)
    {
        ++table.refused_depth;
        return;
    }
    mm_profiler_section* section = index < table.sections.size() ? table.sections.at(index) : nullptr;
    table.section_stack[table.stack_depth++] = section;
    if (section != nullptr && section->sample_count < mm_profiler_section_samples)
        section->samples[section->sample_count].start = get_time_ns();
}

void profiler_section_end(mm_profiler_table& table)
{
    if (table.refused_depth != 0)
    {
        --table.refused_depth;
        return;
    }
    if (table.stack_depth == 0)
        return;
    mm_profiler_section* section = table.section_stack[--table.stack_depth];
    if (section == nullptr)
        return;
    if (section->sample_count < mm_profiler_section_samples)
        section->samples[section->sample_count].end = get_time_ns();
    ++section->sample_count;
}

void profiler_sections_clear_stack(mm_profiler_table& table)
{
    table.stack_depth = 0;
    table.refused_depth = 0;
}

uint64_t profiler_sections_last_end(const mm_profiler_table& table, uint64_t since)
{
    uint64_t last = since;
    for (const mm_profiler_section& section : table.sections)
        for (uint32_t i = 0; i < section.sample_count && i < mm_profiler_section_samples; ++i)
            last = section.samples[i].end > last ? section.samples[i].end : last;
    return last;
}

void profiler_sections_clear_samples(mm_profiler_table& table)
{
    for (mm_profiler_section& section : table.sections)
        section.sample_count = 0;
}
