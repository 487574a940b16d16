/*
 * Ties a new fire's flame and flare objects to the particle system's own lists.
 */
#include "game/world/environment/sources/world_fire_source.h"

#include "game/world/effects/c_particle_system.h"

world_fire_source::world_fire_source(c_particle_system& particles)
    : fire_effect(&particles.fire_lists), flare_effect(&particles.flare_lists)
{
}
