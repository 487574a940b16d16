/*
 * Answers the UI's questions from the localisation table and from the shared input bindings,
 * looked up afresh on each call.
 */
#include "game/services/c_ui_services.h"

#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"

mm_string c_ui_services::get_text(uint32_t id) const
{
    return localisation_get_text(id);
}

bool c_ui_services::get_action_binding_text(const mm_string& action_name, mm_string& text) const
{
    const c_input_action* action = input_get_bindings().find_by_name(action_name);
    // An unknown name leaves `text` as the caller had it.
    if (action == nullptr)
        return false;
    text = action->get_binding_text();
    return true;
}

bool c_ui_services::is_action_pad_button(const mm_string& action_name, int32_t pad_index, uint32_t button) const
{
    // Like the bindings' own pad lookup, pad -1 (no pad) never matches.
    const c_input_action* action = input_get_bindings().find_by_name(action_name);
    // An action without a pad also holds -1, so comparing the pads alone would let "no pad" match
    // it.
    return action != nullptr && pad_index != input_pad_none && action->pad_index == pad_index &&
           action->gamepad_button == button;
}
