#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_graph.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

#include <cstdint>

class mm_dev_ui_item_section_chart;
class mm_dev_ui_item_text;
class mm_platform;
class mm_profiler_table;
struct mm_dev_ui_style;
struct mm_profiler_row;

// One panel of the kernel's overlay. Sections keep pointers to the items they refresh; the
// tree owns the items.
class mm_application_kernel_section
{
public:
    virtual ~mm_application_kernel_section() = default;
    // Creates the section's panel in the column.
    virtual void build_ui(mm_dev_ui_style&, mm_dev_ui_layout_column&) {}
    // Per frame; no section needs it yet.
    virtual void update(mm_dev_ui_style&) {}

protected:
    // A black panel with a 10-pixel margin and spacing, appended to the column.
    static mm_dev_ui_layout_column* add_panel(mm_dev_ui_layout_column& parent);
    static mm_dev_ui_item_text* add_text(mm_dev_ui_composite& parent, const char* text);
};

// The banner, "Profiler" and the key that closes the overlay.
class mm_application_kernel_section_help : public mm_application_kernel_section
{
public:
    void build_ui(mm_dev_ui_style& style, mm_dev_ui_layout_column& parent) override;
};

// Frames per second and the memory line (which has no figures to show and reads 0).
class mm_application_kernel_section_performance : public mm_application_kernel_section
{
public:
    mm_dev_ui_item_text* frame_rate_text = nullptr;
    mm_dev_ui_item_graph* frame_rate_graph = nullptr;
    mm_dev_ui_item_text* memory_text = nullptr;
    mm_dev_ui_item_text* peak_text = nullptr;
    mm_dev_ui_item_graph* memory_graph = nullptr;

    void build_ui(mm_dev_ui_style& style, mm_dev_ui_layout_column& parent) override;
    // The frames counted over the last second.
    void show_frame_rate(mm_dev_ui_style& style, uint32_t frames);
    // Once per second.
    void refresh(mm_dev_ui_style& style);
};

// GL object counts and bytes from the GPU statistics.
class mm_application_kernel_section_gpu : public mm_application_kernel_section
{
public:
    mm_dev_ui_item_text* buffers_text = nullptr;
    mm_dev_ui_item_text* textures_text = nullptr;
    mm_dev_ui_item_text* targets_text = nullptr;
    mm_dev_ui_item_text* programs_text = nullptr;
    mm_dev_ui_item_text* composites_text = nullptr;
    mm_dev_ui_item_graph* memory_graph = nullptr;
    mm_dev_ui_item_graph* updates_graph = nullptr;

    void build_ui(mm_dev_ui_style& style, mm_dev_ui_layout_column& parent) override;
    // Once per second; sets the statistics' upload counter back to 0.
    void refresh(mm_dev_ui_style& style);
};

// A timing chart: the main thread's sections over the previous frame, or one per-thread
// row of the profiler table over its last tick.
class mm_application_kernel_section_profiler : public mm_application_kernel_section
{
public:
    // The main thread's bars: up to 8 samples of each of 64 sections, then two frame bars.
    static constexpr uint32_t main_bar_capacity = 64 * 8 + 2;
    static constexpr uint32_t main_name_capacity = 64 + 2;
    static constexpr uint32_t cell_capacity = 512;

    mm_dev_ui_layout_column* column = nullptr;
    mm_dev_ui_item_text* title = nullptr;
    mm_dev_ui_item_section_chart* chart = nullptr;
    mm_string name;
    uint64_t main_starts[main_bar_capacity] = {};
    uint64_t main_durations[main_bar_capacity] = {};
    uint32_t main_colors[main_bar_capacity] = {};
    uint64_t main_totals[main_name_capacity] = {};
    uint64_t cell_starts[cell_capacity] = {};
    uint64_t cell_durations[cell_capacity] = {};
    uint32_t cell_colors[cell_capacity] = {};
    // Cells of the row taken at the last copy, and its rate.
    uint32_t cell_count = 0;
    uint32_t rate = 0;

    explicit mm_application_kernel_section_profiler(const mm_string& section_name);

    void build_ui(mm_dev_ui_style& style, mm_dev_ui_layout_column& parent) override;
    // Main section: the chart's names are "PRE FRAME", the main-thread sections, "HARDWARE".
    void build_rows(const mm_profiler_table& table);
    // Main section: the previous frame's sections and frame stamps as bars.
    void update_bars(mm_platform& platform, mm_dev_ui_style& style);
    // Per-thread section: takes the row's displayed tick (the caller holds the table's lock).
    void copy_row(const mm_profiler_row& row);
    // Per-thread section: the copied tick as bars, and the title with the row's rate.
    void update_text(mm_dev_ui_style& style);
};

// Peer-to-peer traffic of the last second from the process's traffic counters.
class mm_application_kernel_section_network : public mm_application_kernel_section
{
public:
    mm_dev_ui_item_text* clients_text = nullptr;
    mm_dev_ui_item_text* servers_text = nullptr;
    mm_dev_ui_item_text* peers_text = nullptr;
    mm_dev_ui_item_text* send_text = nullptr;
    mm_dev_ui_item_text* receive_text = nullptr;
    mm_dev_ui_item_text* loss_text = nullptr;
    mm_dev_ui_item_graph_layered<2>* send_graph = nullptr;
    mm_dev_ui_item_graph_layered<2>* receive_graph = nullptr;
    mm_dev_ui_item_graph_layered<2>* loss_graph = nullptr;

    void build_ui(mm_dev_ui_style& style, mm_dev_ui_layout_column& parent) override;
    // Once per second; sets the five byte counters back to 0.
    void refresh(mm_dev_ui_style& style);
};
