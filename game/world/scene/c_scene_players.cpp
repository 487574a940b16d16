/*
 * Ties session players to character records in the world. spawn_player_character reuses a fitting
 * record or makes a new one, while attach_player_character resolves a record from an id and
 * received data and then makes it live. Both stamp the peer id, take over a character that is
 * already live, set the focus if the player is local, and link player and record. The find
 * functions follow that link back.
 */
#include "game/world/scene/c_scene.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/items/item_types.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_instance.h"

// The session's players hold their character records untyped (the network layer cannot
// name them); the world stores records there and reads them back as records.

namespace
{

// A character record's waiting mark: its type says AI survivor while its player is away.
constexpr int32_t char_type_player = 0;
constexpr int32_t char_type_waiting = 1;

dynamic_object_data* record_of(const c_network_player* player)
{
    // The cast relies on bind_player, which stores a dynamic_object_data pointer in this untyped
    // field.
    return player != nullptr ? static_cast<dynamic_object_data*>(player->character) : nullptr;
}

c_scene_object_character* live_character_of(const dynamic_object_data* record)
{
    // Accepts null, so the find functions can pass on a failed lookup unchecked.
    if (record == nullptr || record->instance == nullptr)
        return nullptr;
    return record->instance->character;
}

int64_t steam_id_of(uint32_t low, uint32_t high)
{
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 4294967298.
    return int64_t((uint64_t(high) << 32) | low);
}

bool is_character(const dynamic_object_data* record)
{
    return record->type == dynamic_object_type_character && !record->is_destroyed();
}

// Outside a session the first player character fits and the Steam id is ignored. In a session only
// a waiting character with the same Steam id fits, so a returning player gets their own back. Null
// means a new record is needed.
dynamic_object_data* find_reusable_record(const dynamic_object_store& objects, int64_t steam_id)
{
    const bool multiplayer = network_session_is_open();
    for (dynamic_object_data* record : objects.records)
    {
        if (!is_character(record))
            continue;
        if (!multiplayer && record->char_type == char_type_player)
            return record;
        if (multiplayer && record->char_type == char_type_waiting && record->char_steam_id == steam_id)
            return record;
    }
    return nullptr;
}

// Empty slots, then the flashlight and the binoculars every new player starts with.
void give_starting_inventory(dynamic_object_data& record)
{
    for (c_inventory_item& slot : record.inventory_data.slots)
    {
        // The slots must be cleared before the items are made, or the loop would wipe them.
        slot = c_inventory_item();
        slot.vehicle_inventory_id = 0xFFFFFFFFu;
    }
    item_type_make_item(c_item_data::item_equipment_flashlight, record.inventory_data.slots[2]);
    item_type_make_item(c_item_data::item_equipment_binoculars, record.inventory_data.slots[3]);
}

// A live character that waited for its owner is the new player's from now on. The waiting
// state is cleared first, so the owner's peer id and sounds are given unconditionally:
// testing the state after clearing it would leave the previous owner's peer id behind.
void take_over_live_character(mm_physics_scene& physics, const dynamic_object_instantiation_context& context,
                              dynamic_object_data& record, uint16_t peer_id)
{
    c_scene_object_character* character = live_character_of(&record);
    // A record that isn't live has no character to change; its stored fields are enough.
    if (character == nullptr)
        return;
    character->ai_kind = 0;
    character_detach_all(physics, *character);
    character->peer_id = int16_t(peer_id);
    character->assign_sounds(context.audio, context.sound_table, context.sound_table_size);
}

// The local player's record becomes the world's focus.
void focus_if_local(c_scene& scene, const mm_network_api& session, dynamic_object_data& record, uint16_t peer_id)
{
    // Other players' characters must leave the focus alone.
    if (session.local_player == nullptr || session.local_player->peer_id != peer_id)
        return;
    scene.focus_object = &record;
    scene.focus_object_id = record.id;
    record.is_local_player = true;
}

// The player keeps a plain pointer to the record, so the record must outlive the link.
void bind_player(c_network_player& player, dynamic_object_data& record)
{
    player.character = &record;
    record.network_name = player.name;
}

} // namespace

dynamic_object_data* c_scene::spawn_player_character(const dynamic_object_instantiation_context& context,
                                                     mm_network_api& session, uint16_t peer_id,
                                                     const character_appearance* look, uint32_t steam_id_low,
                                                     uint32_t steam_id_high)
{
    c_network_peer* player = session.find_peer(peer_id);
    if (player == nullptr)
        return nullptr;
    const int64_t steam_id = steam_id_of(steam_id_low, steam_id_high);
    dynamic_object_data* record = find_reusable_record(dynamic_objects, steam_id);
    if (record == nullptr)
    {
        // Look, starting items and Steam id are set on new records only; a reused one keeps its
        // appearance and inventory, and the look passed in is ignored.
        record = dynamic_objects.add_character(mm_mat4_f64(), char_type_player, 0, 0, 0.0f, 0.0f);
        if (look != nullptr)
            record->visual_data = *look;
        give_starting_inventory(*record);
        record->char_steam_id = steam_id;
    }
    record->char_network_peer_id = peer_id;
    if (network_session_is_open())
    {
        // Ends the waiting state, so find_reusable_record won't hand this record to another join.
        record->char_type = char_type_player;
        take_over_live_character(physics, context, *record, peer_id);
    }
    focus_if_local(*this, session, *record, peer_id);
    bind_player(*player, *record);
    return record;
}

dynamic_object_data* c_scene::attach_player_character(const dynamic_object_instantiation_context& context,
                                                      mm_network_api& session, uint16_t peer_id, uint32_t record_id,
                                                      const mm_byte_buffer& data)
{
    c_network_player* player = session.find_player(peer_id);
    if (player == nullptr)
        return nullptr;
    dynamic_object_data* record = dynamic_objects.find_or_create_from_data(record_id, data);
    // Failing here leaves the player unbound and the focus unchanged.
    if (record == nullptr)
        return nullptr;
    record->char_network_peer_id = peer_id;
    record->char_type = char_type_player;
    take_over_live_character(physics, context, *record, peer_id);
    focus_if_local(*this, session, *record, peer_id);
    // Comes after the peer id, type and local mark are set, so the record already carries them
    // when it goes live. The takeover above touches only a character that was live before this
    // call.
    dynamic_objects.make_live_on_client(record, context);
    bind_player(*player, *record);
    return record;
}

c_scene_object_character* c_scene::find_player_character(mm_network_api& session, uint16_t peer_id)
{
    // Uses the find_player lookup, as attach_player_character does, not the find_peer one.
    return live_character_of(find_joining_player_record(session, peer_id));
}

dynamic_object_data* c_scene::find_player_record(mm_network_api& session, uint16_t peer_id)
{
    return record_of(session.find_peer(peer_id));
}

dynamic_object_data* c_scene::find_joining_player_record(mm_network_api& session, uint16_t peer_id)
{
    return record_of(session.find_player(peer_id));
}

c_scene_object_character* c_scene::get_focus_character()
{
    // In any state other than 4 the focus yields no character, even if an instance exists.
    if (focus_object == nullptr || focus_object->state != 4)
        return nullptr;
    return live_character_of(focus_object);
}
