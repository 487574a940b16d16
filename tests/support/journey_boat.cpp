#include "support/journey_boat.h"

// Set by tests/CMakeLists.txt for the build folder's copy; a build without the boat writer
// (the ThreadSanitizer build) has none.
#ifndef TIDEHOLLOW_JOURNEY_BOAT
#define TIDEHOLLOW_JOURNEY_BOAT ""
#endif

std::string journey_boat_path()
{
    return TIDEHOLLOW_JOURNEY_BOAT;
}
