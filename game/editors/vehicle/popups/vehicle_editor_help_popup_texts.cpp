/*
 * Builds a help popup's text by looking up its table entry, forming the key string and inserting
 * that into the localised hint. Bindings are read at the time of the call, so calling again picks
 * up a changed one.
 */
#include "game/editors/vehicle/popups/vehicle_editor_help_popup_texts.h"

#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"

#include <iterator>

namespace
{
// A help popup's key: a fixed text or the bindings of up to three actions, each in brackets.
struct help_popup_text
{
    uint32_t text_id;
    // When set, this is used as it stands and the actions are ignored.
    const char* fixed_key;
    const char* actions[3];
};
// The order is the popup index, which the editor's table of conditions must match.
constexpr help_popup_text help_popup_texts[] = {
    {1555, "[ctrl]", {}},
    {1559, "[shift]", {}},
    {1556, nullptr, {"action_editor_camera_set_origin"}},
    {1557, nullptr, {"action_editor_camera_set_origin"}},
    {1558, nullptr, {"action_editor_camera_set_origin"}},
    {1560, nullptr, {"action_editor_rotate_x", "action_editor_rotate_y", "action_editor_rotate_z"}},
    {1561, nullptr, {"action_editor_flip_x", "action_editor_flip_y", "action_editor_flip_z"}},
    {1562, nullptr, {"action_editor_show_hide_vehicle"}},
    {1563, "[ctrl]", {}},
    {1564, "[ctrl]", {}},
    {1565, "[ctrl]", {}},
    {1566, "[shift]", {}},
};

mm_string help_popup_key(const help_popup_text& entry)
{
    if (entry.fixed_key != nullptr)
        return mm_string(entry.fixed_key);
    mm_string key;
    for (const char* action : entry.actions)
    {
        if (action == nullptr)
            continue;
        // An action that is not found still adds its brackets, giving "[]". Three actions bound to
        // X, Y and Z give "[X][Y][Z]".
        const c_input_action* found = input_get_bindings().find_by_name(mm_string(action));
        const mm_string binding = found != nullptr ? found->get_binding_text() : mm_string();
        key = key.concat_c_string("[").concat(binding).concat_c_string("]");
    }
    return key;
}
} // namespace

mm_string vehicle_editor_help_popup_text(uint32_t index)
{
    // An index past the table gives an empty string.
    if (index >= std::size(help_popup_texts))
        return mm_string();
    const help_popup_text& entry = help_popup_texts[index];
    return localisation_get_text_insert(entry.text_id, help_popup_key(entry));
}
