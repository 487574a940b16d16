#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list_base.h"

// The dropdown value picker for values of T: the options' values in the order they were
// added, beside their labels. Add options only after the dropdown is attached (its init
// made the list). T is compared with ==: numbers by value, strings by their bytes,
// records field by field as their operator== says.
template <class T>
class c_ui_element_dropdown_list : public c_ui_element_dropdown_list_base
{
public:
    mm_queue<T> values;

    using c_ui_element_dropdown_list_base::c_ui_element_dropdown_list_base;

    // Appends an option and its row; nothing before init.
    void add_option(mm_ui_context& ctx, const T& value, const mm_string& option_label)
    {
        if (list_box_element == nullptr)
            return;
        values.push_back(value);
        add_option_label(ctx, option_label);
    }

    // Silently selects the first option holding the value; a value no option holds changes
    // nothing.
    void set_value(mm_ui_context& ctx, const T& value)
    {
        for (uint32_t i = 0; i < values.size(); ++i)
            if (values.get(i) == value)
            {
                select_index(ctx, i);
                return;
            }
    }

    // The selected option's value; T's default on a dropdown without options.
    T get_value() const { return selected_index < values.size() ? values.get(selected_index) : T(); }
};

// The instances of the engine's own value types are compiled once, in the library; the
// owners of other value types instantiate theirs.
extern template class c_ui_element_dropdown_list<unsigned char>;
extern template class c_ui_element_dropdown_list<int>;
extern template class c_ui_element_dropdown_list<unsigned int>;
