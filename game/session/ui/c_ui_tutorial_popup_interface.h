#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"

#include <cstdint>

class c_ui_element_rounded_rectangle;
class c_ui_element_text;
class mm_camera;
struct mm_mat4_f64;
struct popup_ui_data;

// A text bubble a script asks the client to show, fixed on the screen or pinned to a point
// in the world (which may ride on a vehicle or an object). A screen-sized container holding
// the bubble; the render pass places it every frame.
class c_ui_tutorial_popup_interface : public c_ui_element_clip_container
{
public:
    // How far the bubble leans towards its pointer side.
    static constexpr float pointer_offset = 0.028f;

    mm_string name{"Test"};
    mm_string text{"Test"};
    // World coordinates; for a screen popup x is the horizontal and z the vertical offset.
    mm_vec3_f64 position{0.0, -10.0, 0.0};
    // 0 to 3: the bubble leans up, down, left or right.
    int32_t pointer_side = 0;
    c_ui_element_text* text_element = nullptr;
    c_ui_element_rounded_rectangle* bubble = nullptr;
    mm_ui_context* ui_context = nullptr;
    float fade_alpha = 0.0f;
    uint32_t popup_id = 0;
    // Metres; 0 shows it at any distance.
    float render_distance = 0.0f;
    // 0: none.
    uint32_t vehicle_parent_id = 0;
    uint32_t object_parent_id = 0;
    uint8_t world_flag = 0;
    uint8_t shown_flag = 1;

    // At (x, y) with the screen's size (2 x aspect by 2).
    c_ui_tutorial_popup_interface(float x_offset, float y_offset, mm_ui_context* ctx, float box_width,
                                  float box_height);

    // The bubble with its placeholder text, leaning to the pointer side, faded out.
    void init(mm_ui_context& ctx) override;
    // Fades in a fifth of the way each step; stays visible (placement decides that).
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    // Takes what a set-popup event carries.
    void apply(const popup_ui_data& data);
    // Once a frame: shown or hidden, the bubble moved to its screen place and fitted to the
    // popup's text. `parent` is the transform of the vehicle or object the popup rides on
    // (null when it has none or it is not loaded).
    void place(mm_ui_context& ctx, const mm_camera& camera, float aspect, const mm_mat4_f64* parent);

private:
    // The bubble's size from the laid-out text.
    void fit_bubble(mm_ui_context& ctx);
};
