#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

class c_microprocessor_component_base;

// The Lua script editor of one node. This first version is the empty panel at its size
// holding the node it is bound to; its page comes later.
class c_ui_microprocessor_editor_script_editor : public c_ui_element_view_container
{
public:
    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.66f;

    // Not owned; null when no node is bound.
    c_microprocessor_component_base* node = nullptr;

    c_ui_microprocessor_editor_script_editor();

    // Binds the node (null: none).
    void set_script(mm_ui_context& ctx, c_microprocessor_component_base* bound);
};
