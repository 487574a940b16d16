#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_text;

// What the labelled pickers share: a caption in the upper half of the box and a picker in
// the lower half, both the full width; the alpha goes to both. The owning screen fills,
// sets and reads the picker itself; its notifications climb through this widget to its
// handler.
class c_ui_element_named_picker_base : public c_ui_element_composite_ext
{
public:
    mm_string label;
    // Handed to the picker as the code it pushes; 0 for none.
    uint32_t event_id = 0;
    // Owned child made by init.
    c_ui_element_text* label_text = nullptr;

    c_ui_element_named_picker_base(float x_offset, float y_offset, float box_width, float box_height,
                                   uint32_t anchor_kind, const mm_string& caption, uint32_t command);

    // The caption, then the picker that make_picker gives.
    void init(mm_ui_context& ctx) override;
    // Caption and picker at the alpha; alpha 0 hides the widget.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

protected:
    // A new picker of the given box for the lower half (anchor 0), not yet attached.
    virtual c_ui_element_composite_ext* make_picker(float x_offset, float y_offset, float box_width,
                                                    float box_height) = 0;
    // The picker made by init, or null before it.
    c_ui_element_composite_ext* picker_element = nullptr;
};
