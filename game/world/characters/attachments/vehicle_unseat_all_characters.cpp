/*
 * Empties a vehicle before it is removed. One pass over the bodies' components releases seats,
 * ladders, handles and oil-rig parts, and a second pass frees the objects fixed to the bodies. The
 * release functions normally shrink the very lists being walked, so the loops take the last entry
 * again and again instead of iterating.
 */
#include "game/world/characters/attachments/vehicle_unseat_all_characters.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/attachments/creature_seat.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/objects/movables/object_vehicle_attachment.h"

namespace
{
// A character and a creature are checked separately, and each leaves through its own routine,
// which also moves it out and drops its constraint.
void unseat_seat(mm_physics_scene& scene, c_scene_vehicle_component_seat& seat)
{
    if (seat.seated_character != nullptr)
        character_leave_seat(scene, *seat.seated_character);
    if (seat.seated_creature != nullptr)
        creature_leave_seat_component(scene, *seat.seated_creature);
}

void unseat_ladder(mm_physics_scene& scene, c_scene_vehicle_component_ladder& ladder)
{
    c_ladder_record* record = ladder.ladder_record;
    if (record == nullptr)
        return;
    // Each pass takes one climber off; one that does not leave is dropped from the list.
    while (!record->climbers.empty())
    {
        // The size is kept to see whether the detach removed the entry itself; if not, it is
        // erased below, so each pass shortens the list and the loop ends.
        const uint32_t before = record->climbers.size();
        auto* climber = static_cast<c_scene_object_character*>(record->climbers.get(before - 1));
        // A climber that is by now on another ladder, or on none, is left as it is and loses just
        // its entry here.
        if (climber->ladder == record)
            character_detach_from_ladder(scene, *climber, {0.0f, 0.0f, 0.0f});
        if (record->climbers.size() == before)
            record->climbers.erase(before - 1);
    }
}

void unseat_handle(c_scene_vehicle_component_handle& handle)
{
    // The loop relies on the grip releases to take the holder out of this list; an entry with
    // neither hand on the handle is erased directly.
    while (!handle.holders.empty())
    {
        const uint32_t last = handle.holders.size() - 1;
        c_scene_object_character* holder = handle.holders.get(last);
        if (holder->left_handle == &handle)
        {
            character_release_grip_2(*holder);
            // Both hands may hold the same handle, so the right one is tested again after the left
            // has let go.
            if (holder->right_handle == &handle)
                character_release_grip_1(*holder);
        }
        else if (holder->right_handle == &handle)
            character_release_grip_1(*holder);
        else
            handle.holders.erase(last);
    }
}

void unseat_oil_rig(mm_physics_scene& scene, c_scene_vehicle_component_oil_rig& rig)
{
    // A rig part that holds no rod string is left untouched.
    if (rig.held_string == nullptr)
        return;
    // The rod's record sees the mark and deletes itself at its next update.
    rig.held_string->removed = 1;
    rig.destroy_constraints(scene);
}
} // namespace

void vehicle_unseat_all_characters(mm_physics_scene& scene, c_scene_vehicle_group& vehicle)
{
    for (c_scene_vehicle_body* body : vehicle.bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            // The kinds are tried in turn and the first match is taken, so a component is released
            // as one kind only.
            if (c_scene_vehicle_component_seat* seat = component->as_seat())
                unseat_seat(scene, *seat);
            else if (c_scene_vehicle_component_ladder* ladder = component->as_ladder())
                unseat_ladder(scene, *ladder);
            else if (c_scene_vehicle_component_handle* handle = component->as_handle())
                unseat_handle(*handle);
            else if (c_scene_vehicle_component_oil_rig* rig = component->as_oil_rig())
                unseat_oil_rig(scene, *rig);
        }
    for (c_scene_vehicle_body* body : vehicle.bodies)
        while (!body->attached_objects.empty())
        {
            // The same guard as for ladders: an object whose detach leaves the list as it was is
            // erased by hand, or the loop would not end.
            const uint32_t before = body->attached_objects.size();
            auto* movable = static_cast<c_scene_object_movable*>(body->attached_objects.get(before - 1));
            detach_object_from_vehicle(scene, *movable, &vehicle, body->unique_id);
            if (body->attached_objects.size() == before)
                body->attached_objects.erase(before - 1);
        }
}

void vehicle_release_for_removal(mm_physics_scene& scene, c_scene_vehicle_group& vehicle,
                                 const vehicle_remove_from_world_args& args)
{
    // The order matters: leaving a seat reads the vehicle body's physics object for the exit point
    // and velocity, so everyone gets out while the vehicle is still in the world.
    vehicle_unseat_all_characters(scene, vehicle);
    vehicle.remove_from_world(args);
}
