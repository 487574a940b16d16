/*
 * Turns input codes and category numbers into display text. Keys and mouse buttons index fixed
 * arrays after a range check, while the gamepad functions share pad_input_name, which joins
 * localised words and numbers. Localised text is fetched anew on each call and nothing is cached
 * here.
 */
#include "game/services/input/input_binding_names.h"

#include "engine/platform/e_key_code.h"
#include "game/services/input/input_action_defaults.h"
#include "game/services/localisation/c_localisation_table.h"

#include <iterator>

namespace
{

constexpr uint32_t text_pad = 846;
constexpr uint32_t text_button = 847;
constexpr uint32_t text_axis = 848;
constexpr uint32_t text_none = 491;

// Indexed by key code, so the order matters: "a" is entry 22 because 12 symbols and 10 digits come
// before it. The assertion below checks the count, not the order.
const char* const key_names[] = {
    "space", "'", ",", "-", ".", "/", ";", "=", "[", "\\", "]", "`",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "escape", "enter", "tab", "backspace", "insert", "delete", "left", "right", "down", "up",
    "page down", "page up", "home", "end", "capslock", "scroll lock", "num lock", "printscr", "pause",
    "num 0", "num 1", "num 2", "num 3", "num 4", "num 5", "num 6", "num 7", "num 8", "num 9",
    "num .", "num /", "num *", "num -", "num +", "num enter", "num =",
    "lshift", "lctrl", "lalt", "lsuper", "rshift", "rctrl", "ralt", "rsuper", "menu",
};

static_assert(std::size(key_names) == key_code_count, "one name per key code");

const char* const mouse_button_names[8] = {"lmb", "rmb", "mmb", "mb4", "mb5", "mb6", "mb7", "mb8"};

// Indexed by e_input_category: input_category_ui, 6, picks 2029.
const uint32_t category_text_ids[input_category_count] = {1056, 402, 843, 877, 576, 844, 2029, 2098, 118};

// text(word_id) + " " + (pad + 1) + " " + text(kind_id) + " " + (index + 1)
mm_string pad_input_name(int32_t pad_index, uint32_t kind_text, int32_t index)
{
    mm_string name = localisation_get_text(text_pad);
    name.push_back(' ');
    // The addition is unsigned, so even the largest pad index can't overflow.
    name.append(mm_string::construct_from_u64(uint64_t(uint32_t(pad_index) + 1u)));
    name.push_back(' ');
    name.append(localisation_get_text(kind_text));
    name.push_back(' ');
    name.append(mm_string::construct_format_int(index + 1, "%d"));
    return name;
}

} // namespace

mm_string input_key_name(uint32_t key)
{
    return mm_string(key < key_code_count ? key_names[key] : "invalid_key");
}

mm_string input_mouse_button_name(uint32_t button)
{
    return mm_string(button < 8 ? mouse_button_names[button] : "invalid_key");
}

mm_string input_gamepad_button_name(int32_t pad_index, uint32_t button)
{
    // There is no none case here, unlike the axis name, so callers check for an unbound button
    // first.
    return pad_input_name(pad_index, text_button, int32_t(button));
}

mm_string input_gamepad_axis_name(int32_t pad_index, int32_t axis)
{
    // One none value is enough: an axis without a pad, or a pad without an axis, counts as
    // unbound.
    if (pad_index == input_pad_none || axis == input_axis_none)
        return localisation_get_text(text_none);
    return pad_input_name(pad_index, text_axis, axis);
}

mm_string input_category_name(uint32_t category)
{
    return category < input_category_count ? localisation_get_text(category_text_ids[category]) : mm_string();
}
