/*
 * Applies respawn, death, revival, healing and health syncs to characters, and in part to animals
 * and creatures. The vitals are kept in the dynamic object record, and live state such as ragdoll,
 * attachments, death screen and alive flags is changed along with them. Health at zero with
 * incapacitated ticks left means down but still revivable. A peer's own player is special: its
 * respawn ends by sending its vitals out, and incoming health syncs for it are ignored.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_death_screen.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/scene/c_scene.h"

namespace
{

constexpr float respawn_health = 100.0f;
constexpr float respawn_oxygen = 100.0f;
constexpr float respawn_dryness = 100.0f;
constexpr float respawn_temperature = 15.0f;
constexpr float revived_health = 10.0f;
// A revived character is lifted clear of what it lay on.
constexpr double revival_lift = 0.8;
// The death screen darkens over the last 300 ticks of an incapacitation; a revival then
// lightens it again from where it had got to.
constexpr int32_t revival_fade_ticks = 300;
constexpr uint32_t revival_fade_duration = 120;
constexpr int32_t char_type_player = 0;
constexpr int32_t char_type_ai_interactable = 1;
constexpr int32_t char_type_ai_fixed = 2;

// This peer's player leaves the death screen; nothing when it is not up.
void hide_death_screen(c_game_state_logic& logic, c_event_logic_to_game_queue& events,
                       c_scene_object_character& character)
{
    // The flag lets repeated calls do nothing, so the event is pushed once for each time the
    // screen was shown.
    if (logic.death_screen_shown == 0)
        return;
    logic.death_screen_shown = 0;
    events.push(new c_event_logic_to_game_set_is_death_screen(false));
    character.third_person_view = false;
}

// Queues the vitals passed in as a request; the record supplies only the id.
void push_health_sync(mm_network_api& session, const dynamic_object_data& record, bool damaged, float health,
                      int32_t incapacitated_ticks, float oxygen, float temperature)
{
    auto* request = new c_client_to_server_request_sync_character_health;
    request->character_id = record.id;
    request->damaged = damaged;
    request->health = health;
    request->incapacitated_ticks = incapacitated_ticks;
    request->oxygen = oxygen;
    request->temperature = temperature;
    session.outgoing_requests.push(request);
}

// The revived character stands again where it lay, or sits again in its seat.
void revive_character(mm_physics_scene& physics, c_scene_object_character& character, dynamic_object_data& record)
{
    character.destroy_ragdoll(physics);
    // The seat is read before character_detach_all, which would otherwise end the seating before
    // it is known where to sit again.
    c_scene_vehicle_component_seat* seat =
        character.attachment_state == character_attachment_seated ? character.seat : nullptr;
    character_detach_all(physics, character);
    if (seat != nullptr)
    {
        character_sit_in_seat(physics, character, *seat);
        return;
    }
    // The character goes 0.8 above the record's position, so a body at height 2.0 stands up at
    // 2.8. The position it ends up with is then copied back so that record and character agree,
    // and the network samples are reset after the move.
    const mm_vec3_f64 at = math_mat4_f64_translation(record.transform);
    character.set_position(&physics, at.x, at.y + revival_lift, at.z);
    math_mat4_f64_translation(record.transform) = math_mat4_f64_translation(character.transform);
    character.reset_network_samples();
}

} // namespace

void c_game_state_logic::apply_respawn_character(uint16_t peer_id, const mm_vec3_f64& position,
                                                 const server_event_applier_context& context)
{
    if (!physics_finite(position))
        return;
    dynamic_object_data* record = scene->find_joining_player_record(*context.session, peer_id);
    c_scene_object_character* character = applier_live_character(record);
    if (character == nullptr)
        return;
    // The record is used without a null test of its own, relying on a null record giving no live
    // character above.
    record->time_alive = 0;
    record->pseudo_health = respawn_health;
    record->pseudo_oxygen = respawn_oxygen;
    record->pseudo_dryness = respawn_dryness;
    record->pseudo_radiation = 0.0f;
    record->pseudo_temp = respawn_temperature;
    record->pseudo_incapacitated_ticks = dynamic_object_data::incapacitated_ticks_none;
    record->pseudo_debuffs = 0;
    // Attachments and ragdoll are undone before the character is moved, so the teleport or fast
    // travel below acts on a free body.
    character_detach_all(scene->physics, *character);
    character->destroy_ragdoll(scene->physics);
    character->reset_recovery_blend();

    // For another peer's player only the placement is left to do. The death screen, the fast
    // travel and the sync belong to the peer that owns the player, so one respawn sends one sync.
    if (peer_id != context.session->own_peer_id)
    {
        apply_teleport_player(peer_id, position, false, context);
        return;
    }
    respawn_requested = 0;
    hide_death_screen(*this, *context.logic_to_game, *character);
    apply_fast_travel(position, false, context);
    // The vitals are read back from the record at the end, so what goes out is what this peer
    // holds after the travel.
    push_health_sync(*context.session, *record, false, record->pseudo_health, record->pseudo_incapacitated_ticks,
                     record->pseudo_oxygen, record->pseudo_temp);
}

void c_game_state_logic::apply_kill_character(uint32_t character_id, const server_event_applier_context& context)
{
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    if (record == nullptr)
        return;
    // Done even without a live character. The incapacitated ticks are not written here, so whether
    // a revival is still possible depends on the count already in the record.
    record->pseudo_health = 0.0f;
    if (c_scene_object_character* character = applier_live_character(record))
    {
        // A second kill finds ragdoll bodies present and makes no more, and a carried character
        // gets none. The test has to precede the detach below, which can end the carrying.
        if (character->ragdoll_bodies.empty() && character->attachment_state != character_attachment_being_carried)
            character->create_ragdoll(scene->physics);
        character_detach_all(scene->physics, *character);
    }
    // A player who dies in an editor goes back to the world, where the death screen shows.
    const int32_t state = context.game_state_switch->current;
    if (record->char_type == char_type_player && record->char_network_peer_id == context.session->own_peer_id &&
        (state == game_state_index_vehicle_editor || state == game_state_index_character_editor))
        context.game_state_switch->requested = game_state_index_simulation;
}

void c_game_state_logic::apply_recover_character(uint32_t character_id, float amount, bool revive,
                                                 const server_event_applier_context& context)
{
    if (!physics_finite(amount))
        return;
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    if (record == nullptr || record->instance == nullptr)
        return;
    // Both parts are needed. At zero health with no ticks left neither branch for characters does
    // anything, since healing wants health above 0. A revive sent to a character who is not down
    // counts as plain healing.
    const bool incapacitated = record->pseudo_health <= 0.0f && record->pseudo_incapacitated_ticks > 0;
    if (c_scene_object_character* character = record->instance->character)
    {
        if (revive && incapacitated)
        {
            revive_character(scene->physics, *character, *record);
            // The ticks have to be read before they are reset below. With 75 left the fade starts
            // at 1 - 75/300 = 0.75 and runs to 0; with more than 300 left the screen had not begun
            // to darken, so there is no fade.
            if (record->is_local_player && record->pseudo_incapacitated_ticks <= revival_fade_ticks)
                start_fade(*context.logic_to_game,
                           1.0f - float(record->pseudo_incapacitated_ticks) / float(revival_fade_ticks), 0.0f,
                           revival_fade_duration);
            record->time_alive = 0;
            record->pseudo_health = revived_health;
            record->pseudo_incapacitated_ticks = dynamic_object_data::incapacitated_ticks_none;
            if (record->is_local_player)
                hide_death_screen(*this, *context.logic_to_game, *character);
            return;
        }
        // Healing runs where the vitals of the character run: the host's for its survivors,
        // each player's own peer for its player.
        const bool runs_vitals = (network_is_server() && record->char_type != char_type_player) ||
                                 record->is_local_player;
        // The amount is added to pseudo_health_factor, not to the health itself. Peers that do not
        // run these vitals ignore it.
        if (record->pseudo_health > 0.0f && runs_vitals)
            record->pseudo_health_factor += amount;
        return;
    }
    if (c_scene_object_creature* creature = record->instance->creature)
    {
        // A creature must be both not alive and down by its record to be revived. A living one is
        // healed instead, here without the test of who runs the vitals.
        if (revive && !creature->is_alive)
        {
            if (!incapacitated)
                return;
            creature_detach_all(scene->physics, *creature);
            record->pseudo_incapacitated_ticks = dynamic_object_data::incapacitated_ticks_none;
            record->pseudo_health = revived_health;
            creature->is_alive = true;
        }
        else if (creature->is_alive && record->pseudo_health > 0.0f)
            record->pseudo_health_factor += amount;
    }
}

void c_game_state_logic::apply_sync_character_health(uint32_t character_id, bool damaged, float health,
                                                     int32_t incapacitated_ticks, float oxygen, float temperature)
{
    if (!physics_all_finite(health, oxygen, temperature))
        return;
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    // The local player's vitals run on this peer, so a sync must not overwrite them.
    if (record == nullptr || record->is_local_player || record->instance == nullptr)
        return;
    dynamic_object_instance& live = *record->instance;
    if (live.character != nullptr)
    {
        // Compared before the new health is stored, because the change from 0 to a positive value
        // is what ends the ragdoll.
        if (record->pseudo_health == 0.0f && health > 0.0f)
            live.character->destroy_ragdoll(scene->physics);
        record->pseudo_incapacitated_ticks = incapacitated_ticks;
        record->pseudo_oxygen = oxygen;
        record->pseudo_health = health;
        record->pseudo_temp = temperature;
        record->pseudo_damaged = damaged;
    }
    else if (live.animal != nullptr)
    {
        record->pseudo_health = health;
        // The old state is read before alive is rewritten. died_this_tick becomes 1 only on the
        // step from alive to dead, and a further sync with zero health sets it back to 0.
        const bool was_alive = live.animal->alive != 0;
        live.animal->alive = health > 0.0f ? 1 : 0;
        live.animal->died_this_tick = was_alive && live.animal->alive == 0 ? 1 : 0;
    }
    else if (live.creature != nullptr)
    {
        record->pseudo_health = health;
        live.creature->is_alive = health > 0.0f;
        // Runs for each sync that reports no health, not just the first one.
        if (!live.creature->is_alive)
            creature_detach_all(scene->physics, *live.creature);
    }
}

void c_game_state_logic::apply_set_character_data(uint32_t character_id, float health, bool is_interactable,
                                                  bool is_ai)
{
    if (!physics_finite(health))
        return;
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    if (record == nullptr)
        return;
    // The health is written for players too, the local one included, unlike in the sync above.
    record->pseudo_health = health;
    // A player keeps its type and its is_ai flag. Any other character becomes type 1 when
    // interactable and type 2 when not.
    if (record->char_type != char_type_player)
    {
        record->is_ai = is_ai;
        record->char_type = is_interactable ? char_type_ai_interactable : char_type_ai_fixed;
    }
    c_scene_object_character* character = applier_live_character(record);
    if (character == nullptr)
        return;
    // The live character mirrors the record's type, which may just have changed.
    character->ai_kind = record->char_type;
    // A character made fixed leaves its leader and everything it is attached to.
    if (record->char_type == char_type_ai_fixed)
    {
        character_stop_following(scene->physics, *character);
        character_detach_all(scene->physics, *character);
    }
}
