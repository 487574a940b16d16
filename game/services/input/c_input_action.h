#pragma once

#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"
#include "game/services/input/input_action_defaults.h"

#include <cstdint>

// One named input action of the bindings table: a key or a mouse button, and a gamepad
// button or (for axis actions) a gamepad axis of one pad, each with the default it resets
// to. Consumers compare incoming events with the current fields directly.
class c_input_action
{
public:
    // The element name in "save.xml" and the name texts use to refer to the action.
    mm_string name;
    uint32_t id = 0;
    uint32_t category = input_category_miscellaneous;
    // The localised name shown in the controls screen.
    mm_string display_text;
    uint32_t key = input_key_none;
    uint32_t default_key = input_key_none;
    uint32_t mouse_button = input_mouse_button_none;
    uint32_t default_mouse_button = input_mouse_button_none;
    uint32_t gamepad_button = input_gamepad_button_none;
    uint32_t default_gamepad_button = input_gamepad_button_none;
    // The pad of the gamepad button and of the axis.
    int32_t pad_index = input_pad_none;
    int32_t default_pad_index = input_pad_none;
    int32_t axis = input_axis_none;
    int32_t default_axis = input_axis_none;
    // The consumer negates the axis value.
    bool invert = false;
    bool default_invert = false;
    // The controls screen shows an axis row (axis and invert) instead of a key row.
    bool is_axis = false;
    // False for the vehicle editor's actions.
    bool gamepad_bindable = true;

    // The current binding: the key, else the mouse button, else the gamepad button, else the
    // axis; "unassigned" when there is none.
    mm_string get_binding_text() const;
    // The key, else the mouse button; "unassigned" when neither is bound.
    mm_string get_keyboard_text() const;
    // The gamepad button, else the axis; "unassigned" when neither is bound.
    mm_string get_gamepad_text() const;

    // The attributes "key", "mouse", "pad", "axis", "pad_index" and "invert" of the action's
    // element, each written only when it differs from its default; reading sets a missing one
    // back to its default. "axis" and "pad_index" travel as unsigned 32-bit numbers, so -1 is
    // 4294967295.
    void serialise(mm_xml_archive& archive, mm_xml_node* element);

    // Every field of `source` into `destination`, one by one (name and display text copied).
    static void copy_construct(c_input_action& destination, const c_input_action& source);
};
