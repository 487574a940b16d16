#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

class microprocessor_definition;

// The design view: the block's size, its inputs and outputs, its symbol, name and
// description. This first version is the empty panel at its size; its parts come later.
class c_ui_vehicle_editor_microprocessor_design_view : public c_ui_element_view_container
{
public:
    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.52f;

    // Not owned: the design being edited.
    microprocessor_definition* definition = nullptr;

    c_ui_vehicle_editor_microprocessor_design_view();

    void set_definition(microprocessor_definition* design) { definition = design; }
    // The panel's rows emptied.
    void clear(mm_ui_context& ctx);
    // The panel's rows rebuilt from the design.
    void refresh_from_definition(mm_ui_context& ctx);
};
