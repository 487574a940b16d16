#pragma once

#include "tools/boat_builder.h"

// The fuel depot that stands at every fuel station ("data/debris/fuel_depot.xml"): a tank
// the station keeps filled, standing on a hose hook that shares its contents, and a storage
// block holding a hose beside them. A player takes the hose, hooks it on the depot and on a
// hose hook of their own vehicle, and the fuel flows along it. False on failure.
bool build_fuel_depot(boat_builder& depot);
