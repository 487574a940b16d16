#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_rounded_rectangle;
class mm_ui_element_image;

// A bubble with a pointer on one side, wrapped around a content widget and placed so that
// the pointer's tip touches `point` (in the parent's coordinates from its top-left corner).
// Shown, it slides 0.1 towards the point while fading in over 15 update steps; hidden, it
// slides away while fading out. It draws over everything, with clipping off, so scroll
// and clip containers never cut it. Buttons show one while hovered.
//
// Pointer side: 0 the bubble lies above the point, 1 below it, 2 to its left, 3 (and any
// larger value) to its right.
class c_ui_element_capsule_tooltip : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t animation_steps = 15;
    // The pointer sprite's side; the sprites are square.
    static constexpr float pointer_size = 0.04f;

    // Owned children.
    c_ui_element_rounded_rectangle* body = nullptr;
    mm_ui_element_image* pointer = nullptr;
    // Owned child once set.
    c_ui_element_composite_ext* content = nullptr;
    uint8_t animating = 0;
    // The alpha a shown tooltip fades to: the constructor colour's.
    uint8_t color_alpha = 255;
    uint8_t fade_from = 0;
    uint8_t fade_to = 0;
    // The slide along the pointing axis.
    float offset = 0.0f;
    float offset_from = 0.0f;
    float offset_to = 0.0f;
    uint32_t steps = 0;
    uint32_t counter = 0;
    mm_color8 color{};
    // Set from outside.
    uint8_t alpha = 255;
    // Animated.
    uint8_t fade = 0;
    mm_vec2 point{};
    uint32_t side = 0;
    uint8_t shown = 0;
    // Drawn in the overlay pass over the whole tree, else in the normal pass.
    uint8_t draw_in_overlay = 1;

    // Top-left anchored; invisible (fade 0) until shown.
    c_ui_element_capsule_tooltip(float x_offset, float y_offset, float box_width, float box_height, mm_color8 tint,
                                 uint32_t pointer_side);

    // Makes the bubble and the pointer, once.
    void init(mm_ui_context& ctx) override;
    // One step of a running slide and fade, then the children's update.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    void render_overlay(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Alpha 0 also ends any animation with the tooltip faded out.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Recolours the bubble and the pointer.
    void set_color(mm_ui_context& ctx, mm_color8 tint);
    // Attaches the content (this tooltip becomes its handler) and lays everything out.
    void set_content(mm_ui_context& ctx, c_ui_element_composite_ext* element);
    // Sizes the bubble around the content (never below 0.085 on a side, plus the pointer)
    // and places the bubble, the pointer and the tooltip against the point.
    void layout(mm_ui_context& ctx);
    // Starts the slide-in, unless already shown.
    void show();
    // Immediate: hidden at once, the fade kept for a later show. Otherwise the slide-out.
    void hide(bool immediate);
    // Another side: a new pointer and a new layout.
    void set_pointer_side(mm_ui_context& ctx, uint32_t pointer_side);
    // Passes the outside alpha times the fade to the parts.
    void apply_alpha(mm_ui_context& ctx);

private:
    // +1 when the slide away from the point goes up or right, -1 down or left.
    float direction() const;
    bool is_vertical() const { return side <= 1; }
    // Creates the pointer of the current side.
    void create_pointer(mm_ui_context& ctx);
    // Places the tooltip on the pointing axis for the current offset.
    void place_on_axis();
    // Draws the children with the clip stack switched off.
    void render_unclipped(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y);
};
