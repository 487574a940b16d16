#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <mutex>

// Samples a section keeps per frame; later entries are only counted.
constexpr uint32_t mm_profiler_section_samples = 8;
// Sections that may be open at once; deeper entries are refused.
constexpr uint32_t mm_profiler_stack_depth = 16;
// The overlay has room for this many sections, so no more are made.
constexpr uint32_t mm_profiler_max_sections = 64;

struct mm_profiler_sample
{
    uint64_t start = 0;
    uint64_t end = 0;
};

// A main-thread CPU section, timed a few times per frame.
struct mm_profiler_section
{
    mm_string name;
    mm_profiler_sample samples[mm_profiler_section_samples];
    uint32_t sample_count = 0;
};

// One timed piece of a row's tick. The display fields are the overlay's copies.
struct mm_profiler_cell
{
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t previous_start = 0;
    uint64_t previous_end = 0;
    uint64_t display_start = 0;
    uint64_t display_end = 0;
    mm_string label;
};

// One worker or logic thread: a tick split into cells, the last of which ("Idle") runs
// from the end of one tick to the start of the next.
struct mm_profiler_row
{
    mm_array<mm_profiler_cell> cells;
    mm_string name;
    uint64_t rate_window_start = 0;
    uint32_t samples_in_window = 0;
    uint64_t sample_start = 0;
    uint64_t previous_sample_start = 0;
    uint64_t display_sample_start = 0;
    uint32_t rate = 0;
    uint32_t previous_rate = 0;
    uint32_t display_rate = 0;
};

// The main thread's sections (used by that thread only, no lock) and the per-thread rows
// (every access under `lock`).
class mm_profiler_table
{
public:
    mm_queue<mm_profiler_section> sections;
    mm_array<mm_profiler_row> rows;
    std::mutex lock;
    // Open sections, innermost last. A null entry stands for a begin whose index named no
    // section; `refused_depth` counts begins past the deepest slot. Both keep every end
    // paired with its own begin.
    mm_profiler_section* section_stack[mm_profiler_stack_depth] = {};
    uint32_t stack_depth = 0;
    uint32_t refused_depth = 0;

    void set_row_count(uint32_t n);
    // Gives the row n + 1 cells, the last one labelled "Idle".
    void set_row(uint32_t row, uint32_t section_count, const mm_string& name);
    void set_cell_name(uint32_t row, uint32_t cell, const mm_string& label);

    // Row and cell indices out of range are ignored.
    void begin_row(uint32_t row) { begin_row_at(row, now()); }
    void end_row(uint32_t row) { end_row_at(row, now()); }
    void begin_cell(uint32_t row, uint32_t cell) { begin_cell_at(row, cell, now()); }
    void end_cell(uint32_t row, uint32_t cell) { end_cell_at(row, cell, now()); }

    // The same at a given time stamp.
    void begin_row_at(uint32_t row, uint64_t t);
    void end_row_at(uint32_t row, uint64_t t);
    void begin_cell_at(uint32_t row, uint32_t cell, uint64_t t);
    void end_cell_at(uint32_t row, uint32_t cell, uint64_t t);

private:
    static uint64_t now();
};

// Empties the section list and makes n unnamed sections (at most 64).
void profiler_sections_reset(mm_profiler_table& table, uint32_t n);
// Names a section and clears its sample count; an index out of range is ignored.
void profiler_sections_set_name(mm_profiler_table& table, uint32_t index, const mm_string& name);
// Opens a section and, while it has fewer than 8 samples this frame, stamps a start.
void profiler_section_begin(mm_profiler_table& table, uint32_t index);
// Closes the innermost open section: stamps the end while it has fewer than 8 samples and
// counts the sample either way.
void profiler_section_end(mm_profiler_table& table);
// Start of a frame: no section is open.
void profiler_sections_clear_stack(mm_profiler_table& table);
// The latest end among the samples the sections hold, or `since` when none ends later.
uint64_t profiler_sections_last_end(const mm_profiler_table& table, uint64_t since);
// After the overlay has read them: every section's sample count back to 0.
void profiler_sections_clear_samples(mm_profiler_table& table);

// Marks a point of interest; it times nothing.
inline void profiler_clock_callback(const char* /*place*/, const char* /*label*/)
{
}
