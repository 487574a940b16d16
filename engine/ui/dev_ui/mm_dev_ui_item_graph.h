#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_font_text.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_vertex_formats.h"
#include "engine/ui/dev_ui/mm_dev_ui_element.h"

#include <cstdint>

class mm_resource_manager;
struct mm_dev_ui_style;

// The integer part of a caption value, as "%d" shows it: saturated to 32 bits, NaN 0.
int32_t dev_ui_graph_caption_value(float value);

// What both bar graphs share: one bar quad per pixel column, newest on the right, scaled
// to the largest value held, and two labels in the 40 pixels right of the bars: the
// maximum at the top and "0 (name)" at the bottom.
class mm_dev_ui_graph_base : public mm_dev_ui_element
{
public:
    // Labels beside the bars; no bars in a graph narrower than this.
    static constexpr uint32_t label_width = 40;

    mm_font_text maximum_label;
    mm_font_text name_label;
    mm_drawable_geometry_quads<mm_vf_pos_clr> bars;
    // Samples shown per layer: the width left of the labels.
    uint32_t history_length = 0;
    uint32_t maximum = 1;
    mm_string name;
    // The maximum label's text, so it is laid out again only when it changes.
    mm_string maximum_text;

    ~mm_dev_ui_graph_base() override;

protected:
    mm_dev_ui_graph_base(const char* graph_name, uint32_t graph_height);

    // width - 40, and never more bars than one geometry holds.
    uint32_t history_length_for(uint32_t layers) const;
    // Bars geometry of `quads` quads (released with none), both labels built.
    void init_bars_and_labels(uint32_t quads, const mm_string& first_maximum_text);
    void set_maximum_text(const mm_string& text);
    void set_bar(uint32_t quad, float x0, float y0, float x1, float y1, uint32_t color);
    // Hands the rewritten bars to the context's resource manager for upload.
    void upload_bars(mm_dev_ui_style& context);
    // The box, the bars and the labels.
    void render_graph(mm_camera& camera, int32_t ox, int32_t oy);
};

// A single history of u32 samples.
class mm_dev_ui_item_graph : public mm_dev_ui_graph_base
{
public:
    mm_array<uint32_t> history;
    uint32_t sample_count = 0;

    explicit mm_dev_ui_item_graph(const char* graph_name);

    // History length and bars from the width; the history starts at zeros.
    void init() override;
    // Drops the oldest sample, appends the value and rescales every bar.
    void add_sample(mm_resource_manager& manager, uint32_t value);
    void render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy) override;
};

// Graphs of N histories drawn over each other in their own colours, layer 0 first. A layer
// draws bars, or a 2-pixel line from the value's height up. The maximum label shows the
// maximum times a scale (for example 1/1024 for kilobytes of byte counts).
template <uint32_t N>
class mm_dev_ui_item_graph_layered : public mm_dev_ui_graph_base
{
public:
    mm_array<uint32_t> history[N];
    uint32_t colors[N];
    float value_scale = 1.0f;

    mm_dev_ui_item_graph_layered(const char* graph_name, const uint32_t (&layer_colors)[N], uint32_t graph_height,
                                 float scale)
        : mm_dev_ui_graph_base(graph_name, graph_height), value_scale(scale)
    {
        for (uint32_t l = 0; l < N; ++l)
            colors[l] = layer_colors[l];
    }

    void init() override
    {
        history_length = history_length_for(N);
        for (mm_array<uint32_t>& h : history)
        {
            h.resize(history_length);
            for (uint32_t i = 0; i < h.count; ++i)
                h.data[i] = 0;
        }
        maximum = 1;
        // "1" whatever the scale, until the first samples arrive.
        init_bars_and_labels(N * history_length, mm_string("1"));
        for (uint32_t l = 0; l < N; ++l)
            for (uint32_t i = 0; i < history_length; ++i)
                set_bar(l * history_length + i, float(i), 0.0f, float(i + 1), 0.0f, colors[l]);
    }

    // One value per layer; a layer whose flag is set draws a bar from 0, others a line.
    // The bars go to the GPU through the overlay context's resource manager.
    void push_samples(mm_dev_ui_style& context, const uint32_t (&values)[N], const uint8_t (&filled)[N])
    {
        const uint32_t n = history_length;
        maximum = 1;
        for (uint32_t l = 0; l < N; ++l)
        {
            uint32_t* h = history[l].data;
            for (uint32_t i = 0; i + 1 < n; ++i)
            {
                h[i] = h[i + 1];
                maximum = h[i] > maximum ? h[i] : maximum;
            }
            if (n > 0)
                h[n - 1] = values[l];
            maximum = values[l] > maximum ? values[l] : maximum;
        }
        for (uint32_t l = 0; l < N; ++l)
        {
            for (uint32_t i = 0; i < n; ++i)
            {
                const float v = float(history[l].data[i]) * float(height) / float(maximum);
                if (filled[l] != 0)
                    set_bar(l * n + i, float(i), 0.0f, float(i + 1), v, colors[l]);
                else
                    set_bar(l * n + i, float(i), v, float(i + 1), v + 2.0f, colors[l]);
            }
        }
        upload_bars(context);
        set_maximum_text(scaled_maximum());
    }

    void render(mm_platform&, mm_camera& camera, int32_t ox, int32_t oy) override { render_graph(camera, ox, oy); }

private:
    mm_string scaled_maximum() const
    {
        return mm_string::construct_format_int(dev_ui_graph_caption_value(float(maximum) * value_scale), "%d");
    }
};
