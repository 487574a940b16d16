#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_scene;
class c_scene_object_character;
class c_world_source_registry;
struct c_vehicle_compartment;

// The warmth of the warmest heat source whose sphere or box holds the position; 0 outside
// every one.
float character_vitals_heat_source_at(const c_world_source_registry& sources, const mm_vec3_f64& position);

// The vehicle compartment the character's compartment fields name, or null when it is in
// none or the vehicle, body or compartment is not there.
const c_vehicle_compartment* character_vitals_compartment(const c_scene& world,
                                                          const c_scene_object_character& character);
