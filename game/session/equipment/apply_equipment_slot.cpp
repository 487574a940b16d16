/*
 * Applies a changed inventory slot to its object: the slot is stored first, then the item in it
 * decides which side effects follow. These reach into the record, its live character, the local
 * player's view, or the scene's lights and sources. Some run just for the local player and some
 * just on the server, and a record without a live character skips the parts that need one. Last,
 * the local player's inventory display is sent the updated slots.
 */
#include "game/session/equipment/apply_equipment_slot.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/services/items/c_item_data.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/characters/character_fold_parachute.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_voice_chat.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/attachments/character_let_go_of_rope.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The whistle held at least this long (its hold time grows 0.016 a tick) gives a long signal.
constexpr float whistle_long_hold = 0.5f;

// A draw of the character's generator as a fraction, 0 to 1.
float recoil_draw(c_scene_object_character& character)
{
    return float(character.random_state.next()) / 32767.0f;
}

// The slot's general fields carry the radio's state: uses holds the channel and oxygen the charge.
// The charge is stored as a share of the item's capacity, so 50 of 200 gives 0.25; an item without
// capacity gives 0 instead of a division by zero.
void set_radio_state(c_scene_object_character& character, const c_inventory_item& slot)
{
    character.radio_on = slot.is_active ? 1 : 0;
    character.radio_channel = slot.uses;
    const float capacity = c_item_data::get(slot.item).charge_capacity;
    character.radio_charge = capacity > 0.0f ? slot.oxygen / capacity : 0.0f;
}

// Acts on changes: the old flag in the record is compared with the new one, so it has to be
// written last. Applying an open parachute again leaves its factor as it is, and folding needs one
// that was open.
void apply_parachute(dynamic_object_data& record, c_scene_object_character* character, bool active)
{
    if (!record.is_parachute_open && active)
        record.parachute_factor = 0.0f;
    if (character != nullptr && record.is_parachute_open && !active)
        character_fold_parachute(*character);
    record.is_parachute_open = active;
}

void apply_zoom(c_game_state_logic& logic, bool active, float zoom_factor)
{
    logic.binoculars_zoom = active ? 1 : 0;
    logic.player_view.zoom_active = active ? 1 : 0;
    // The factor is written when zoom is switched off as well; zoom_active says whether zoom is
    // on.
    logic.player_view.zoom_factor = zoom_factor;
}

void apply_flashlight(c_scene& scene, c_scene_object_character& character, bool active)
{
    character.flashlight_on = active ? 1 : 0;
    // A light is added just when the character holds none, so switching on twice keeps the first
    // light. Switching off lets go of it.
    if (active && character.flashlight.get() == nullptr)
        character.flashlight = scene.flares.add_light(math_mat4_f64_translation(character.get_flashlight_transform()),
                                                      mm_color8{255, 255, 255, 255});
    else if (!active)
        character.flashlight.reset(nullptr);
}

// The remote control works through a seat the character owns. Switching it on enters the character
// as that seat's occupant without touching the seat it may be sitting in; switching it off empties
// the own seat again.
void apply_remote_control(c_scene& scene, dynamic_object_data& record, c_scene_object_character& character,
                          const c_inventory_item& slot)
{
    c_scene_vehicle_component_seat& seat = character.own_seat;
    // Without a "seat" definition the seat stays without one.
    if (seat.definition == nullptr)
    {
        // Looked up on first use and kept from then on, so later calls skip both the search and
        // the binding. The logic nodes are bound after the definition is set.
        const component_definition* definition = scene.components.find_by_name(mm_string("seat"));
        if (definition != nullptr)
        {
            seat.set_definition(definition);
            seat.bind_logic_nodes();
        }
    }
    if (slot.is_active)
    {
        seat.seated_character = &character;
        seat.seated_peer_id = character.peer_id;
        seat.seated_object_id = int32_t(record.id);
        // Input held in the seat the character sits in is cleared, so that it does not stay
        // applied while the own seat is in use.
        if (character.seat != nullptr)
            character.clear_seat_input(*character.seat);
    }
    else
    {
        seat.seated_character = nullptr;
        seat.seated_peer_id = c_scene_vehicle_component_seat::no_peer_id;
        seat.seated_object_id = c_scene_vehicle_component_seat::no_object_id;
        // Clears the last input of the own seat, which would otherwise outlast its occupant.
        character.clear_seat_input(seat);
    }
    // The remote control shares the radio fields, so its channel and charge come from the slot in
    // the same way.
    set_radio_state(character, slot);
}

void apply_transponder(c_scene& scene, dynamic_object_data& record, c_scene_object_character* character,
                       bool active)
{
    if (active)
    {
        // An existing beacon is used again, so repeated activation does not add a second one; its
        // position is refreshed each time.
        if (record.item_transponder.get() == nullptr)
            record.item_transponder = scene.sources.add_item_transponder(record.id);
        vehicle_world_transponder& beacon = *record.item_transponder.get();
        beacon.position = math_mat4_f64_translation(character != nullptr ? character->transform : record.transform);
        beacon.active = true;
    }
    else if (record.item_transponder.get() != nullptr)
    {
        // Marked inactive before the reset, after which the record can no longer reach it.
        record.item_transponder.get()->active = false;
        record.item_transponder.reset(nullptr);
    }
}

// The signal is decided on release: 0 for a short hold, 1 for a long one. At 0.016 a tick, 31
// ticks make 0.496 and are still short, while 32 make a long one. The hold time is read before it
// is zeroed, and a press zeroes it too, so each hold is measured from its start.
void apply_whistle(c_scene_object_character& character, bool active)
{
    if (!active)
        character.whistle_blasts.push_back(character.whistle_hold_time < whistle_long_hold ? 0 : 1);
    character.whistle_hold_time = 0.0f;
    character.whistle_queue_time = 0.0f;
}

} // namespace

void apply_equipment_slot(c_game_state_logic& logic, c_event_logic_to_game_queue& events, dynamic_object_data& record,
                          uint32_t slot_index, const c_inventory_item& slot, const mm_vec3& aim_direction)
{
    (void)aim_direction;
    // Stored before anything else, so the inventory update at the end already carries the new
    // slot.
    record.set_inventory_slot(slot_index, slot);
    c_scene_object_character* character = applier_live_character(&record);
    const bool active = slot.is_active;
    c_scene& scene = *logic.scene;

    switch (slot.item)
    {
    case c_item_data::item_outfit_parachute:
        apply_parachute(record, character, active);
        break;
    case c_item_data::item_equipment_binoculars:
        // The zoom belongs to this player's own view, so another player's binoculars must not
        // change it.
        if (record.is_local_player)
            apply_zoom(logic, active, 0.1f);
        break;
    case c_item_data::item_equipment_night_vision_binoculars:
        if (record.is_local_player)
        {
            apply_zoom(logic, active, 0.2f);
            logic.night_vision = active ? 1 : 0;
            // The held-equipment tick raises it again.
            logic.night_vision_level = 0.0f;
        }
        break;
    case c_item_data::item_equipment_flashlight:
        // The record's switch is what the renderer reads to shine the head lamp.
        record.is_flashlight = active;
        if (character != nullptr)
            apply_flashlight(scene, *character, active);
        break;
    case c_item_data::item_equipment_radio:
        // Voice chat follows the local player's radio, while the character's radio state is set on
        // the server; a local player on the server gets both.
        if (record.is_local_player)
            events.push(new c_event_logic_to_game_set_voice_chat(active ? 1 : 0));
        if (character != nullptr && network_is_server())
            set_radio_state(*character, slot);
        break;
    case c_item_data::item_equipment_remote_control:
        if (character != nullptr)
            apply_remote_control(scene, record, *character, slot);
        break;
    case c_item_data::item_equipment_cable:
    case c_item_data::item_equipment_hose:
    case c_item_data::item_equipment_rope:
        // Switching on does nothing here; switching off ends the hold on the rope.
        if (character != nullptr && !active)
            character_let_go_of_rope(*character);
        break;
    case c_item_data::item_equipment_transponder:
        if (network_is_server())
            apply_transponder(scene, record, character, active);
        break;
    case c_item_data::item_equipment_speargun:
        if (character != nullptr && active)
        {
            // The two draws keep a fixed order, as swapping them would give another kick from the
            // same generator state. The kick lies between -0.05 and -0.1 on y and within 0.02
            // either way on z.
            const float u1 = recoil_draw(*character);
            const float u2 = recoil_draw(*character);
            character->recoil_offset.y += -0.5f * (0.1f * u2 + 0.1f);
            character->recoil_offset.z += 0.2f * (0.2f * u1 - 0.1f);
        }
        break;
    case c_item_data::item_equipment_pistol:
        if (character != nullptr && active)
        {
            // Each shot starts the countdown at 6 again, even if an earlier one has not run out.
            character->fire_countdown = 6;
            const float u1 = recoil_draw(*character);
            const float u2 = recoil_draw(*character);
            // Half the speargun's kick on y, -0.025 to -0.05, but a wider spread on z, up to 0.05
            // either way.
            character->recoil_offset.y += -0.5f * (0.05f * u2 + 0.05f);
            character->recoil_offset.z += 0.1f * u1 - 0.05f;
        }
        break;
    case c_item_data::item_equipment_dog_whistle:
        if (character != nullptr && network_is_server())
            apply_whistle(*character, active);
        break;
    default:
        break;
    }

    // Reached for items without a case of their own too, since a changed slot has to show whatever
    // it holds.
    if (record.is_local_player)
        events.push_update_inventory_ui(record.inventory_data.get_held_slot_index(false), record.inventory_data.slots);
}
