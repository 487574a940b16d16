#include "engine/ui/widgets/visuals/c_ui_element_background.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

c_ui_element_background::c_ui_element_background(float x_offset, float y_offset, float box_width,
                                                 float box_height, uint32_t anchor_kind, mm_color8 fill,
                                                 bool start_shown)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}), color(fill),
      shown(start_shown ? 1 : 0)
{
}

void c_ui_element_background::init(mm_ui_context& ctx)
{
    rectangle = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, 0, color));
    // The fade starts where the alpha does, so a backdrop made shown stays shown.
    counter = shown ? steps : 0;
    set_alpha(ctx, shown ? 255 : 0);
}

void c_ui_element_background::update(mm_platform&, mm_ui_context& ctx)
{
    if (shown && counter < steps)
        ++counter;
    else if (!shown && counter > 0)
        --counter;
    // Without steps the backdrop switches at once.
    if (steps == 0)
    {
        set_alpha(ctx, shown ? 255 : 0);
        return;
    }
    set_alpha(ctx, uint8_t(math_trunc_to_s32(255.0f / float(steps) * float(counter))));
}

mm_ui_element* c_ui_element_background::hit_test(float x, float y)
{
    // A backdrop on its way out lets the clicks through at once: a button behind it answers
    // while it still fades.
    if (!shown)
        return nullptr;
    return x > 0.0f && x < width && y > 0.0f && y < height ? this : nullptr;
}

void c_ui_element_background::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (rectangle != nullptr)
        rectangle->set_alpha(ctx, value);
    set_visible(value != 0);
}

void c_ui_element_background::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    width = new_width;
    height = new_height;
    if (rectangle != nullptr)
        rectangle->set_size(ctx, new_width, new_height);
}
