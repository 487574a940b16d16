#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/world/effects/c_particle_effect_object.h"

// The particle system's forest-fire lists, which a burning tree's flames emit into.
using c_particle_effect_forest_fire_list = mm_queue<c_particle_effect_forest_fire*>;

// A tree's hold on its flames: the last release destroys the object, and its particles
// fade out in the system.
using c_particle_effect_forest_fire_handle = mm_shared_data<c_particle_effect_forest_fire_object>;

// New flames emitting into `lists`; without lists there are no flames (an empty handle).
c_particle_effect_forest_fire_handle particle_effect_forest_fire_create(c_particle_effect_forest_fire_list* lists);
