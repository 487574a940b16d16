#pragma once

#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_picker_base.h"

// A property row that picks a T with an arrow selector. Every commit writes the selected
// value and calls the change callback, whether or not the value changed.
template <class T>
class c_ui_properties_element_selector : public c_ui_properties_element_picker_base
{
public:
    // The edited variable; not owned, it must outlive the row.
    T* bound = nullptr;
    // Owned child made by init; the panel code adds its options and selects the value.
    c_ui_element_selector<T>* picker = nullptr;

    c_ui_properties_element_selector(const mm_string& row_label, T* bound_value)
        : c_ui_properties_element_picker_base(row_label), bound(bound_value)
    {
    }

    // Nothing while the selector has no option to read.
    void commit_value(mm_platform&, mm_ui_context& ctx, c_audio_manager*) override
    {
        if (bound == nullptr || picker == nullptr || picker->values.empty())
            return;
        *bound = picker->get_value();
        notify_change(ctx);
    }

protected:
    c_ui_element_composite_ext* make_picker(float x_offset, float box_width, float box_height) override
    {
        picker = new c_ui_element_selector<T>(x_offset, 0.0f, box_width, box_height, 3, 0);
        return picker;
    }
};

// The instances of the engine's own value types are compiled once, in the library; the
// owners of other value types instantiate theirs.
extern template class c_ui_properties_element_selector<bool>;
extern template class c_ui_properties_element_selector<unsigned char>;
extern template class c_ui_properties_element_selector<int>;
extern template class c_ui_properties_element_selector<unsigned int>;
extern template class c_ui_properties_element_selector<mm_string>;
