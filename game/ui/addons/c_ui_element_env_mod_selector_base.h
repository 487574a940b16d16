#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

// A control of an addon's property panel; its kind tells what it hands to the new game.
class c_ui_element_env_mod_selector_base : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t type_checkbox = 0;
    static constexpr uint32_t type_slider = 1;
    static constexpr uint32_t type_text = 2;

    using c_ui_element_composite_ext::c_ui_element_composite_ext;

    // The kind of control: checkbox, slider or text.
    virtual uint32_t get_type() const = 0;
};
