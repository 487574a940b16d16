/*
 * Runs one world tick for the items of a character and for an item lying loose in the world.
 * held_equipment_tick builds a context, counts waiting whistle signals, then steps each inventory
 * slot, handing the context along so that results gather in it. The beacon, the sounds and the jet
 * are settled once from that context after the last slot, so they must follow the loop.
 * loose_item_tick does the smaller job for a single record without a context. The host keeps the
 * beacons, while the character's own peer announces switched slots.
 */
#include "game/session/equipment/held_equipment_tick.h"

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/apply_equipment_slot.h"
#include "game/session/equipment/equipment_sounds.h"
#include "game/session/equipment/held_equipment_context.h"
#include "game/session/equipment/item_charge_drain.h"
#include "game/session/equipment/whistle_signals.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

namespace
{

// A tick's worth of whistle time, and how long the signals wait for the next before they count.
constexpr float whistle_tick = 0.016f;
// Counted in steps of whistle_tick from zero, 46 ticks give 0.736 and 47 give 0.752, so the
// signals are read on the 47th tick.
constexpr float whistle_queue_wait = 0.75f;
// Dogs hear the whistle within about 31.6 m (squared metres).
constexpr double whistle_reach_squared = 1000.0;
constexpr int32_t creature_state_idle = 0;
constexpr int32_t creature_state_follow = 4;

// Goes through every dynamic record rather than a list of dogs, so the cheap type and distance
// tests come before the live object is looked up. A record without a live creature, or one that
// does not obey commands, is passed over.
void command_dogs(c_scene& world, c_scene_object_character& character, e_whistle_command command, bool host)
{
    const dynamic_object_data* whistler = character.owner_record;
    const mm_vec3_f64& at = math_mat4_f64_translation(character.transform);
    for (uint32_t i = 0; i < world.dynamic_objects.records.size(); ++i)
    {
        dynamic_object_data& record = *world.dynamic_objects.records.get(i);
        if (record.type != dynamic_object_type_creature ||
            math_vec3_f64_distance_squared(at, math_mat4_f64_translation(record.transform)) >= whistle_reach_squared)
            continue;
        c_scene_object* live = world.dynamic_objects.find_live_object(record.id);
        c_scene_object_creature* dog = live != nullptr ? live->as_creature() : nullptr;
        if (dog == nullptr || !dog->has_type_flag(creature_flag_obeys_commands))
            continue;
        // Staying is applied on every peer, and the target is cleared so that the idle dog keeps
        // nobody to follow.
        if (command == whistle_command_stay)
        {
            dog->set_behaviour_state(creature_state_idle);
            dog->set_target_id(c_scene_object_creature::no_id);
            continue;
        }
        // Only the host switches the dog to following, but each peer stores the target below, so
        // the dog points at the same whistler everywhere.
        if (host)
            dog->set_behaviour_state(creature_state_follow);
        dog->target_id = whistler != nullptr ? whistler->id : c_scene_object_creature::no_id;
        dog->target_character = &character;
    }
}

// Step 1: the signals count once they have waited long enough without another.
void hear_whistle(held_equipment_context& context)
{
    c_scene_object_character& character = context.character;
    if (character.whistle_blasts.size() == 0)
        return;
    character.whistle_queue_time += whistle_tick;
    if (character.whistle_queue_time <= whistle_queue_wait)
        return;
    const e_whistle_command command = whistle_signals_command(character.whistle_blasts);
    // Cleared even when the signals form no command, so an unknown pattern is dropped and not read
    // again with the next blasts.
    character.whistle_blasts.clear();
    if (command != whistle_command_none)
        command_dogs(context.world, character, command, context.host);
}

// Step 3: the record's beacon follows the transponders it holds.
void keep_beacon(held_equipment_context& context)
{
    dynamic_object_data& record = context.record;
    // Creating, moving and switching off the beacon is the host's work. The other peers only drop
    // their reference, through the last test of this function.
    if (context.host)
    {
        if (context.transponder_on)
        {
            // An existing beacon is reused, so a transponder that stays on moves one beacon
            // instead of adding another each tick.
            if (record.item_transponder.get() == nullptr)
                record.item_transponder = context.world.sources.add_item_transponder(record.id);
            vehicle_world_transponder& beacon = *record.item_transponder.get();
            beacon.position = math_mat4_f64_translation(context.character.transform);
            beacon.active = true;
        }
        else if (record.item_transponder.get() != nullptr)
        {
            // Switched off before the reference goes, because afterwards the record no longer
            // leads to the beacon.
            record.item_transponder.get()->active = false;
            record.item_transponder.reset(nullptr);
        }
    }
    if (!context.transponder_present)
        record.item_transponder.reset(nullptr);
}

// Step 4: the item sounds stay at the hand; the loop starts, or ends when nothing plays it.
void place_sounds(held_equipment_context& context)
{
    c_scene_object_character& character = context.character;
    const mm_vec3_f64& hand = math_mat4_f64_translation(character.aim_transform);
    const double at[3] = {hand.x, hand.y, hand.z};
    looped_sound_instance& one_shot = character.voice_sounds[equipment_one_shot_sound];
    for (int i = 0; i < 3; ++i)
        one_shot.position[i] = at[i];
    one_shot.set_blend_level(1.0f, 1.0f, 0.0f);

    looped_sound_instance& loop = character.voice_sounds[equipment_loop_sound];
    if (context.loop != nullptr)
    {
        // A loop that is already starting or running is left alone; starting it each tick would
        // keep it at its beginning.
        if (loop.state == looped_state_idle || loop.state == looped_state_end)
            loop.start_loop(1.0f, 1.0f, at);
    }
    else if (loop.state == looped_state_start || loop.state == looped_state_loop)
    {
        // A full-mode loop is moved to its end state, while the other modes stop at once.
        if (loop.mode == looped_sound_instance::mode_full)
            loop.state = looped_state_end;
        else
            loop.stop();
    }
    for (int i = 0; i < 3; ++i)
        loop.position[i] = at[i];
    loop.set_blend_level(context.loop_volume, context.loop_pitch, 0.0f);
}

// Step 5: creatures hear the loop; a tick without spray ends the jet.
void attract_and_close_jet(held_equipment_context& context)
{
    c_scene_object_character& character = context.character;
    const looped_sound_instance& loop = character.voice_sounds[equipment_loop_sound];
    // Reads the position and state that place_sounds has just set, so it has to run after it. The
    // outer range is scaled by the volume: a volume of 0.5 with an outer range of 40 passes on 20.
    if (context.world.sources.attraction_points_off == 0 && loop.definition != nullptr &&
        loop.state != looped_state_idle)
        context.world.sources.add_attraction_point({loop.position[0], loop.position[1], loop.position[2]},
                                                   loop.volume * loop.definition->range_outer);
    // The strip is marked released while the character still refers to it; the next spray then
    // finds no strip here to continue.
    if (!context.sprayed && character.jet_strip.get() != nullptr)
    {
        character.jet_strip.get()->released = 1;
        character.jet_strip.reset(nullptr);
    }
}

} // namespace

// Chooses the loop for this tick but does not start it: place_sounds does that when it finds
// context.loop set. If it is called more than once in a tick, the last call decides.
void held_equipment_play_loop(held_equipment_context& context, const c_inventory_item& slot, const char* sfx_name)
{
    const component_definition* item = c_item_data::get(slot.item).storage_definition;
    const c_sfx_definition* sound = item != nullptr ? item->find_sfx_definition(mm_string(sfx_name)) : nullptr;
    looped_sound_instance& loop = context.character.voice_sounds[equipment_loop_sound];
    // Rebinding only on a change lets the same sound run on from tick to tick. The old sound is
    // stopped before the instance is bound to another.
    if (sound != loop.definition)
    {
        loop.stop();
        loop.bind(&context.world.positional_audio, sound);
    }
    // Without a definition the loop stays silent.
    context.loop = sound;
}

void held_equipment_tick(c_game_state_logic& logic, c_resource_manager_deferred& resources, mm_network_api& session,
                         c_scene_object_character* character, c_event_logic_to_game_queue& events)
{
    if (character == nullptr || character->owner_record == nullptr)
        return;
    dynamic_object_data& record = *character->owner_record;
    c_scene& world = *logic.scene;
    held_equipment_context context{logic, world, resources, session, events, record, *character};
    // The host flag and the tick factor are filled in before the first step, since the whistle,
    // the slots and the beacon depend on them.
    context.host = network_is_server();
    context.tick_factor = world.clock.get_rate();

    hear_whistle(context);

    c_character_inventory& inventory = record.inventory_data;
    for (uint32_t i = 0; i < c_character_inventory::slot_count; ++i)
    {
        c_inventory_item& slot = inventory.slots[i];
        // The turn keeps the active state from before the step, which is what reveals a switch
        // afterwards. The last value is true only for the selected slot, and for no slot while the
        // hand is empty.
        held_slot_turn turn{i, slot, slot.is_active, item_charge_drain(slot.item, context.tick_factor),
                            !inventory.empty_hand && inventory.selected_slot == i};
        if (!held_equipment_slot_step(context, turn))
            continue;
        // The owner's peer tells the others, and its own effects follow the change.
        if (character->is_local && slot.is_active != turn.was_active)
        {
            // A copy is passed on, so the request carries the same values even if applying them
            // writes to the slot.
            const c_inventory_item changed = slot;
            apply_equipment_slot(logic, events, record, i, changed, {0.0f, 0.0f, 0.0f});
            session.outgoing_requests.push_on_use_inventory_equipment(i, changed, {0.0f, 0.0f, 0.0f});
        }
    }

    keep_beacon(context);
    place_sounds(context);
    attract_and_close_jet(context);
    // Sent once after all slots, however many of them changed.
    if (context.changed && character->is_local)
        events.push_update_inventory_ui(inventory.get_held_slot_index(false), inventory.slots);
}

void loose_item_tick(c_game_state_logic& logic, c_scene_object* object)
{
    c_scene_object_movable* movable = object != nullptr ? object->as_movable() : nullptr;
    if (movable == nullptr || movable->owner_record == nullptr)
        return;
    dynamic_object_data& record = *movable->owner_record;
    c_scene& world = *logic.scene;
    const bool host = network_is_server();
    c_inventory_item& item = record.item_data;
    const float drain = item_charge_drain(item.item, world.clock.get_rate());
    const bool was_active = item.is_active;
    switch (item.item)
    {
    case c_item_data::item_equipment_strobe_light:
    case c_item_data::item_equipment_strobe_light_infrared:
        // Other peers leave the charge alone, so it is not drained once per peer.
        if (item.is_active && host)
            item_spend_charge(item, drain);
        break;
    case c_item_data::item_equipment_transponder:
        if (item.is_active)
        {
            if (host)
            {
                // Spending may switch the item off right here, yet the beacon is still set active
                // below. The check after the switch puts that right within the same tick.
                item_spend_charge(item, drain);
                if (record.item_transponder.get() == nullptr)
                    record.item_transponder = world.sources.add_item_transponder(record.id);
                vehicle_world_transponder& beacon = *record.item_transponder.get();
                beacon.position = math_mat4_f64_translation(movable->transform);
                beacon.active = true;
            }
        }
        else if (host && record.item_transponder.get() != nullptr)
        {
            record.item_transponder.get()->active = false;
            record.item_transponder.reset(nullptr);
        }
        break;
    default:
        break;
    }
    // Catches the tick in which the charge runs out: with 0.01 left and a drain of 0.02, the
    // charge becomes 0, the item goes inactive and its beacon is removed at once.
    if (was_active && !item.is_active && record.item_transponder.get() != nullptr)
    {
        record.item_transponder.get()->active = false;
        record.item_transponder.reset(nullptr);
    }
}
