#include "game/vehicle/body/c_scene_vehicle_body.h"

void c_scene_vehicle_body::reset_contacts()
{
    // Every block registers again when the vehicle enters the world; entries kept from an
    // earlier stay would tick or report their contacts twice.
    phase_lists.clear();
}
