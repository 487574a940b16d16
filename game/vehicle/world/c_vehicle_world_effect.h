#pragma once

#include "engine/templates/mm_shared_data.h"

// A particle emitter, effect or heat and radiation source that lives in the world and that a
// block keeps a handle to. The world sits above the vehicles, so its particle system and
// source registry implement this; blocks hold handles, empty until the world attaches one.
class c_vehicle_world_effect
{
public:
    virtual ~c_vehicle_world_effect() = default;
};

using c_vehicle_world_effect_handle = mm_shared_data<c_vehicle_world_effect>;
