/*
 * Looks up what a client's request names in the host's world and answers with a rule and, where
 * the request acts on something, a world position. One switch over the request's kind picks the
 * lookup: a vehicle block by body and voxel, a live object record by id, an interactable of the
 * sender's tile, or a kept or map vehicle. Small helpers turn a failed lookup into a refusal, so a
 * case mostly pairs a lookup with the kind of target it accepts. Nothing in the world is changed
 * here, and kinds without a case pass with no place.
 */
#include "game/session/host/host_request_targets.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/items/c_item_data.h"
#include "game/session/host/host_request_as.h"
#include "game/session/host/host_request_check_context.h"
#include "game/session/host/host_request_map_targets.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/scene/c_scene.h"
#include "game/world/objects/c_scene_object.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

namespace
{

// A body's voxels lie within this from its origin on every axis.
constexpr int32_t voxel_low = -256;
// Both ends belong to the grid, so an axis has 512 values: -256 and 255 pass, -257 and 256 do not.
constexpr int32_t voxel_high = 255;
// Keypads, small and large.
constexpr int32_t button_type_keypad_small = 5;
constexpr int32_t button_type_keypad_large = 6;


// The voxel comes straight from the request, so block_on_body runs this test before it hands the
// voxel to the body's lookup.
bool inside_grid(const mm_vec3_s32& voxel)
{
    return voxel.x >= voxel_low && voxel.x <= voxel_high && voxel.y >= voxel_low && voxel.y <= voxel_high &&
           voxel.z >= voxel_low && voxel.z <= voxel_high;
}

// A vehicle block that a request names and where it is.
struct named_block
{
    // Stays null when the body, the voxel or the block is missing; test it before using the place,
    // which alone does not show that a block was found.
    c_scene_vehicle_component_base* block = nullptr;
    mm_vec3_f64 place;
};

// Common end of both block lookups. A null body and a voxel outside the grid give the same empty
// result, so callers may pass on a failed body lookup without testing it.
named_block block_on_body(c_scene_vehicle_body* body, const mm_vec3_s32& voxel)
{
    named_block found;
    if (body == nullptr || !inside_grid(voxel))
        return found;
    found.block = body->find_component_at_voxel(voxel);
    // This is the point of the voxel the request named, turned from body to world space. It is
    // filled in even when no block is there; the null block then makes the callers refuse and drop
    // it.
    found.place = body_voxel_world_point(body, {double(voxel.x), double(voxel.y), double(voxel.z)});
    return found;
}

// By the body's place in the vehicle's body list.
named_block block_at(const c_scene& world, uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel)
{
    // An unknown vehicle or an index past its bodies needs no test here as long as the lookup
    // yields null, which block_on_body turns into an empty result.
    return block_on_body(world.vehicles.get_body(vehicle_id, body_index), voxel);
}

// By the body's unique id.
named_block block_on_body_id(const c_scene& world, uint32_t vehicle_id, uint32_t body_id, const mm_vec3_s32& voxel)
{
    // The group is reached only through an entry that exists and is spawned, so these two tests
    // must stay ahead of the body lookup.
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(vehicle_id);
    if (entry == nullptr || !entry->is_spawned())
        return {};
    return block_on_body(entry->group->find_body_by_id(body_id), voxel);
}

// Has the signature block_answer expects of a kind test. The button type sits in the definition,
// so a button without one does not count as a keypad.
bool is_keypad(c_scene_vehicle_component_base& block)
{
    const c_scene_vehicle_component_button* button = block.as_button();
    return button != nullptr && button->definition != nullptr &&
           (button->definition->button_type == button_type_keypad_small ||
            button->definition->button_type == button_type_keypad_large);
}

// An inventory block takes only what it is offered for: neither coal nor vehicle
// ammunition, and only items of its class.
bool offered_to_inventory(c_scene_vehicle_component_base& block, const c_inventory_item& item)
{
    // The empty item fits any inventory block. This is settled before the definition is read, so
    // it holds for a block that has none.
    if (item.item == c_item_data::item_none)
        return true;
    // The upper bound must be tested before the table lookup below, since the item id comes from
    // the request. The count itself is already out of range, while both ends of the ammunition
    // range are part of it.
    if (item.item >= c_item_data::item_count || item.item == c_item_data::item_equipment_coal ||
        (item.item >= c_item_data::item_vehicle_ammo_first && item.item <= c_item_data::item_vehicle_ammo_last))
        return false;
    // A block without a definition has no class to match and so takes no item but the empty one.
    return block.definition != nullptr && c_item_data::get(item.item).item_class == block.definition->inventory_class;
}

// A destroyed record can still be found by its id, so it is turned into null here. The cases below
// that look up an object record by id go through this function, directly or by way of
// record_of_type.
const dynamic_object_data* live_record(const c_scene& world, uint32_t id)
{
    const dynamic_object_data* record = world.dynamic_objects.find(id);
    return record != nullptr && !record->is_destroyed() ? record : nullptr;
}

// Gives null alike for an unknown id, a destroyed record and a record of another type, so the
// caller needs a single null test.
const dynamic_object_data* record_of_type(const c_scene& world, uint32_t id, e_dynamic_object_type type)
{
    const dynamic_object_data* record = live_record(world, id);
    return record != nullptr && record->type == type ? record : nullptr;
}

// Compares record pointers, not ids, against the characters of both the peers and the players. The
// record must not be null: a peer that has no character would match it. Callers rule null out
// first.
bool is_player_record(const mm_network_api& session, const dynamic_object_data* record)
{
    for (const c_network_peer* peer : session.peers)
        if (peer->character == record)
            return true;
    for (const c_network_player* player : session.players)
        if (player->character == record)
            return true;
    return false;
}

// The position is the translation part of the record's transform, as the host holds it, not a
// position claimed by the request.
mm_vec3_f64 place_of(const dynamic_object_data& record)
{
    return math_mat4_f64_translation(record.transform);
}

// The check's outcome: whether the target is sound and, when the request acts there, where.
struct target_answer
{
    // The defaults mean a pass with no place, which is what an empty target_answer stands for
    // throughout this code.
    e_host_request_rule rule = host_request_rule_none;
    // Empty on a refusal and also on a pass that acts nowhere, such as letting go of something;
    // only the rule tells the two apart.
    std::optional<mm_vec3_f64> place;
};

// Most refusals are about the target, hence the default; the inventory case passes the item rule
// instead.
target_answer refused(e_host_request_rule rule = host_request_rule_target)
{
    return {rule, std::nullopt};
}

target_answer acting_at(const mm_vec3_f64& place)
{
    return {host_request_rule_none, place};
}

// Turns a block lookup into an answer. A null kind accepts any block, and since kind is a plain
// function pointer, the lambdas passed in cannot capture. With acts false the block must still
// exist and be of the kind, but no place is given.
target_answer block_answer(const named_block& found, bool (*kind)(c_scene_vehicle_component_base&), bool acts = true)
{
    // The block is tested for null before kind is called, because kind takes it by reference.
    if (found.block == nullptr || (kind != nullptr && !kind(*found.block)))
        return refused();
    return acts ? acting_at(found.place) : target_answer{};
}

// Accepts null, so the result of record_of_type can be passed in directly.
target_answer object_answer(const dynamic_object_data* record)
{
    return record != nullptr ? acting_at(place_of(*record)) : refused();
}

// A vehicle the world keeps (asleep or awake).
target_answer vehicle_answer(const c_scene& world, uint32_t vehicle_id)
{
    // No place is given: the requests that use this ask for a vehicle's data or state and do not
    // act at a point.
    return world.vehicle_spawns.find(vehicle_id) != nullptr ? target_answer{} : refused();
}

// An interactable of the tile the sender's character stands in.
target_answer interactable_answer(const host_request_check_context& context, uint32_t object_id, bool acts)
{
    // Without a character there is no position, and so no tile in which to look for the object.
    if (context.sender_record == nullptr)
        return refused();
    // The tile is found from x and z alone; the character's height plays no part.
    const mm_vec3_f64 at = place_of(*context.sender_record);
    const c_pseudo_data_tile* cell = context.world.tile_layout.find_tile_at(at.x, at.z);
    // A cell can be found while its tile pointer is null, so both are tested before the definition
    // is read.
    if (cell == nullptr || cell->tile == nullptr)
        return refused();
    // The id is resolved within this one tile only, so an object of another tile is refused even
    // when it stands just across the border.
    c_scene_object* object = cell->tile->definition.find_object_by_id(object_id);
    if (object == nullptr || object->as_interactable() == nullptr)
        return refused();
    return acts ? acting_at(math_mat4_f64_translation(object->transform)) : target_answer{};
}

// Each case casts with host_request_as to the very type whose request_kind it matched, so label
// and cast must be changed together. Returning an empty answer means the request passes without a
// place.
target_answer check(const host_request_check_context& context, const c_client_to_server_request& request)
{
    c_scene& world = context.world;
    switch (request.kind)
    {
    case c_client_to_server_request_use_interactable::request_kind:
    {
        const auto& use = host_request_as<c_client_to_server_request_use_interactable>(request);
        // Ending a use needs the object to exist as well, but only the start of one yields a
        // place.
        return interactable_answer(context, use.object_id, use.is_start);
    }
    case c_client_to_server_request_pickup_movable_object::request_kind:
    {
        const auto& pickup = host_request_as<c_client_to_server_request_pickup_movable_object>(request);
        // Letting go passes before any lookup, so an object that has been destroyed in the
        // meantime does not block its release.
        if (!pickup.is_holding)
            return {};
        const dynamic_object_data* record = live_record(world, pickup.object_id);
        // A record alone is not enough to be picked up: it also needs an instance with an object
        // behind it.
        if (record == nullptr || record->instance == nullptr || record->instance->object == nullptr)
            return refused();
        return acting_at(place_of(*record));
    }
    case c_client_to_server_request_get_vehicle_data::request_kind:
        return vehicle_answer(world, host_request_as<c_client_to_server_request_get_vehicle_data>(request).vehicle_id);
    case c_client_to_server_request_get_vehicle_state::request_kind:
        return vehicle_answer(world, host_request_as<c_client_to_server_request_get_vehicle_state>(request).vehicle_id);
    case c_client_to_server_request_collect_loot::request_kind:
        return object_answer(
            record_of_type(world, host_request_as<c_client_to_server_request_collect_loot>(request).object_id, dynamic_object_type_loot));
    case c_client_to_server_request_repair_vehicle::request_kind:
    {
        const auto& repair = host_request_as<c_client_to_server_request_repair_vehicle>(request);
        // The null kind means a block of any kind can be repaired.
        return block_answer(block_at(world, repair.vehicle_id, repair.body_index, repair.voxel_position), nullptr);
    }
    case c_client_to_server_request_use_vehicle_button::request_kind:
    {
        const auto& button = host_request_as<c_client_to_server_request_use_vehicle_button>(request);
        // Any dynamic block is accepted, not just buttons. A place is given only for a press:
        // is_pressed true with is_release false yields one, and every other combination only
        // checks that the block is there.
        return block_answer(block_at(world, button.vehicle_id, button.body_index, button.voxel_position),
                            [](c_scene_vehicle_component_base& block) { return block.as_dynamic() != nullptr; },
                            button.is_pressed && !button.is_release);
    }
    case c_client_to_server_request_set_vehicle_button_float_input::request_kind:
    {
        const auto& keypad = host_request_as<c_client_to_server_request_set_vehicle_button_float_input>(request);
        return block_answer(block_at(world, keypad.vehicle_id, keypad.body_index, keypad.voxel_position), is_keypad);
    }
    case c_client_to_server_request_attach_character_to_seat::request_kind:
    {
        const auto& seat = host_request_as<c_client_to_server_request_attach_character_to_seat>(request);
        return block_answer(block_at(world, seat.vehicle_id, seat.body_index, seat.voxel_position),
                            [](c_scene_vehicle_component_base& block) { return block.as_seat() != nullptr; });
    }
    case c_client_to_server_request_attach_to_ladder::request_kind:
    {
        const auto& ladder = host_request_as<c_client_to_server_request_attach_to_ladder>(request);
        // Only -1 says that the ladder is a block of a vehicle. With any other id the vehicle
        // fields are not looked at and the request passes without a place.
        if (ladder.ladder_object_id != -1)
            return {};
        return block_answer(block_at(world, ladder.vehicle_id, ladder.body_index, ladder.voxel_position),
                            [](c_scene_vehicle_component_base& block) { return block.as_ladder() != nullptr; });
    }
    case c_client_to_server_request_attach_to_handle::request_kind:
    {
        const auto& handle = host_request_as<c_client_to_server_request_attach_to_handle>(request);
        // As with picking up an object, letting go does not depend on the vehicle or block still
        // being there.
        if (!handle.is_holding)
            return {};
        return block_answer(block_at(world, handle.vehicle_id, handle.body_index, handle.voxel_position),
                            [](c_scene_vehicle_component_base& block) { return block.as_handle() != nullptr; });
    }
    case c_client_to_server_request_attach_character_to_character::request_kind:
    {
        const dynamic_object_data* carried =
            live_record(world, host_request_as<c_client_to_server_request_attach_character_to_character>(request).carried_id);
        // The null test must come before is_player_record below. The health rule there applies to
        // players only: one at 0.5 is refused and one at 0 accepted, while other characters and
        // creatures can be carried at any health.
        if (carried == nullptr ||
            (carried->type != dynamic_object_type_character && carried->type != dynamic_object_type_creature))
            return refused();
        // Another player is carried only once down.
        if (is_player_record(context.session, carried) && carried->pseudo_health > 0.0f)
            return refused();
        return acting_at(place_of(*carried));
    }
    case c_client_to_server_request_character_follow_character::request_kind:
    {
        const dynamic_object_data* follower = record_of_type(
            world, host_request_as<c_client_to_server_request_character_follow_character>(request).second_character_id,
            dynamic_object_type_character);
        // Only a character that no peer or player owns can be told to follow. The pass carries no
        // place.
        if (follower == nullptr || is_player_record(context.session, follower))
            return refused();
        return {};
    }
    case c_client_to_server_request_use_vehicle_inventory::request_kind:
    {
        const auto& use = host_request_as<c_client_to_server_request_use_vehicle_inventory>(request);
        // The block is kept at hand instead of going through block_answer, because the item has to
        // be checked against it too. A wrong block and a wrong item are refused under different
        // rules.
        const named_block found = block_at(world, use.vehicle_id, use.body_index, use.voxel_position);
        if (found.block == nullptr || found.block->as_inventory() == nullptr)
            return refused();
        if (!offered_to_inventory(*found.block, use.item))
            return refused(host_request_rule_item);
        return acting_at(found.place);
    }
    case c_client_to_server_request_recover_character::request_kind:
    {
        const dynamic_object_data* patient =
            live_record(world, host_request_as<c_client_to_server_request_recover_character>(request).character_id);
        // Characters and creatures both qualify, players included, and their health is not looked
        // at.
        if (patient == nullptr ||
            (patient->type != dynamic_object_type_character && patient->type != dynamic_object_type_creature))
            return refused();
        return acting_at(place_of(*patient));
    }
    case c_client_to_server_request_collect_dynamic_item::request_kind:
    {
        const dynamic_object_data* item =
            live_record(world, host_request_as<c_client_to_server_request_collect_dynamic_item>(request).object_id);
        // Two record types can be collected this way, so the lookup is by id alone and the type is
        // tested here.
        if (item == nullptr || (item->type != dynamic_object_type_equipment && item->type != dynamic_object_type_c4))
            return refused();
        return acting_at(place_of(*item));
    }
    case c_client_to_server_request_use_rope_hook::request_kind:
    {
        const auto& hook = host_request_as<c_client_to_server_request_use_rope_hook>(request);
        return block_answer(block_at(world, hook.vehicle_id, hook.body_index, hook.voxel_position),
                            [](c_scene_vehicle_component_base& block) { return block.as_rope_hook() != nullptr; });
    }
    case c_client_to_server_request_reload_ammo_belt::request_kind:
    {
        const auto& belt = host_request_as<c_client_to_server_request_reload_ammo_belt>(request);
        return block_answer(block_at(world, belt.vehicle_id, belt.body_index, belt.voxel_position),
                            [](c_scene_vehicle_component_base& block) { return block.as_weapon() != nullptr; });
    }
    case c_client_to_server_request_load_coal::request_kind:
    {
        const auto& coal = host_request_as<c_client_to_server_request_load_coal>(request);
        return block_answer(block_at(world, coal.vehicle_id, coal.body_index, coal.voxel_position),
                            [](c_scene_vehicle_component_base& block) { return block.as_steam() != nullptr; });
    }
    case c_client_to_server_request_set_manual_door::request_kind:
    {
        const auto& door = host_request_as<c_client_to_server_request_set_manual_door>(request);
        // Hinged and sliding manual doors are separate component types, and either one will do.
        return block_answer(block_at(world, door.vehicle_id, door.body_index, door.voxel_position),
                            [](c_scene_vehicle_component_base& block) {
                                return block.as_door_manual() != nullptr || block.as_door_manual_sliding() != nullptr;
                            });
    }
    case c_client_to_server_request_pet_creature::request_kind:
        return object_answer(record_of_type(world, host_request_as<c_client_to_server_request_pet_creature>(request).creature_id,
                                            dynamic_object_type_creature));
    case c_client_to_server_request_weld_drill_rods::request_kind:
    {
        const auto& weld = host_request_as<c_client_to_server_request_weld_drill_rods>(request);
        // Both rods must be live, distinct drill rods, and the segment counts in the request must
        // agree with the host's records, so a weld based on outdated lengths is refused. The
        // host's count is cut to a byte for the comparison: 300 segments compare as 44.
        const dynamic_object_data* first = record_of_type(world, weld.first_rod_id, dynamic_object_type_drill_rod);
        const dynamic_object_data* second = record_of_type(world, weld.second_rod_id, dynamic_object_type_drill_rod);
        // The counts travel as bytes.
        if (first == nullptr || second == nullptr || first == second ||
            weld.first_segment_count != uint8_t(first->drill_segments) ||
            weld.second_segment_count != uint8_t(second->drill_segments))
            return refused();
        // One place stands for the whole weld, and it is the first rod's.
        return acting_at(place_of(*first));
    }
    case c_client_to_server_request_unweld_drill_rods::request_kind:
    {
        const auto& unweld = host_request_as<c_client_to_server_request_unweld_drill_rods>(request);
        const dynamic_object_data* rod = record_of_type(world, unweld.rod_id, dynamic_object_type_drill_rod);
        // Both parts need at least one segment and together must make up the whole rod. For a rod
        // of 5, 2 and 3 pass, while 0 and 5 or 2 and 2 are refused. The sum is taken in 32 bits,
        // so 200 and 100 compare as 300.
        if (rod == nullptr || unweld.kept_segment_count == 0 || unweld.split_segment_count == 0 ||
            uint32_t(unweld.kept_segment_count) + unweld.split_segment_count != rod->drill_segments)
            return refused();
        return acting_at(place_of(*rod));
    }
    case c_client_to_server_request_spawn_drill_rod_storage::request_kind:
    {
        // Named by the body's unique id, which travels in the field of the body's index.
        const auto& storage = host_request_as<c_client_to_server_request_spawn_drill_rod_storage>(request);
        // Using block_at here would read the unique id as a position in the body list and find the
        // wrong body or none.
        return block_answer(block_on_body_id(world, storage.vehicle_id, storage.body_index, storage.voxel_position),
                            [](c_scene_vehicle_component_base& block) { return block.as_oil_rig() != nullptr; });
    }
    // The map screen's requests: recalls and presses name a map vehicle; a fast travel that
    // is not a free teleport goes to a fast-travel location (the teleport is checked by rights).
    case c_client_to_server_request_teleport_vehicle::request_kind:
        return host_request_is_map_vehicle(world, host_request_as<c_client_to_server_request_teleport_vehicle>(request).vehicle_id)
                   ? target_answer{}
                   : refused();
    case c_client_to_server_request_map_vehicle_pressed::request_kind:
        return host_request_is_map_vehicle(world,
                                           host_request_as<c_client_to_server_request_map_vehicle_pressed>(request).vehicle_id)
                   ? target_answer{}
                   : refused();
    case c_client_to_server_request_fast_travel::request_kind:
    {
        const auto& travel = host_request_as<c_client_to_server_request_fast_travel>(request);
        // The || is evaluated before the ?:, so with place_on_ground set the destination is not
        // looked up at all.
        return travel.place_on_ground || host_request_is_fast_travel_point(world, travel.destination) ? target_answer{}
                                                                                                       : refused();
    }
    default:
        // Kinds that name nothing to look up pass here. A new request kind that names a target
        // passes unchecked by this function until it gets a case.
        return {};
    }
}

} // namespace

e_host_request_rule host_request_check_targets(const host_request_check_context& context,
                                               const c_client_to_server_request& request,
                                               std::optional<mm_vec3_f64>& place)
{
    const target_answer answer = check(context, request);
    // Written on every call, so a place left over from an earlier request is cleared by a refusal
    // or by a pass without one.
    place = answer.place;
    return answer.rule;
}
