#pragma once

#include "engine/foundation/mm_file_system.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_xml_archive.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/c_scene_object_edit_grid.h"
#include "game/world/c_scene_object_interactable.h"
#include "game/world/c_scene_object_lights.h"
#include "game/world/c_scene_object_logic.h"
#include "game/world/c_scene_object_markers.h"
#include "game/world/c_scene_object_container.h"
#include "game/world/c_scene_object_meshes.h"
#include "game/world/c_scene_object_tile_zone.h"

#include <cstdint>

class mm_camera;
class mm_platform_api;
class c_audio_positional_manager;
class c_audio_sound_bank;
class mm_stream;

// Everything the designers placed on one tile, by kind, and the tile's own settings.
class c_scene_tile_definition : public c_scene_object_container
{
public:
    static constexpr float default_sea_floor_height = -6.0f;

    uint32_t last_numeric_id = 0;
    mm_queue_owned<c_scene_object_static_mesh> meshes;
    mm_queue_owned<c_scene_object_physics_static> physics_objects;
    mm_queue_owned<c_scene_object_physics_mesh_static> physics_meshes;
    mm_queue_owned<c_scene_object_physics_dynamic> physics_dynamics;
    mm_queue_owned<c_scene_object_light_omni> lights_omni;
    mm_queue_owned<c_scene_object_light_spot> lights_spot;
    mm_queue_owned<c_scene_object_light_tube> lights_tube;
    mm_queue_owned<c_scene_object_screen> screens;
    mm_queue_owned<c_scene_object_edit_grid> edit_areas;
    mm_queue_owned<c_scene_object_interactable> interactables;
    mm_queue_owned<c_scene_object_logic_two_pos> door_logic_nodes;
    mm_queue_owned<c_scene_object_logic_light> light_logic_nodes;
    mm_queue_owned<c_scene_object_logic_rotation> rotation_logic_nodes;
    mm_queue_owned<c_scene_object_logic_multi_switch> hangar_door_logic_nodes;
    mm_queue_owned<c_scene_object_logic_audio> audio_logic_nodes;
    mm_queue_owned<c_scene_object_tile_marker> tile_markers;
    mm_queue_owned<c_scene_object_tile_zone> mission_zones;
    mm_queue_owned<c_scene_object_dynamic_marker> dynamic_markers;
    mm_queue_owned<c_scene_object_ladder> ladders;
    mm_queue_owned<c_scene_object_perch> perches;
    mm_queue_owned<c_scene_object_fire> fires;
    mm_queue_owned<c_scene_object_train_track> train_tracks;
    mm_queue_owned<c_scene_object_volcano_marker> volcano_markers;
    mm_queue_owned<c_scene_object_mineral_rock> mineral_rocks;
    bool is_island = false;
    bool is_volcanic = false;
    float sea_floor_height = default_sea_floor_height;
    // An e_tile_type value.
    uint32_t tile_type = 0;
    bool is_purchasable = false;
    uint32_t purchase_cost = 0;

    c_scene_tile_definition() = default;
    ~c_scene_tile_definition() override = default;
    c_scene_tile_definition(const c_scene_tile_definition&) = delete;
    c_scene_tile_definition& operator=(const c_scene_tile_definition&) = delete;

    // Lists searched in lookup order (the logic lists differ from the file order).
    c_scene_object* find_object(const mm_string& object_id, int32_t unused) override;
    bool remove_object(c_scene_object* object, c_resource_manager_deferred* resources,
                       mm_physics_scene* physics) override;
    // The tile's own rows.
    void populate_properties(c_properties_element_container& container) override;

    // Deletes every object and resets the settings; the id counter stays.
    void clear();

    // The 24 lists (each written even when empty; reading appends), then "is_island",
    // "is_volcanic", "tile_type", "is_purchasable", "purchase_cost", "sea_floor_height".
    void serialise(mm_xml_archive& archive, mm_xml_node* node);

    // Clears the definition and reads the tile file at `path` under "rom/" from its
    // "definition" element; with `filter_seasonal` the objects out of `season_flags`'
    // seasons are dropped; the physics statics and mesh statics then read their collision
    // meshes (not yet in a scene). False when the file cannot be read or parsed: the
    // definition is then empty.
    bool load_file(mm_file_system& files, const mm_string& path, bool filter_seasonal, uint32_t season_flags);

    // Drops, from every list, the objects that are not in the given seasons.
    void remove_out_of_season(uint32_t season_flags);

    // The tile editor's new volcano marker at the placement: the next numeric id, the id
    // "volcano<n>" for the n markers the tile already holds, and a new marker's values.
    c_scene_object_volcano_marker* add_volcano_marker(const mm_mat4_f64& placement);

    // The tile editor's overlay: the gizmo of every spot and tube light.
    void draw_editor_view(mm_platform_api& platform, const mm_camera& camera, const c_scene_object* selected);
    // Once the tile is in the world: the logic objects find their targets (and the audio
    // objects their sounds, when a bank is given) and put their targets in their state.
    void bind_logic_targets(mm_physics_scene* physics, mm_file_system* files, c_audio_sound_bank* bank,
                            c_audio_positional_manager* pool);
    // Once per logic tick while the tile is simulated: the logic objects first, each rotation
    // after its wind input is set from the horizontal wind (x, z), then every other list.
    void update(mm_physics_scene* physics, const mm_vec2& wind);
    // The running state of the objects, list by list, written or read by the stream's
    // direction; a stream reads back only into a tile holding the same objects.
    void serialise_object_states(mm_physics_scene* physics, mm_stream& stream);

private:
    // Calls fn(list key, item key, list) for each list in file order.
    template <class fn_t>
    void for_each_list(fn_t&& fn);
    // Calls fn(list) for each list in lookup order until fn returns true; true when it did.
    template <class fn_t>
    bool for_each_list_in_lookup_order(fn_t&& fn);
};
