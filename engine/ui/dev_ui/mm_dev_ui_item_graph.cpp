/*
 * Keeps a scrolling history of samples and draws it as one quad per column, scaled so that the
 * largest value fills the height. The base class owns the bar geometry and the two labels; a
 * graph's init sizes them from the width, and each new sample rewrites the bar heights and the
 * maximum caption. Bars are edited in place in the vertex buffer and then handed to the resource
 * manager.
 */
#include "engine/ui/dev_ui/mm_dev_ui_item_graph.h"

#include "engine/render/mm_resource_manager.h"
#include "engine/ui/dev_ui/mm_dev_ui_style.h"

#include <climits>

namespace
{

constexpr uint32_t graph_background = 0xff202020;

} // namespace

int32_t dev_ui_graph_caption_value(float value)
{
    // Negated so that NaN, which fails every ordered comparison, lands here too and is told apart
    // by `value != value`. Converting it or an out-of-range float to int32_t would be undefined.
    if (!(value > -2147483648.0f))
        return value != value ? 0 : INT32_MIN;
    // INT32_MAX has no exact float; the largest float below this bound is 2147483520, which still
    // converts.
    if (value >= 2147483648.0f)
        return INT32_MAX;
    return int32_t(value);
}

mm_dev_ui_graph_base::mm_dev_ui_graph_base(const char* graph_name, uint32_t graph_height)
    : mm_dev_ui_element(0, 0, 0, 0, graph_height), name(graph_name)
{
}

mm_dev_ui_graph_base::~mm_dev_ui_graph_base()
{
    if (style == nullptr)
        return;
    style->release_text(maximum_label);
    style->release_text(name_label);
    if (style->resources != nullptr)
        bars.release_buffers(*style->resources);
}

uint32_t mm_dev_ui_graph_base::history_length_for(uint32_t layers) const
{
    // A width of 240 leaves 200 columns; 40 or less gives 0 instead of wrapping around. `layers`
    // must not be 0.
    uint32_t n = width > label_width ? width - label_width : 0;
    uint32_t most = mm_drawable_geometry_quads<mm_vf_pos_clr>::max_quads / layers;
    return n < most ? n : most;
}

void mm_dev_ui_graph_base::init_bars_and_labels(uint32_t quads, const mm_string& first_maximum_text)
{
    if (style == nullptr || style->resources == nullptr)
        return;
    mm_resource_manager& manager = *style->resources;
    if (quads > 0)
        bars.set_quad_count(manager, quads);
    else
        bars.release_buffers(manager);

    for (mm_font_text* label : {&maximum_label, &name_label})
        label->set_style(1, dev_ui_color8(dev_ui_grey), false);
    // Set directly because set_maximum_text would skip the layout when a repeated init brings the
    // same text.
    maximum_text = first_maximum_text;
    style->build_text(maximum_label, maximum_text, 6, label_width, 8);
    mm_string scale_text("0 <1>(");
    scale_text.append(name);
    scale_text.append(mm_string(")"));
    style->build_text(name_label, scale_text, 6, label_width, 8);
}

void mm_dev_ui_graph_base::set_maximum_text(const mm_string& text)
{
    if (text.equals(maximum_text))
        return;
    maximum_text = text;
    if (style != nullptr)
        style->build_text(maximum_label, maximum_text, 6, label_width, 8);
}

void mm_dev_ui_graph_base::set_bar(uint32_t quad, float x0, float y0, float x1, float y1, uint32_t color)
{
    // 64-bit arithmetic keeps the check honest: quad 0x40000000 times 4 would wrap to 0 in 32 bits
    // and pass.
    if (bars.vertex_buffer == nullptr || uint64_t(quad) * 4 + 4 > bars.vertex_buffer->count)
        return;
    mm_vf_pos_clr* v = bars.vertex_buffer->vertices() + uint64_t(quad) * 4;
    // Vertices 1 and 2 carry y1; add_sample depends on this order when it moves only the bar tops.
    v[0] = {x0, y0, 0.0f, color};
    v[1] = {x0, y1, 0.0f, color};
    v[2] = {x1, y1, 0.0f, color};
    v[3] = {x1, y0, 0.0f, color};
}

void mm_dev_ui_graph_base::upload_bars(mm_dev_ui_style& context)
{
    if (bars.vertex_buffer != nullptr && context.resources != nullptr)
        context.resources->watch_resource(bars.vertex_buffer);
}

void mm_dev_ui_graph_base::render_graph(mm_camera& camera, int32_t ox, int32_t oy)
{
    if (style == nullptr)
        return;
    style->draw_quad(camera, ox, oy, width, height, graph_background, 1.0f);
    style->draw_colored(camera, bars, ox, oy);
    if (maximum_label.geometry == nullptr || name_label.geometry == nullptr)
        return;
    // Placed from history_length, not width, so the labels stay beside the bars when the bar count
    // is capped.
    const float label_x = float(ox) + float(history_length) + 21.0f;
    style->draw_text(camera, maximum_label, label_x, float(oy) + float(height) - 2.0f);
    style->draw_text(camera, name_label, label_x, float(oy) + 3.0f);
}

mm_dev_ui_item_graph::mm_dev_ui_item_graph(const char* graph_name) : mm_dev_ui_graph_base(graph_name, 32)
{
}

void mm_dev_ui_item_graph::init()
{
    history_length = history_length_for(1);
    history.resize(history_length);
    for (uint32_t i = 0; i < history.count; ++i)
        history.data[i] = 0;
    sample_count = history_length;
    maximum = 1;
    const uint32_t bar_color = style != nullptr ? style->palette[dev_ui_palette_bars] : 0xffffffff;
    init_bars_and_labels(history_length, mm_string("1"));
    // Flat bars at first; x positions and colours are written only here, as add_sample changes
    // nothing but the tops.
    for (uint32_t i = 0; i < history_length; ++i)
        set_bar(i, float(i), 0.0f, float(i + 1), 0.0f, bar_color);
}

void mm_dev_ui_item_graph::add_sample(mm_resource_manager& manager, uint32_t value)
{
    const uint32_t n = history.count;
    uint32_t* h = history.data;
    // Starting at 1 keeps the division below valid for a history of zeros.
    maximum = 1;
    // Shifts and rescans together, leaving out the dropped sample: {5, 9, 2} plus 4 becomes {9, 2,
    // 4} with maximum 9, and a further 3 gives {2, 4, 3} with maximum 4. `i + 1 < n` also holds
    // off an empty history, where `n - 1` would wrap.
    for (uint32_t i = 0; i + 1 < n; ++i)
    {
        h[i] = h[i + 1];
        maximum = h[i] > maximum ? h[i] : maximum;
    }
    if (n > 0)
        h[n - 1] = value;
    maximum = value > maximum ? value : maximum;

    if (bars.vertex_buffer != nullptr && bars.vertex_buffer->count / 4 >= n)
    {
        mm_vf_pos_clr* v = bars.vertex_buffer->vertices();
        for (uint32_t i = 0; i < n; ++i)
        {
            float top = float(h[i]) * float(height) / float(maximum);
            v[4 * i + 1].y = top;
            v[4 * i + 2].y = top;
        }
        manager.watch_resource(bars.vertex_buffer);
    }
    set_maximum_text(mm_string::construct_format_int(int32_t(maximum), "%d"));
}

void mm_dev_ui_item_graph::render(mm_platform&, mm_camera& camera, int32_t ox, int32_t oy)
{
    render_graph(camera, ox, oy);
}
