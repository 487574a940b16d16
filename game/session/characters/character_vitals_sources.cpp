/*
 * Finds what surrounds a character for its vitals: the strongest heat volume at a position, and
 * the vehicle compartment it stands in. Both only read the world.
 */
#include "game/session/characters/character_vitals_sources.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

float character_vitals_heat_source_at(const c_world_source_registry& sources, const mm_vec3_f64& position)
{
    float warmth = 0.0f;
    for (const mm_shared_data<c_heat_volume>& handle : sources.heat_volumes)
    {
        const c_heat_volume* volume = handle.get();
        // Volumes no warmer than the best so far are skipped before any geometry: with 20 found, a
        // 15 or a second 20 is passed over. Heat of zero or below never counts.
        if (volume == nullptr || !(volume->heat > warmth))
            continue;
        bool inside = false;
        if (volume->kind == c_heat_volume::kind_sphere)
        {
            // For a sphere size.x is the radius; for a box it is the full edge, so a size.x of 4
            // reaches 2 either side of the centre.
            const double radius = volume->size.x;
            inside = math_vec3_f64_distance_squared(position, math_mat4_f64_translation(volume->transform)) <=
                     radius * radius;
        }
        else
        {
            const mm_vec3_f64 local = math_mat4_f64_transform_point(volume->inverse_transform, position);
            inside = std::fabs(local.x) <= 0.5 * volume->size.x && std::fabs(local.y) <= 0.5 * volume->size.y &&
                     std::fabs(local.z) <= 0.5 * volume->size.z;
        }
        if (inside)
            warmth = volume->heat;
    }
    return warmth;
}

const c_vehicle_compartment* character_vitals_compartment(const c_scene& world,
                                                          const c_scene_object_character& character)
{
    // Vehicle id 0 means no compartment.
    if (character.compartment_vehicle_id == 0)
        return nullptr;
    const c_scene_vehicle_body* body =
        world.vehicles.get_body(character.compartment_vehicle_id, character.compartment_body_id);
    if (body == nullptr || character.compartment_index >= body->hull.compartments.size())
        return nullptr;
    return body->hull.compartments.get(character.compartment_index);
}
