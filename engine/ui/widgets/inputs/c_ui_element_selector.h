#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector_base.h"

// The left/right value picker for values of T: the options' values in the order they were
// added, beside their labels. Add options only after the selector is attached (its init
// made the strip); options are never removed. T is compared with ==: numbers by value,
// strings by their bytes, records field by field as their operator== says.
template <class T>
class c_ui_element_selector : public c_ui_element_selector_base
{
public:
    mm_queue<T> values;

    using c_ui_element_selector_base::c_ui_element_selector_base;

    // Appends an option; nothing before init.
    void add_option(mm_ui_context& ctx, const T& value, const mm_string& label)
    {
        if (strip == nullptr)
            return;
        add_label(ctx, label);
        values.push_back(value);
    }

    // Selects the first option holding the value; a value no option holds changes nothing.
    void set_value(const T& value, bool immediate)
    {
        for (uint32_t i = 0; i < values.size(); ++i)
            if (values.get(i) == value)
            {
                select(i, immediate);
                return;
            }
    }

    // The selected option's value; T's default on a selector without options.
    T get_value() const { return index < values.size() ? values.get(index) : T(); }
};

// The instances of the engine's own value types are compiled once, in the library; the
// owners of other value types (enumerations, records with operator==) instantiate theirs.
extern template class c_ui_element_selector<bool>;
extern template class c_ui_element_selector<unsigned char>;
extern template class c_ui_element_selector<int>;
extern template class c_ui_element_selector<unsigned int>;
extern template class c_ui_element_selector<float>;
extern template class c_ui_element_selector<mm_string>;
