#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list_base.h"
#include "engine/ui/widgets/properties/c_ui_properties_element.h"

// What the property rows that pick one value out of a list share whatever the value type:
// the label in the label column and the picker in the control column, vertically centred
// when a wrapping label makes the row taller, and the owner's change callback. The panel
// code fills the picker's options and selects the bound value right after adding the row;
// from then on the picker is the source of truth and every commit writes its value back.
class c_ui_properties_element_picker_base : public c_ui_properties_element
{
public:
    using change_callback_function = c_ui_element_dropdown_list_base::change_callback_function;

    mm_string label;
    // Owned child made by init.
    c_ui_element_text* label_text = nullptr;
    // Called by the commits as each row kind says; set by the owner (null: none).
    change_callback_function on_change = nullptr;
    void* user_data = nullptr;

    explicit c_ui_properties_element_picker_base(const mm_string& row_label);

    // The label, then the picker that make_picker gives; the row grows to the label.
    void init(mm_ui_context& ctx) override;

protected:
    // A new picker for the control column's box (anchor 3), not yet attached.
    virtual c_ui_element_composite_ext* make_picker(float x_offset, float box_width, float box_height) = 0;
    // Calls the change callback when there is one.
    void notify_change(mm_ui_context& ctx) const;

    // The picker made by init, or null before it.
    c_ui_element_composite_ext* picker_element = nullptr;
};
