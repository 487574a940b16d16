#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/mm_ui_element_composite.h"
#include "game/render/profiler/c_gpu_profiler_section.h"

class c_ui_element_graphics_profiler_bar;
class mm_ui_element_text;

// The developer overlay of the GPU profiler: one bar per section of the pipeline with its
// time, and the frame's total, coloured by whether it fits a 60 Hz frame. Hidden when made.
class c_ui_debug_graphics_profiler : public mm_ui_element_composite
{
public:
    static constexpr float red_above_ms = 16.666666f;
    static constexpr float yellow_above_ms = 14.999999f;

    const mm_queue<c_gpu_profiler_section*>* sections = nullptr;
    mm_queue<c_ui_element_graphics_profiler_bar*> bars;
    mm_ui_element_text* title = nullptr;
    mm_ui_element_text* total_text = nullptr;

    explicit c_ui_debug_graphics_profiler(const mm_queue<c_gpu_profiler_section*>* shown_sections);

    // The title, one bar per section and the total.
    void init(mm_ui_context& ctx) override;
    // The children as any composite updates them, then the times, while shown.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The bars' values, widths and colours and the total from the sections' times.
    void refresh(mm_ui_context& ctx);
};

// Text of a time in milliseconds: two decimals and "ms".
mm_string profiler_format_ms(double milliseconds);

class c_render_pipeline;

// The simulation's first frame with timings: makes the overlay, hidden, and adds it to the
// developer UI; afterwards, or while the pipeline has no sections yet, nothing. The overlay
// found or made.
c_ui_debug_graphics_profiler* profiler_overlay_create_once(c_ui_debug_graphics_profiler*& overlay,
                                                           const c_render_pipeline& pipeline,
                                                           mm_ui_element_composite& developer_ui, mm_ui_context& ctx);
