/*
 * Decides whether a viewer qualifies for an interactable tooltip, and hands the caller's own
 * string back by reference.
 */
#include "game/session/build_interactable_tooltip.h"

#include "game/world/characters/c_scene_object_character.h"

namespace
{

bool interactable_tooltip_gate(const c_scene_object_character* viewer, int32_t label_level)
{
    // The null test has to come first, since the attachment state is read through viewer; a label
    // level of 0 or less turns tooltips off.
    if (viewer == nullptr || label_level < 1)
        return false;
    // Only these four states pass, so an attachment state added later is refused until it is
    // listed here.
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

} // namespace

mm_string& build_interactable_tooltip(c_game_state_logic& logic, mm_string& out, c_event_logic_to_game_queue& queue,
                                      const c_scene_object_character* viewer, mm_network_api* network_session,
                                      uint8_t& interactable, uint8_t& hide_text,
                                      const c_application_data* application_data, int32_t label_level)
{
    (void)logic, (void)queue, (void)network_session, (void)interactable, (void)hide_text, (void)application_data;
    // A refusal does not clear out, so text the caller already had in it stays.
    if (!interactable_tooltip_gate(viewer, label_level))
        return out;
    // The hovered target's rules write here.
    return out;
}
