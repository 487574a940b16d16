#pragma once

#include "game/vehicle/definitions/meshes/c_mesh_set.h"

#include <cstdint>

class component_definition;

// The 27 instrument meshes an instrument panel's definition loads (in its first variant);
// null for any other definition.
const c_mesh_set* instrument_mesh_sets_of(const component_definition* definition);

// The mesh baked into the vehicle for an instrument type: its fixed body, or the bare
// panel for a type with none.
uint32_t instrument_static_mesh(int32_t type);
