#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/world/characters/animation/c_anim_rig.h"

#include <cstdint>

class c_resource_manager_deferred;
class mm_file_system;

// The textures, meshes, rigs and generated geometries the renderer draws for many objects at
// once and no world object owns. Each application state that draws a world holds one:
// requested on its loading worker (the GPU work runs later on the main thread), released when
// it unloads. Meshes are shared by file name with any other holder of the same manager.
class c_render_shared_resources
{
public:
    using mesh_handle = mm_shared_data<c_resource_mesh>;

    static constexpr uint32_t texture_count = 4;
    static constexpr uint32_t seabed_rock_count = 12;
    static constexpr uint32_t effect_mesh_count = 8;
    static constexpr uint32_t tree_mesh_count = 9;
    static constexpr uint32_t item_count = 79;
    static constexpr uint32_t detail_mesh_count = 6;
    static constexpr uint32_t ore_count = 12;
    static constexpr uint32_t deposit_kind_count = 12;
    // Kinds 0 to 5 have meshes; the other slots stay empty.
    static constexpr uint32_t deposit_kinds_loaded = 6;
    static constexpr uint32_t deposit_level_count = 3;
    static constexpr uint32_t deposit_mesh_count = deposit_kind_count * deposit_level_count;

    // Items the lookups treat apart.
    static constexpr int32_t item_coal = 28;
    static constexpr int32_t item_speargun = 33;

    // effect_meshes by index.
    enum e_effect_mesh : uint32_t
    {
        effect_laser = 0,
        effect_projectile_tracer = 1,
        effect_muzzle_flash = 2,
        effect_projectile_speargun = 3,
        effect_projectile_rocket = 4,
        effect_meteor = 5,
        effect_meteor_additive = 6,
        effect_ash_dome = 7,
    };
    // detail_meshes by index.
    enum e_detail_mesh : uint32_t
    {
        detail_compass_needle = 0,
        detail_speargun_unloaded = 1,
        detail_handitem_speargun_unloaded = 2,
        detail_geiger_dial = 3,
        detail_geiger_screen = 4,
        detail_pistol_slide = 5,
    };

    c_render_shared_resources();
    c_render_shared_resources(const c_render_shared_resources&) = delete;
    c_render_shared_resources& operator=(const c_render_shared_resources&) = delete;
    // Queues no GPU work: release comes first.
    ~c_render_shared_resources() = default;

    // Requests every resource (on the state's loading worker); a file that is missing
    // leaves its mesh empty or its rig not loaded. The creature rigs go into the species
    // table by the season flags of the game settings.
    void load(c_resource_manager_deferred& resources, mm_file_system& files);
    // The same with the season flags given.
    void load(c_resource_manager_deferred& resources, mm_file_system& files, uint8_t season_flags);
    // Queues the release of every resource, which leaves every handle empty and every rig
    // cleared. The creature rigs of the species table are released too.
    void release(c_resource_manager_deferred& resources);

    // The world mesh of an item with its value (the speargun's loaded state, the ore kind of
    // item 28). Items and values come from saves and peers: an item outside 0..78, or item
    // 28 with a value outside 0..11, gives an empty handle.
    const mesh_handle* get_item_mesh(int32_t item, int32_t value) const;
    // The first-person held mesh, with the same rules.
    const mesh_handle* get_hand_item_mesh(int32_t item, int32_t value) const;

    // Every file under "rom/" that load names, each once: textures, meshes, rigs and the
    // creature rigs in all their seasonal variants.
    static mm_queue<mm_string> file_paths();
    // Those of file_paths() that the file store lacks.
    static mm_queue<mm_string> missing_files(mm_file_system& files);

    // The geometries that load generates, as they are handed over (exposed for tests and
    // tools that need the same shapes).
    static mm_geometry_data<24> build_jet_quad();
    static mm_geometry_data<28> build_unit_quad();
    static mm_geometry_data<28> build_spot_cone();
    static mm_geometry_data<36> build_spiral();

    // Zero texture, one texture, default light profile, jet flame.
    c_resource_handle textures[texture_count];
    mesh_handle sky_sphere_mesh;
    mesh_handle unit_cube_mesh;
    mesh_handle smoke_particle_mesh;
    // 7 big, then 5 medium.
    mesh_handle seabed_rock_meshes[seabed_rock_count];
    mesh_handle effect_meshes[effect_mesh_count];
    c_anim_rig herring_rig;
    // Index = state × 3 + level of detail; states 0 normal, 1 burnt, 2 snow.
    mesh_handle tree_meshes[tree_mesh_count];
    // Item 0 has none.
    mesh_handle item_meshes[item_count];
    mesh_handle hand_item_meshes[item_count];
    mesh_handle detail_meshes[detail_mesh_count];
    // Coal, iron, aluminium, gold ore, gold-rich dirt, uranium ore, then the iron, steel,
    // aluminium, impure gold, gold and uranium ingots.
    mesh_handle ore_meshes[ore_count];
    // Index = deposit kind × 3 + fill level.
    mesh_handle deposit_meshes[deposit_mesh_count];
    c_anim_rig male_hand_rigs[item_count];
    c_anim_rig female_hand_rigs[item_count];
    c_resource_handle jet_quad;
    c_resource_handle spot_cone;
    // Minimum then maximum corner of the spot cone's vertices.
    double spot_cone_bounds[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    c_resource_handle unit_quad;
    c_resource_handle spiral;
    ::block_shape_meshes block_shape_meshes;
};
