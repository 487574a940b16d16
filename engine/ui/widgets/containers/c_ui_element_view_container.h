#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_rectangle;

// The base of every screen panel, tab page, toolbar and dialog: it is shown and hidden at
// once or with an animation that fades its content and slides it between its resting place
// and a hidden offset, combines its own alpha with the fade into the effective alpha it
// hands to its parts, and owns an optional centred background rectangle. Kinds of panel
// set `hidden_offset`, `has_background` and `background_size` before this init runs, and
// pass the effective alpha to their parts in apply_alpha.
//
// A freshly made container is visible and fully faded in but not shown, so it takes no
// clicks. Hidden with the animation, it stays visible at the fading alpha (it keeps being
// updated and drawn) until it is shown again or hidden at once.
class c_ui_element_view_container : public c_ui_element_composite_ext
{
public:
    // The background, the first child (drawn beneath everything).
    c_ui_element_rectangle* background_rectangle = nullptr;
    // 0 to 1.
    float fade = 1.0f;
    // The current slide, added to the drawing position of every child.
    mm_vec2 offset{};
    // Where the content slides to while hidden.
    mm_vec2 hidden_offset{};
    // Without it the background is drawn at alpha 0.
    bool has_background = false;
    uint8_t alpha = 255;
    mm_vec2 background_size{};
    // The effective alpha reached the parts since the last immediate change of state.
    bool alpha_applied = false;
    bool shown = false;

    // At (0, 0), size 0, anchor 4, without background colour or handler.
    c_ui_element_view_container();

    // Makes the background; kinds of panel call it first in their own init.
    void init(mm_ui_context& ctx) override;
    // The children's update, then one step of the fade and the slide.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Hands the effective alpha on before the first drawing, then draws the children slid.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Null while not shown; otherwise the children at their slid place.
    mm_ui_element* hit_test(float x, float y) override;
    // The container's own alpha, combined with the fade.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows or hides the container, at once or with the animation.
    virtual void set_shown(bool value, bool immediate);
    // Takes the effective alpha for the panel's own parts; the background has its own.
    virtual void apply_alpha(mm_ui_context&, uint8_t) {}

    // The fade and the alpha combined, as the parts get it.
    uint8_t effective_alpha() const;

private:
    // Hands the effective alpha to the background (0 without one) and to apply_alpha.
    void push_alpha(mm_ui_context& ctx);
};
