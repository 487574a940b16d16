/*
 * Small lookups behind the editor's keys: a binding test and a table of rotations.
 */
#include "game/editors/vehicle/input/editor_key_actions.h"

#include "game/services/input/c_input_bindings.h"

bool editor_key_is_action(const char* name, e_key_code key)
{
    const c_input_action* action = input_get_bindings().find_by_name(mm_string(name));
    // An unknown action name gives false.
    return action != nullptr && action->key == uint32_t(key);
}

mm_mat3_s32 editor_key_quarter_turn(uint32_t axis)
{
    static const mm_mat3_s32 turns[3] = {mm_mat3_s32{{1, 0, 0, 0, 0, -1, 0, 1, 0}},
                                         mm_mat3_s32{{0, 0, 1, 0, 1, 0, -1, 0, 0}},
                                         mm_mat3_s32{{0, -1, 0, 1, 0, 0, 0, 0, 1}}};
    // An axis above 2 falls back to the x turn.
    return turns[axis < 3 ? axis : 0];
}
