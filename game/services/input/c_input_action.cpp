/*
 * Turns an action's bindings into text for display and moves them through the archive. The text
 * functions name the first bound slot in a fixed order of precedence. `serialise` hands each
 * current field over with its own default, using two helpers that fit the fields to the integer
 * types the archive calls take.
 */
#include "game/services/input/c_input_action.h"

#include "game/services/input/input_binding_names.h"

namespace
{

const char* const unassigned = "unassigned";

// A 32-bit field in the archive's enumeration form.
void serialise_enum(mm_xml_archive& archive, mm_xml_node* element, const char* key, uint32_t& value,
                    uint32_t default_value)
{
    // The archive call takes a signed integer by reference, so the value passes through a local;
    // copying it back afterwards is what makes a read reach the field.
    int32_t as_int = int32_t(value);
    archive.serialise_enum(element, key, as_int, int32_t(default_value));
    value = uint32_t(as_int);
}

// A signed field through the unsigned 32-bit form, which keeps the low 32 bits either way.
void serialise_signed(mm_xml_archive& archive, mm_xml_node* element, const char* key, int32_t& value,
                      int32_t default_value)
{
    uint32_t as_unsigned = uint32_t(value);
    archive.serialise_u32(element, key, as_unsigned, uint32_t(default_value));
    value = int32_t(as_unsigned);
}

} // namespace

// An action bound to both a key and a pad button shows the key alone; the pad is named only when
// key and mouse button are both free.
mm_string c_input_action::get_binding_text() const
{
    if (key != input_key_none)
        return input_key_name(key);
    if (mouse_button != input_mouse_button_none)
        return input_mouse_button_name(mouse_button);
    return get_gamepad_text();
}

mm_string c_input_action::get_keyboard_text() const
{
    if (key != input_key_none)
        return input_key_name(key);
    return mouse_button == input_mouse_button_none ? mm_string(unassigned) : input_mouse_button_name(mouse_button);
}

// A button hides an axis bound at the same time. The pad index goes along because the name is
// asked for a particular pad.
mm_string c_input_action::get_gamepad_text() const
{
    if (gamepad_button != input_gamepad_button_none)
        return input_gamepad_button_name(pad_index, gamepad_button);
    return axis == input_axis_none ? mm_string(unassigned) : input_gamepad_axis_name(pad_index, axis);
}

// The defaults must be in place before a read, since missing attributes take them. A binding left
// at its default is not stored, so it follows the default if that changes later.
void c_input_action::serialise(mm_xml_archive& archive, mm_xml_node* element)
{
    serialise_enum(archive, element, "key", key, default_key);
    serialise_enum(archive, element, "mouse", mouse_button, default_mouse_button);
    serialise_enum(archive, element, "pad", gamepad_button, default_gamepad_button);
    serialise_signed(archive, element, "axis", axis, default_axis);
    serialise_signed(archive, element, "pad_index", pad_index, default_pad_index);
    archive.serialise_bool(element, "invert", invert, default_invert);
}

// The strings are assigned, so `destination` must already be a constructed object. A field added
// to the class needs its line here too, or the destination keeps its old value.
void c_input_action::copy_construct(c_input_action& destination, const c_input_action& source)
{
    destination.name = source.name;
    destination.id = source.id;
    destination.category = source.category;
    destination.display_text = source.display_text;
    destination.key = source.key;
    destination.default_key = source.default_key;
    destination.mouse_button = source.mouse_button;
    destination.default_mouse_button = source.default_mouse_button;
    destination.gamepad_button = source.gamepad_button;
    destination.default_gamepad_button = source.default_gamepad_button;
    destination.pad_index = source.pad_index;
    destination.default_pad_index = source.default_pad_index;
    destination.axis = source.axis;
    destination.default_axis = source.default_axis;
    destination.invert = source.invert;
    destination.default_invert = source.default_invert;
    destination.is_axis = source.is_axis;
    destination.gamepad_bindable = source.gamepad_bindable;
}
