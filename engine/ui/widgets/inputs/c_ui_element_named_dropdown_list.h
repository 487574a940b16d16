#pragma once

#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_picker_base.h"

// A caption over a dropdown list of T (its list at most 0.42 high); the dropdown pushes
// the caption's command code on every change.
template <class T>
class c_ui_element_named_dropdown_list : public c_ui_element_named_picker_base
{
public:
    // The dropdown, an owned child made by init; the screen adds its options.
    c_ui_element_dropdown_list<T>* picker = nullptr;

    using c_ui_element_named_picker_base::c_ui_element_named_picker_base;

protected:
    c_ui_element_composite_ext* make_picker(float x_offset, float y_offset, float box_width, float box_height) override
    {
        picker = new c_ui_element_dropdown_list<T>(x_offset, y_offset, box_width, box_height, 0, event_id, 0.42f);
        return picker;
    }
};

extern template class c_ui_element_named_dropdown_list<unsigned int>;
