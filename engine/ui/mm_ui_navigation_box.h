#pragma once

#include "engine/templates/mm_queue_owned.h"

class mm_ui_element;

// A rectangle the gamepad hover can move to, in the root's centred UI coordinates. Boxes
// are opened by elements that are navigation boxes and claimed by the next navigation
// target; the element stays null until then.
struct mm_ui_navigation_box
{
    mm_ui_element* element = nullptr;
    float centre_x = 0.0f;
    float centre_y = 0.0f;
    float half_width = 0.0f;
    float half_height = 0.0f;
};

// The boxes of one collection; the list deletes its boxes.
using mm_ui_navigation_box_list = mm_queue_owned<mm_ui_navigation_box>;
