#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

// What the vehicle code reads of the world's ocean. The world sits above the vehicles, so
// its ocean implements this and the world hands it to the vehicles.
class c_vehicle_world_ocean
{
public:
    virtual ~c_vehicle_world_ocean() = default;

    // The water surface at a world position: its height and how the surface moves there.
    virtual void sample_surface(double x, double z, double& out_height, mm_vec3& out_motion) const = 0;

    // The sea surface height under a world position.
    virtual double get_surface_height(const mm_vec3_f64& position) const
    {
        double height = 0.0;
        mm_vec3 motion;
        sample_surface(position.x, position.z, height, motion);
        return height;
    }
};
