/*
 * Answers what an explosion asks of the wildlife: it resolves a contact record to a listed fish's
 * uid, transform and capsule, and hands a blast's scare to the manager as a disturbance.
 */
#include "game/world/wildlife/wildlife_explosion_link.h"

#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/world/wildlife/c_wildlife_manager.h"
#include "game/world/wildlife/wildlife_fish.h"

bool c_wildlife_explosion_link::find_fish(const physics_user_record& record, explosion_fish& out)
{
    if (record.kind != wildlife_fish::contact_kind || record.owner == nullptr)
        return false;
    // Only a fish the manager still lists: the record may outlive a despawned fish's
    // capsule by a step.
    for (uint32_t i = 0; i < wildlife.fish.size(); ++i)
    {
        wildlife_fish* fish = wildlife.fish.get(i);
        // Compares addresses without following record.owner, so an owner that is already gone
        // simply matches nothing and the search ends in false.
        if (fish != record.owner)
            continue;
        out.uid = fish->uid;
        out.transform = fish->transform;
        out.capsule = fish->capsule;
        return true;
    }
    return false;
}

void c_wildlife_explosion_link::add_disturbance(const mm_vec3_f64& position, float radius)
{
    wildlife.add_disturbance(position.x, position.y, position.z, radius);
}
