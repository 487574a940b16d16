#pragma once

#include "engine/ui/mm_ui_element_composite.h"

#include <cstdint>

class c_ui_element_rounded_rectangle;
class mm_camera;
class mm_ui_element_text;

// The small label over a long build drag: "[shift] change drag plane" on a dark pill. The
// editor moves it over the drag every frame and shows it while the drag places more than
// four pieces; a fade, when started, eases its alpha in and out.
class c_ui_drag_label : public mm_ui_element_composite
{
public:
    c_ui_element_rounded_rectangle* label_background = nullptr;
    mm_ui_element_text* label_text = nullptr;
    uint8_t fading = 0;
    uint8_t fade_from = 0;
    uint8_t fade_to = 0;
    uint32_t fade_steps = 0;
    uint32_t fade_step = 0;
    // The low byte scales the label's alpha; 0 hides it.
    uint32_t opacity_scale = 255;
    // The current alpha, in the low byte.
    uint32_t label_alpha = 0;
    uint8_t held = 0;

    c_ui_drag_label(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    // The pill and the text, hidden.
    void init(mm_ui_context& ctx) override;
    // One step of a running fade, then the children.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // Places the label over a world point seen through the camera, in a window of aspect
    // ratio `aspect` (width / height).
    void set_world_position(const mm_camera& camera, float aspect, double x, double y, double z);
    // Starts a fade from the current alpha to `target` over `steps` update steps.
    void fade(uint8_t target, uint32_t steps);
};
