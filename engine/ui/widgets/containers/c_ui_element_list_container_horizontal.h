#pragma once

#include "engine/ui/widgets/containers/c_ui_element_list_container.h"

// Places its items left to right with a fixed gap, hidden ones too, and takes their total
// width and the largest height.
class c_ui_element_list_container_horizontal : public c_ui_element_list_container
{
public:
    using c_ui_element_list_container::c_ui_element_list_container;

    void layout(mm_ui_context& ctx) override;
};
