#include "engine/ui/dev_ui/mm_dev_ui_item_section_chart.h"

#include "engine/render/mm_resource_manager.h"
#include "engine/ui/dev_ui/mm_dev_ui_style.h"

namespace
{

constexpr uint32_t collapsed_color = 0xff101010;
constexpr uint32_t row_pitch = 18;
constexpr uint32_t label_height = 8;
constexpr uint32_t swatch_width = 16;
constexpr uint32_t label_gap = 4;
// Between a column's name and the next column's box.
constexpr uint32_t column_gap = 8;
// The widest total the legend makes room for; a longer one grows to the left.
const char* const widest_time = "888.8ms";

// The width of a text laid out on one line in the label; 0 for a text without glyphs.
uint32_t one_line_width(mm_dev_ui_style& style, mm_font_text& label, const mm_string& text, uint32_t kind,
                        uint32_t box_width)
{
    style.build_text(label, text, kind, box_width, label_height);
    return label.geometry != nullptr ? uint32_t(label.measured_width + 0.999f) : 0;
}

} // namespace

mm_dev_ui_item_section_chart::mm_dev_ui_item_section_chart(uint32_t column_count, uint32_t extra,
                                                           uint32_t row_count)
    : mm_dev_ui_element(0, 0, 0, 0, 142), columns(column_count), extra_width(extra), rows(row_count),
      legend_columns(column_count)
{
}

mm_dev_ui_item_section_chart::~mm_dev_ui_item_section_chart()
{
    if (style == nullptr)
        return;
    for (entry& e : entries)
    {
        style->release_text(e.time_label);
        style->release_text(e.name_label);
    }
    if (style->resources != nullptr)
        quads.release_buffers(*style->resources);
}

uint32_t mm_dev_ui_item_section_chart::column_width() const
{
    // A chart without columns lays its legend out as one column.
    return uint32_t((uint64_t(extra_width) + width) / (legend_columns != 0 ? legend_columns : 1));
}

uint32_t mm_dev_ui_item_section_chart::time_right() const
{
    return swatch_width + label_gap + time_width;
}

uint32_t mm_dev_ui_item_section_chart::name_left() const
{
    return time_right() + label_gap;
}

void mm_dev_ui_item_section_chart::set_quad(uint32_t quad, float x0, float y0, float x1, float y1, uint32_t color)
{
    if (quads.vertex_buffer == nullptr || quad >= quads.vertex_buffer->count / 4)
        return;
    mm_vf_pos_clr* v = quads.vertex_buffer->vertices() + 4 * quad;
    v[0] = {x0, y0, 0.0f, color};
    v[1] = {x0, y1, 0.0f, color};
    v[2] = {x1, y1, 0.0f, color};
    v[3] = {x1, y0, 0.0f, color};
}

void mm_dev_ui_item_section_chart::set_quad_alpha(uint32_t quad, uint8_t alpha)
{
    if (quads.vertex_buffer == nullptr || quad >= quads.vertex_buffer->count / 4)
        return;
    mm_vf_pos_clr* v = quads.vertex_buffer->vertices() + 4 * quad;
    for (int i = 0; i < 4; ++i)
        v[i].color = (v[i].color & 0x00ffffffu) | uint32_t(alpha) << 24;
}

void mm_dev_ui_item_section_chart::place_legend_boxes(float top)
{
    const uint32_t r = rows != 0 ? rows : 1;
    const float cw = float(column_width());
    for (uint32_t k = 0; k < entry_count; ++k)
    {
        float x0 = float(k / r) * cw;
        float y0 = top - float((k % r) * row_pitch);
        uint32_t color = style != nullptr ? style->palette[k % 16] : 0xffffffff;
        // Colour kept, alpha as it was (hidden until the entry has a total).
        uint32_t alpha = 0;
        if (quads.vertex_buffer != nullptr && k < quads.vertex_buffer->count / 4)
            alpha = quads.vertex_buffer->vertices()[4 * k].color & 0xff000000u;
        set_quad(k, x0, y0, x0 + 16.0f, y0 + 8.0f, (color & 0x00ffffffu) | alpha);
    }
}

void mm_dev_ui_item_section_chart::collapse_bars(uint32_t from)
{
    for (uint32_t d = from; d < entry_count; ++d)
        set_quad(entry_count + d, 0.0f, float(height) - float(row_pitch), 0.0f, float(height), collapsed_color);
}

void mm_dev_ui_item_section_chart::watch(mm_resource_manager& manager)
{
    if (quads.vertex_buffer != nullptr)
        manager.watch_resource(quads.vertex_buffer);
}

void mm_dev_ui_item_section_chart::init()
{
    if (style == nullptr || style->resources == nullptr)
        return;
    quads.set_quad_count(*style->resources, quad_count);
    mm_font_text probe;
    const uint32_t widest = one_line_width(*style, probe, mm_string(widest_time), 2, 1000);
    style->release_text(probe);
    if (widest != 0)
        time_width = widest;
    for (entry& e : entries)
    {
        e.time_label.set_style(0, dev_ui_color8(dev_ui_grey), false);
        e.time_text = mm_string("");
        style->build_text(e.time_label, e.time_text, 2, time_width, label_height);
        e.name_label.set_style(0, dev_ui_color8(0xffffffff), false);
        style->build_text(e.name_label, mm_string(""), 0, name_box_width, label_height);
    }
    // Fresh quads: every legend box starts hidden, below a strip as high as the chart.
    for (uint32_t k = 0; k < entry_count; ++k)
        set_quad(k, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    place_legend_boxes(106.0f);
    for (uint32_t d = 0; d < entry_count; ++d)
        set_quad(entry_count + d, 0.0f, 124.0f, 0.0f, 142.0f, collapsed_color);
}

void mm_dev_ui_item_section_chart::set_sections(const mm_string* names, uint32_t count)
{
    const uint32_t n = count < entry_count ? count : entry_count;
    const uint32_t span = extra_width + width;
    // Each name on one line, to measure it: a wrapped name would run out of its column.
    uint32_t name_widths[entry_count] = {};
    uint32_t widest = 0;
    if (style != nullptr)
    {
        name_box_width = span > 0 ? span : 1;
        for (uint32_t i = 0; i < entry_count; ++i)
        {
            name_widths[i] = one_line_width(*style, entries[i].name_label, i < n ? names[i] : mm_string(""), 0,
                                            name_box_width);
            widest = name_widths[i] > widest ? name_widths[i] : widest;
        }
    }
    legend_columns = columns != 0 ? columns : 1;
    while (legend_columns > 1 && legend_columns * (name_left() + widest + column_gap) > span)
        --legend_columns;
    // What a single column cannot hold is cut: first in proportion to its width, then a
    // character at a time from the end.
    const uint32_t room = column_width() > name_left() + column_gap ? column_width() - name_left() - column_gap : 0;
    for (uint32_t i = 0; i < n && style != nullptr; ++i)
    {
        if (name_widths[i] <= room)
            continue;
        mm_string cut = names[i];
        cut.resize(uint32_t(uint64_t(cut.length) * room / name_widths[i]) + 1);
        do
        {
            // Whole UTF-8 sequences: continuation bytes go with their lead byte.
            while (cut.length > 0 && (uint8_t(cut.c_str()[cut.length - 1]) & 0xc0) == 0x80)
                cut.pop_back();
            if (cut.length > 0)
                cut.pop_back();
            name_widths[i] = one_line_width(*style, entries[i].name_label, cut, 0, name_box_width);
        } while (cut.length > 0 && name_widths[i] > room);
    }

    rows = count > 0 ? (n - 1) / legend_columns + 1 : 0;
    height = rows * row_pitch + 16;
    if (rows != 0)
        place_legend_boxes(float(height) - 36.0f);
    collapse_bars(0);
    if (style != nullptr && style->resources != nullptr)
        watch(*style->resources);
}

void mm_dev_ui_item_section_chart::update_bars(const uint32_t* palette, mm_resource_manager& manager,
                                               const uint64_t* starts, const uint64_t* durations,
                                               const uint32_t* color_indexes, const uint64_t* totals,
                                               uint32_t total_count, uint32_t bar_count)
{
    const uint32_t m = bar_count < entry_count ? bar_count : entry_count;
    // The strip spans to the end of the last bar shown; with no bars, or bars of no length,
    // there is nothing to scale and every bar collapses.
    const uint64_t span = m > 0 ? starts[m - 1] + durations[m - 1] : 0;
    uint32_t shown = 0;
    if (span != 0)
    {
        const double scale = double(width) / double(span);
        const float y0 = float(height) - float(row_pitch);
        for (; shown < m; ++shown)
        {
            double start = double(starts[shown]);
            double end = start + double(durations[shown]);
            set_quad(entry_count + shown, float(start * scale), y0, float(end * scale), float(height),
                     palette[color_indexes[shown] % 16]);
        }
    }
    collapse_bars(shown);

    const uint32_t t = total_count < entry_count ? total_count : entry_count;
    for (uint32_t i = 0; i < entry_count; ++i)
    {
        mm_string text;
        if (i < t)
            text = mm_string::construct_format_float(float(double(totals[i]) / 1000000.0), "%.1fms");
        if (!text.equals(entries[i].time_text))
        {
            entries[i].time_text = text;
            if (style != nullptr)
                style->build_text(entries[i].time_label, text, 2, time_width, label_height);
        }
        set_quad_alpha(i, i < t ? 255 : 0);
    }
    watch(manager);
}

void mm_dev_ui_item_section_chart::render(mm_platform&, mm_camera& camera, int32_t ox, int32_t oy)
{
    if (style == nullptr)
        return;
    style->draw_colored(camera, quads, ox, oy);
    if (rows == 0)
        return;
    const float cw = float(column_width());
    for (uint32_t i = 0; i < entry_count; ++i)
    {
        const entry& e = entries[i];
        if (e.time_label.geometry == nullptr || e.name_label.geometry == nullptr)
            continue;
        // Label boxes are centred on their origins: the total ends at time_right, right
        // of the box, and the name starts at name_left.
        const float left = float(ox) + float(i / rows) * cw;
        const float cy = float(height) + float(oy) - float((i % rows) * row_pitch) - 32.0f;
        style->draw_text(camera, e.time_label, left + float(time_right()) - float(time_width) / 2.0f, cy);
        style->draw_text(camera, e.name_label, left + float(name_left()) + float(name_box_width) / 2.0f, cy);
    }
}
