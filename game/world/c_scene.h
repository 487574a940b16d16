#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/app/services/c_game_data.h"
#include "game/data/research_progress.h"
#include "game/world/c_ladder_registry.h"
#include "game/world/c_mineral_manager.h"
#include "game/world/c_playlist_script_manager.h"
#include "game/world/c_rail_network.h"
#include "game/world/c_scene_ropes.h"
#include "game/world/environment/c_scene_weather.h"
#include "game/world/c_spawned_addon_component.h"
#include "game/world/c_tree_manager.h"
#include "game/vehicle/group/c_vehicle_spawn_list.h"
#include "game/world/c_wildlife_manager.h"
#include "game/world/environment/c_world_source_registry.h"
#include "game/world/environment/c_world_environment.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/dynamic_object_store.h"
#include "game/world/effects/c_flare_registry.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/c_oil_spill_map.h"
#include "game/world/environment/c_scene_ocean.h"
#include "game/world/environment/c_scene_sky.h"
#include "game/world/environment/c_scene_lightning.h"
#include "game/world/environment/c_scene_clouds.h"
#include "game/world/environment/c_ambient_particle_field.h"
#include "game/world/mission_global_state.h"
#include "game/world/c_scene_base.h"
#include "game/world/test_location_record.h"
#include "game/world/volcano_manager.h"

#include <cstdint>

// The saved state of one world, as its sections are written to a save's "scene.xml" and
// to the binary snapshot a save starts from. A new world holds the current version and
// empty lists, which is what a save must be read into.
class c_scene : public c_scene_base
{
public:
    // The only version this program reads and writes.
    static constexpr uint32_t current_version = 4;

    uint32_t version = current_version;
    c_game_data career;
    c_world_tile_layout tile_layout;
    c_vehicle_spawn_list vehicle_spawns;
    dynamic_object_store dynamic_objects;
    c_scene_weather weather;
    mission_global_state mission_globals;
    c_scene_ocean ocean;
    // The sky, lightning, clouds and the particles round the camera: not saved; the world
    // start loads their resources.
    c_scene_sky sky;
    c_scene_lightning lightning;
    c_scene_clouds clouds;
    c_ambient_particle_field ambient_particles;
    // Effects are not saved.
    c_particle_system particles;
    c_particle_render_batches particle_batches;
    c_flare_registry flares;
    // Not saved here: its states go to "tree_state.bin".
    c_tree_manager trees;
    mm_queue_owned<research_progress> active_research;
    mm_queue_owned<c_spawned_addon_component> spawned_addon_components;
    c_scene_ropes ropes;
    c_world_source_registry sources;
    // Not saved: temperature and radiation from the ocean, weather, particles and sources.
    c_world_environment environment{sources, ocean, weather, particles};
    volcano_manager volcanoes;
    c_mineral_manager minerals;
    c_wildlife_manager wildlife;
    c_oil_spill_map oil_spill;
    test_location_record test_location;
    c_playlist_script_manager playlist_scripts;
    // Rebuilt from the tiles when the world is made or loaded; not saved. The vehicles
    // reach them as their world's rails and ladders.
    c_rail_network rail_network;
    c_ladder_registry ladders;

    // "version" first; a record of any other version stops there, with the version read,
    // so the caller can refuse it. Then the sections in their fixed order and
    // "script_ui_id_counter". In XML a section is a child element (left out when empty); in
    // binary the sections follow each other with no marker.
    void serialise_record(mm_document& document, mm_xml_node* node);
};

// The whole world under the element `name` ("scene" for XML; binary documents ignore it).
void serialise_scene(mm_document& document, mm_xml_node* parent, const char* name, c_scene& scene);
