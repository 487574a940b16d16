/*
 * Shows the GPU time of each frame section as a bar, with a total beneath. The overlay keeps a
 * pointer to the pipeline's section queue; init makes one bar per section found at that moment,
 * and while visible, update rereads the times and restyles the bars. Creation waits for the first
 * sections, because only init adds bars.
 */
#include "game/render/profiler/c_ui_debug_graphics_profiler.h"

#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/ui_text_layout.h"
#include "game/render/profiler/c_ui_element_graphics_profiler_bar.h"
#include "game/render/resources/c_render_pipeline.h"

#include <cstdio>

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t text_middle_left = 3;
constexpr float bar_x = 0.01f;
constexpr float bar_width = 0.5f;
constexpr float bar_height = 0.06f;
constexpr float first_bar_y = -0.08f;
// Rows go down as y falls; a step of 0.07 leaves 0.01 between bars 0.06 high.
constexpr float bar_step = 0.07f;
constexpr mm_color8 red{0xc8, 0, 0, 0xff};
constexpr mm_color8 yellow{0xc8, 0xc8, 0, 0xff};
constexpr mm_color8 total_color{0xf0, 0xf0, 0xf0, 0xff};

} // namespace

mm_string profiler_format_ms(double milliseconds)
{
    // Two decimals are kept, so 1.234 gives "1.23ms". Text beyond 63 characters would be cut by
    // snprintf, not overrun the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%2.2fms", milliseconds);
    return mm_string(text);
}

// The queue is borrowed, not copied, so it must outlive this element.
c_ui_debug_graphics_profiler::c_ui_debug_graphics_profiler(const mm_queue<c_gpu_profiler_section*>* shown_sections)
    : mm_ui_element_composite(0.06f, -0.06f, 0.8f, 1.0f, anchor_top_left, mm_color8{}), sections(shown_sections)
{
    visible = 0;
}

void c_ui_debug_graphics_profiler::init(mm_ui_context& ctx)
{
    title = static_cast<mm_ui_element_text*>(add_leaf_child(
        ctx, new mm_ui_element_text(bar_x, 0.0f, width, bar_height, anchor_top_left, total_color,
                                    mm_string("<0>GPU Profiler <1>(F11 to close)<0>"), text_middle_left,
                                    ui_text_scale_for_height(ctx, bar_height), 1.0f)));
    const uint32_t count = sections != nullptr ? sections->size() : 0;
    for (uint32_t i = 0; i < count; ++i)
        bars.push_back(static_cast<c_ui_element_graphics_profiler_bar*>(
            add_leaf_child(ctx, new c_ui_element_graphics_profiler_bar(sections->get(i)->name, bar_x,
                                                                       first_bar_y - bar_step * float(i), bar_width,
                                                                       bar_height))));
    // The total sits one step under the last bar: with 3 sections, y is -0.08 - 0.21 = -0.29; with
    // none it takes the first bar's place.
    total_text = static_cast<mm_ui_element_text*>(add_leaf_child(
        ctx, new mm_ui_element_text(bar_x, first_bar_y - bar_step * float(count), width, bar_height, anchor_top_left,
                                    total_color, mm_string("Total time: 0.0 ms"), text_middle_left,
                                    ui_text_scale_for_height(ctx, bar_height), 1.0f)));
}

void c_ui_debug_graphics_profiler::update(mm_platform& platform, mm_ui_context& ctx)
{
    if (visible == 0)
        return;
    mm_ui_element_composite::update(platform, ctx);
    refresh(ctx);
}

void c_ui_debug_graphics_profiler::refresh(mm_ui_context& ctx)
{
    if (sections == nullptr || total_text == nullptr)
        return;
    uint64_t total_ns = 0;
    for (uint32_t i = 0; i < sections->size(); ++i)
        total_ns += sections->get(i)->elapsed_ns;
    const double total_ms = double(total_ns) / 1000000.0;
    // The total decides the colour of all bars, red taking precedence over yellow; a total equal
    // to a limit does not pass it.
    const bool over = total_ms > double(red_above_ms);
    const bool near = total_ms > double(yellow_above_ms);
    // Stops at the shorter list, since the queue may have changed size since init made the bars.
    for (uint32_t i = 0; i < bars.size() && i < sections->size(); ++i)
    {
        c_ui_element_graphics_profiler_bar& bar = *bars.get(i);
        // With sections of 4 and 12 ms the total is 16 ms, so the first fills a quarter of
        // full_width.
        const float ms = float(double(sections->get(i)->elapsed_ns) / 1000000.0);
        bar.set_value(ctx, profiler_format_ms(double(ms)));
        // Without any time measured yet the bars stay empty.
        bar.fill->width = total_ms > 0.0 ? float(double(ms) / total_ms) * bar.full_width : 0.0f;
        bar.fill->set_color(ctx, over ? red : near ? yellow : bar.bar_color);
    }
    const mm_string total = mm_string("Total: ").concat(profiler_format_ms(total_ms));
    // The text is set up again only when the rounded string changes: 16.001 and 16.002 both read
    // "16.00ms".
    if (!total_text->text.equals(total))
    {
        total_text->text.assign(total);
        total_text->init(ctx);
    }
    total_text->set_color(ctx, over ? red : near ? yellow : total_color);
}

c_ui_debug_graphics_profiler* profiler_overlay_create_once(c_ui_debug_graphics_profiler*& overlay,
                                                           const c_render_pipeline& pipeline,
                                                           mm_ui_element_composite& developer_ui, mm_ui_context& ctx)
{
    // The overlay parameter is a reference, so the caller's pointer is filled once and reused
    // afterwards; it stays null while the pipeline has no sections.
    if (overlay == nullptr && pipeline.profiler_sections.size() != 0)
        overlay = static_cast<c_ui_debug_graphics_profiler*>(
            developer_ui.add_leaf_child(ctx, new c_ui_debug_graphics_profiler(&pipeline.profiler_sections)));
    return overlay;
}
