#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_shared_data.h"
#include "game/world/objects/c_scene_object.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <cstdint>

class c_ladder_registry;
class dynamic_object_store;
class mm_camera;
class mm_physics_scene_object;
class mm_platform_api;
struct c_ladder_record;

// Markers and small placed kinds whose tile records add a few keys to the base.

// A marker of the tile map and the game logic (fast travel, vistas, loot, spawns, map
// labels, fuel stations...). It carries only data.
class c_scene_object_tile_marker : public c_scene_object
{
public:
    c_scene_object_tile_marker* as_tile_marker() override { return this; }
    static constexpr int32_t marker_type_fast_travel = 5;
    static constexpr int32_t marker_type_vista_from = 6;
    static constexpr int32_t marker_type_vista_to = 7;
    static constexpr int32_t marker_type_loot = 9;
    static constexpr int32_t marker_type_npc = 11;
    static constexpr int32_t marker_type_map_label = 13;
    static constexpr int32_t marker_type_fluid = 14;
    static constexpr float display_radius = 0.75f;

    int32_t marker_type = 0;
    // The sphere the tile editor shows; not saved.
    float radius = display_radius;
    // Loot markers: 0 a floating crate, 1 a sinking chest.
    int32_t loot_type = 0;
    // Map labels: the icon shown.
    int32_t icon = 0;
    bool is_in_ocean = false;
    mm_string string_data;
    // Fuel stations: 1 diesel, 2 jet fuel, 5 crude oil.
    int32_t fluid_type = 0;
    bool fluid_is_sell = false;

    // "marker_type", "is_in_ocean", "string_data", "icon", then "loot_type" for loot
    // markers, "fluid_type" and "fluid_is_sell" for fluid markers: the type just read
    // decides which.
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // As the tile file but without the fluid keys: a copy keeps the receiver's fluid values.
    void serialise(mm_document& document, mm_xml_node* node) override;
    // "type", "Icon", "is in ocean", "string data", "loot type", "Fluid Type", "is fluid
    // trade sell", whatever the type.
    void populate_properties(c_properties_element_container& container) override;
};

// The editor's creation of a marker: made at `position` with no rotation, appended to
// `list` and returned.
c_scene_object_tile_marker* scene_object_create_tile_marker(mm_queue_owned<c_scene_object_tile_marker>& list,
                                                            const mm_vec3_f64& position, uint32_t numeric_id,
                                                            const mm_string& id, int32_t marker_type);

// Where a loose object of a given type appears.
class c_scene_object_dynamic_marker : public c_scene_object
{
public:
    c_scene_object_dynamic_marker* as_dynamic_marker() override { return this; }
    // The type of loose object it spawns; this one spawns nothing.
    static constexpr int32_t item_type_map_label = 60;
    int32_t item_type = 0;

    // "item_type".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void serialise(mm_document& document, mm_xml_node* node) override;
    // Only its own rows: name, position, rotation and "Type".
    void populate_properties(c_properties_element_container& container) override;
};

// A climbable strip. Saved against a default of 0, not a new ladder's 1 m.
class c_scene_object_ladder : public c_scene_object
{
public:
    c_scene_object_ladder* as_ladder() override { return this; }
    // Not owned: the registry that holds it does.
    c_ladder_record* ladder_record = nullptr;
    // Null until the ladder is built in a physics scene.
    mm_physics_scene_object* physics_box = nullptr;
    float height = 1.0f;

    // "height" (default 0).
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void serialise(mm_document& document, mm_xml_node* node) override;
    // A built ladder's box follows, centred half the height up the ladder.
    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void populate_properties(c_properties_element_container& container) override;
    // The static box of the ladder and its record in the world's registry, whose ends are
    // given in the box's frame.
    void create_physics(mm_physics_scene& physics, c_ladder_registry& registry);
};

// Where birds settle.
class c_scene_object_perch : public c_scene_object
{
public:
    c_scene_object_perch* as_perch() override { return this; }
    int32_t perch_type = 0;
    // Set while a bird sits here or flies here to land; never saved.
    uint8_t bird_occupied = 0;
    // The sea animal resting here, or null; not owned.
    c_scene_object_animal* perched_animal = nullptr;

    // "type".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void serialise(mm_document& document, mm_xml_node* node) override;
    void populate_properties(c_properties_element_container& container) override;
};

// A spot where a world fire burns. Saved against defaults of 0, not a new fire's size 1.
class c_scene_object_fire : public c_scene_object
{
public:
    c_scene_object_fire* as_fire() override { return this; }
    float magnitude = 0.0f;
    float size = 1.0f;
    // Empty until the tile is in the world.
    mm_shared_data<world_fire_source> fire_source;

    // Lets go of the world fire before the base goes.
    ~c_scene_object_fire() override;

    // "magnitude", "size" (default 0 each).
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void serialise(mm_document& document, mm_xml_node* node) override;
    void populate_properties(c_properties_element_container& container) override;
    // The four bytes of the magnitude; with fewer left nothing moves.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;
    // Registers the world fire of the object's size.
    void add_to_world(c_world_source_registry& sources, c_particle_system& particles);
};

class c_scene_object_train_track;

// A link from a track node to another, by the other's id.
struct train_track_link
{
    static constexpr uint32_t min_binary_size = 2;

    // Filled when the tile's links are resolved.
    c_scene_object_train_track* track = nullptr;
    mm_string id;

    // "id" (default empty), in a tile file or through a document.
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node);
    void serialise(mm_document& document, mm_xml_node* node);
};

// A node of a track network.
class c_scene_object_train_track : public c_scene_object
{
public:
    c_scene_object_train_track* as_train_track() override { return this; }
    mm_queue<train_track_link> links;

    // The list "links"/"link", written even when empty.
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void serialise(mm_document& document, mm_xml_node* node) override;
};

// An ore deposit.
class c_scene_object_mineral_rock : public c_scene_object
{
public:
    c_scene_object_mineral_rock* as_mineral_rock() override { return this; }
    // 0 coal, 1 iron, 2 aluminium, 4 gold, 5 uranium.
    int32_t ore_type = 0;

    // "ore_type".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void serialise(mm_document& document, mm_xml_node* node) override;
    // The base rows, then "Type" (no entry for 3).
    void populate_properties(c_properties_element_container& container) override;
};

// What a volcano marker carries besides the base: the values a new one is made with. The
// tile editor's new marker keeps these defaults.
struct volcano_marker_fields
{
    float radius = 1.0f;
    float height = 1.0f;
    mm_string heightmap_filename;
    mm_vec3 heightmap_size{};
    float eruption_radius = 1000.0f;
    uint32_t particle_effect = 0;
    mm_vec3 particle_offset{};
    float particle_radius = 0.0f;
};

// The marker from which a tile's volcano is made. It only carries data: the world's volcano
// state is built from the tile's first marker.
class c_scene_object_volcano_marker : public c_scene_object
{
public:
    c_scene_object_volcano_marker* as_volcano_marker() override { return this; }
    // Half the box's width in x and z.
    float radius = 0.0f;
    // The box's full height.
    float height = 0.0f;
    // The lava surface's heightmap texture, under "rom/".
    mm_string heightmap_filename;
    // Extent in x, height scale in y, extent in z.
    mm_vec3 heightmap_size{};
    // Below 1 the volcano never erupts; the marker keeps whatever it was given.
    float eruption_radius = 0.0f;
    // Nonzero: the volcano has a steam vent at the offset, spreading over the radius.
    uint32_t particle_effect = 0;
    mm_vec3 particle_offset{};
    float particle_radius = 0.0f;

    // "radius", "height", "heightmap_filename", "heightmap_size", "eruption_radius",
    // "particle_effect", "particle_offset", "particle_radius".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // The same keys after the base's.
    void serialise(mm_document& document, mm_xml_node* node) override;
    // The base rows, then one row per field; the file name row stores lower case.
    void populate_properties(c_properties_element_container& container) override;
    // The box about the position with half extents (radius, height / 2, radius), on world
    // axes; a ray starting inside hits at 0.
    bool pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray);
};

// Creation of the kinds above: the object at the transform with its numeric id and id,
// appended to the tile's list of its kind and returned.
c_scene_object_fire* scene_object_create_fire(mm_queue_owned<c_scene_object_fire>& list, const mm_mat4_f64& transform,
                                              uint32_t numeric_id, const mm_string& id, float size);
c_scene_object_perch* scene_object_create_perch(mm_queue_owned<c_scene_object_perch>& list,
                                                const mm_mat4_f64& transform, uint32_t numeric_id,
                                                const mm_string& id);
// Also registers the ladder: from 0.5 m in front of its foot, `height` up its y axis.
c_scene_object_ladder* scene_object_create_ladder(c_ladder_registry& registry,
                                                  mm_queue_owned<c_scene_object_ladder>& list,
                                                  const mm_mat4_f64& transform, uint32_t numeric_id,
                                                  const mm_string& id, float height);
c_scene_object_dynamic_marker* scene_object_create_dynamic_marker(mm_queue_owned<c_scene_object_dynamic_marker>& list,
                                                                  const mm_mat4_f64& transform, uint32_t numeric_id,
                                                                  const mm_string& id, int32_t item_type);
c_scene_object_train_track* scene_object_create_train_track(mm_queue_owned<c_scene_object_train_track>& list,
                                                            const mm_mat4_f64& transform, uint32_t numeric_id,
                                                            const mm_string& id);
c_scene_object_volcano_marker* scene_object_create_volcano_marker(mm_queue_owned<c_scene_object_volcano_marker>& list,
                                                                  const mm_mat4_f64& transform, uint32_t numeric_id,
                                                                  const mm_string& id,
                                                                  const volcano_marker_fields& fields);
c_scene_object_mineral_rock* scene_object_create_mineral_rock(mm_queue_owned<c_scene_object_mineral_rock>& list,
                                                              const mm_mat4_f64& transform, uint32_t numeric_id,
                                                              const mm_string& id);

// Editor picks. A fire's box does not turn with it: its position +- 0.5 m on world axes.
bool scene_object_pick_fire(c_scene_object_fire* fire, mm_queue<scene_object_hit>& hits, const mm_ray& ray);
// (-0.375, 0, -0.125) to (0.375, height, 0.125) in the ladder's frame.
bool scene_object_pick_ladder(c_scene_object_ladder* ladder, mm_queue<scene_object_hit>& hits, const mm_ray& ray);
// A 1 m cube about the marker, in its frame.
bool scene_object_pick_dynamic_marker(c_scene_object_dynamic_marker* marker, mm_queue<scene_object_hit>& hits,
                                      const mm_ray& ray);

// The full extents in metres (x, y, z) of a loose object of the type as the tile editor
// draws its marker; zero for types without a box.
mm_vec3 dynamic_marker_extents(int32_t item_type);
// Every marker as a solid orange box under its transform; the selected one more opaque.
void draw_dynamic_marker_boxes(mm_platform_api& platform, const mm_camera& camera,
                               const mm_queue_owned<c_scene_object_dynamic_marker>& markers,
                               const c_scene_object_dynamic_marker* selected);
// Where a spawn of the tile's loose objects goes: the object type and its world transform.
// Spawns one loose object per marker into the store, at tile transform x marker transform;
// map labels spawn nothing.
void spawn_dynamic_markers(const mm_queue_owned<c_scene_object_dynamic_marker>& markers,
                           const mm_mat4_f64& tile_transform, dynamic_object_store& store);

// Deletes the track and every link to it from the list; false when it is not in the list.
bool remove_train_track(mm_queue_owned<c_scene_object_train_track>& tracks, c_scene_object_train_track* track);
// Renames repeated ids to "duplicate_NNNNN" (the last holder keeps the id), then points
// every link at the track of its id and drops links that name no track.
void resolve_train_track_links(mm_queue_owned<c_scene_object_train_track>& tracks);
