#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

// Bundles widgets for layout without standing between them and the handler above: the
// notifications of its children go on with the sender they came with.
class c_ui_element_group : public c_ui_element_composite_ext
{
public:
    using c_ui_element_composite_ext::c_ui_element_composite_ext;

    // Passes the wheel on with the sender it came with.
    void on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t wheel) override;
    // Passes the hover on with the sender it came with.
    void on_child_hover(mm_ui_context& ctx, c_ui_element_composite_ext* sender, c_ui_element_composite_ext* element,
                        uint32_t arg) override;
    // Passes the click on with the sender it came with.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
};
