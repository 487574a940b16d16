#pragma once

#include "tools/journey_boat_layout.h"

#include <string>

// The test boat that tools/boat_writer.cpp writes at build time (its layout and controls in
// tools/journey_boat_layout.h): the full path of its vehicle file, plain XML.
std::string journey_boat_path();
