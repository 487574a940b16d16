/*
 * Brings what a creature holds and where it sits into line with the attach state in its record.
 * The record is the authority: an attachment it no longer lists is released, and one it lists that
 * is missing on the live creature is made. Nothing is remembered between calls, so an object or
 * vehicle that is not in the world yet is simply tried again on the next call from creature_tick.
 */
#include "game/session/ai/creature_tick.h"

#include "game/session/states/c_game_state_logic.h"
#include "game/session/characters/seat_display_name.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/attachments/creature_carry.h"
#include "game/world/characters/attachments/creature_seat.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

namespace
{

// A dragged object that is not a movable gives false, so the drop below leaves it alone.
bool carries_movable(const c_scene_object_creature& creature)
{
    return creature.dragged_object != nullptr && creature.dragged_object->as_movable() != nullptr;
}

// The seat block the record names, in a running vehicle; null when it is not there (yet).
c_scene_vehicle_component_seat* named_seat(c_scene& world, const c_vehicle_attachment& at)
{
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(at.vehicle_id);
    // The index comes from the record, so it is checked against the running group before
    // bodies.get uses it.
    if (entry == nullptr || !entry->is_spawned() || at.body_index >= entry->group->bodies.size())
        return nullptr;
    const c_scene_vehicle_body* body = entry->group->bodies.get(at.body_index);
    c_scene_vehicle_component_base* block =
        body != nullptr ? entry->group->find_component_at_voxel(at.voxel_position.x, at.voxel_position.y,
                                                                at.voxel_position.z)
                        : nullptr;
    return block != nullptr ? block->as_seat() : nullptr;
}

} // namespace

void creature_reconcile_attachments(c_game_state_logic& logic, c_scene_object_creature& creature)
{
    if (creature.record == nullptr)
        return;
    c_scene& world = *logic.scene;
    mm_physics_scene& physics = world.physics;
    const c_character_attachments& attached = creature.record->attach_state;

    if (!attached.carrying_object.is_attached && carries_movable(creature))
        creature_drop_movable(physics, creature);
    // An anchored creature keeps its seat even when the record lists none.
    if (!attached.vehicle_seat.is_attached && creature.seat != nullptr && !creature.is_anchored)
        creature_leave_seat_component(physics, creature);

    // If the record names another object while one is still dragged, neither the drop nor this
    // branch runs, so the old object stays.
    if (attached.carrying_object.is_attached && creature.dragged_object == nullptr)
    {
        c_scene_object* live = world.dynamic_objects.find_live_object(attached.carrying_object.scene_object_id);
        if (c_scene_object_movable* movable = live != nullptr ? live->as_movable() : nullptr)
            creature_pick_up_movable(physics, creature, *movable);
    }
    if (attached.vehicle_seat.is_attached && creature.seat == nullptr)
    {
        c_scene_vehicle_component_seat* seat = named_seat(world, attached.vehicle_seat);
        // Seating comes before the scripts test, so a world without scripts still seats the
        // creature, and a failed seating raises no sit event.
        if (seat != nullptr && creature_sit_in_seat_component(physics, creature, *seat) && world.scripts != nullptr)
            world.scripts->dispatch_on_creature_sit(creature.object_id, attached.vehicle_seat.vehicle_id,
                                                   seat_display_name(*seat));
    }
}
