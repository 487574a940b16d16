/*
 * Prepares a compartment's fluid record when made and drops its surfaces and contents on empty().
 */
#include "game/vehicle/body/hull/c_vehicle_compartment.h"

c_vehicle_compartment::c_vehicle_compartment()
{
    contents.init();
}

void c_vehicle_compartment::empty()
{
    surfaces.voxels.clear();
    surfaces.mesh.clear();
    fill = 0.0f;
    contents.clear();
    contents.vol_total = 0.0f;
}
