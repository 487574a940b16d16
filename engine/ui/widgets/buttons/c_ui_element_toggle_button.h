#pragma once

#include "engine/ui/mm_ui_element.h"
#include "engine/ui/widgets/buttons/c_ui_element_toggle_interface.h"

#include <cstdint>

class c_ui_toggle_group;

// A button B (the point or the rectangle button) that keeps an on/off state, shown by a
// thin accent bar along one edge that slides into the button while it is on and out of it
// (clipped away at the box) while it is off. A click on a toggle with a release command
// changes the state, through its group when it has one; it never pushes a double-click
// command or calls the click callback.
template <class B>
class c_ui_element_toggle_button : public B, public c_ui_element_toggle_interface
{
public:
    // The bar's thickness.
    static constexpr float bar_thickness = 0.01f;

    // The button is made from the remaining arguments.
    template <class... A>
    c_ui_element_toggle_button(int32_t side, c_ui_toggle_group* toggle_group, A&&... button_arguments)
        : B(static_cast<A&&>(button_arguments)...), c_ui_element_toggle_interface(side, toggle_group)
    {
    }

    // The button's parts, then the bar; joins the group.
    void init(mm_ui_context& ctx) override;
    // Leaves the group, then releases the children.
    void release(mm_ui_context& ctx) override;
    // Moves the bar 20 % of the way to its place, then the button's update.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The children, clipped to the box.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // The click.
    void on_release(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    // The bar, then the button's parts.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

private:
    // The bar's offset along the edge normal while off: two thicknesses outwards.
    float hidden_offset() const;
};
