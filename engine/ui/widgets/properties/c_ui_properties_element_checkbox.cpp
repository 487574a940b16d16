/*
 * Copies a bool into a checkbox once, at init, and from then on copies the checkbox back at each
 * commit, so a change made to the variable elsewhere is overwritten.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_checkbox.h"

#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

void c_ui_properties_element_checkbox::init(mm_ui_context& ctx)
{
    label_text = add_label(ctx, label);
    checkbox = add_child(ctx, new c_ui_element_checkbox(control_x(), 0.0f, height, 3, false));
    // Without a bound variable the box starts unchecked.
    checkbox->checked = bound != nullptr && *bound ? 1 : 0;
    grow_to(label_text->height);
}

void c_ui_properties_element_checkbox::commit_value(mm_platform&, mm_ui_context&, c_audio_manager*)
{
    if (bound != nullptr && checkbox != nullptr)
        *bound = checkbox->checked != 0;
}
