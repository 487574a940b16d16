#pragma once

#include "engine/foundation/geometry/mm_geometry_sphere.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/radar/sonar_contact.h"
#include "game/vehicle/world/vehicle_world_sensor_entries.h"

#include <cstdint>
#include <vector>

// How the sonar and the ranged sensor blocks collect what they can detect from one list of
// the world's sources (a physics shape list, or the radar reflectors): one walk per list.

// What a sensor found in one list: the physics object (null for a reflector), where it is
// and what it returned.
struct sensor_contact
{
    const mm_physics_scene_object* object = nullptr;
    mm_vec3_f64 position;
    float value = 0.0f;
};

// One entry of a source list as the walks see it.
struct gathered_source
{
    const mm_physics_scene_object* object = nullptr;
    mm_vec3_f64 position;
    float strength = 0.0f;
    // The owner record behind the physics object's user pointer; null for none.
    const void* owner = nullptr;
};

// A sensor sees a physics object as large as its radar size; the sonar hears its mass.
inline gathered_source sensor_source_of(const mm_physics_scene_object* object)
{
    return {object, math_mat4_f64_translation(object->transform), object->radar_size, object->user_data};
}
inline gathered_source sensor_source_of(const vehicle_world_radar_reflector& reflector)
{
    return {nullptr, reflector.position, reflector.size, nullptr};
}
inline gathered_source sonar_source_of(const mm_physics_scene_object* object)
{
    return {object, math_mat4_f64_translation(object->transform), object->mass, object->user_data};
}

// Whether the owner record hides a source: a part of the own vehicle (an id of 0 means no
// vehicle of its own), a seated character; and for the sensors also movable scene objects
// and the second records of thrusters and blades, which the sonar still hears.
bool sonar_excludes_owner(const void* owner, uint32_t own_vehicle_id);
bool sensor_excludes_owner(const void* owner, uint32_t own_vehicle_id);

// Appends the echo of every source of the list that is heard above 0 and at most `range`
// from the listener (never one at the listener itself): its distance and a signal of
// range / 10000 × strength / distance.
template <typename list_t>
void sonar_gather_contacts(const list_t& list, const mm_vec3_f64& listener, float range,
                           std::vector<sonar_echo>& contacts, uint32_t own_vehicle_id)
{
    for (const auto& entry : list)
    {
        const gathered_source source = sonar_source_of(entry);
        if (!(source.strength > 0.0f))
            continue;
        const double d = math_vec3_f64_distance(source.position, listener);
        if (d == 0.0 || sonar_excludes_owner(source.owner, own_vehicle_id) || d > double(range))
            continue;
        sonar_echo& echo = contacts.emplace_back();
        echo.owner = source.object;
        echo.position = source.position;
        echo.distance = float(d);
        echo.strength = range / 10000.0f * source.strength / float(d);
    }
}

// Appends every source of the list in front of all five planes whose strength over its
// distance from the sensor is above 0.25.
template <typename list_t>
void sensor_gather_contacts(const list_t& list, const mm_plane (&planes)[5], const mm_vec3_f64& position,
                            std::vector<sensor_contact>& contacts, uint32_t own_vehicle_id)
{
    for (const auto& entry : list)
    {
        const gathered_source source = sensor_source_of(entry);
        if (!(source.strength > 0.0f))
            continue;
        bool inside = true;
        for (const mm_plane& plane : planes)
            if (!math_sphere_in_front_of_plane(source.position, plane, 0.0f))
            {
                inside = false;
                break;
            }
        if (!inside || sensor_excludes_owner(source.owner, own_vehicle_id))
            continue;
        const float value = source.strength / float(math_vec3_f64_distance(source.position, position));
        if (value > 0.25f)
            contacts.push_back({source.object, source.position, value});
    }
}

// The radar's rule: as the sensors', and also the objects of kinds 7 and 11 (the tree
// manager's).
bool radar_excludes_owner(const void* owner, uint32_t own_vehicle_id);
