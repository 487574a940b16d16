#pragma once

#include <cstdint>

class c_ui_element_capsule;
class c_ui_element_capsule_vertical;
class c_ui_toggle_group;

// The on/off part of the toggle buttons: the state, the group the toggle belongs to and the
// accent bar that shows the state along one edge of the button.
class c_ui_element_toggle_interface
{
public:
    // The bar for indicator sides 0 and 1, or for sides 2 and 3; owned children of the
    // button, made by its init.
    c_ui_element_capsule* indicator = nullptr;
    c_ui_element_capsule_vertical* indicator_vertical = nullptr;
    // The bar's edge: 0 top, 1 bottom, 2 left, 3 right; any other value shows no bar.
    int32_t indicator_side = 0;
    // Not owned; may be null. The group must outlive the toggle's membership.
    c_ui_toggle_group* group = nullptr;
    uint8_t toggled = 0;

    c_ui_element_toggle_interface(int32_t side, c_ui_toggle_group* toggle_group)
        : indicator_side(side), group(toggle_group)
    {
    }
    virtual ~c_ui_element_toggle_interface() = default;
    c_ui_element_toggle_interface(const c_ui_element_toggle_interface&) = delete;
    c_ui_element_toggle_interface& operator=(const c_ui_element_toggle_interface&) = delete;

    // Stores the state and nothing else: no notification, no command; the bar follows in
    // the next updates.
    virtual void set_toggled(bool value) { toggled = value ? 1 : 0; }
    virtual bool is_toggled() { return toggled != 0; }
};
