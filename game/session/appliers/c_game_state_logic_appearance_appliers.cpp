/*
 * Applies the events for a player's emotes and wardrobe visits. Entering and leaving only request
 * a game state on the peer whose own player it is, while the look that comes with leaving is
 * stored on the player's record on any peer that has one. If that player's character is live, it
 * is then rebuilt from the record.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/data/character_appearance.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::apply_play_emote_index(uint16_t peer_id, int32_t emote_index,
                                                const server_event_applier_context& context)
{
    // An emote for a player without a live character is dropped, not kept for later.
    c_scene_object_character* character =
        applier_live_character(scene->find_joining_player_record(*context.session, peer_id));
    if (character == nullptr)
        return;
    c_character_animator& animator = character->animator;
    animator.set_override_clip(animator.get_emote_entry(emote_index));
}

void c_game_state_logic::apply_use_wardrobe(uint16_t peer_id, const server_event_applier_context& context)
{
    if (peer_id == context.session->own_peer_id)
        context.game_state_switch->requested = game_state_index_character_editor;
}

void c_game_state_logic::apply_leave_wardrobe(uint16_t peer_id, const mm_byte_buffer& appearance,
                                              const server_event_applier_context& context)
{
    // This peer's player leaves the wardrobe whatever else of the event applies.
    if (peer_id == context.session->own_peer_id)
        context.game_state_switch->requested = game_state_index_simulation;
    dynamic_object_data* record = scene->find_joining_player_record(*context.session, peer_id);
    if (record == nullptr)
        return;
    // Read apart first: half of a look applied would dress the character in pieces of two.
    mm_document document(mm_document_binary, 0);
    document.from_buffer(appearance);
    character_appearance chosen;
    chosen.serialise(document, nullptr);
    // The failure flag is read only after serialise, so it covers the fields as well as the
    // buffer.
    if (document.failed())
        return;
    record->visual_data.assign(chosen);
    record->visual_data.is_changed = true;

    c_scene_object_character* character = record->state == 4 ? applier_live_character(record) : nullptr;
    if (character == nullptr || character->appearance == nullptr)
        return;
    // The character may point straight at the record's look, which is already up to date then;
    // only a separate copy needs the assignment.
    if (character->appearance != &record->visual_data)
        character->appearance->assign(record->visual_data);
    // Without resources or files the new look is still stored, but the visible model is left
    // alone.
    if (context.resources == nullptr || context.files == nullptr)
        return;
    character->load_rig(*context.resources, *context.files);
    // The outfit comes from the record's inventory slot, not from the look received.
    character->apply_appearance(*context.resources, *context.files,
                                record->inventory_data.slots[c_character_inventory::outfit_slot]);
}
