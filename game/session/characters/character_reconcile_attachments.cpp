/*
 * Brings what a character actually holds, rides, sits in or climbs into line with the attachment
 * slots of its owner record. A release pass first lets go of what the slots no longer name, then a
 * take pass attaches what they name and the character lacks. Both passes compare a slot's
 * is_attached with the character's own pointer, and ids are read only when taking. A target that
 * can't be found is skipped without an error, so a later call tries it again while the slot stays
 * attached.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/session/characters/seat_display_name.h"
#include "game/session/characters/tile_ladder_lookup.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/attachments/creature_carry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/animal_grab.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Compared with a record's type as a plain integer; on a match the record's instance is read
// through its creature pointer.
constexpr int32_t reconcile_creature_record = 72;

// The block a vehicle slot names, only on a vehicle whose entry is running: one still
// loading is tried again on a later tick.
c_scene_vehicle_component_base* reconcile_block(c_scene& world, const c_vehicle_attachment& slot)
{
    return world.vehicles.find_component_at(slot.vehicle_id, slot.body_index, slot.voxel_position);
}

// Works from the copied slots, never the live record. Each test also needs the character's pointer
// to be set, so a call with nothing to let go of does nothing.
void reconcile_release(c_scene& world, c_game_state_logic& logic, c_scene_object_character& character,
                       const c_character_attachments& slots)
{
    mm_physics_scene& physics = world.physics;
    // One ladder_slider serves both kinds of ladder, so the character leaves it only when neither
    // ladder slot is attached.
    if (!slots.scene_ladder.is_attached && !slots.vehicle_ladder.is_attached && character.ladder_slider != nullptr)
        logic.session_leave_ladder(character, {0.0f, 0.0f, 0.0f});
    // A throw under way lets go of the carried thing itself.
    if (!slots.carrying_object.is_attached && character.carried != nullptr && !character.throw_held)
        character_drop_carried(physics, character, false);
    // The one animal slot covers two kinds of holder, kept in separate pointers, so both are
    // checked.
    if (!slots.animal.is_attached)
    {
        if (character.held_by_animal != nullptr)
            animal_release_character(physics, *character.held_by_animal);
        if (character.held_by_creature != nullptr)
            creature_release_character(physics, *character.held_by_creature);
    }
    if (!slots.vehicle_seat.is_attached && character.seat != nullptr)
        character_leave_seat(physics, character);
    // Grip 2 is the left hand and grip 1 the right; the take pass uses the same pairing.
    if (!slots.vehicle_handle_left.is_attached && character.left_handle != nullptr)
        character_release_grip_2(character);
    if (!slots.vehicle_handle_right.is_attached && character.right_handle != nullptr)
        character_release_grip_1(character);
}

void reconcile_take_carried(c_scene& world, c_scene_object_character& character, uint32_t object_id)
{
    // A record can exist before its instance does. Returning here leaves carried null, so the
    // pick-up is tried again on a later call.
    const dynamic_object_data* record = world.dynamic_objects.find(object_id);
    if (record == nullptr || record->instance == nullptr)
        return;
    mm_physics_scene& physics = world.physics;
    // The record's type decides which instance pointer may be read. Other types go through the
    // live object lookup, and are picked up only if they turn out to be movables.
    if (record->type == dynamic_object_type_character)
        character_pick_up_character(physics, &character, record->instance->character);
    else if (int32_t(record->type) == reconcile_creature_record)
        character_pick_up_creature(physics, &character, record->instance->creature);
    else if (c_scene_object* object = world.dynamic_objects.find_live_object(object_id))
        if (c_scene_object_movable* movable = object->as_movable())
            character_pick_up_movable(physics, character, *movable);
}

void reconcile_take_ride(c_scene& world, c_scene_object_character& character, uint32_t object_id)
{
    // The slot holds just an object id, so the object itself tells which grab applies; one that is
    // neither animal nor creature is ignored.
    c_scene_object* object = world.dynamic_objects.find_live_object(object_id);
    if (object == nullptr)
        return;
    if (c_scene_object_animal* animal = object->as_animal())
        animal_grab_character(world.physics, *animal, character);
    else if (c_scene_object_creature* creature = object->as_creature())
        creature_grab_character(world.physics, *creature, character);
}

} // namespace

// Keeps no progress between calls: the slots and the character's pointers are the whole state. The
// session and the event queue are only handed on to session_sit_in_seat.
void c_game_state_logic::character_reconcile_attachments(mm_network_api* session,
                                                         c_scene_object_character& character,
                                                         c_event_logic_to_game_queue* logic_to_game)
{
    // Without an owner record there is nothing to compare with, so current attachments stay as
    // they are.
    if (character.owner_record == nullptr)
        return;
    c_scene& world = *scene;
    // A copy: letting go of a ladder clears the record's ladder slots, and the take pass
    // must still see what the record named at the start.
    const c_character_attachments slots = character.owner_record->attach_state;
    // Releasing comes first, so a record that swaps a seat for a ladder has the seat let go before
    // the ladder is taken, within one call.
    reconcile_release(world, *this, character, slots);

    if (slots.scene_ladder.is_attached && character.ladder_slider == nullptr)
        if (c_scene_object_ladder* ladder = find_tile_ladder(world, math_mat4_f64_translation(character.transform),
                                                             character.tile_x, character.tile_z,
                                                             slots.scene_ladder.scene_object_id))
            session_attach_to_ladder(character, nullptr, ladder, uint32_t(-1));
    // The pointer is read from the character again rather than remembered from before the release,
    // so something just let go can be replaced in this call.
    if (slots.carrying_object.is_attached && character.carried == nullptr)
        reconcile_take_carried(world, character, slots.carrying_object.scene_object_id);
    // Both holders must be null, because the slot doesn't say which kind of holder it names.
    if (slots.animal.is_attached && character.held_by_animal == nullptr && character.held_by_creature == nullptr)
        reconcile_take_ride(world, character, slots.animal.scene_object_id);
    if (slots.vehicle_seat.is_attached && character.seat == nullptr)
    {
        c_scene_vehicle_component_base* block = reconcile_block(world, slots.vehicle_seat);
        c_scene_vehicle_component_seat* seat = block != nullptr ? block->as_seat() : nullptr;
        // The sit is raised only once session_sit_in_seat succeeds, so a refused seat is not
        // announced. Ladders need no such call here, as session_attach_to_ladder raises its own.
        if (seat != nullptr && session_sit_in_seat(session, character, *seat, logic_to_game))
            raise_character_sit(character, slots.vehicle_seat.vehicle_id, seat_display_name(*seat));
    }
    // The slider is tested again after the scene ladder has had its turn: if both slots are
    // attached and that one gave the character a slider, the vehicle ladder is skipped.
    if (slots.vehicle_ladder.is_attached && character.ladder_slider == nullptr)
    {
        c_scene_vehicle_component_base* block = reconcile_block(world, slots.vehicle_ladder);
        if (c_scene_vehicle_component_ladder* ladder = block != nullptr ? block->as_ladder() : nullptr)
            session_attach_to_ladder(character, ladder, nullptr, slots.vehicle_ladder.vehicle_id);
    }
    // Each hand has its own slot and pointer, so one can take hold while the other's block is
    // still missing or is no handle.
    if (slots.vehicle_handle_left.is_attached && character.left_handle == nullptr)
    {
        c_scene_vehicle_component_base* block = reconcile_block(world, slots.vehicle_handle_left);
        if (c_scene_vehicle_component_handle* handle = block != nullptr ? block->as_handle() : nullptr)
            character_grab_handle_grip_2(world.physics, character, *handle);
    }
    if (slots.vehicle_handle_right.is_attached && character.right_handle == nullptr)
    {
        c_scene_vehicle_component_base* block = reconcile_block(world, slots.vehicle_handle_right);
        if (c_scene_vehicle_component_handle* handle = block != nullptr ? block->as_handle() : nullptr)
            character_grab_handle_grip_1(world.physics, character, *handle);
    }
}
