/*
 * Appends every scroll, hover and click callback to one shared list in order of arrival, so that a
 * test can check afterwards which element sent what. Nothing here empties the list.
 */
#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <string>
#include <vector>

// A screen over the root's lower-left corner that notes every notification reaching it.
class noting_handler : public c_ui_element_composite_ext
{
public:
    noting_handler() : c_ui_element_composite_ext(0.0f, 0.0f, 3.0f, 2.0f, 6, mm_color8{}) {}

    struct note
    {
        std::string kind;
        // Not owned: only the address is kept, so it must not be followed once the sender is
        // destroyed.
        c_ui_element_composite_ext* sender;
        // Carries a value for a scroll only; hover and click store 0.
        int32_t wheel;
    };
    std::vector<note> notes;

    void on_child_scroll(mm_ui_context&, c_ui_element_composite_ext* sender, int32_t wheel) override
    {
        notes.push_back({"scroll", sender, wheel});
    }
    void on_child_hover(mm_ui_context&, c_ui_element_composite_ext* sender, c_ui_element_composite_ext*,
                        uint32_t) override
    {
        notes.push_back({"hover", sender, 0});
    }
    void on_child_click(mm_ui_context&, c_ui_element_composite_ext* sender, uint32_t) override
    {
        notes.push_back({"click", sender, 0});
    }
};
