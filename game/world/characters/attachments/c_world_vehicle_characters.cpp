/*
 * Answers vehicle contacts by turning a physics object into the creature or character behind it.
 * The kind in the object's user data picks the path; the record's extra word then gives the scene
 * object, and the address of that object's own link or contact record is handed back. Other kinds,
 * and records with a null extra word, yield a default owner. Freeing a vehicle's occupants is
 * passed straight on to the unseat function.
 */
#include "game/world/characters/attachments/c_world_vehicle_characters.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/characters/attachments/vehicle_unseat_all_characters.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"

// A creature's objects carry its record, whose extra word is the creature.
vehicle_contact_owner c_world_vehicle_characters::find_creature_owner(const mm_physics_scene_object& object)
{
    vehicle_contact_owner owner;
    const physics_user_record& record = *static_cast<const physics_user_record*>(object.get_user_data());
    auto* creature = static_cast<c_scene_object_creature*>(record.extra);
    if (creature == nullptr)
        return owner;
    owner.kind = kind_character_link;
    owner.link = &creature->link_record;
    return owner;
}

vehicle_contact_owner c_world_vehicle_characters::find_contact_owner(const mm_physics_scene_object& object)
{
    vehicle_contact_owner owner;
    if (physics_owner_of(object.get_user_data()).kind == physics_owner_creature)
        return find_creature_owner(object);
    if (physics_owner_of(object.get_user_data()).kind != physics_owner_character)
        return owner;
    // A character's objects all carry its one record, whose extra word is the character.
    const physics_user_record& record = *static_cast<const physics_user_record*>(object.get_user_data());
    auto* character = static_cast<c_scene_object_character*>(record.extra);
    if (character == nullptr)
        return owner;
    owner.kind = kind_character;
    // Points into the character itself, so the result must not be kept beyond the character's
    // life.
    owner.character = &character->contact_record;
    // The seat is copied on each lookup, so the contact record matches the character's seat as of
    // the latest query.
    owner.character->seat = character->seat;
    return owner;
}

void c_world_vehicle_characters::release_vehicle_occupants(mm_physics_scene& scene, c_scene_vehicle_group& vehicle)
{
    vehicle_unseat_all_characters(scene, vehicle);
}
