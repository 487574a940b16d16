#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/vehicle/world/c_vehicle_world_effect.h"

// The particle object that draws the fire of one fire map of a body. The world keeps its
// particles; the body emits into it and anchors them where the fire burns.
class c_vehicle_world_fire_effect : public c_vehicle_world_effect
{
public:
    // One particle; the first makes the object's particle list.
    virtual void emit(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude) = 0;
    // Whether the particle list exists yet.
    virtual bool has_particles() const = 0;
    // Moves the particle list's anchor to the position and sets its anchor flag.
    virtual void set_anchor(const mm_vec3_f64& position) = 0;
};
