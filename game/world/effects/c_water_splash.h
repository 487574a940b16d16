#pragma once

#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue_owned.h"

class c_resource_manager_deferred;

// A splash where something broke the water surface. The owner sets `released` when it lets
// go of it; the list keeps it until its droplets are gone.
class c_water_splash
{
public:
    mm_vec3_f64 position;
    float strength = 0.0f;
    bool released = false;
};

using c_water_splash_list = mm_queue_owned<c_water_splash>;

// A new splash of the given strength at `position`, appended to `splashes` and returned.
// A strength that is not finite, or a position that is not, makes no splash (null).
c_water_splash* water_splash_create(c_resource_manager_deferred* resources, const mm_vec3_f64& position,
                                    c_water_splash_list& splashes, float strength);
