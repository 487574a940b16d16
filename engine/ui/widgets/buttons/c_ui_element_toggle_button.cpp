/*
 * Adds a sliding bar and group membership to a button class B, calling B's own version for
 * everything except the release. Init builds the bar after B's parts and joins the group; release
 * leaves it again. In between, on_release changes the toggled flag, directly or through the group,
 * and update eases the bar towards the place that flag calls for, while render clips it to the
 * box.
 */
#include "engine/ui/widgets/buttons/c_ui_element_toggle_button.h"

#include "engine/ui/draw/ui_clip_stack.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"

namespace
{

const mm_color8 bar_color{192, 120, 86, 255};

} // namespace

template <class B>
void c_ui_element_toggle_button<B>::init(mm_ui_context& ctx)
{
    B::init(ctx);
    const float w = this->width;
    const float h = this->height;
    // Any side outside 0 to 3 makes no bar, and both pointers stay null. The bar is built at
    // offset 0, its place while on, so a toggle that starts off slides it out during the first
    // updates.
    if (indicator_side == 0 || indicator_side == 1)
        indicator = this->add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, w, bar_thickness,
                                                                  indicator_side == 0 ? 0 : 8, bar_color,
                                                                  mm_string("main_ui_circle")));
    else if (indicator_side == 2 || indicator_side == 3)
        indicator_vertical = this->add_child(
            ctx, new c_ui_element_capsule_vertical(0.0f, 0.0f, bar_thickness, h, indicator_side == 2 ? 0 : 2, bar_color));
    if (group != nullptr)
        group->members.push_back(this);
}

template <class B>
void c_ui_element_toggle_button<B>::release(mm_ui_context& ctx)
{
    // The group keeps a plain pointer to this button, which would dangle if it were not removed
    // here.
    if (group != nullptr)
        group->remove(this);
    B::release(ctx);
}

// Reads the bar through its pointer, so it may be called only when a bar exists. With a thickness
// of 0.01 the top and right bars move by +0.02, the bottom and left ones by -0.02.
template <class B>
float c_ui_element_toggle_button<B>::hidden_offset() const
{
    switch (indicator_side)
    {
    case 0:
        return 2.0f * indicator->height;
    case 1:
        return -2.0f * indicator->height;
    case 2:
        return -2.0f * indicator_vertical->width;
    default:
        return 2.0f * indicator_vertical->width;
    }
}

template <class B>
void c_ui_element_toggle_button<B>::update(mm_platform& platform, mm_ui_context& ctx)
{
    if (indicator != nullptr || indicator_vertical != nullptr)
    {
        const float target = toggled ? 0.0f : hidden_offset();
        // A horizontal bar slides along y and a vertical one along x; the reference lets one
        // formula serve both. Going off, the top bar moves from 0 to 0.004, then 0.0072, towards
        // 0.02.
        float& offset = indicator != nullptr ? indicator->y : indicator_vertical->x;
        offset += (target - offset) * 0.2f;
    }
    B::update(platform, ctx);
}

template <class B>
void c_ui_element_toggle_button<B>::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                                           float y)
{
    // Push and pop must stay paired around the drawing, or the clip would carry over to whatever
    // is drawn next.
    ui_clip_push(platform, x, y, this->width, this->height);
    B::render(platform, ctx, camera, x, y);
    ui_clip_pop();
}

template <class B>
void c_ui_element_toggle_button<B>::on_release(mm_ui_context& ctx, float, float, mm_ui_command_queue& queue)
{
    if (!this->enabled)
        return;
    if (this->is_hovered)
    {
        this->set_state(ctx, B::state_hovered);
        // The handler is told before the toggle changes, so it still sees the old state, and it is
        // told even when there is no release command.
        if (this->handler != nullptr)
            this->handler->on_child_click(ctx, this, 0);
    }
    else
    {
        this->set_state(ctx, B::state_normal);
    }
    // Without a release command a click never changes the state.
    if (this->release_command == 0 || !this->is_hovered)
        return;
    // The state changes before the command is queued, so whoever handles the command finds the new
    // state. In a group, the group decides the outcome, and the command is pushed either way.
    if (group != nullptr)
        group->toggle(ctx, this);
    else
        set_toggled(!toggled);
    queue.push_back(this->release_command);
    this->play_sound(this->release_sound, ctx.audio_player);
}

template <class B>
void c_ui_element_toggle_button<B>::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (indicator != nullptr)
        indicator->set_alpha(ctx, value);
    if (indicator_vertical != nullptr)
        indicator_vertical->set_alpha(ctx, value);
    B::set_alpha(ctx, value);
}

// The member definitions live in this source file, so each button class used as B needs a line
// here; without one, its toggle would fail to link.
template class c_ui_element_toggle_button<c_ui_element_point_button>;
template class c_ui_element_toggle_button<c_ui_element_rectangle_button>;
