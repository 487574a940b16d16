/*
 * Builds overlay items under one column and checks what they leave behind: vertices, captions,
 * colours and event ids. The fixture's add stands in for a layout, giving each item a parent and a
 * width before init. Tests then call the items directly with samples, keys or presses, and read
 * the results from the vertex arrays, the texts and the queue. A bar or box takes four vertices,
 * so indices have the form 4 * quad + corner.
 */
#include "engine/platform/e_key_code.h"
#include "engine/ui/application/mm_application_kernel_warnings.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_graph.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_section_chart.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "engine/ui/dev_ui/mm_dev_ui_style.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

// Items build their meshes and bars on the CPU side of the resource manager, so none of
// this needs a GL context: nothing here asks the manager to create GL objects.
namespace
{

// Empties the queue as well as copying it, so a later drain returns just the ids queued since.
std::vector<uint32_t> drain(mm_dev_ui_event_queue& events)
{
    std::vector<uint32_t> ids;
    while (!events.empty())
        ids.push_back(events.pop_front());
    return ids;
}

class dev_ui_items : public testing::Test
{
protected:
    void SetUp() override
    {
        style.init(files, manager);
        // Items are handed no style of their own in add, so the holder must have one before the
        // first item is added.
        holder.style = &style;
    }

    // Sized and initialised as a layout would.
    template <class T>
    T* add(T* item, uint32_t w)
    {
        // The order matters: init needs the parent for its style and the width for its sizes. A
        // graph, for example, works out its number of bars from that width.
        holder.add_child(item);
        item->width = w;
        item->init();
        return item;
    }

    // Destruction runs in reverse, so the holder goes before the style and manager declared above
    // it.
    mm_file_system files;
    mm_resource_manager manager;
    mm_dev_ui_style style;
    mm_dev_ui_layout_column holder{0, 0, 0, 0, 0, 0, 0};
    mm_dev_ui_event_queue events;
};

TEST_F(dev_ui_items, the_style_has_the_font_icons_and_palette)
{
    EXPECT_GT(style.font.glyphs.size(), 0u);
    EXPECT_EQ(style.palette[17], 0xff404040u);
    EXPECT_EQ(style.palette[20], 0xff86863bu);
    // The warning list test expects this same sprite as the icon of a level 2 warning. Its texture
    // coordinates are pixel positions divided by 64.
    const mm_dev_ui_sprite& warning = style.sprites[2];
    EXPECT_EQ(warning.x1 - warning.x0, 11u);
    EXPECT_EQ(warning.y1 - warning.y0, 9u);
    float uv[4];
    warning.texture_rectangle(uv);
    EXPECT_FLOAT_EQ(uv[0], 11.0f / 64.0f);
    EXPECT_FLOAT_EQ(uv[3], 26.0f / 64.0f);
}

TEST_F(dev_ui_items, a_graph_scales_its_bars_to_the_largest_sample)
{
    mm_dev_ui_item_graph* graph = add(new mm_dev_ui_item_graph("FPS"), 112);
    // One bar for each pixel beyond the first 40: 112 - 40 = 72.
    ASSERT_EQ(graph->history_length, 72u);
    ASSERT_NE(graph->bars.vertex_buffer, nullptr);
    EXPECT_EQ(graph->bars.vertex_buffer->count, 72u * 4);
    EXPECT_EQ(text_of(graph->maximum_text), "1");

    for (uint32_t v : {5u, 10u, 0u})
        graph->add_sample(manager, v);
    EXPECT_EQ(graph->maximum, 10u);
    EXPECT_EQ(text_of(graph->maximum_text), "10");
    // Heights are sample / maximum * 32, so with a maximum of 10 the samples 5, 10 and 0 give 16,
    // 32 and 0. Corner 1 holds a bar's top, and corners 0 and 2 its left and right edges, one
    // pixel apart.
    const mm_vf_pos_clr* v = graph->bars.vertex_buffer->vertices();
    // Newest on the right: 5, 10, 0 in the last three places.
    EXPECT_FLOAT_EQ(v[4 * 69 + 1].y, 16.0f);
    EXPECT_FLOAT_EQ(v[4 * 70 + 1].y, 32.0f);
    EXPECT_FLOAT_EQ(v[4 * 71 + 1].y, 0.0f);
    EXPECT_FLOAT_EQ(v[4 * 69 + 0].x, 69.0f);
    EXPECT_FLOAT_EQ(v[4 * 69 + 2].x, 70.0f);
    EXPECT_EQ(v[0].color, style.palette[0]);

    // The maximum stays at 1 when the samples are zero, which keeps the division by it defined.
    mm_dev_ui_item_graph* zeros = add(new mm_dev_ui_item_graph("MB"), 112);
    zeros->add_sample(manager, 0);
    EXPECT_EQ(zeros->maximum, 1u);
    EXPECT_EQ(text_of(zeros->maximum_text), "1");
}

TEST_F(dev_ui_items, a_graph_without_room_for_bars_takes_samples_safely)
{
    // 40 leaves exactly no bars, while 0 and 39 would wrap to a huge count if 40 were simply
    // subtracted from the unsigned width. The maximum must still follow the samples.
    for (uint32_t w : {0u, 39u, 40u})
    {
        mm_dev_ui_item_graph* graph = add(new mm_dev_ui_item_graph("x"), w);
        EXPECT_EQ(graph->history_length, 0u);
        graph->add_sample(manager, 7);
        EXPECT_EQ(graph->maximum, 7u);
    }
}

// The top of bar i of a layer: the y of its second corner.
static float bar_top(const mm_dev_ui_item_graph_layered<2>& graph, uint32_t layer, uint32_t i)
{
    // Layers lie one after the other in the buffer. With 10 bars to a layer, bar 9 of layer 1 is
    // quad 19 and its top is vertex 77.
    return graph.bars.vertex_buffer->vertices()[4 * (layer * graph.history_length + i) + 1].y;
}

TEST_F(dev_ui_items, a_layered_graph_scales_both_layers_to_one_maximum)
{
    const uint32_t colors[2] = {0xff0000ff, 0xff00ff00};
    const uint8_t filled[2] = {1, 1};
    // Bars are up to 48 high, and the last argument scales the caption alone: a largest sample of
    // 2048 reads 2048 / 1024 = 2.
    auto* graph = add(new mm_dev_ui_item_graph_layered<2>("KBs", colors, 48, 1.0f / 1024.0f), 50);
    ASSERT_EQ(graph->history_length, 10u);
    ASSERT_EQ(graph->bars.vertex_buffer->count, 2u * 10 * 4);
    EXPECT_EQ(text_of(graph->maximum_text), "1");
    // This pointer is read again after later pushes, so the test relies on the buffer being
    // rewritten in place.
    const mm_vf_pos_clr* v = graph->bars.vertex_buffer->vertices();
    for (uint32_t k = 0; k < 2u * 10 * 4; ++k)
        ASSERT_EQ(v[k].y, 0.0f) << "vertex " << k;
    // Vertex 40 is the first of layer 1, after the 10 bars of layer 0.
    EXPECT_EQ(v[4 * 10].color, colors[1]);

    graph->push_samples(style, {2048u, 1024u}, filled);
    EXPECT_EQ(text_of(graph->maximum_text), "2");
    // Both layers are divided by 2048, the largest sample of either: 2048 gives 48 and 1024 gives
    // 24.
    EXPECT_FLOAT_EQ(bar_top(*graph, 0, 9), 48.0f);
    EXPECT_FLOAT_EQ(bar_top(*graph, 1, 9), 24.0f);
    EXPECT_FLOAT_EQ(v[4 * 9 + 0].y, 0.0f);
    EXPECT_FLOAT_EQ(v[4 * 9 + 2].x, 10.0f);

    // Nine smaller pushes move the 2048 to the first place; the tenth pushes it out and
    // every bar is scaled to the new largest sample.
    for (int k = 0; k < 9; ++k)
        graph->push_samples(style, {512u, 256u}, filled);
    EXPECT_FLOAT_EQ(bar_top(*graph, 0, 0), 48.0f);
    // The 2048 still sets the scale: 512 / 2048 * 48 = 12.
    EXPECT_FLOAT_EQ(bar_top(*graph, 0, 9), 12.0f);
    graph->push_samples(style, {512u, 256u}, filled);
    EXPECT_EQ(graph->maximum, 512u);
    // 512 / 1024 is 0.5, and the caption drops the fraction.
    EXPECT_EQ(text_of(graph->maximum_text), "0");
    for (uint32_t i = 0; i < 10; ++i)
    {
        // Bars pushed while 2048 was the maximum must be redrawn too, from 12 up to 48, so the
        // graph cannot touch just its newest bar.
        EXPECT_FLOAT_EQ(bar_top(*graph, 0, i), 48.0f);
        EXPECT_FLOAT_EQ(bar_top(*graph, 1, i), 24.0f);
    }

    // An unfilled layer draws a 2-pixel line from the value up.
    graph->push_samples(style, {512u, 256u}, {1, 0});
    // Quad 19 is the newest bar of layer 1. Its bottom sits at 256 / 512 * 48 = 24 instead of 0,
    // and its top 2 above that.
    EXPECT_FLOAT_EQ(v[4 * 19 + 0].y, 24.0f);
    EXPECT_FLOAT_EQ(bar_top(*graph, 1, 9), 26.0f);
}

TEST_F(dev_ui_items, a_layered_graph_without_room_for_bars_takes_samples_safely)
{
    const uint32_t colors[2] = {1, 2};
    for (uint32_t w : {0u, 40u})
    {
        auto* graph = add(new mm_dev_ui_item_graph_layered<2>("KBs", colors, 48, 1.0f), w);
        EXPECT_EQ(graph->history_length, 0u);
        graph->push_samples(style, {7u, 3u}, {1, 1});
        // The caption takes the larger of the two layers even with no bars to draw.
        EXPECT_EQ(text_of(graph->maximum_text), "7");
    }
}

TEST(dev_ui_graph_caption, the_value_saturates_to_what_d_shows)
{
    // The fraction is cut, not rounded. The other inputs do not fit an int32_t, and converting
    // such a float directly is undefined in C++, so they have to be caught before the cast.
    EXPECT_EQ(dev_ui_graph_caption_value(2.9f), 2);
    EXPECT_EQ(dev_ui_graph_caption_value(4294967295.0f), INT32_MAX);
    EXPECT_EQ(dev_ui_graph_caption_value(-1e30f), INT32_MIN);
    EXPECT_EQ(dev_ui_graph_caption_value(NAN), 0);
}

TEST_F(dev_ui_items, an_edit_box_empties_on_focus_and_reports_when_done)
{
    auto* box = add(new mm_dev_ui_item_editbox("42", 7), 100);
    EXPECT_EQ(box->background, style.palette[17]);
    box->on_focus(events);
    EXPECT_EQ(text_of(box->text), "");
    EXPECT_EQ(box->background, style.palette[19]);
    // Backspace on an empty text is still consumed and must not remove anything.
    EXPECT_TRUE(box->on_key(events, key_backspace, 1));
    EXPECT_EQ(text_of(box->text), "");
    EXPECT_TRUE(box->on_char(events, 'a'));
    EXPECT_TRUE(box->on_char(events, 'b'));
    EXPECT_TRUE(box->on_key(events, key_backspace, 1));
    // A letter key is consumed but adds no text; characters arrive through on_char.
    EXPECT_TRUE(box->on_key(events, key_a, 1));
    EXPECT_EQ(text_of(box->text), "a");
    // Editing alone queues nothing.
    EXPECT_TRUE(drain(events).empty());
    // Of these three calls just two may report the id 7, so a key call with state 0 cannot count
    // as well as the press and the loss of focus.
    box->on_key(events, key_kp_enter, 1);
    box->on_key(events, key_enter, 0);
    box->on_focus_lost(events);
    EXPECT_EQ(drain(events), (std::vector<uint32_t>{7, 7}));
    EXPECT_EQ(box->background, style.palette[17]);
}

TEST_F(dev_ui_items, buttons_report_their_ids_and_call_back_on_release)
{
    int calls = 0;
    // An id of 0 queues no event, so this button reports through its callback alone.
    auto* plain = add(new mm_dev_ui_item_button_press("go", 0, 0), 40);
    plain->callback = [](void* user) { ++*static_cast<int*>(user); };
    plain->user = &calls;
    plain->on_press(events);
    EXPECT_EQ(plain->color, style.palette[20]);
    plain->on_release(events);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(drain(events).empty());
    EXPECT_EQ(plain->color, style.palette[17]);

    // Ids 3 and 4 would show up in the queue if the disabled button reacted.
    auto* disabled = add(new mm_dev_ui_item_button_press("no", 3, 4), 40);
    disabled->enabled = 0;
    disabled->on_press(events);
    disabled->on_release(events);
    EXPECT_TRUE(drain(events).empty());

    auto* toggle = add(new mm_dev_ui_item_button_toggle("t", 11, 12), 40);
    // Setting the state from code changes the colour without queuing an event, and hovering does
    // not replace the colour of a toggle that is on.
    toggle->set_state(true);
    EXPECT_TRUE(drain(events).empty());
    EXPECT_EQ(toggle->color, style.palette[20]);
    toggle->on_hover_enter();
    EXPECT_EQ(toggle->color, style.palette[20]);
    // The press flips the state and the release leaves it: the first press turns it off and queues
    // 12, the second turns it on and queues 11.
    toggle->on_press(events);
    toggle->on_release(events);
    EXPECT_EQ(toggle->on, 0);
    toggle->on_press(events);
    EXPECT_EQ(drain(events), (std::vector<uint32_t>{12, 11}));
}

TEST_F(dev_ui_items, a_selector_steps_around_its_options)
{
    auto* selector = add(new mm_dev_ui_item_selector(), 200);
    ASSERT_NE(selector->text, nullptr);
    // The text and the two step buttons, in that order; the casts below depend on it.
    ASSERT_EQ(selector->children.size(), 3u);
    selector->add_option(10, "ten");
    selector->add_option(20, "twenty");
    selector->add_option(30, "thirty");
    selector->refresh_label();
    // The label counts from 1, while selected counts from 0.
    EXPECT_EQ(text_of(selector->text->text), "(1/3) ten");

    // Through the "-" and "+" buttons' callbacks.
    auto* minus = static_cast<mm_dev_ui_item_button_press*>(selector->children.get(1));
    auto* plus = static_cast<mm_dev_ui_item_button_press*>(selector->children.get(2));
    // Stepping back from the first option wraps to the last, and stepping forward from there
    // returns to the first.
    minus->on_release(events);
    EXPECT_EQ(selector->selected, 2);
    EXPECT_EQ(text_of(selector->text->text), "(3/3) thirty");
    EXPECT_EQ(selector->selected_option()->value, 30);
    plus->on_release(events);
    EXPECT_EQ(selector->selected, 0);
    // The "+" starts 20 before the right edge of the 200 pixels, and the text gets 200 - 2 * 20 =
    // 160.
    EXPECT_EQ(plus->x, 180);
    EXPECT_EQ(selector->text->width, 160u);

    // A second init keeps one set of children.
    selector->init();
    EXPECT_EQ(selector->children.size(), 3u);

    // With no options there is nothing to wrap around: a remainder by the option count would
    // divide by zero.
    auto* empty = add(new mm_dev_ui_item_selector(), 200);
    empty->select_previous();
    empty->select_next();
    EXPECT_EQ(empty->selected, 0);
    EXPECT_EQ(text_of(empty->text->text), "");
}

// Legend box k of a chart: its lower-left corner.
std::pair<float, float> legend_corner(const mm_dev_ui_item_section_chart& chart, uint32_t k)
{
    // Legend boxes come first in the buffer, ahead of the bars, so box k starts at vertex 4 * k.
    const mm_vf_pos_clr& v = chart.quads.vertex_buffer->vertices()[4 * k];
    return {v.x, v.y};
}

TEST_F(dev_ui_items, a_section_chart_lays_its_legend_out_in_rows_and_columns)
{
    auto* chart = add(new mm_dev_ui_item_section_chart(4, 10, 1), 470);
    // The width of a column includes the gap of 10 after it, and the last column needs none: (470
    // + 10) / 4 = 120.
    EXPECT_EQ(chart->column_width(), 120u);
    std::vector<mm_string> names;
    for (int i = 0; i < 70; ++i)
        names.push_back(mm_string(("s" + std::to_string(i)).c_str()));

    chart->set_sections(names.data(), 10);
    // Ten names in four columns need three rows. Each row adds 18 to a base height of 16: 16 + 3 *
    // 18 = 70.
    EXPECT_EQ(chart->rows, 3u);
    EXPECT_EQ(chart->height, 70u);
    // Entry 5: column 1, row 2.
    EXPECT_EQ(legend_corner(*chart, 5), std::make_pair(120.0f, 70.0f - 36.0f - 36.0f));
    EXPECT_NE(chart->entries[9].name_label.geometry, nullptr);
    EXPECT_EQ(chart->entries[10].name_label.geometry, nullptr);

    chart->set_sections(names.data(), 70);
    // Names beyond the 64th are dropped: 64 / 4 = 16 rows, where 70 names would need 18.
    EXPECT_EQ(chart->rows, 16u);
    EXPECT_NE(chart->entries[63].name_label.geometry, nullptr);

    // Shrinking the list must also clear labels left from the longer one.
    chart->set_sections(names.data(), 0);
    EXPECT_EQ(chart->rows, 0u);
    EXPECT_EQ(chart->height, 16u);
    EXPECT_EQ(chart->entries[0].name_label.geometry, nullptr);
}

TEST_F(dev_ui_items, a_section_chart_keeps_each_total_and_name_beside_its_box_and_in_its_column)
{
    const std::string long_name(120, 'W');
    struct
    {
        uint32_t width;
        std::vector<std::string> names;
        uint32_t columns;
    } cases[] = {
        // The main chart of the game as it is today, in a 500-pixel panel.
        {480, {"PRE FRAME", "render", "HARDWARE"}, 3},
        // Short names keep all four columns.
        {480, {"a", "b", "c", "d", "e"}, 4},
        // A name too long for the whole width is cut to it.
        {300, {"PRE FRAME", long_name, "HARDWARE"}, 1},
    };
    for (const auto& c : cases)
    {
        // The trace names a case by its second name, so a case needs at least two.
        SCOPED_TRACE(c.names[1]);
        auto* chart = add(new mm_dev_ui_item_section_chart(4, 10, 1), c.width);
        std::vector<mm_string> names;
        for (const std::string& n : c.names)
            names.push_back(mm_string(n.c_str()));
        const uint32_t n = uint32_t(names.size());
        chart->set_sections(names.data(), n);
        // The widest totals the legend expects.
        std::vector<uint64_t> totals(n, 888800000), starts(n, 0), durations(n, 1);
        std::vector<uint32_t> colors(n, 0);
        chart->update_bars(style.palette, manager, starts.data(), durations.data(), colors.data(), totals.data(), n,
                           n);
        // Four columns are asked for each time; the chart uses fewer when a name or total would
        // not fit.
        EXPECT_EQ(chart->legend_columns, c.columns);
        const uint32_t cw = chart->column_width();
        // The extra 10 is the gap counted after the last column, where nothing is drawn.
        EXPECT_LE(chart->legend_columns * cw, c.width + 10);
        for (uint32_t i = 0; i < n; ++i)
        {
            SCOPED_TRACE(i);
            const mm_dev_ui_item_section_chart::entry& e = chart->entries[i];
            ASSERT_NE(e.time_label.geometry, nullptr);
            ASSERT_NE(e.name_label.geometry, nullptr);
            // The total, right-aligned, starts clear of the 16-pixel box.
            EXPECT_GE(float(chart->time_right()) - e.time_label.measured_width, 16.0f);
            EXPECT_LT(chart->time_right(), chart->name_left());
            // The name ends before the next column's box.
            EXPECT_LE(float(chart->name_left()) + e.name_label.measured_width, float(cw));
            // The legend fills downwards first. The integer division picks the column: with 2
            // rows, entry 3 is in column 1. It must happen before the conversion to float.
            EXPECT_FLOAT_EQ(legend_corner(*chart, i).first, float(i / chart->rows * cw));
        }
    }
}

TEST_F(dev_ui_items, section_chart_bars_span_the_strip_and_show_their_totals)
{
    auto* chart = add(new mm_dev_ui_item_section_chart(4, 10, 1), 400);
    std::vector<mm_string> names = {mm_string("a"), mm_string("b"), mm_string("c")};
    chart->set_sections(names.data(), 3);
    // The bars run from 0 to 4000000 across 400 pixels, so one pixel is 10000: bar 1 starts at 100
    // and ends at 300, and bar 2 ends at 400.
    const uint64_t starts[3] = {0, 1000000, 3000000};
    const uint64_t durations[3] = {1000000, 2000000, 1000000};
    const uint32_t colors[3] = {0, 1, 17};
    const uint64_t totals[3] = {1000000, 2500000, 0};
    chart->update_bars(style.palette, manager, starts, durations, colors, totals, 2, 3);

    const mm_vf_pos_clr* v = chart->quads.vertex_buffer->vertices();
    const uint32_t bar = mm_dev_ui_item_section_chart::entry_count;
    EXPECT_FLOAT_EQ(v[4 * (bar + 1)].x, 100.0f);
    EXPECT_FLOAT_EQ(v[4 * (bar + 1) + 2].x, 300.0f);
    EXPECT_FLOAT_EQ(v[4 * (bar + 2) + 2].x, 400.0f);
    // Bar 2 was given colour 17 but is drawn with palette entry 1, so the number is not used as a
    // plain palette index.
    EXPECT_EQ(v[4 * (bar + 2)].color, style.palette[1]);
    // The quad after the last bar has no width, so bars left from a longer update do not stay
    // visible.
    EXPECT_FLOAT_EQ(v[4 * (bar + 3) + 2].x, 0.0f);
    // Totals are in nanoseconds and shown in milliseconds with one decimal; the third is left
    // blank.
    EXPECT_EQ(text_of(chart->entries[0].time_text), "1.0ms");
    EXPECT_EQ(text_of(chart->entries[1].time_text), "2.5ms");
    EXPECT_EQ(text_of(chart->entries[2].time_text), "");
    // The top byte of a colour is its alpha: the box of entry 1 is opaque, while that of entry 2,
    // with no total shown, is transparent.
    EXPECT_EQ(v[4 * 1].color >> 24, 255u);
    EXPECT_EQ(v[4 * 2].color >> 24, 0u);

    // No bars, or bars of no length: everything collapses, nothing is read before the start.
    chart->update_bars(style.palette, manager, starts, durations, colors, totals, 0, 0);
    EXPECT_FLOAT_EQ(v[4 * (bar + 2) + 2].x, 0.0f);
    // One bar of no length makes the whole span zero, so scaling by it must not divide by zero.
    const uint64_t zero[1] = {0};
    chart->update_bars(style.palette, manager, zero, zero, colors, totals, 1, 1);
    EXPECT_FLOAT_EQ(v[4 * bar + 2].x, 0.0f);
}

TEST_F(dev_ui_items, warning_lines_rotate_and_fade)
{
    auto* list = holder.add_child(new mm_application_kernel::ui_warning_list());
    // The second init must not add another four lines.
    list->init();
    list->init();
    ASSERT_EQ(list->rotation.size(), 4u);
    ASSERT_EQ(list->children.size(), 4u);
    // Lines are 33 apart, with the last in the rotation lowest, at 10.
    const int32_t ys[4] = {109, 76, 43, 10};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(list->rotation.get(i)->y, ys[i]);
    for (int frame = 0; frame < 5; ++frame)
        list->update();
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(list->rotation.get(i)->alpha, 0);

    // A new warning reuses the line at the front of the rotation and moves it to the back, and the
    // others shift up one place.
    mm_application_kernel::ui_warning* oldest = list->rotation.get(0);
    list->add_warning(mm_string("disk nearly full"), 2);
    ASSERT_EQ(list->rotation.get(3), oldest);
    EXPECT_EQ(oldest->y, 10);
    EXPECT_EQ(list->rotation.get(0)->y, 109);
    EXPECT_EQ(oldest->icon, &style.sprites[2]);
    EXPECT_EQ(oldest->alpha, 255);
    ASSERT_NE(oldest->mesh.geometry, nullptr);
    const uint8_t* vertices = oldest->mesh.geometry->pending_vertices.data;
    // Byte 15 is the alpha of the first vertex, so the line's alpha has to reach its mesh as well.
    EXPECT_EQ(vertices[15], 255);

    // A warning stays opaque for 300 updates and then fades over 120. After 299 + 61 = 360 updates
    // half of the fade is left: 255 * 60 / 120, cut to 127. After 420 it is gone.
    for (int frame = 0; frame < 299; ++frame)
        list->update();
    EXPECT_EQ(oldest->alpha, 255);
    for (int frame = 0; frame < 61; ++frame)
        list->update();
    EXPECT_EQ(oldest->alpha, 127);
    // Read through the mesh again instead of the earlier pointer, so the check holds even if an
    // update replaced the buffer.
    EXPECT_EQ(oldest->mesh.geometry->pending_vertices.data[15], 127);
    for (int frame = 0; frame < 60; ++frame)
        list->update();
    EXPECT_EQ(oldest->alpha, 0);

    list->add_warning(mm_string("odd level"), 7);
    // A level without an icon still takes a line, and clears the icon pointer.
    EXPECT_EQ(list->rotation.get(3)->icon, nullptr);
}

} // namespace
