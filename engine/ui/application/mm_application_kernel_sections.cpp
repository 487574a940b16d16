/*
 * Builds the overlay's panels and fills them with figures. Each build_ui hangs a panel in the
 * parent column, and sections whose figures change keep plain pointers to those items. It must
 * therefore run before the refresh and show methods, which use the pointers unchecked; the
 * profiler methods that draw on the chart return early while there is none. The performance, GPU
 * and network sections turn counters into texts and graph samples. The profiler section has two
 * uses: build_rows and update_bars chart the main thread, while copy_row and update_text chart one
 * row of the profiler table.
 */
#include "engine/ui/application/mm_application_kernel_sections.h"

#include "engine/foundation/session/network_traffic_statistics.h"
#include "engine/foundation/system/mm_process_memory.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/render/mm_gpu_stats.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_image.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_section_chart.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_style.h"

#include <string>

namespace
{

constexpr uint32_t panel_background = 0xff000000;
constexpr uint32_t help_key_color = 0xff00ff00;
constexpr uint32_t white = 0xffffffff;
// One colour for each of the two layers of a network graph.
constexpr uint32_t network_layer_colors[2] = {0xff4080ff, 0xff40ff40};

mm_string text_of(const std::string& s)
{
    return mm_string(s.c_str());
}

// "%d" of a counter, as the overlay has always shown them.
std::string number(uint32_t value)
{
    // The cast makes values from 2147483648 up read as negative: 4294967295 shows as -1.
    return std::to_string(int32_t(value));
}

// b - a, or 0 for stamps out of order (a frame without stamps yet).
uint64_t elapsed(uint64_t a, uint64_t b)
{
    // The comparison comes first because the subtraction is unsigned: a = 100 and b = 40 would
    // otherwise wrap to a huge duration instead of giving 0.
    return b > a ? b - a : 0;
}

} // namespace

mm_dev_ui_layout_column* mm_application_kernel_section::add_panel(mm_dev_ui_layout_column& parent)
{
    // The column owns the new panel; the returned pointer is only for filling it.
    return parent.add_child(new mm_dev_ui_layout_column(0, 10, -10, 240, 10, 10, panel_background));
}

mm_dev_ui_item_text* mm_application_kernel_section::add_text(mm_dev_ui_composite& parent, const char* text)
{
    return parent.add_child(new mm_dev_ui_item_text(text));
}

void mm_application_kernel_section_help::build_ui(mm_dev_ui_style& style, mm_dev_ui_layout_column& parent)
{
    mm_dev_ui_layout_column* panel = add_panel(parent);
    mm_dev_ui_layout_row* row = panel->add_child(new mm_dev_ui_layout_row(10));
    // The image is given a pointer to the sprite inside the style, not a sprite of its own.
    row->add_column()->add_child(new mm_dev_ui_item_image(&style.sprites[dev_ui_sprite_banner], white));
    add_text(*row->add_column(), "Profiler")->set_style(white, 4);
    add_text(*row->add_column(), "F1 to close")->set_style(help_key_color, 5);
}

void mm_application_kernel_section_performance::build_ui(mm_dev_ui_style&, mm_dev_ui_layout_column& parent)
{
    mm_dev_ui_layout_column* panel = add_panel(parent);
    add_text(*panel, "Performance");
    mm_dev_ui_layout_row* row = panel->add_child(new mm_dev_ui_layout_row(10));
    mm_dev_ui_layout_column* texts = row->add_column();
    // The three texts start empty and get their first words from show_frame_rate and refresh.
    frame_rate_text = add_text(*texts, "");
    memory_text = add_text(*texts, "");
    peak_text = add_text(*texts, "");
    frame_rate_graph = row->add_column()->add_child(new mm_dev_ui_item_graph("FPS"));
    memory_graph = row->add_column()->add_child(new mm_dev_ui_item_graph("MB"));
    // This last column stays empty and only takes its share of the row beside the graphs.
    row->add_column();
}

void mm_application_kernel_section_performance::show_frame_rate(mm_dev_ui_style& style, uint32_t frames)
{
    // Labels are tagged <1> and figures <0>, here as in the other panels.
    frame_rate_text->show(text_of("<1>FPS: <0>" + number(frames)));
    frame_rate_graph->add_sample(*style.resources, frames);
}

void mm_application_kernel_section_performance::refresh(mm_dev_ui_style& style)
{
    // The process's resident memory and its peak, in whole mebibytes.
    const mm_process_memory memory = process_memory();
    // The shift by 20 rounds down: 1572864 bytes, one and a half mebibytes, shows as 1.
    const uint32_t resident_mb = uint32_t(memory.resident_bytes >> 20);
    const uint32_t peak_mb = uint32_t(memory.peak_bytes >> 20);
    memory_text->show(text_of("<1>mem: <0>" + number(resident_mb) + "<1>MB"));
    peak_text->show(text_of("<1>peak: <0>" + number(peak_mb) + "<1>MB"));
    memory_graph->add_sample(*style.resources, resident_mb);
}

void mm_application_kernel_section_gpu::build_ui(mm_dev_ui_style&, mm_dev_ui_layout_column& parent)
{
    mm_dev_ui_layout_column* panel = add_panel(parent);
    add_text(*panel, "GPU");
    mm_dev_ui_layout_row* row = panel->add_child(new mm_dev_ui_layout_row(10));
    // The lines with their sizes in mebibytes need twice a graph's width to stay on one line.
    mm_dev_ui_layout_column* texts = row->add_column(2);
    buffers_text = add_text(*texts, "<1>BUFFERS: <0>0");
    textures_text = add_text(*texts, "<1>TEXTURES: <0>0");
    targets_text = add_text(*texts, "<1>TARGETS: <0>0");
    programs_text = add_text(*texts, "<1>PROGRAMS: <0>0");
    composites_text = add_text(*texts, "<1>COMPOSITES: <0>0");
    mm_dev_ui_layout_column* memory = row->add_column();
    add_text(*memory, "memory");
    memory_graph = memory->add_child(new mm_dev_ui_item_graph("MB"));
    mm_dev_ui_layout_column* updates = row->add_column();
    add_text(*updates, "updates");
    updates_graph = updates->add_child(new mm_dev_ui_item_graph("/s"));
    row->add_column();
}

// Needs style.resources to be set, since both graphs take their samples through it.
void mm_application_kernel_section_gpu::refresh(mm_dev_ui_style& style)
{
    mm_gpu_stats& stats = *gpu_stats_instance();
    auto with_bytes = [](const char* label, uint32_t count, uint32_t bytes) {
        // With label BUFFERS, 12 objects and 5242880 bytes this gives "<1>BUFFERS: <0>12<1>
        // (<0>5<1>MB)".
        return text_of(std::string("<1>") + label + ": <0>" + number(count) + "<1> (<0>" + number(bytes >> 20) +
                       "<1>MB)");
    };
    buffers_text->set_text(with_bytes("BUFFERS", stats.buffer_count, stats.buffer_bytes));
    textures_text->set_text(with_bytes("TEXTURES", stats.texture_count, stats.texture_bytes));
    targets_text->set_text(with_bytes("TARGETS", stats.target_count, stats.target_bytes));
    programs_text->set_text(text_of("<1>PROGRAMS: <0>" + number(stats.program_count)));
    composites_text->set_text(text_of("<1>COMPOSITES: <0>" + number(stats.composite_count)));
    // A 32-bit sum, as the counters are.
    uint32_t bytes = stats.buffer_bytes + stats.texture_bytes + stats.target_bytes;
    // Shifting after the addition keeps the fractions: three kinds of 524288 bytes each plot as 1,
    // where shifting each one first would plot 0.
    memory_graph->add_sample(*style.resources, bytes >> 20);
    // The sample is the number of uploads since the previous refresh, so the "/s" caption holds
    // only while refresh runs once per second.
    updates_graph->add_sample(*style.resources, stats.uploads);
    stats.uploads = 0;
}

mm_application_kernel_section_profiler::mm_application_kernel_section_profiler(const mm_string& section_name)
    : name(section_name)
{
}

void mm_application_kernel_section_profiler::build_ui(mm_dev_ui_style&, mm_dev_ui_layout_column& parent)
{
    column = add_panel(parent);
    title = column->add_child(new mm_dev_ui_item_text(name.c_str()));
    chart = column->add_child(new mm_dev_ui_item_section_chart(4, 10, 1));
}

// The position of a name is the number that update_bars uses for the colour and the total of the
// same section. Both walk table.sections in order, so the names must be built again when the
// table's sections change.
void mm_application_kernel_section_profiler::build_rows(const mm_profiler_table& table)
{
    if (chart == nullptr)
        return;
    mm_string names[main_name_capacity];
    uint32_t count = 0;
    names[count++] = mm_string("PRE FRAME");
    for (const mm_profiler_section& section : table.sections)
    {
        // Keeps the last slot free for "HARDWARE": with 66 slots the loop stops at count 65, after
        // "PRE FRAME" and 64 sections.
        if (count + 1 >= main_name_capacity)
            break;
        names[count++] = section.name;
    }
    names[count++] = mm_string("HARDWARE");
    chart->set_sections(names, count);
}

// Times are offsets from the start of the previous frame. If that is 1000, samples of 1200 to 1500
// and 1700 to 1800 become bars at 200 and 700, lasting 300 and 100, with a section total of 400.
void mm_application_kernel_section_profiler::update_bars(mm_platform& platform, mm_dev_ui_style& style)
{
    if (chart == nullptr || style.resources == nullptr)
        return;
    const mm_profiler_table& table = platform.profiler;
    const uint64_t frame = platform.frame_previous_start;
    uint32_t bars = 0;
    // Slot 0 belongs to "PRE FRAME" and is filled after the loop, so the sections' totals start at
    // 1.
    uint32_t totals = 1;
    uint32_t k = 0;
    for (const mm_profiler_section& section : table.sections)
    {
        // The arrays have room for 64 sections of 8 samples plus two frame bars, so
        // mm_profiler_max_sections and mm_profiler_section_samples must not grow beyond that
        // unless main_bar_capacity and main_name_capacity grow too.
        if (k >= mm_profiler_max_sections)
            break;
        uint64_t total = 0;
        // sample_count may be larger than the number of samples stored, so it is capped before it
        // is used as an index limit.
        uint32_t samples = section.sample_count < mm_profiler_section_samples ? section.sample_count
                                                                              : mm_profiler_section_samples;
        for (uint32_t s = 0; s < samples; ++s)
        {
            const mm_profiler_sample& sample = section.samples[s];
            main_starts[bars] = elapsed(frame, sample.start);
            main_durations[bars] = elapsed(sample.start, sample.end);
            // Index 0 is taken by "PRE FRAME", which moves every section up by one.
            main_colors[bars] = k + 1;
            total += main_durations[bars];
            ++bars;
        }
        // A section without samples still writes its total of 0; skipping it would shift the later
        // totals against their names.
        main_totals[totals++] = total;
        ++k;
    }
    // The start of the frame up to the end of the kernel's and the resources' work.
    main_starts[bars] = 0;
    main_durations[bars] = elapsed(frame, platform.frame_kernel_end);
    main_colors[bars] = 0;
    main_totals[0] = main_durations[bars];
    ++bars;
    // Overlay drawing and the buffer swap, up to this frame's start.
    main_starts[bars] = elapsed(frame, platform.frame_overlay_start);
    main_durations[bars] = elapsed(platform.frame_overlay_start, platform.frame_start);
    // The index just after the last section, where build_rows put "HARDWARE": with 3 sections k is
    // 3, the colour is 4 and totals ends at 5.
    main_colors[bars] = k + 1;
    main_totals[totals++] = main_durations[bars];
    ++bars;
    chart->update_bars(style.palette, *style.resources, main_starts, main_durations, main_colors, main_totals,
                       totals, bars);
}

// Copies what the chart needs into the section's own arrays, so that update_text works without
// reading the shared row again.
void mm_application_kernel_section_profiler::copy_row(const mm_profiler_row& row)
{
    // Cells beyond the first 512 are dropped; the arrays hold no more.
    cell_count = row.cells.count < cell_capacity ? row.cells.count : cell_capacity;
    for (uint32_t c = 0; c < cell_count; ++c)
    {
        const mm_profiler_cell& cell = row.cells.data[c];
        // A cell that did not run in the tick has no stamps: it shows as an empty bar.
        cell_starts[c] = elapsed(row.display_sample_start, cell.display_start);
        cell_durations[c] = elapsed(cell.display_start, cell.display_end);
        // Each cell gets a chart line of its own, unlike the main thread's sections, where several
        // samples share one.
        cell_colors[c] = c;
    }
    rate = row.display_rate;
}

void mm_application_kernel_section_profiler::update_text(mm_dev_ui_style& style)
{
    if (chart == nullptr || title == nullptr || style.resources == nullptr)
        return;
    mm_string text = name.concat(text_of(" (" + std::to_string(rate) + "fps)"));
    // The title changes only with the rate, so the text is not set again on frames where it stayed
    // the same.
    if (!text.equals(title->text))
        title->set_text(text);
    // Each line has exactly one bar, so a cell's duration is also its total and cell_count serves
    // for both counts.
    chart->update_bars(style.palette, *style.resources, cell_starts, cell_durations, cell_colors, cell_durations,
                       cell_count, cell_count);
}

void mm_application_kernel_section_network::build_ui(mm_dev_ui_style&, mm_dev_ui_layout_column& parent)
{
    mm_dev_ui_layout_column* panel = add_panel(parent);
    add_text(*panel, "NETWORK");
    mm_dev_ui_layout_row* row = panel->add_child(new mm_dev_ui_layout_row(10));
    mm_dev_ui_layout_column* texts = row->add_column();
    clients_text = add_text(*texts, "<1>CLIENTS: <0>0");
    servers_text = add_text(*texts, "<1>SERVERS: <0>0");
    peers_text = add_text(*texts, "<1>PEERS: <0>0");
    send_text = add_text(*texts, "<1>SEND: <0>0");
    receive_text = add_text(*texts, "<1>RECV: <0>0");
    loss_text = add_text(*texts, "<1>LOSS: <0>0");
    // Addresses of the three fields, so that one loop can create the graphs and fill the pointers.
    // The order must match captions, or a graph ends up under the wrong heading.
    mm_dev_ui_item_graph_layered<2>** graphs[3] = {&send_graph, &receive_graph, &loss_graph};
    const char* captions[3] = {"send", "recv", "loss"};
    for (int i = 0; i < 3; ++i)
    {
        // The factor of 1/1024 given to each graph turns bytes into kilobytes: a sample of 2048
        // stands for 2.
        mm_dev_ui_layout_column* column = row->add_column();
        add_text(*column, captions[i]);
        *graphs[i] = column->add_child(
            new mm_dev_ui_item_graph_layered<2>("KBs", network_layer_colors, 48, 1.0f / 1024.0f));
    }
    row->add_column();
}

void mm_application_kernel_section_network::refresh(mm_dev_ui_style& style)
{
    // Taking the counters also resets their byte counts, so this one snapshot has to feed all the
    // texts and graphs below; a second call would find only the bytes counted since.
    network_traffic_statistics::snapshot s = network_traffic_statistics::get().take_and_reset_bytes();
    clients_text->set_text(text_of("<1>CLIENTS: <0>" + number(s.client_count)));
    servers_text->set_text(text_of("<1>SERVERS: <0>" + number(s.host_count)));
    peers_text->set_text(text_of("<1>PEERS: <0>" + number(s.peer_count)));
    // The texts give plain bytes while the graphs scale to kilobytes. Queued and delivered bytes
    // appear only in the graphs.
    send_text->set_text(text_of("<1>SEND: <0>" + number(s.sent_bytes) + "B"));
    receive_text->set_text(text_of("<1>RECV: <0>" + number(s.received_bytes) + "B"));
    loss_text->set_text(text_of("<1>LOSS: <0>" + number(s.resent_bytes) + "B"));
    const uint8_t filled[2] = {1, 1};
    send_graph->push_samples(style, {s.sent_bytes, s.queued_bytes}, filled);
    receive_graph->push_samples(style, {s.received_bytes, s.delivered_bytes}, filled);
    // Loss has a single figure; the first layer gets a constant 0 and the resent bytes go into the
    // second.
    loss_graph->push_samples(style, {0u, s.resent_bytes}, filled);
}
