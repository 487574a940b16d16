#pragma once

#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container_base.h"

// The hints of one editor, stacked bottom-up while they are open or still animating. A
// hint that has finished closing leaves the stack and the ones above slide down.
class c_ui_help_popup_container : public c_ui_element_composite_ext, public c_ui_help_popup_container_base
{
public:
    struct entry
    {
        // The hint's y.
        c_math_blend_value<float> position;
        c_ui_help_popup* popup = nullptr;
    };

    // One entry per hint ever added, in creation order; the hints are children.
    mm_queue<entry> entries;
    // Indices into `entries` of the stacked hints, oldest first.
    mm_queue<uint32_t> stack;
    uint32_t popup_anchor = 6;

    c_ui_help_popup_container(float x_offset, float y_offset, float box_width, float box_height);

    void init(mm_ui_context& ctx) override;
    // Slides the stacked hints to their places and drops the ones that finished closing.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Opening an idle hint puts it on top of the stack at once; a hint still rolling up
    // keeps its place. Hints of other containers are ignored.
    void set_popup_open(mm_ui_context& ctx, c_ui_help_popup* popup, bool open) override;

    // A new closed hint, not yet stacked.
    c_ui_help_popup* add_popup(mm_ui_context& ctx, const mm_string& text, bool slow);
    // The height of the hints in the stack that are open or animating, each with its gap.
    float get_stack_height() const;

private:
    // The hint's index in `entries`, -1 for a hint of another container.
    int32_t find_entry(const c_ui_help_popup* popup) const;
};
