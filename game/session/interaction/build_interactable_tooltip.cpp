/*
 * Builds the tooltip in two stages: a gate on the viewer and the label level, then a context with
 * the key prompts and flags that the label functions read. Whether a vehicle component is hovered
 * decides which label function appends the text. The label helpers in between add plain or
 * localised text.
 */
#include "game/session/interaction/build_interactable_tooltip.h"

#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/c_application_data.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/interaction/interactable_label_context.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"

namespace
{

// The null test comes first because the switch reads the viewer, and the caller dereferences it
// once this has returned true.
bool interactable_tooltip_gate(const c_scene_object_character* viewer, int32_t label_level)
{
    if (viewer == nullptr || label_level < 1)
        return false;
    switch (viewer->attachment_state)
    {
    case character_attachment_none:
    case character_attachment_seated:
    case character_attachment_carrying_character:
    case character_attachment_carrying_creature:
        return true;
    default:
        return false;
    }
}

// An action that is not found gives "[]", so the brackets are there either way.
mm_string interactable_key_prompt(const char* action)
{
    mm_string out("[");
    if (const c_input_action* found = input_get_bindings().find_by_name(mm_string(action)))
        out.append(found->get_binding_text());
    out.push_back(']');
    return out;
}

} // namespace

mm_string label_text(uint32_t id)
{
    return localisation_get_text(id);
}

void label_add(mm_string& out, const char* text)
{
    out.append(mm_string(text));
}

void label_add(mm_string& out, uint32_t text_id)
{
    out.append(localisation_get_text(text_id));
}

// With no session or no local player there are no rights; otherwise being admin or being
// authorised is enough.
bool label_workbench_rights(const interactable_label_context& context)
{
    // The own player's record holds the rights, as for using the workbench.
    const c_network_player* peer =
        context.network_session != nullptr ? context.network_session->local_player : nullptr;
    return peer != nullptr && (peer->is_admin || peer->is_authorised);
}

mm_string& build_interactable_tooltip(c_game_state_logic& logic, mm_string& out, c_event_logic_to_game_queue& queue,
                                      const c_scene_object_character* viewer, mm_network_api* network_session,
                                      uint8_t& interactable, uint8_t& hide_text,
                                      const c_application_data* application_data, int32_t label_level)
{
    if (!interactable_tooltip_gate(viewer, label_level))
        return out;
    // The initialisers go by position, so they must follow the order of the context's fields. The
    // remaining fields are filled in below, before a label function reads them.
    interactable_label_context context{logic, queue, *viewer, network_session, interactable, hide_text, false, 0,
                                       {}, {}, {}, {}, {}, {}};
    context.hints = application_data != nullptr && application_data->persistent.hud_pinned_keybind_hints;
    context.label_level = label_level;
    context.key_left = interactable_key_prompt("action_interact_left");
    context.key_right = interactable_key_prompt("action_interact_right");
    context.key_seat = interactable_key_prompt("action_use_seat");
    context.key_workbench = interactable_key_prompt("action_return_to_workbench");
    context.key_use = interactable_key_prompt("action_equipment_use");
    // Right key first, then left, then a space: "[E]" and "[Q]" give "[E][Q] ".
    context.both = context.key_right.concat(context.key_left).concat_c_string(" ");
    // A hovered component takes precedence; the scene object is considered only when there is
    // none.
    if (logic.hovered_component == nullptr)
        interactable_label_scene_object(context, out);
    else
        interactable_label_block(context, out);
    return out;
}
