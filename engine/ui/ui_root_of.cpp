/*
 * Climbs the parent links; the cast gives null when the topmost element is no mm_ui.
 */
#include "engine/ui/ui_root_of.h"

#include "engine/ui/mm_ui.h"

mm_ui* ui_root_of(mm_ui_element& element)
{
    mm_ui_element* top = &element;
    while (top->parent != nullptr)
        top = top->parent;
    return dynamic_cast<mm_ui*>(top);
}
