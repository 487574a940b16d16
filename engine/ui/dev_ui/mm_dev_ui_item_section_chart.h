#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_font_text.h"
#include "engine/templates/mm_vertex_formats.h"
#include "engine/ui/dev_ui/mm_dev_ui_element.h"

#include <cstdint>

class mm_resource_manager;

// A timeline strip of coloured bars across the top and a legend below it: per entry a
// coloured box, the entry's total time (grey, right-aligned) and its name, in columns.
// Quads 0 to 63 are the legend boxes, 64 to 127 the bars. The legend keeps within the
// chart's width plus the extra width: it uses fewer columns when the longest name would
// not fit, and cuts a name that is too long even for one column.
class mm_dev_ui_item_section_chart : public mm_dev_ui_element
{
public:
    static constexpr uint32_t entry_count = 64;
    static constexpr uint32_t quad_count = 2 * entry_count;

    struct entry
    {
        mm_font_text time_label;
        mm_font_text name_label;
        // What the time label shows, so it is laid out again only when it changes.
        mm_string time_text;
    };

    mm_drawable_geometry_quads<mm_vf_pos_clr> quads;
    entry entries[entry_count];
    uint32_t columns = 1;
    uint32_t extra_width = 0;
    uint32_t rows = 1;
    // The columns the legend uses: at most `columns`, fewer when the names are long.
    uint32_t legend_columns = 1;
    // The room kept for a total (as wide as the widest one expected) and the box width
    // the names were laid out in.
    uint32_t time_width = 50;
    uint32_t name_box_width = 50;

    mm_dev_ui_item_section_chart(uint32_t column_count, uint32_t extra, uint32_t row_count);
    ~mm_dev_ui_item_section_chart() override;

    void init() override;
    // The first 64 names; the height follows from the rows they need.
    void set_sections(const mm_string* names, uint32_t count);
    // Bars from start and duration times (the last bar's end spans the strip), coloured
    // by palette entry (index mod 16); entries below `total_count` show their totals in
    // milliseconds and their legend box.
    void update_bars(const uint32_t* palette, mm_resource_manager& manager, const uint64_t* starts,
                     const uint64_t* durations, const uint32_t* color_indexes, const uint64_t* totals,
                     uint32_t total_count, uint32_t bar_count);
    void render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy) override;

    // Width of one legend column.
    uint32_t column_width() const;
    // From a column's left edge: where its total ends (right-aligned) and its name starts.
    uint32_t time_right() const;
    uint32_t name_left() const;

private:
    void set_quad(uint32_t quad, float x0, float y0, float x1, float y1, uint32_t color);
    void set_quad_alpha(uint32_t quad, uint8_t alpha);
    // Legend box k at its column and row for the current rows, its top `top` pixels from
    // the chart's bottom for row 0.
    void place_legend_boxes(float top);
    void collapse_bars(uint32_t from);
    void watch(mm_resource_manager& manager);
};
