#pragma once

#include <cstdint>

class c_mineral_manager;
class c_rail_network;
class c_resource_manager_deferred;
class c_tree_manager;
class dynamic_object_store;
class mm_file_system;
class volcano_manager;

// The world registries a placed tile registers with; any may be null, and what is null
// is skipped.
struct tile_world_services
{
    volcano_manager* volcanoes = nullptr;
    dynamic_object_store* objects = nullptr;
    c_mineral_manager* minerals = nullptr;
    c_rail_network* rails = nullptr;
    mm_file_system* files = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    c_tree_manager* trees = nullptr;
    // The seasons whose static meshes are drawn from afar.
    uint32_t season_flags = 0;
    // The game setting that gives every island as bought.
    bool unlock_all_islands = false;
};
