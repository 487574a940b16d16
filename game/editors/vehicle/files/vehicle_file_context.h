#pragma once

#include "game/vehicle/framework/vehicle_serialise_context.h"

class c_scene;

// How the editor writes a vehicle file: the structure only, with the world's definitions.
vehicle_serialise_context vehicle_file_context(c_scene& scene);
