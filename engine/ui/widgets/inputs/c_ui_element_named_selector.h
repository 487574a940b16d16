#pragma once

#include "engine/ui/widgets/inputs/c_ui_element_named_picker_base.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"

// A caption over an arrow selector of T, whose arrows push the caption's command code.
template <class T>
class c_ui_element_named_selector : public c_ui_element_named_picker_base
{
public:
    // The selector, an owned child made by init; the screen adds its options.
    c_ui_element_selector<T>* picker = nullptr;

    using c_ui_element_named_picker_base::c_ui_element_named_picker_base;

protected:
    c_ui_element_composite_ext* make_picker(float x_offset, float y_offset, float box_width, float box_height) override
    {
        picker = new c_ui_element_selector<T>(x_offset, y_offset, box_width, box_height, 0, event_id);
        return picker;
    }
};

extern template class c_ui_element_named_selector<bool>;
extern template class c_ui_element_named_selector<unsigned int>;
extern template class c_ui_element_named_selector<float>;
