/*
 * Tears down the live objects of one dynamic object record by two routes. release() detaches them
 * from the physics scene, the radio list and the resource manager before deleting them, while
 * destroy(), which the destructor runs, only deletes. Both null a slot as soon as it is deleted,
 * so one can follow the other without deleting anything twice.
 */
#include "game/world/dynamic_object_instance.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"
#include "game/world/c_scene_object_character.h"
#include "game/world/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic_object_data.h"

namespace
{

// Takes the slot by reference so that the owner's own pointer becomes null; a repeated call then
// deletes null, which does nothing.
template <typename T> void dynamic_object_instance_delete(T*& slot)
{
    delete slot;
    slot = nullptr;
}

// Only this holder's share goes; the effect lives on while another shared_ptr still holds it.
void dynamic_object_instance_empty(dynamic_object_effect_holder*& holder)
{
    if (holder != nullptr)
        holder->handle.reset();
    dynamic_object_instance_delete(holder);
}

} // namespace

dynamic_object_instance::~dynamic_object_instance()
{
    destroy();
}

void dynamic_object_instance::release(c_resource_manager_deferred* resources, mm_physics_scene& physics,
                                      c_vehicle_world_radios* radios)
{
    if (object != nullptr)
    {
        if (object->box_body != nullptr)
            physics.destroy_box(object->box_body);
        if (object->cylinder_body != nullptr)
            physics.destroy_cylinder(object->cylinder_body);
        // Cleared before the delete, so nothing that runs during it can reach a body already
        // destroyed through these pointers.
        object->box_body = nullptr;
        object->cylinder_body = nullptr;
        object->body = nullptr;
        // The movable gives its mesh back to where it came from when it is deleted.
        dynamic_object_instance_delete(object);
    }
    if (character != nullptr)
    {
        // The list is handed the address of a member of the character, so the link has to leave
        // before the character is deleted.
        if (radios != nullptr)
            radios->remove(&character->radio_link);
        character->release_render_resources(resources, &physics);
        dynamic_object_instance_delete(character);
    }
    if (animal != nullptr)
    {
        if (resources != nullptr)
            animal->release_render_resources(*resources);
        animal->destroy_physics(physics);
        animal->destroy();
        dynamic_object_instance_delete(animal);
    }
    if (creature != nullptr)
    {
        creature->destroy_physics(physics);
        dynamic_object_instance_delete(creature);
    }
    dynamic_object_instance_empty(fire);
    dynamic_object_instance_empty(flare);
}

void dynamic_object_instance::destroy()
{
    // The glow drops its share first, although its holder is deleted last.
    if (glow != nullptr)
        glow->handle.reset();
    dynamic_object_instance_empty(flare);
    dynamic_object_instance_empty(fire);
    dynamic_object_instance_delete(object);
    dynamic_object_instance_delete(creature);
    dynamic_object_instance_delete(animal);
    dynamic_object_instance_delete(character);
    dynamic_object_instance_delete(glow);
}
