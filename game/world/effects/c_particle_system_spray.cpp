/*
 * Makes a new c_jet_strip_list per call and returns it, keeping no handle here.
 */
#include "game/world/effects/c_jet_strip_list.h"
#include "game/world/effects/c_particle_system.h"

mm_shared_data<c_vehicle_world_spray_effect> c_particle_system::create_spray_effect()
{
    mm_shared_data<c_vehicle_world_spray_effect> spray;
    spray.reset(new c_jet_strip_list());
    return spray;
}
