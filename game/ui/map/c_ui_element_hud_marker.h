#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_icon_rectangle;
class c_ui_element_text;
class mm_camera;
class mm_ui_element_image;

// One world position over the 3D view: ring and icon at its projected place, a distance
// label while the view centre is near it, and an arrow at the screen border while it lies
// outside the view. It fades in with distance so it never covers what the player stands on.
// The owner writes `world_position` and decides visibility.
class c_ui_element_hud_marker : public c_ui_element_composite_ext
{
public:
    // The marker's size in UI units, kept in the element's width.
    static constexpr float marker_size = 0.0375f;
    // Half-side of the square (in projected units) that keeps a marker on screen.
    static constexpr float border = 0.9f;

    // Owned children, made by init.
    c_ui_element_icon_rectangle* icon = nullptr;
    c_ui_element_icon_rectangle* ring = nullptr;
    mm_ui_element_image* edge_arrow = nullptr;
    c_ui_element_text* label = nullptr;
    mm_string label_text;
    mm_vec3_f64 world_position{};
    mm_vec3_f64 previous_position{};
    uint32_t kind = 0;
    mm_color8 ring_colour{255, 255, 255, 255};
    mm_color8 icon_colour{230, 230, 230, 255};
    // Only its alpha is used: it scales the label's.
    mm_color8 label_colour{230, 230, 230, 255};
    uint8_t distance_alpha = 255;
    uint8_t centre_alpha = 255;
    uint8_t alpha = 255;
    uint8_t label_alpha = 0;
    float arrow_angle = 0.0f;
    float centre_distance = 0.0f;
    // Metres from which the marker is opaque, and under which it is invisible.
    float fade_end = 20.0f;
    float fade_start = 2.0f;

    c_ui_element_hud_marker();

    void init(mm_ui_context& ctx) override;
    // The children, the edge arrow turned by its angle.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;

    // Called every update with the marker's current data: the kind's look and fades, and one
    // step of the alpha smoothing.
    void set_marker(mm_ui_context& ctx, uint32_t marker_kind, const mm_string& text, const mm_camera& camera);
    // Places the marker on screen from its position blended `blend` toward the previous one.
    // The context has no screen shape: the caller gives the aspect ratio.
    void update_screen_position(float blend, mm_ui_context& ctx, const mm_camera& camera, float aspect);
};
