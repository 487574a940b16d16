#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_rectangle;

// A thin line across the row between groups of rows.
class c_ui_properties_element_divider : public c_ui_properties_element
{
public:
    c_ui_element_rectangle* rule = nullptr;

    void init(mm_ui_context& ctx) override;
};
