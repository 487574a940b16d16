/*
 * Frees a record's live objects after undoing what ties them to the rest of the world. Carries,
 * constraints and attachments are broken first, while both sides still exist; then the objects
 * leave the physics and the world's lists, and last their memory goes. Going straight to the
 * release would leave carriers and constraints referring to bodies that are gone.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/world/creatures/animal_grab.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/attachments/creature_carry.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/object_attachment.h"
#include "game/world/objects/movables/object_vehicle_attachment.h"

#include "engine/physics/mm_physics_scene.h"

namespace
{

// Whoever carries the movable lets go first, then its own attachment to a vehicle or another
// record is undone.
void dynamic_object_live_detach_movable(mm_physics_scene& scene, c_scene_object_movable& movable)
{
    if (movable.carrier != nullptr)
        character_drop_carried(scene, *movable.carrier, false);
    if (movable.creature_carrier != nullptr)
        creature_drop_movable(scene, *movable.creature_carrier);
    if (movable.attach_constraint != nullptr)
    {
        if (movable.attached_vehicle != nullptr)
            detach_object_from_vehicle(scene, movable, movable.attached_vehicle, movable.attached_body_id);
        // The constraint is tested again because the vehicle detach may already have cleared it.
        if (movable.attach_constraint != nullptr && movable.attached_record != nullptr)
            detach_object_from_object(scene, movable, movable.attached_record);
    }
}

void dynamic_object_live_detach_animal(mm_physics_scene& scene, c_scene_object_animal& animal)
{
    if (animal.grab_constraint != nullptr)
    {
        scene.destroy_constraint_fixed(animal.grab_constraint);
        // Cleared at once so that the destroyed constraint is not met again by the release that
        // follows.
        animal.grab_constraint = nullptr;
    }
    if (animal.grabbed_character != nullptr)
        animal_release_character(scene, animal);
    animal.grabbed_body = nullptr;
}

void dynamic_object_live_detach_drill_rod(mm_physics_scene& scene, vehicle_drill_rod_string& rod)
{
    // Index by index: a component letting go clears its holder entry in place.
    for (uint32_t i = 0; i < rod.holders.size(); ++i)
    {
        c_scene_vehicle_component_oil_rig* rig = rod.holders.get(i).rig;
        // A rig without a physics body is passed over and its holder entry stays as it is.
        if (rig == nullptr || rig->body == nullptr || rig->body->physics_object == nullptr)
            continue;
        rig->destroy_constraints(scene);
    }
}

} // namespace

void dynamic_object_data::destroy_instance()
{
    if (instance == nullptr)
        return;
    instance->destroy();
    delete instance;
    instance = nullptr;
}

void dynamic_object_data::release_instance(c_resource_manager_deferred* resources, mm_physics_scene* physics,
                                           c_vehicle_world_radios* radios)
{
    // The entry is shared and can outlive this instance, so its borrowed body pointer is dropped
    // before the body is freed, even when no instance is left.
    if (drill_rod_data != nullptr)
        drill_rod_data->body = nullptr;
    // Without a physics scene the orderly release is skipped and the objects are only deleted.
    if (instance != nullptr && physics != nullptr)
        instance->release(resources, *physics, radios);
    destroy_instance();
}

void dynamic_object_data::detach_live_objects(mm_physics_scene& scene, const dynamic_object_world_lists& lists,
                                              bool force)
{
    if (instance != nullptr)
    {
        dynamic_object_instance& live = *instance;
        // Without force, only characters whose ai_kind is 0 are detached here; force adds the
        // other characters and the creature.
        if (live.character != nullptr && (force || live.character->ai_kind == 0))
            character_detach_all(scene, *live.character);
        if (live.creature != nullptr && force)
            creature_detach_all(scene, *live.creature);
        if (live.object != nullptr)
            dynamic_object_live_detach_movable(scene, *live.object);
        if (live.animal != nullptr)
            dynamic_object_live_detach_animal(scene, *live.animal);
        if (drill_rod_data != nullptr)
            dynamic_object_live_detach_drill_rod(scene, *drill_rod_data);
        while (!attached_objects.empty())
        {
            // Works from the back and compares counts. With three entries, a detach that removes
            // its own leaves two and nothing more is erased; if there are still three, the last is
            // erased here, so each pass shortens the list.
            const uint32_t before = attached_objects.size();
            c_scene_object_movable* movable = attached_objects.get(before - 1)->as_movable();
            if (movable != nullptr)
                detach_object_from_object(scene, *movable, this);
            // An entry that is not a movable, or not freed, must not stop the loop.
            if (attached_objects.size() == before)
                attached_objects.erase(before - 1);
        }
    }
    // Runs without an instance too, which still clears the body pointer in the rod entry.
    release_instance(lists.resources, &scene, lists.radios);
}
