/*
 * Handles the moment an interaction key goes down by offering the press to a fixed series of steps
 * until one claims it. The hovered vehicle block comes first, then a carried object, then seats,
 * putting down a carried body, and last the hovered scene object. A step that returns true has
 * claimed the press even if it sent nothing, which keeps one press from also acting on what comes
 * later. Results leave as requests in the session's queue or as events for the game side, and item
 * transfers are asked for rather than carried out here. The steps share the hovered targets, held
 * flags and cooldown kept in the logic state.
 */
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_rope.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/character_select_inventory_slot.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_show_island_purchase_screen.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_show_keypad_input.h"
#include "game/session/interaction/local_input_steps.h"
#include "game/session/interaction/session_component_usable_at.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/vehicle_block_requests.h"
#include "game/session/vehicles/vehicle_hit_pick.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/objects/movables/movable_kind.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

namespace
{

// Items that never go into or come out of a block by hand: bulk coal and the large kinds.
constexpr uint32_t item_coal = 28;
// Both bounds belong to the refused range: 42 and 71 are refused, 41 and 72 are not.
constexpr uint32_t item_never_exchanged_first = 42;
constexpr uint32_t item_never_exchanged_last = 71;
// Creature definition flags: it can be carried; it may be put in a seat.
constexpr uint32_t creature_carryable = 0x1;
// Separate bits of the creature type's flags: a value of 1 can be picked up but not seated, and 3
// passes both tests.
constexpr uint32_t creature_seatable = 0x2;
// A weapon's rounds come out into the large-equipment slot.
constexpr uint32_t weapon_unload_slot = 1;
// A rope whose ends lie this far apart or more is not taken from its hook (metres).
constexpr double rope_hook_reach = 40.0;

// Returns a reference into the logic state, so the caller's assignment sets the flag of the key
// that was pressed and leaves the other key's flag alone.
uint8_t& held_flag(const local_input_context& context)
{
    return context.primary ? context.logic.interact_held : context.logic.interact_alt_held;
}

// Callers start the cooldown once the target is recognised, mostly before they know whether a
// request will go out, so a refused attempt costs the same wait.
void start_cooldown(const local_input_context& context)
{
    context.logic.equipment_use_cooldown = local_input_cooldown;
}

// Zero or less lets the press through. Only the guarded blocks and the scene objects ask this;
// buttons, doors and seats work while it runs.
bool cooldown_running(const local_input_context& context)
{
    return context.logic.equipment_use_cooldown > 0;
}

// Step 1: a block that takes presses, within reach of the eyes.
bool press_vehicle_button(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    c_scene_vehicle_component_base* block = logic.hovered_component;
    c_scene_vehicle_component_dynamic_base* dynamic = block != nullptr ? block->as_dynamic() : nullptr;
    const mm_vec3& point = logic.hovered_component_point;
    // A block that takes no input at the hovered point leaves the press for the next steps, so the
    // same block may still act as a door or a seat.
    if (dynamic == nullptr || !dynamic->accepts_input_at(point))
        return false;
    mm_vec3_f64 centre;
    const mm_vec3_f64 eyes = context.character.get_view_position(context.character.first_person, true);
    // Reach is measured from the eyes to the centre of the block's voxel, not to the hovered
    // point, and in squares to avoid a root. Out of reach still returns true: the press is used up
    // and nothing behind this step reacts.
    if (!vehicle_component_voxel_centre(*block, centre) || math_vec3_f64_distance_squared(centre, eyes) >
                                                               local_input_reach_squared)
        return true;
    // The request names the block by vehicle, body and voxel, so a block for which no address is
    // found cannot be pressed; the press is claimed all the same.
    vehicle_block_address address;
    if (!vehicle_block_address_of(context.world, *block, address))
        return true;
    // Each key remembers its own block and point, so both keys can hold different buttons at once.
    // This is stored before the keypad check, so keypads are remembered too.
    if (context.primary)
    {
        logic.held_button = block;
        logic.held_button_point = point;
    }
    else
    {
        logic.held_button_alt = block;
        logic.held_button_alt_point = point;
    }
    c_scene_vehicle_component_button* button = block->as_button();
    // A block that accepts input without being a button gets -1 and goes on to the plain press at
    // the end.
    const int32_t kind = button != nullptr ? button->get_button_kind() : -1;
    // A keypad press sends no request here. It opens the input screen, and the event carries the
    // current values with the block's address and press point, so the screen's answer can be tied
    // to this block.
    if (kind == c_scene_vehicle_component_button::button_keypad ||
        kind == c_scene_vehicle_component_button::button_keypad_two)
    {
        logic.keypad_button = button;
        auto* keypad = new c_event_logic_to_game_show_keypad_input;
        block->get_name_at(keypad->title, point);
        keypad->value_1_name = button->val_1_name;
        keypad->value_2_name = button->val_2_name;
        keypad->button_type = kind;
        keypad->value_1 = button->value_1;
        keypad->value_2 = button->value_2;
        keypad->vehicle_id = address.vehicle_id;
        keypad->body_index = address.body_index;
        keypad->voxel_position = block->voxel_position;
        keypad->press_point = point;
        context.events.push(keypad);
        return true;
    }
    push_use_vehicle_button(context.session, address, block->voxel_position, true, point, false, *block);
    return true;
}

// The held item goes into an empty block that takes its class, or the block's item comes
// to a slot that can take it.
void use_inventory_block(const local_input_context& context, c_scene_vehicle_component_inventory& block,
                         const vehicle_block_address& address)
{
    // A reference, so the request at the end sends the slot as it stands in the record.
    c_character_inventory& inventory = context.record.inventory_data;
    const uint32_t s = inventory.get_held_slot_index(false);
    const c_inventory_item& held = inventory.slots[s];
    const uint32_t t = held.item;
    // This looks at the held item alone and ends the press before either direction is considered,
    // so a player holding coal cannot take an item out of the block either.
    if (t == item_coal || (t >= item_never_exchanged_first && t <= item_never_exchanged_last))
        return;
    // An empty hand passes without a lookup of its item data. With something in hand, a block
    // without a definition accepts nothing, and otherwise the item class must equal the block's
    // class.
    const bool accepts = t == 0 || (block.definition != nullptr &&
                                    c_item_data::get(t).item_class == block.definition->inventory_class);
    uint32_t found = 0;
    bool stacks = false;
    const bool has_slot = inventory.find_slot_for_item(block.contents, found, stacks);
    uint32_t slot = 0;
    // Putting in needs an empty block and an accepted held item, and uses the held slot. For a
    // filled block the held item does not matter: the slot found for the contents is used, and
    // without one no request is sent although the cooldown has started.
    if (block.contents.item == 0 && t != 0 && accepts)
        slot = s;
    else if (has_slot)
        slot = found;
    else
        return;
    auto* request = new c_client_to_server_request_use_vehicle_inventory;
    request->slot_index = slot;
    request->vehicle_id = address.vehicle_id;
    request->body_index = address.body_index;
    request->voxel_position = block.voxel_position;
    // The request carries the slot's present contents beside its index, so the receiver gets the
    // player's view of that slot as well.
    request->item = inventory.slots[slot];
    context.session.outgoing_requests.push(request);
}

// Rounds from the held item into the weapon, or else the weapon's rounds out into slot 1; the
// host moves them, so the weapon and the items are only asked here.
void use_weapon(const local_input_context& context, c_scene_vehicle_component_weapon& weapon,
                const vehicle_block_address& address)
{
    c_character_inventory& inventory = context.record.inventory_data;
    const uint32_t s = inventory.get_held_slot_index(false);
    // A copy, like `large` below: whatever the two weapon calls do to their argument stays out of
    // the inventory, and the requests send the untouched slots.
    c_inventory_item held = inventory.slots[s];
    // Loading is tried first, and unloading is considered only when the weapon takes nothing from
    // the held item. The last argument of the request tells the two apart: false for loading, true
    // for unloading.
    if (weapon.load_from_item(held, false))
    {
        context.session.outgoing_requests.push_reload_ammo_belt(address.vehicle_id, address.body_index,
                                                                weapon.voxel_position, s, inventory.slots[s], false);
        return;
    }
    // Unloading uses this fixed slot whichever slot is held, and both the index and the contents
    // sent belong to it.
    c_inventory_item large = inventory.slots[weapon_unload_slot];
    if (weapon.unload_to_item(large, false))
        context.session.outgoing_requests.push_reload_ammo_belt(address.vehicle_id, address.body_index,
                                                                weapon.voxel_position, weapon_unload_slot,
                                                                inventory.slots[weapon_unload_slot], true);
}

// Coal into a boiler that takes more, or out of one that holds some into a free slot.
void use_boiler(const local_input_context& context, const c_scene_vehicle_component_steam& boiler,
                const vehicle_block_address& address)
{
    c_character_inventory& inventory = context.record.inventory_data;
    const uint32_t s = inventory.get_held_slot_index(false);
    const c_scene_vehicle_component_steam::fill_state fill = boiler.get_fill_state();
    // The held item sets the direction. With coal in hand the press can only load, so a boiler
    // that accepts no more gives nothing back; with anything else in hand it can only unload.
    if (inventory.slots[s].item == item_coal)
    {
        if (fill.can_accept)
            context.session.outgoing_requests.push_load_coal(address.vehicle_id, address.body_index,
                                                             boiler.voxel_position, s, inventory.slots[s], false);
        return;
    }
    uint32_t slot = 0;
    bool stacks = false;
    // The slot search runs only if the boiler holds something, and `slot` is read only after the
    // search has succeeded. The final true marks coal coming out, against false when loading.
    if (fill.has_items && inventory.find_slot_for_item(c_inventory_item(item_coal), slot, stacks))
        context.session.outgoing_requests.push_load_coal(address.vehicle_id, address.body_index,
                                                         boiler.voxel_position, slot, inventory.slots[slot], true);
}

// The rope at a hook comes to the player's hand: the slot that could take its kind of item is
// selected and the host asked, while both ends of the rope lie within 40 m of each other.
void use_rope_hook(const local_input_context& context, const c_scene_vehicle_component_rope_hook& hook,
                   const vehicle_block_address& address)
{
    const int32_t index = context.world.ropes.find_rope_index(&hook);
    // A negative index means no rope at this hook. It has to be caught before the cast below,
    // which would turn it into a huge unsigned index.
    if (index < 0)
        return;
    const c_rope& rope = *context.world.ropes.active_ropes.get(uint32_t(index));
    const mm_physics_rope* physics = rope.physics_rope;
    // The ends are read as attachment 0 and attachment count - 1, so at least one attachment must
    // exist.
    if (physics == nullptr || physics->get_attachment_count() == 0)
        return;
    c_character_inventory& inventory = context.record.inventory_data;
    uint32_t slot = 0;
    bool stacks = false;
    // The slot is searched for the item that matches the rope's type; without room for it, the
    // rope stays on the hook.
    if (!inventory.find_slot_for_item(c_inventory_item(item_of_rope_kind(rope.rope_type)), slot, stacks))
        return;
    const mm_vec3_f64 first = physics->get_attachment_position(0);
    const mm_vec3_f64 last = physics->get_attachment_position(physics->get_attachment_count() - 1);
    const double dx = last.x - first.x;
    const double dy = last.y - first.y;
    const double dz = last.z - first.z;
    // Compared in squares, with the limit itself refused: ends 24 m and 32 m apart on two axes
    // give 576 + 1024 = 1600, which equals 40 * 40 and is too far, while 23 m and 32 m give 1553
    // and pass.
    if (dx * dx + dy * dy + dz * dz >= rope_hook_reach * rope_hook_reach)
        return;
    // The selection comes after every check, so a refused rope does not change the held slot, and
    // before the request, which reads the slot's contents afterwards.
    character_select_inventory_slot(context.logic, context.session, context.events, &context.record, slot);
    context.session.outgoing_requests.push_use_rope_hook(address.vehicle_id, address.body_index,
                                                         hook.voxel_position, slot, inventory.slots[slot], false);
}

// Step 2: the blocks the cooldown guards. True when a kind matched.
bool use_guarded_block(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    c_scene_vehicle_component_base* block = logic.hovered_component;
    // A running cooldown gives false, not true: the press is not swallowed but goes on to the
    // doors and the later steps.
    if (block == nullptr || cooldown_running(context))
        return false;
    vehicle_block_address address;
    // The address is looked up once for all kinds. If it is missing, a matching block still claims
    // the press and starts the cooldown, but no request can be addressed.
    const bool in_vehicle = vehicle_block_address_of(context.world, *block, address);
    if (c_scene_vehicle_component_inventory* inventory = block->as_inventory())
    {
        start_cooldown(context);
        if (in_vehicle)
            use_inventory_block(context, *inventory, address);
        return true;
    }
    c_scene_vehicle_component_weapon* weapon = block->as_weapon();
    // Weapons and boilers must also be usable at the hovered point; if not, the press moves on.
    // Inventory blocks and rope hooks have no such condition here.
    if (weapon != nullptr && session_component_usable_at(*block, context.character, logic.hovered_component_point))
    {
        start_cooldown(context);
        if (in_vehicle)
            use_weapon(context, *weapon, address);
        return true;
    }
    c_scene_vehicle_component_steam* boiler = block->as_steam();
    if (boiler != nullptr && session_component_usable_at(*block, context.character, logic.hovered_component_point))
    {
        start_cooldown(context);
        if (in_vehicle)
            use_boiler(context, *boiler, address);
        return true;
    }
    if (const c_scene_vehicle_component_rope_hook* hook = block->as_rope_hook())
    {
        start_cooldown(context);
        if (in_vehicle)
            use_rope_hook(context, *hook, address);
        return true;
    }
    // A block of another kind, a seat for instance, comes out here without having started the
    // cooldown.
    return false;
}

// Step 3: a manual door flips at once.
bool open_manual_door(const local_input_context& context)
{
    c_scene_vehicle_component_base* block = context.logic.hovered_component;
    if (block == nullptr)
        return false;
    const int32_t state = context.character.attachment_state;
    // Both kinds open for a free player or one carrying a character. Only the hinged kind also
    // opens for a player carrying a creature.
    const bool hinged = block->as_door_manual() != nullptr &&
                        (state == character_attachment_none || state == character_attachment_carrying_character ||
                         state == character_attachment_carrying_creature);
    const bool sliding = block->as_door_manual_sliding() != nullptr &&
                         (state == character_attachment_none || state == character_attachment_carrying_character);
    vehicle_block_address address;
    // The address is filled in by the second half of this condition, so it must be evaluated
    // before the request below uses it.
    if ((!hinged && !sliding) || !vehicle_block_address_of(context.world, *block, address))
        return false;
    // The result of the push decides whether the press is claimed; on false the later steps still
    // get their turn. The cooldown is neither read nor started for doors.
    return push_flip_manual_door(context.session, address, *block);
}

// The player is the carrier and the given id the carried one. Nothing is checked here: callers
// have to make sure that the target may be taken and that its record exists.
void attach_to(const local_input_context& context, uint32_t carried_id)
{
    auto* request = new c_client_to_server_request_attach_character_to_character;
    request->carrier_id = context.own_id;
    request->carried_id = carried_id;
    context.session.outgoing_requests.push(request);
}

// Step 5: a block the player can use; a seat takes what the player carries or gives up
// who sits in it.
bool use_seat_block(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    c_scene_vehicle_component_base* block = logic.hovered_component;
    // A block that is not dynamic or not usable at this point leaves the press for the later
    // steps. Past this test each path returns true, even for a usable block that is no seat.
    if (block == nullptr || block->as_dynamic() == nullptr ||
        !session_component_usable_at(*block, context.character, logic.hovered_component_point))
        return false;
    c_scene_vehicle_component_seat* seat = block->as_seat();
    vehicle_block_address address;
    if (seat == nullptr || !vehicle_block_address_of(context.world, *block, address))
        return true;
    const int32_t state = context.character.attachment_state;
    // A seat without a definition is treated as pose 0, which is among the poses a living creature
    // may take.
    const int32_t pose = seat->definition != nullptr ? seat->definition->seat_pose : 0;
    c_client_to_server_request_queue& requests = context.session.outgoing_requests;
    // An occupied seat fails this test, and the carrying state also rules out the last branch, so
    // nothing is sent and the player keeps what is carried.
    if (state == character_attachment_carrying_character && seat->seated_character == nullptr)
    {
        const c_scene_object_character* carried =
            context.character.carried != nullptr ? context.character.carried->as_character() : nullptr;
        // A character above 0 health fits a seat of any pose; at or below 0 it needs pose 3.
        if (carried != nullptr && carried->owner_record != nullptr &&
            (carried->owner_record->pseudo_health > 0.0f || pose == 3))
            requests.push_attach_character_to_seat(carried->owner_record->id, address.vehicle_id, address.body_index,
                                                   block->voxel_position);
    }
    else if (state == character_attachment_carrying_creature && seat->seated_creature == nullptr)
    {
        const c_scene_object_creature* carried =
            context.character.carried != nullptr ? context.character.carried->as_creature() : nullptr;
        // Creatures need the seatable flag and one of four poses. At 0 health the seat must have
        // pose 3 and no damage: health 0 with pose 3 and damage 0 is sent, health 0 with pose 1 is
        // not, and health 10 with pose 2 is not.
        if (carried != nullptr && carried->record != nullptr && carried->type_info != nullptr &&
            (carried->type_info->flags & creature_seatable) != 0 &&
            (carried->record->pseudo_health > 0.0f || (pose == 3 && seat->damage == 0)) &&
            (pose == 0 || pose == 1 || pose == 3 || pose == 5))
            requests.push_attach_character_to_seat(carried->record->id, address.vehicle_id, address.body_index,
                                                   block->voxel_position);
    }
    else if (state == character_attachment_none)
    {
        const c_scene_object_creature* creature = seat->seated_creature;
        const c_scene_object_character* npc = seat->seated_character;
        // Zero means nobody to take, so an empty seat or an occupant that fails the tests below
        // sends no request.
        uint32_t target = 0;
        // A seated character takes precedence over a creature, and it must be of type 1. The
        // creature is considered only when there is no character, and it must be carryable.
        if (npc == nullptr && creature != nullptr && creature->record != nullptr && creature->type_info != nullptr &&
            (creature->type_info->flags & creature_carryable) != 0)
            target = creature->record->id;
        else if (npc != nullptr && npc->owner_record != nullptr && npc->owner_record->char_type == 1)
            target = npc->owner_record->id;
        if (target != 0)
        {
            attach_to(context, target);
            logic.character_attach_sent = 1;
        }
    }
    return true;
}

void pick_up_movable(const local_input_context& context, c_scene_object_movable& movable)
{
    c_game_state_logic& logic = context.logic;
    const dynamic_object_data* record = movable.owner_record;
    // Tested before the cooldown starts, so a press at a spot where the movable cannot be grabbed
    // costs no wait.
    if (record == nullptr || !movable.can_grab_at(logic.hovered_object_point))
        return;
    start_cooldown(context);
    c_client_to_server_request_queue& requests = context.session.outgoing_requests;
    if (movable_kind_is_loot(movable.kind))
    {
        auto* loot = new c_client_to_server_request_collect_loot;
        loot->object_id = record->id;
        requests.push(loot);
    }
    if (!movable_kind_is_item(movable.kind))
    {
        auto* pickup = new c_client_to_server_request_pickup_movable_object;
        pickup->character_id = context.own_id;
        pickup->object_id = record->id;
        // The same request type serves for putting down a carried body in local_input_press, which
        // does not set this field. Here it has to be set explicitly.
        pickup->is_holding = true;
        // The point under the cross-hair goes along, so the object is held where the player looked
        // rather than at its centre.
        pickup->hold_point = logic.hovered_object_point;
        requests.push(pickup);
        logic.character_attach_sent = 1;
        return;
    }
    c_character_inventory& inventory = context.record.inventory_data;
    uint32_t slot = 0;
    bool stacks = false;
    // With no room for the item nothing is asked of the host, but the cooldown is already running.
    if (!inventory.find_slot_for_item(record->item_data, slot, stacks))
        return;
    // Two slots are sent, each with its contents: the one that would receive the item and the one
    // in hand. They can differ: with slot 2 held and slot 4 found, `slot_index` is 4 and
    // `selected_slot_index` is 2.
    const uint32_t s = inventory.get_held_slot_index(false);
    auto* collect = new c_client_to_server_request_collect_dynamic_item;
    collect->slot_index = slot;
    collect->slot_item = inventory.slots[slot];
    collect->object_id = record->id;
    collect->selected_slot_index = s;
    collect->selected_item = inventory.slots[s];
    requests.push(collect);
}

void use_interactable(const local_input_context& context, c_scene_object_interactable& use)
{
    c_game_state_logic& logic = context.logic;
    const mm_mat4_f64& at = context.character.transform;
    // The tile under the player decides whether the place is still for sale, not the tile under
    // the interactable. Without a tile the press does nothing and no cooldown starts.
    const c_pseudo_data_tile* tile = context.world.tile_layout.find_tile_at(at.m[12], at.m[14]);
    if (!use.is_enabled || tile == nullptr)
        return;
    start_cooldown(context);
    c_client_to_server_request_queue& requests = context.session.outgoing_requests;
    const int32_t state = context.character.attachment_state;
    const bool carrying =
        state == character_attachment_carrying_character || state == character_attachment_carrying_creature;
    // On a tile still for sale the press ends inside this block: a purchase interactable opens the
    // screen, and others do nothing. Mechanical ones and those with `is_ignore_purchased` skip the
    // block. Once the tile is bought, a purchase interactable matches none of the branches below.
    if (tile->is_purchasable && !tile->purchased && !use.is_ignore_purchased &&
        use.interact_type != c_scene_object_interactable::interact_type_mechanical)
    {
        if (use.interact_type == c_scene_object_interactable::interact_type_purchase)
        {
            auto* purchase = new c_event_logic_to_game_show_island_purchase_screen;
            purchase->price = int32_t(tile->purchase_cost);
            // The price, the player's currency and the tile's cell travel together, so the screen
            // can show the offer and name the tile without looking it up again.
            purchase->currency = context.world.career.currency;
            purchase->cell_x = tile->x;
            purchase->cell_z = tile->z;
            context.events.push(purchase);
        }
        return;
    }
    // Carrying somebody does not stop a mechanical interactable, unlike the workbench and the
    // wardrobe below. The id is kept with the pending flag, so the started use can still be
    // identified after this press.
    if (use.interact_type == c_scene_object_interactable::interact_type_mechanical)
    {
        auto* request = new c_client_to_server_request_use_interactable;
        request->object_id = use.numeric_id;
        request->is_start = true;
        requests.push(request);
        logic.pending_interactable = 1;
        logic.pending_interactable_id = use.numeric_id;
    }
    else if (use.interact_type == c_scene_object_interactable::interact_type_workbench)
    {
        const c_scene_object_edit_grid* grid = use.target != nullptr ? use.target->as_edit_grid() : nullptr;
        // The grid, free arms and the right to edit are all required; if one is missing, the press
        // sends nothing although the cooldown has started.
        if (grid != nullptr && !carrying && local_input_may_edit_vehicles(context.session))
        {
            auto* request = new c_client_to_server_request_use_workbench;
            request->workbench_id = grid->numeric_id;
            requests.push(request);
        }
    }
    else if (use.interact_type == c_scene_object_interactable::interact_type_wardrobe && !carrying)
        requests.push(new c_client_to_server_request_use_wardrobe);
}

// Step 7: the scene object looked at.
void use_scene_object(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    c_scene_object* object = logic.hovered_object;
    // The second place that honours the cooldown, so a guarded block used a moment ago also holds
    // back scene objects.
    if (object == nullptr || cooldown_running(context))
        return;
    // Movables, characters and creatures need a player attached to nothing. Interactables are
    // handed on regardless and judge for themselves whether carrying matters.
    const bool free = context.character.attachment_state == character_attachment_none;
    if (c_scene_object_movable* movable = object->as_movable())
    {
        if (free)
            pick_up_movable(context, *movable);
    }
    else if (c_scene_object_interactable* use = object->as_interactable())
        use_interactable(context, *use);
    else if (c_scene_object_character* npc = object->as_character())
    {
        // Only a seated character of a type other than 0 is taken by this press; a standing one
        // gets no reaction here, and no cooldown starts.
        if (free && npc->owner_record != nullptr && npc->owner_record->char_type != 0 &&
            npc->attachment_state == character_attachment_seated)
        {
            start_cooldown(context);
            attach_to(context, npc->owner_record->id);
        }
    }
    else if (c_scene_object_creature* creature = object->as_creature())
    {
        // The creature counterpart: its seat pointer shows that it is seated, and the carryable
        // flag stands in for the type test.
        if (free && creature->seat != nullptr && creature->record != nullptr && creature->type_info != nullptr &&
            (creature->type_info->flags & creature_carryable) != 0)
        {
            start_cooldown(context);
            attach_to(context, creature->record->id);
        }
    }
}

} // namespace

void local_input_press(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    // Set before the check for being alive, so the key counts as held even when the press does
    // nothing. Nothing in this function clears it again.
    held_flag(context) = 1;
    if (!context.alive)
        return;
    // The || stops at the first step that claims the press, so this order is the priority: a
    // weapon that accepts input at the hovered point is pressed as a button and does not reach the
    // loading step.
    if (press_vehicle_button(context) || use_guarded_block(context) || open_manual_door(context))
        return;
    const int32_t state = context.character.attachment_state;
    // Handled ahead of the seats, so a player carrying an object starts a throw even when looking
    // at one. `use_held` records that the throw has begun.
    if (state == character_attachment_carrying_object)
    {
        auto* throwing = new c_client_to_server_request_set_throwing;
        throwing->is_throwing = true;
        context.session.outgoing_requests.push(throwing);
        logic.use_held = 1;
        return;
    }
    if (use_seat_block(context))
        return;
    // Putting down requires that no scene object is hovered. With one hovered, the press goes on
    // to use_scene_object, where a carrying player can still use an interactable.
    if ((state == character_attachment_carrying_character || state == character_attachment_carrying_creature) &&
        logic.hovered_object == nullptr)
    {
        auto* put_down = new c_client_to_server_request_pickup_movable_object;
        // Only the character is named; the remaining fields keep their defaults, which sets this
        // request apart from the one that picks an object up.
        put_down->character_id = context.own_id;
        context.session.outgoing_requests.push(put_down);
        return;
    }
    use_scene_object(context);
}
