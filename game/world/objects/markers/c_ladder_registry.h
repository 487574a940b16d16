#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/vehicle/world/c_vehicle_world_ladders.h"

// Every climbable ladder of the world, from tiles and from vehicles. The registry owns the
// records: owners add and remove them, characters only point at them while they climb.
class c_ladder_registry : public c_vehicle_world_ladders
{
public:
    // Asks a character on a ladder that is going away to let go (the character code
    // registers it). It must take the character off the record's climbers.
    using release_climber_t = void (*)(void* user, c_ladder_record* record, void* character);

    mm_queue_owned<c_ladder_record> records;
    release_climber_t release_climber = nullptr;
    void* release_climber_user = nullptr;

    c_ladder_registry() = default;
    ~c_ladder_registry() override = default;
    c_ladder_registry(const c_ladder_registry&) = delete;
    c_ladder_registry& operator=(const c_ladder_registry&) = delete;

    // Appends a record; reach = distance between the ends + 2 m.
    c_ladder_record* add(mm_physics_scene_object* owner, const mm_vec3_f64& end_a, const mm_vec3_f64& end_b,
                         const mm_mat3& orientation) override;
    // Frees the record and moves the last one into its place; a null or unknown record
    // changes nothing. Climbers still on it are asked to let go first, so no character
    // keeps a freed record.
    void remove(c_ladder_record* record) override;
};
