#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/mm_ui_element_composite.h"

class mm_ui_element_graphic;
class mm_ui_element_text;

// One row of the environment audio profiler: a bar filled from the left over a black
// background, with a label over it.
class c_ui_audio_environment_sound_bar : public mm_ui_element_composite
{
public:
    mm_color8 bar_color{};
    mm_string label;
    mm_ui_element_graphic* background_graphic = nullptr;
    mm_ui_element_graphic* bar = nullptr;
    mm_ui_element_text* label_text = nullptr;

    c_ui_audio_environment_sound_bar(float x_offset, float y_offset, float box_width, float box_height,
                                     uint32_t anchor_kind, mm_color8 bar_fill, const mm_string& caption);

    // The background, a full bar and the label in white.
    void init(mm_ui_context& ctx) override;

    // The bar as wide as the row times the fill (kept to 0..1) and the label white at
    // that alpha.
    void set(mm_ui_context& ctx, float fill, uint8_t label_alpha);
    // Lays the label out again when the text changed.
    void set_label(mm_ui_context& ctx, const mm_string& text);
};
