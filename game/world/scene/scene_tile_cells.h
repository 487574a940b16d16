#pragma once

#include "game/world/tiles/cells/tile_cell_world.h"

class c_scene;
class c_resource_manager_deferred;
class mm_file_system;
class mm_network_api;

// What the world's tiles need of it to stream in, go live and park: its own services, the
// loading worker, its GPU requests and, on the host, the players its events go to (a client
// queues its requests instead). The island list is the layout's to fill.
tile_cell_world scene_tile_cells(c_scene& scene, c_resource_manager_deferred& resources, mm_file_system* files,
                                 mm_network_api& session);
