#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/interaction/local_input_steps.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/vehicle_block_requests.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Creature definition flag: it can be petted.
constexpr uint32_t creature_pettable = 0x400;
// A throw charged this briefly is no throw: the object is put down.
constexpr uint32_t throw_short_charge = 10;
// The seat pose in which the hands stay free for a handle.
constexpr int32_t seat_pose_handles = 4;

void put_down(const local_input_context& context)
{
    auto* request = new c_client_to_server_request_pickup_movable_object;
    request->character_id = context.own_id;
    context.session.outgoing_requests.push(request);
}

// A short press on an NPC makes it follow; on a creature that likes it, pets it.
void follow_or_pet(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    c_scene_object* object = logic.hovered_object;
    if (object == nullptr)
        return;
    const int32_t own = context.character.attachment_state;
    if (c_scene_object_character* npc = object->as_character())
    {
        const int32_t state = npc->attachment_state;
        if (npc->owner_record != nullptr && npc->owner_record->char_type != 0 &&
            (state == character_attachment_none || state == character_attachment_following) &&
            (own == character_attachment_none || own == character_attachment_carrying_character ||
             own == character_attachment_carrying_creature))
        {
            auto* request = new c_client_to_server_request_character_follow_character;
            request->first_character_id = context.own_id;
            request->second_character_id = npc->owner_record->id;
            context.session.outgoing_requests.push(request);
            logic.equipment_use_cooldown = local_input_cooldown;
        }
    }
    else if (c_scene_object_creature* creature = object->as_creature())
    {
        if (creature->record != nullptr && creature->type_info != nullptr &&
            (creature->type_info->flags & creature_pettable) != 0 && creature->seat == nullptr &&
            creature->carrier == nullptr && creature->on_ground &&
            (creature->state == 0 || creature->state == 1 || creature->state == 4))
        {
            auto* request = new c_client_to_server_request_pet_creature;
            request->character_id = context.own_id;
            request->creature_id = creature->record->id;
            context.session.outgoing_requests.push(request);
            logic.equipment_use_cooldown = local_input_cooldown;
        }
    }
}

// A short press on a handle takes it with this hand. A hand that grips a handle takes no
// other: the tap that lets go of a handle looked at would otherwise take it straight back.
void grab_handle(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    c_scene_vehicle_component_base* block = logic.hovered_component;
    const c_scene_object_character& character = context.character;
    if (block == nullptr || block->as_handle() == nullptr ||
        (context.primary ? character.right_handle : character.left_handle) != nullptr)
        return;
    if (const c_scene_vehicle_component_connector* connector = block->as_connector())
        if (connector->definition != nullptr &&
            (connector->definition->connector_type == c_scene_vehicle_component_connector::kind_rail_carriage ||
             connector->definition->connector_type == c_scene_vehicle_component_connector::kind_rail))
            return;
    const c_scene_vehicle_component_seat* seat = context.character.seat;
    if (seat != nullptr && (seat->definition == nullptr || seat->definition->seat_pose != seat_pose_handles))
        return;
    vehicle_block_address address;
    if (!vehicle_block_address_of(context.world, *block, address))
        return;
    context.session.outgoing_requests.push_attach_to_handle(address.vehicle_id, address.body_index,
                                                            block->voxel_position, context.primary, true, true);
    (context.primary ? logic.handle_attach_sent : logic.handle_attach_alt_sent) = 1;
}

// The block this hand holds down is let go; with the other hand on the same block, only an
// instrument panel or a monitor hears of it, any other block stays pressed.
void release_button(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    c_scene_vehicle_component_base*& held = context.primary ? logic.held_button : logic.held_button_alt;
    const c_scene_vehicle_component_base* other = context.primary ? logic.held_button_alt : logic.held_button;
    const mm_vec3& point = context.primary ? logic.held_button_point : logic.held_button_alt_point;
    if (held == nullptr)
        return;
    c_scene_vehicle_component_base* block = held;
    held = nullptr;
    if (other == block && block->as_composite() == nullptr && block->as_monitor() == nullptr)
        return;
    vehicle_block_address address;
    if (vehicle_block_address_of(context.world, *block, address))
        push_use_vehicle_button(context.session, address, block->voxel_position, false, point, false, *block);
}

} // namespace

void local_input_release(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    c_scene_object_character& character = context.character;
    (context.primary ? logic.interact_held : logic.interact_alt_held) = 0;
    const uint32_t held_ticks = context.primary ? logic.interact_held_ticks : logic.interact_alt_held_ticks;
    const bool short_press = held_ticks < local_input_long_press;
    if (context.alive)
    {
        c_scene_vehicle_component_handle* hand = context.primary ? character.right_handle : character.left_handle;
        const uint8_t grab_sent = context.primary ? logic.handle_attach_sent : logic.handle_attach_alt_sent;
        if (hand != nullptr && grab_sent == 0)
            context.session.outgoing_requests.push_attach_to_handle(UINT32_MAX, UINT32_MAX, mm_vec3_s32{},
                                                                    context.primary, false, false);
        else if (logic.equipment_use_cooldown <= 0 && short_press)
            follow_or_pet(context);

        const int32_t state = character.attachment_state;
        if (character.throw_held &&
            (state == character_attachment_carrying_character || state == character_attachment_carrying_object ||
             state == character_attachment_carrying_creature))
            put_down(context);
        if (short_press)
            grab_handle(context);

        if (logic.pending_interactable != 0)
        {
            auto* request = new c_client_to_server_request_use_interactable;
            request->object_id = logic.pending_interactable_id;
            request->is_start = false;
            context.session.outgoing_requests.push(request);
            logic.pending_interactable = 0;
        }
        release_button(context);
        // A grip this release leaves in place stays as its press made it, grab or tether:
        // letting go of the key is not letting go of the handle, and the host holds it already.
    }
    if (logic.use_held != 0)
    {
        auto* throwing = new c_client_to_server_request_set_throwing;
        throwing->is_throwing = false;
        context.session.outgoing_requests.push(throwing);
        logic.use_held = 0;
        if (logic.character_attach_sent == 0 && logic.use_held_ticks <= throw_short_charge &&
            logic.hovered_object == nullptr && logic.hovered_component == nullptr)
            put_down(context);
    }
    logic.character_attach_sent = 0;
    logic.handle_attach_sent = 0;
    logic.handle_attach_alt_sent = 0;
}
