#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"

#include "engine/ui/widgets/buttons/c_ui_element_toggle_interface.h"

void c_ui_toggle_group::turn_off_others(c_ui_element_toggle_interface* member)
{
    for (c_ui_element_toggle_interface* other : members)
        if (other != member && other->is_toggled())
            other->set_toggled(false);
}

void c_ui_toggle_group::toggle(mm_ui_context&, c_ui_element_toggle_interface* member)
{
    turn_off_others(member);
    if (member == nullptr)
        return;
    member->set_toggled(exclusive ? true : !member->is_toggled());
}

void c_ui_toggle_group::set_toggled(mm_ui_context&, c_ui_element_toggle_interface* member, bool value)
{
    turn_off_others(member);
    if (member != nullptr)
        member->set_toggled(value);
}

void c_ui_toggle_group::remove(c_ui_element_toggle_interface* member)
{
    for (uint32_t i = 0; i < members.size(); ++i)
    {
        if (members.get(i) == member)
        {
            members.erase_swap_last(i);
            return;
        }
    }
}
