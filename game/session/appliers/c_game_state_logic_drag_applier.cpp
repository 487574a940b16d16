/*
 * Starts or ends the hold of an animal or creature on its target. The holder's id is resolved
 * first, and its kind picks the path: a kraken or megalodon takes a whole vehicle, another animal
 * takes a character, and a creature takes a character too. On the character paths two things
 * change together, the live grab made through the physics scene and the attachment stored in the
 * character's owner record, so a change to one needs the matching change to the other.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/attachments/creature_carry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/animal_grab.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

namespace
{

// What an animal holding a character does to it each tick.
constexpr float drag_applier_attack_health_rate = -1200.0f;
// How far above and below a released character the ground is looked for, and how high
// above it the character is put.
constexpr double drag_applier_ground_reach = 0.8;

// Writes the holder's id into the character's record, or resets the stored attachment to its
// default when attached is false, whatever id is passed.
void drag_applier_store_dragged_by(c_scene_object_character& character, uint32_t animal_id, bool attached)
{
    if (character.owner_record != nullptr)
        character.owner_record->attach_state.animal =
            attached ? c_scene_object_attachment{animal_id, true} : c_scene_object_attachment{};
}

// The first hit of the segment that is not a character, a sea animal or a creature.
bool drag_applier_ground_below(mm_physics_scene& physics, const mm_vec3_f64& at, mm_vec3_f64& hit_point)
{
    // The segment runs downward: for a character at height 10 it goes from 10.8 to 9.2. Hits are
    // taken in the order the ray cast queued them, as no distances are compared here.
    const mm_segment_f64 segment{{at.x, at.y + drag_applier_ground_reach, at.z},
                                 {at.x, at.y - drag_applier_ground_reach, at.z}};
    mm_queue<mm_physics_ray_hit> hits;
    physics.ray_cast_all(segment, hits, 127, 255);
    for (const mm_physics_ray_hit& hit : hits)
    {
        // A hit without an object gets kind 0, because there is no user data to read an owner
        // from.
        const int32_t kind =
            hit.object != nullptr ? physics_owner_of(hit.object->get_user_data()).kind : int32_t(0);
        if (kind == physics_owner_character || kind == physics_owner_animal || kind == physics_owner_creature)
            continue;
        hit_point = hit.point;
        return true;
    }
    // hit_point is left unwritten on this path, so a caller may read it only after a true result.
    return false;
}

} // namespace

void c_game_state_logic::apply_set_animal_dragging(uint32_t animal_id, uint32_t target_id, bool dragging)
{
    c_scene_object* object = scene->dynamic_objects.find_live_object(animal_id);
    if (object == nullptr)
        return;
    mm_physics_scene& physics = scene->physics;
    if (c_scene_object_animal* animal = object->as_animal())
    {
        // Only the largest seize whole vehicles.
        if (animal->type == animal_type_kraken || animal->is_megalodon())
        {
            // Letting a vehicle go needs the animal alone, so target_id is not looked up and may
            // name a vehicle that is already gone.
            if (!dragging)
            {
                animal_release_vehicle(physics, *animal);
                return;
            }
            c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(target_id);
            if (entry != nullptr && entry->is_spawned())
                animal_grab_vehicle(physics, *animal, *entry->group);
            return;
        }
        c_scene_object* target = scene->dynamic_objects.find_live_object(target_id);
        c_scene_object_character* character = target != nullptr ? target->as_character() : nullptr;
        if (dragging)
        {
            if (character == nullptr)
                return;
            // Only an animal's grab sets this rate; the creature path further down leaves it as it
            // is.
            character->attack_health_rate = drag_applier_attack_health_rate;
            drag_applier_store_dragged_by(*character, animal_id, true);
            animal_grab_character(physics, *animal, *character);
            return;
        }
        // If the target no longer exists only the record step is skipped, and the animal still
        // lets go.
        if (character != nullptr)
            drag_applier_store_dragged_by(*character, animal_id, false);
        animal_release_character(physics, *animal);
        return;
    }
    c_scene_object_creature* creature = object->as_creature();
    if (creature == nullptr)
        return;
    if (dragging)
    {
        c_scene_object* target = scene->dynamic_objects.find_live_object(target_id);
        c_scene_object_character* character = target != nullptr ? target->as_character() : nullptr;
        if (character == nullptr)
            return;
        drag_applier_store_dragged_by(*character, animal_id, true);
        creature_grab_character(physics, *creature, *character);
        return;
    }
    // The release goes by what the creature really holds; target_id plays no part in it.
    c_scene_object_character* held =
        creature->dragged_object != nullptr ? creature->dragged_object->as_character() : nullptr;
    if (held == nullptr)
        return;
    mm_vec3_f64 ground;
    // The probe runs before the release, so it starts from the transform the character has while
    // held, whatever the release does to it.
    const bool found = drag_applier_ground_below(physics, math_mat4_f64_translation(held->transform), ground);
    drag_applier_store_dragged_by(*held, animal_id, false);
    creature_release_character(physics, *creature);
    // Ground at height 5.0 puts the character at 5.8. Without ground in reach it stays where the
    // release left it.
    if (found)
        held->set_position(&physics, ground.x, ground.y + drag_applier_ground_reach, ground.z);
}
