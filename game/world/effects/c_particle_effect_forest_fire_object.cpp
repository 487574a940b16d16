/*
 * Creates a tree's flame object inside a shared handle, or returns the handle empty when there is
 * no queue.
 */
#include "game/world/effects/c_particle_effect_forest_fire_object.h"

c_particle_effect_forest_fire_handle particle_effect_forest_fire_create(c_particle_effect_forest_fire_list* lists)
{
    c_particle_effect_forest_fire_handle handle;
    if (lists != nullptr)
        handle.reset(new c_particle_effect_forest_fire_object(lists));
    return handle;
}
