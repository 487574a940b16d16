/*
 * Applies events about a character's equipment: inventory slots, reloads, the parachute and
 * transponder pulses. A character id or peer id is resolved to a dynamic object record, and
 * methods that act on the body go on from there to the live character. Slots and the parachute
 * state are kept in the record, so they are stored even when no live character exists. Changes the
 * player must see go out through the logic-to-game queue.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/audio/audio_sound_table.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/session/equipment/apply_equipment_slot.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/characters/character_fold_parachute.h"
#include "game/session/equipment/character_set_selected_item_slot.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The sound a held transponder makes on its own peer; its pulse sounds the same elsewhere.
constexpr const char* transponder_pulse_sound = "audio/fx4/sonar_short.ogg";

} // namespace

void c_game_state_logic::apply_set_inventory_item(uint32_t character_id, uint32_t slot_index,
                                                  const c_inventory_item& item, bool play_equip_sound,
                                                  const server_event_applier_context& context)
{
    // A NaN or infinite oxygen value drops the whole event before the record is touched.
    if (!physics_finite(item.oxygen))
        return;
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    if (record == nullptr)
        return;
    // The slot is stored for whichever character the id names; the sound and the interface update
    // below concern the local player alone.
    record->set_inventory_slot(slot_index, item);
    if (!record->is_local_player)
        return;
    // Only the owning peer asks, or the host would play the sound once per peer.
    if (play_equip_sound)
        context.session->outgoing_requests.push_play_equipment_sfx(item.item, mm_string("equip"), true, 1.0f, 1.0f);
    // Pushed after the slot is stored, so the interface gets the new contents.
    context.logic_to_game->push_update_inventory_ui(record->inventory_data.get_held_slot_index(false),
                                                    record->inventory_data.slots);
}

void c_game_state_logic::apply_set_active_inventory_slot(uint32_t character_id, uint32_t slot_index,
                                                         const server_event_applier_context& context)
{
    character_set_selected_item_slot(*context.logic_to_game, scene->dynamic_objects.find(character_id), slot_index);
}

void c_game_state_logic::apply_on_use_inventory_equipment(uint32_t character_id, uint32_t slot_index,
                                                          const c_inventory_item& item,
                                                          const server_event_applier_context& context)
{
    if (!physics_finite(item.oxygen))
        return;
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    // This one test also covers a missing record: the dereference of record below relies on a null
    // record giving no live character.
    if (applier_live_character(record) == nullptr)
        return;
    apply_equipment_slot(*this, *context.logic_to_game, *record, slot_index, item, {0.0f, 0.0f, 0.0f});
}

void c_game_state_logic::apply_reload_handheld_equipment(uint32_t character_id, uint32_t reload_ticks)
{
    c_scene_object_character* character = applier_live_character(scene->dynamic_objects.find(character_id));
    if (character == nullptr)
        return;
    // The countdown is overwritten, not added to, so an event during a reload starts the count
    // again from its own tick number.
    character->reload_countdown = reload_ticks;
    // A blend already on its way to 1 keeps going; one near it keeps its elapsed time.
    character->reload_blend.set_target(1.0f);
}

void c_game_state_logic::apply_set_parachute_open(uint16_t peer_id, bool is_open,
                                                  const server_event_applier_context& context)
{
    dynamic_object_data* record = scene->find_joining_player_record(*context.session, peer_id);
    if (record == nullptr)
        return;
    // The old state is read before it is overwritten, since both changes are told from it. Closed
    // to open sets parachute_factor back to 0, and open to closed folds the parachute of a live
    // character. An event that repeats the present state does neither.
    const bool was_open = record->is_parachute_open;
    if (!was_open && is_open)
        record->parachute_factor = 0.0f;
    c_scene_object_character* character = applier_live_character(record);
    if (character != nullptr && was_open && !is_open)
        character_fold_parachute(*character);
    // Stored even without a live character, so the record is right for later events.
    record->is_parachute_open = is_open;
}

void c_game_state_logic::apply_transponder_locator_pulse(uint16_t peer_id, const server_event_applier_context& context)
{
    dynamic_object_data* record = scene->find_joining_player_record(*context.session, peer_id);
    if (record == nullptr)
        return;
    const c_scene_object_character* character = applier_live_character(record);
    // Without a live character the sound comes from the position held in the record.
    const mm_vec3_f64& at = math_mat4_f64_translation(character != nullptr ? character->transform : record->transform);
    const double position[3] = {at.x, at.y, at.z};
    // The static keeps the id after the first pulse, so the table is searched by name once per
    // run.
    static const uint32_t sound_id = audio_sound_id_of(mm_string(transponder_pulse_sound));
    scene->positional_audio.play_sound(scene->audio.bank.get_slot(sound_id), position, 1.0f, 5.0f, 1.0f, 1.0f, 1.0f,
                                       false, true);
}
