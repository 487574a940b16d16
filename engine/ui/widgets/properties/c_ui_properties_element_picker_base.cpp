/*
 * Lays out the label and control that picker rows share and passes changes on to an optional
 * callback.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_picker_base.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"

c_ui_properties_element_picker_base::c_ui_properties_element_picker_base(const mm_string& row_label)
    : label(row_label)
{
}

void c_ui_properties_element_picker_base::init(mm_ui_context& ctx)
{
    label_text = add_label(ctx, label);
    // make_picker gets the row's height before the label can grow it.
    picker_element = add_child(ctx, make_picker(control_x(), control_width(), height));
    grow_to(label_text->height);
}

void c_ui_properties_element_picker_base::notify_change(mm_ui_context& ctx) const
{
    // The callback is optional; without one a change passes silently.
    if (on_change != nullptr)
        on_change(ctx, user_data);
}
