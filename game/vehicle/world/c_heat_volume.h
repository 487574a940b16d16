#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// A warm region of the world: a sphere round its transform's position or a box in its
// frame. Heaters, boilers and reactors own one through a shared handle and set it each tick;
// the world's temperature query reads every volume listed.
class c_heat_volume
{
public:
    static constexpr uint8_t kind_sphere = 0;

    // 0 sphere, any other value a box.
    uint8_t kind = kind_sphere;
    mm_mat4_f64 transform;
    mm_mat4_f64 inverse_transform;
    // The box's edge lengths; the first is the sphere's radius.
    mm_vec3 size{};
    // 0 to 1.
    float heat = 0.0f;
    // Degrees at full heat; a eighth of it is the distance over which the heat fades outside.
    float temperature = 40.0f;

    // The heat factor at a world position: full inside, falling linearly to 0 over the
    // fading distance outside.
    float get_heat_at(const mm_vec3_f64& position) const;
    // A sphere at `centre`: sets the kind, the position of both transforms and the radius.
    void set_sphere(const mm_vec3_f64& centre, float radius);
};
