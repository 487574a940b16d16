/*
 * Carries out the script calls that spawn, find, equip, move, seat and remove world objects. Calls
 * that name an object turn its id into a dynamic_object_data record from the scene, then work on
 * the record and, where it has one, on the live instance behind it; a record can exist without an
 * instance, so the two are checked separately. Changes leave by different routes: positions and
 * creature targets are written at once, items go out as events through script_api_deliver_merged,
 * and seating becomes a request in the session's queue. One call stands apart: it looks up a
 * network peer and raises the player death callback.
 */
#include "game/script/c_script_operators.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/services/items/c_item_data.h"
#include "game/script/script_api_addressing.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Outfits a script may name; others read as none.
constexpr uint32_t outfit_count = 12;
constexpr int32_t interactable_ai = 1;
// A creature walking a path towards its target.
constexpr int32_t creature_state_path_to_target = 2;

// These messages are named objects because find_seating_parties hands back their addresses, which
// must stay valid after it returns.
const mm_string object_or_vehicle_missing("object or vehicle is null");
const mm_string vehicle_not_built("local vehicle or scene vehicle is null");
const mm_string seat_not_found("seat or character not found");

// Keeps despawn_object away from players: a character record with char_type 0 is left in the world
// whatever the script asks.
bool is_player_character(const dynamic_object_data& record)
{
    return record.type == dynamic_object_type_character && record.char_type == 0;
}

// The seat pose kinds a creature can be put into.
bool creature_fits_pose(int32_t pose)
{
    return pose == 0 || pose == 1 || pose == 3 || pose == 5;
}

// A seat without a definition counts as pose 0, which creature_fits_pose accepts, so the missing
// definition does not bar a creature.
int32_t seat_pose(const c_scene_vehicle_component_seat& seat)
{
    return seat.definition != nullptr ? seat.definition->seat_pose : 0;
}

} // namespace

dynamic_object_data* c_script_operators::spawn_object(const mm_mat4_f64& transform, uint32_t object_type)
{
    if (scene == nullptr)
        return nullptr;
    return scene->dynamic_objects.add_object(transform, e_dynamic_object_type(int32_t(object_type)));
}

void c_script_operators::despawn_object(uint32_t object_id, bool is_instant)
{
    dynamic_object_data* record = find_object(object_id);
    // The null test has to come first, since is_player_character reads the record. Both cases end
    // quietly, with nothing reported to the script.
    if (record == nullptr || is_player_character(*record))
        return;
    if (is_instant)
        record->mark_destroy();
    else
        record->mark_discard();
}

dynamic_object_data* c_script_operators::spawn_character(const mm_mat4_f64& transform, uint32_t outfit)
{
    if (scene == nullptr)
        return nullptr;
    // Outfit 11 is kept, while 12 and above become 0. The test runs on the unsigned value, so a
    // huge number cannot reach the cast and come out as a negative outfit.
    const int32_t chosen = outfit < outfit_count ? int32_t(outfit) : 0;
    // A fresh draw for each spawn; the script has no say in the seed.
    const uint32_t colour_seed = uint32_t(mm_rand());
    return scene->dynamic_objects.add_character(transform, interactable_ai, chosen, colour_seed, 0.0f, 0.0f);
}

dynamic_object_data* c_script_operators::spawn_animal(const mm_mat4_f64& transform, uint32_t species, float scale)
{
    if (scene == nullptr)
        return nullptr;
    return scene->dynamic_objects.add_animal(scale, transform, int32_t(species));
}

dynamic_object_data* c_script_operators::spawn_creature(const mm_mat4_f64& transform, uint32_t kind, float scale)
{
    if (scene == nullptr)
        return nullptr;
    return scene->dynamic_objects.add_creature(scale, transform, int32_t(kind));
}

dynamic_object_data* c_script_operators::spawn_equipment(const mm_mat4_f64& transform, uint32_t equipment_id,
                                                         int32_t int_value, float float_value)
{
    if (scene == nullptr)
        return nullptr;
    dynamic_object_data* record = scene->dynamic_objects.add_object(transform, dynamic_object_type_equipment);
    // The item is assigned before its oxygen and uses, because the assignment replaces item_data
    // as a whole and would wipe values written earlier.
    record->item_data = c_inventory_item(equipment_id);
    record->item_data.oxygen = float_value;
    record->item_data.uses = int_value;
    return record;
}

// Null covers both a missing scene and an unknown id. A record that is not null therefore also
// proves that scene is set, which set_object_pos relies on when it uses scene without a test of
// its own.
dynamic_object_data* c_script_operators::find_object(uint32_t object_id)
{
    return scene != nullptr ? scene->dynamic_objects.find(object_id) : nullptr;
}

bool c_script_operators::object_exists(uint32_t object_id)
{
    return find_object(object_id) != nullptr;
}

// Everything is checked before anything is sent: the object must exist, the item id must lie
// inside the item table and the slot must be at least 1. The item is then built locally and handed
// over as an event; this function does not write the record's inventory itself.
bool c_script_operators::set_character_item(uint32_t object_id, uint32_t slot, uint32_t equipment_id, bool is_active,
                                            lua_State* state, int32_t int_value, float float_value)
{
    // The inventory has slots 0 to 10 only; a larger one would be written past them on
    // every peer.
    if (find_object(object_id) == nullptr || equipment_id >= c_item_data::item_count || slot == 0 ||
        slot >= c_character_inventory::slot_count)
        return false;
    // Id 0 skips the class test and is accepted in every slot that passed the range check.
    if (equipment_id != 0)
    {
        const int32_t item_class = c_item_data::get(equipment_id).item_class;
        // Large equipment goes in slot 1, small equipment in slots 2 to 9 and an outfit in
        // outfit_slot. A small item for slot 1 or a large one for slot 4 is refused, and so is an
        // item of a class not listed here.
        const bool fits = (item_class == item_class_small_equipment && slot >= 2 && slot <= 9) ||
                          (item_class == item_class_large_equipment && slot == 1) ||
                          (item_class == item_class_outfit && slot == c_character_inventory::outfit_slot);
        if (!fits)
            return false;
    }
    c_inventory_item item(equipment_id);
    item.oxygen = float_value;
    item.uses = int_value;
    item.is_active = is_active;
    // A player's copy takes the slot whole: an update keeps the addon's last for each slot.
    script_api_deliver_merged(state, false, uint64_t(object_id) << 32 | slot,
                              [&](c_server_to_client_event_list& events) {
                                  // The merge key holds the object id in its high 32 bits and the
                                  // slot in its low ones: object 5 with slot 2 gives 21474836482.
                                  // Two slots of one character thus have different keys, and
                                  // neither update replaces the other.
                                  events.push_set_inventory_item(object_id, slot, item, false);
                              });
    return true;
}

// The pointer leads into the record itself, so it is good only as long as the record is, and a
// write through it changes the record directly. Slot 0 can be read here although
// set_character_item refuses it.
c_inventory_item* c_script_operators::get_character_item(uint32_t object_id, uint32_t slot)
{
    dynamic_object_data* record = find_object(object_id);
    if (record == nullptr || slot >= c_character_inventory::slot_count)
        return nullptr;
    return &record->inventory_data.slots[slot];
}

bool c_script_operators::set_creature_move_target(uint32_t object_id, double x, double y, double z)
{
    dynamic_object_data* record = find_object(object_id);
    if (record == nullptr || record->instance == nullptr || record->instance->creature == nullptr)
        return false;
    const mm_vec3_f64 target{x, y, z};
    // A target that is not finite would poison the creature's steering.
    if (!physics_finite(target))
        return false;
    c_scene_object_creature& creature = *record->instance->creature;
    // Set on clients as well as on the server; the change of state below is the server's alone.
    creature.target_position = target;
    if (network_is_server())
    {
        // The old state is saved before it is overwritten. The counters and the path are cleared
        // with it, so the creature starts the new state from zero instead of following waypoints
        // that led to its former target.
        creature.previous_state = creature.state;
        creature.state = creature_state_path_to_target;
        creature.state_ticks = 0;
        creature.path.clear();
        creature.path_ticks = 0;
    }
    return false;
}

// The peer is looked up by id so that the callback gets the name and rights held for it at this
// moment. A peer that cannot be found raises no callback.
void c_script_operators::dispatch_player_die(uint16_t peer_id)
{
    c_network_peer* peer = network != nullptr ? network->find_peer(peer_id) : nullptr;
    if (peer == nullptr)
        return;
    dispatch_on_player_die(peer->steam_id, peer->name, peer->peer_id, peer->is_admin, peer->is_authorised);
}

// vehicle_id is written only when the answer is true. A character that has a record but no live
// instance counts as being in no vehicle.
bool c_script_operators::get_character_vehicle(uint32_t object_id, uint32_t& vehicle_id)
{
    dynamic_object_data* record = find_object(object_id);
    if (record == nullptr || record->instance == nullptr || record->instance->character == nullptr)
        return false;
    const c_scene_vehicle_component_seat* seat = record->instance->character->seat;
    if (seat == nullptr)
        return false;
    // The character's own remote-control seat belongs to no vehicle.
    const c_vehicle_attachment at = vehicle_attachment_of(*seat);
    if (!at.is_attached)
        return false;
    vehicle_id = at.vehicle_id;
    return true;
}

namespace
{

// The object's record with its live objects and the vehicle's built group; else why not.
const mm_string* find_seating_parties(c_scene* scene, uint32_t object_id, uint32_t vehicle_id,
                                      dynamic_object_data*& record, c_scene_vehicle_group*& group)
{
    // The record is assigned even when a failure is returned, the group only after the first check
    // has passed. Both callers stop on a failure before using either.
    record = scene != nullptr ? scene->dynamic_objects.find(object_id) : nullptr;
    c_vehicle_spawn_record* spawned = scene != nullptr ? scene->vehicle_spawns.find(vehicle_id) : nullptr;
    // One message covers a missing scene, an unknown id on either side, an object with no live
    // instance and a vehicle with no entry.
    if (record == nullptr || record->instance == nullptr || spawned == nullptr || spawned->entry == nullptr)
        return &object_or_vehicle_missing;
    group = spawned->entry->group.get();
    if (group == nullptr)
        return &vehicle_not_built;
    return nullptr;
}

// The request to sit, pushed into the session's own queue to be handled like a player's.
mm_string request_seat(mm_network_api* session, dynamic_object_data& record, c_scene_vehicle_component_seat& seat)
{
    const c_vehicle_attachment at = vehicle_attachment_of(seat);
    dynamic_object_instance& live = *record.instance;
    bool admitted = false;
    // A character is admitted to a seat with nobody in it, or to the one it already holds. An
    // instance with neither a character nor a creature stays unadmitted and gets the seat message
    // below.
    if (live.character != nullptr)
        admitted = (seat.seated_character == nullptr && seat.seated_creature == nullptr) ||
                   seat.seated_character == live.character;
    else if (live.creature != nullptr)
    {
        c_scene_object_creature* creature = live.creature;
        // A creature may share its seat with a character only when it already sits there.
        const bool free_of_others = seat.seated_character != nullptr
                                        ? seat.seated_creature == creature
                                        : seat.seated_creature == nullptr || seat.seated_creature == creature;
        // Being alone in the seat is not enough for a creature: its type must have an entry in the
        // creature types, and the seat's pose must be one it can take.
        admitted = free_of_others && creature_types_get(creature->type) != nullptr &&
                   creature_fits_pose(seat_pose(seat));
    }
    if (!admitted || !at.is_attached)
        return seat_not_found;
    // The seat is named by vehicle, body and voxel, all taken from its attachment; the body_index
    // that the callers' lookup filled in is not used.
    if (session != nullptr)
        session->outgoing_requests.push_attach_character_to_seat(record.id, at.vehicle_id, at.body_index,
                                                                 at.voxel_position);
    return mm_string();
}

} // namespace

// Returns the reason when the seating is refused. Otherwise it has at most queued a request, so
// the character is not yet seated when this returns.
mm_string c_script_operators::set_seated_at_voxel(mm_network_api* session, uint32_t object_id, uint32_t vehicle_id,
                                                  const mm_vec3_s32& voxel)
{
    dynamic_object_data* record = nullptr;
    c_scene_vehicle_group* group = nullptr;
    if (const mm_string* failure = find_seating_parties(scene, object_id, vehicle_id, record, group))
        return *failure;
    uint32_t body_index = 0;
    c_scene_vehicle_component_seat* seat = group->find_seat_at_voxel(voxel.x, voxel.y, voxel.z, body_index);
    if (seat == nullptr)
        return seat_not_found;
    return request_seat(session, *record, *seat);
}

// The same path as set_seated_at_voxel with only the finder changed, so both forms share the
// checks in request_seat.
mm_string c_script_operators::set_seated(mm_network_api* session, uint32_t object_id, uint32_t vehicle_id,
                                         const mm_string& seat_name)
{
    dynamic_object_data* record = nullptr;
    c_scene_vehicle_group* group = nullptr;
    if (const mm_string* failure = find_seating_parties(scene, object_id, vehicle_id, record, group))
        return *failure;
    uint32_t body_index = 0;
    c_scene_vehicle_component_seat* seat = group->find_seat_by_name(seat_name, body_index);
    if (seat == nullptr)
        return seat_not_found;
    return request_seat(session, *record, *seat);
}

void c_script_operators::set_object_pos(uint32_t object_id, double x, double y, double z, bool teleport)
{
    dynamic_object_data* record = find_object(object_id);
    const mm_vec3_f64 position{x, y, z};
    // A point that is not finite would poison the physics and the spatial index.
    if (record == nullptr || !physics_finite(position))
        return;
    // A reference into the record's transform: the later assignments to it, after the live object
    // has moved, update the record too.
    mm_vec3_f64& at = math_mat4_f64_translation(record->transform);
    at = position;
    // Taking the record out and putting it back files it under its new place, so the transform
    // must already hold the new position here. A record that was not in the index stays out of it.
    if (record->spatial_entry != nullptr)
    {
        scene->dynamic_objects.unregister_object(record);
        scene->dynamic_objects.register_object(record);
    }
    // The host's next replication runs its sleep pass at once: an object moved far from every
    // player sleeps there rather than staying live for up to a second of skipped passes.
    if (network_is_server())
        scene->sleep_counters.sleep_pass_countdown = 0;
    dynamic_object_instance* live = record->instance;
    // Without a live instance the record alone carries the new position, and the work is done.
    if (live == nullptr)
        return;
    mm_physics_scene& physics = scene->physics;
    if (c_scene_object_character* character = live->character)
    {
        character->teleport_to_ground = teleport ? 1 : 0;
        // Ties to seats and the like go before the move, or the character would still be bound to
        // something at its old place.
        character_detach_all(physics, *character);
        character->set_position(&physics, x, y, z);
        // Read back from the character, so that the record agrees with where set_position left it
        // even if that is not exactly the point asked for.
        at = math_mat4_f64_translation(character->transform);
        // Samples and motion gathered at the old place could otherwise carry the character away
        // from the new one.
        character->reset_network_samples();
        character->stop_physics_motion(physics);
    }
    // These kinds need none of the character's extra steps, so one loop moves them through their
    // common base, skipping the pointers that are null.
    c_scene_object* const others[] = {live->animal, live->creature, live->object};
    for (c_scene_object* moved : others)
    {
        if (moved == nullptr)
            continue;
        moved->set_position(&physics, x, y, z);
        at = math_mat4_f64_translation(moved->transform);
    }
}
