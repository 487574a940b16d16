/*
 * Draws a progress bar from two capsules of equal size, one whole and one cut by a clip rectangle.
 * The capsules are made in init, while the share shown is worked out from the fraction at each
 * draw, so a new value needs no rebuilding. Alpha and size changes go to both capsules and to the
 * overlay, if there is one.
 */
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"

#include "engine/ui/draw/ui_clip_stack.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"

c_ui_element_percent_bar::c_ui_element_percent_bar(float x_offset, float y_offset, float box_width, float box_height,
                                                   uint32_t anchor_kind, mm_color8 back_color, mm_color8 front_color)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      background_color(back_color), fill_color(front_color)
{
}

void c_ui_element_percent_bar::init(mm_ui_context& ctx)
{
    const mm_string sprite("main_ui_circle");
    background = add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, width, height, 0, background_color, sprite));
    fill = add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, width, height, 0, fill_color, sprite));
}

void c_ui_element_percent_bar::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    if (background != nullptr)
        background->render(platform, ctx, camera, x, y);
    if (fill != nullptr)
    {
        // The clip is measured from the bar's left edge: a bar 0.4 wide at fraction 0.25 shows the
        // first 0.1 of the fill. The pop must follow the fill directly, or the overlay and
        // whatever is drawn next would be clipped too.
        ui_clip_push(platform, x, y, fraction * width, height);
        fill->render(platform, ctx, camera, x, y);
        ui_clip_pop();
    }
    if (overlay != nullptr)
        overlay->render(platform, ctx, camera, x, y);
}

void c_ui_element_percent_bar::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (value == 0)
    {
        visible = false;
        return;
    }
    visible = true;
    // The casts give the list one element type, which the loop needs. Parts are null before init,
    // and the overlay may stay null.
    for (c_ui_element_composite_ext* part : {static_cast<c_ui_element_composite_ext*>(background),
                                             static_cast<c_ui_element_composite_ext*>(fill), overlay})
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

void c_ui_element_percent_bar::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    if (new_width == width && new_height == height)
        return;
    width = new_width;
    height = new_height;
    for (c_ui_element_composite_ext* part : {static_cast<c_ui_element_composite_ext*>(background),
                                             static_cast<c_ui_element_composite_ext*>(fill), overlay})
        if (part != nullptr)
            part->set_size(ctx, new_width, new_height);
}
