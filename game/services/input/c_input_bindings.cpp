/*
 * Builds the table of input actions, finds entries by binding or by name, and resets, relabels,
 * saves and loads them. An action's index decides where its defaults come from: two tables of
 * defaults enclose a run of hotkeys whose values are worked out from their number. The constructor
 * sets the names that `serialise` uses as element names and the defaults that resetting and
 * loading fall back on.
 */
#include "game/services/input/c_input_bindings.h"

#include "game/services/localisation/c_localisation_table.h"

namespace
{

// Maps a table index to its entry in the defaults, or to null for a hotkey. The index just past
// the last hotkey becomes entry 0 of the second table. The index is not checked against
// `input_action_count`, so the caller must stay below it.
const input_action_default* default_of(uint32_t index)
{
    if (index < input_hotkey_first)
        return &input_actions_before_hotkeys[index];
    if (index >= input_hotkey_first + input_hotkey_count)
        return &input_actions_after_hotkeys[index - input_hotkey_first - input_hotkey_count];
    return nullptr;
}

bool in_category(const c_input_action& action, uint32_t category)
{
    return category == input_category_any || action.category == category;
}

// "Hotkey" + " " + n in the current language.
mm_string hotkey_text(uint32_t n)
{
    mm_string text = localisation_get_text(input_hotkey_text_id);
    text.push_back(' ');
    text.append(mm_string::construct_format_int(int32_t(n), "%d"));
    return text;
}

// Current and default values are set together, so a new action starts out at its defaults.
// `invert` is not set here and keeps the class's initial false.
void set_defaults(c_input_action& action, const input_action_default& defaults)
{
    action.name.assign_c_string(defaults.name);
    action.category = defaults.category;
    action.display_text = localisation_get_text(defaults.text_id);
    action.key = action.default_key = defaults.key;
    action.mouse_button = action.default_mouse_button = defaults.mouse_button;
    action.gamepad_button = action.default_gamepad_button = defaults.gamepad_button;
    action.pad_index = action.default_pad_index = defaults.pad_index;
    action.axis = action.default_axis = defaults.axis;
    action.is_axis = defaults.is_axis;
    action.gamepad_bindable = defaults.gamepad_bindable;
}

// `n` counts from 1. Hotkey 3 gets `key_0 + 3`, the digit key "3", which relies on the digit key
// codes being consecutive. Hotkeys beyond the vehicle ones get no key, and none gets a pad button,
// although the pad index is set to 0.
void set_hotkey(c_input_action& action, uint32_t n)
{
    char name[32];
    input_hotkey_name(n, name);
    action.name.assign_c_string(name);
    action.category = n <= input_hotkey_vehicle_count ? input_category_vehicle : input_category_hotas;
    action.display_text = hotkey_text(n);
    action.pad_index = action.default_pad_index = 0;
    // Hotkeys 1 to 6 sit on the digit keys "1" to "6".
    if (n <= input_hotkey_vehicle_count)
        action.key = action.default_key = key_0 + n;
}

} // namespace

c_input_bindings::c_input_bindings()
{
    for (uint32_t i = 0; i < input_action_count; ++i)
    {
        // The id is the table index, and the same index selects the defaults.
        actions[i].id = i;
        if (const input_action_default* defaults = default_of(i))
            set_defaults(actions[i], *defaults);
        else
            set_hotkey(actions[i], i - input_hotkey_first + 1);
    }
}

// The first match in table order wins when several actions share a key. The pointer leads into the
// table itself, so a change made through it changes the binding.
c_input_action* c_input_bindings::find_by_key(uint32_t key, uint32_t category)
{
    for (c_input_action& action : actions)
        if (action.key == key && in_category(action, category))
            return &action;
    return nullptr;
}

c_input_action* c_input_bindings::find_by_mouse_button(uint32_t button, uint32_t category)
{
    for (c_input_action& action : actions)
        if (action.mouse_button == button && in_category(action, category))
            return &action;
    return nullptr;
}

c_input_action* c_input_bindings::find_by_gamepad(int32_t pad_index, uint32_t button, uint32_t category)
{
    // Actions without a pad hold this same value, so going on would let an event from no pad match
    // them.
    if (pad_index == input_pad_none)
        return nullptr;
    for (c_input_action& action : actions)
        if (action.pad_index == pad_index && action.gamepad_button == button && in_category(action, category))
            return &action;
    return nullptr;
}

// Gives null for an unknown name. The comparison uses the internal name, not the localised display
// text, so the result does not depend on the language.
const c_input_action* c_input_bindings::find_by_name(const mm_string& name) const
{
    for (const c_input_action& action : actions)
        if (action.name.equals(name))
            return &action;
    return nullptr;
}

// Whole actions are copied, including their defaults, names and display texts, so a later reset of
// this table goes back to the other table's defaults.
void c_input_bindings::assign(const c_input_bindings& other)
{
    if (&other == this)
        return;
    for (uint32_t i = 0; i < input_action_count; ++i)
        actions[i] = other.actions[i];
}

// Only the bindings go back; names, ids, categories and display texts stay.
void c_input_bindings::reset_to_defaults()
{
    for (c_input_action& action : actions)
    {
        action.key = action.default_key;
        action.mouse_button = action.default_mouse_button;
        action.gamepad_button = action.default_gamepad_button;
        action.pad_index = action.default_pad_index;
        action.axis = action.default_axis;
        action.invert = action.default_invert;
    }
}

// The actions hold their display texts as strings fetched earlier, so a change of language shows
// in them only after this call. Bindings are left alone.
void c_input_bindings::refresh_display_texts()
{
    for (uint32_t i = 0; i < input_action_count; ++i)
    {
        if (const input_action_default* defaults = default_of(i))
            actions[i].display_text = localisation_get_text(defaults->text_id);
        else
            actions[i].display_text = hotkey_text(i - input_hotkey_first + 1);
    }
}

// An action whose element comes back null is skipped and keeps its present binding, whereas an
// attribute missing from an element that is there goes back to its default.
void c_input_bindings::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    for (c_input_action& action : actions)
    {
        if (mm_xml_node* element = archive.child_element(node, action.name.c_str()))
            action.serialise(archive, element);
    }
}

c_input_bindings& input_get_bindings()
{
    // Built on the first call, which also fetches the display texts; if the language is set after
    // that, `refresh_display_texts` has to follow.
    static c_input_bindings bindings;
    return bindings;
}
