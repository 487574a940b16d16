#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/mm_ui_element_composite.h"

class mm_ui_element_graphic;
class mm_ui_element_text;

// One channel of the positional channel profiler: a label with the channel's sound and
// three meters at the right end (gain, pitch, audibility), each as tall as the row at 1.
class c_ui_channel_bar : public mm_ui_element_composite
{
public:
    static constexpr float meter_width = 0.05f;
    // Room the meters leave beside the label.
    static constexpr float meter_room = 0.15f;

    mm_color8 background_color{0, 0, 0, 0x80};
    mm_color8 pitch_color{0, 0xff, 0xff, 0xff};
    mm_color8 audibility_color{0, 0xff, 0, 0xff};
    mm_color8 gain_color{0, 0, 0xff, 0xff};
    mm_color8 occupied_color{0xff, 0xff, 0xff, 0xff};
    mm_color8 empty_color{0xff, 0xff, 0xff, 0x50};
    mm_ui_element_graphic* background_graphic = nullptr;
    mm_ui_element_graphic* gain_meter = nullptr;
    mm_ui_element_graphic* pitch_meter = nullptr;
    mm_ui_element_graphic* audibility_meter = nullptr;
    mm_ui_element_text* label = nullptr;

    c_ui_channel_bar(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    // The background, the three empty meters and the label "empty".
    void init(mm_ui_context& ctx) override;

    // Lays the label out again only when it changed; full white when the channel holds a
    // sound, dim otherwise. Each meter is the row's height times its value, kept to 0..1
    // so that a raised pitch does not reach into the rows above.
    void set(mm_ui_context& ctx, const mm_string& text, bool occupied, float gain, float pitch, float audibility);
};
