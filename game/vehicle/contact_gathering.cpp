/*
 * Decides from a source's owner record whether a detector ignores it. The three rules nest: the
 * radar's adds kinds to the sensors', which adds kinds to the sonar's, so a change to the sonar
 * rule reaches all three.
 */
#include "game/vehicle/contact_gathering.h"

#include "game/vehicle/body/physics/physics_owner_record.h"

bool sonar_excludes_owner(const void* owner, uint32_t own_vehicle_id)
{
    const physics_owner_head head = physics_owner_of(owner);
    if (head.kind == physics_owner_vehicle)
        return own_vehicle_id != 0 && head.id == own_vehicle_id;
    // The kind has to be checked before the cast, because reserved is read from the character's
    // type of record.
    if (head.kind == physics_owner_character)
        return static_cast<const physics_user_record*>(owner)->reserved != 0;
    return false;
}

bool sensor_excludes_owner(const void* owner, uint32_t own_vehicle_id)
{
    const physics_owner_head head = physics_owner_of(owner);
    if (head.kind == physics_owner_scene_object || head.kind == physics_owner_blade)
        return true;
    return sonar_excludes_owner(owner, own_vehicle_id);
}

bool radar_excludes_owner(const void* owner, uint32_t own_vehicle_id)
{
    // Kinds no other rule names.
    constexpr int32_t kind_7 = 7;
    constexpr int32_t kind_tree = 11;
    const int32_t kind = physics_owner_of(owner).kind;
    return kind == kind_7 || kind == kind_tree || sensor_excludes_owner(owner, own_vehicle_id);
}
