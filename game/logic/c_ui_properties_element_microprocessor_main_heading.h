#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/properties/c_ui_properties_element.h"

#include <cstdint>

class c_ui_element_heading;
class c_ui_element_point_button;

// The head of a placed microcontroller's panel: the design's name as a heading and, at its
// right, the button that opens the design in the microcontroller editor.
class c_ui_properties_element_microprocessor_main_heading : public c_ui_properties_element
{
public:
    // The command the edit button sends on release.
    static constexpr uint32_t command_edit = 98;
    static constexpr float button_diameter = 0.075f;

    // Children made by init; the element tree owns them.
    c_ui_element_heading* heading = nullptr;
    c_ui_element_point_button* edit_button = nullptr;
    mm_string title;

    explicit c_ui_properties_element_microprocessor_main_heading(const mm_string& heading_title);

    // The heading beside the button; the element is as tall as the taller of the two.
    void init(mm_ui_context& ctx) override;
};
