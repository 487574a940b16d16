#pragma once

class c_vehicle_local_container;
class c_vehicle_spawn_list;
class c_world_source_registry;

// The host's per-update upkeep of the world's transponders: each running vehicle's record
// keeps a copy of its transponder for the save. A transponder whose vehicle is away (known but
// not running) stays listed at its last place although no block holds it; it goes once its
// vehicle runs without holding it, or once the vehicle is gone.
void server_keep_vehicle_transponders(c_world_source_registry& sources, c_vehicle_spawn_list& spawns,
                                      const c_vehicle_local_container& vehicles);
