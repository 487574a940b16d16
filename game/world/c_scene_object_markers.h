#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/c_scene_object.h"

#include <cstdint>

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
    int32_t item_type = 0;

    // "item_type".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// A climbable strip. Saved against a default of 0, not a new ladder's 1 m.
class c_scene_object_ladder : public c_scene_object
{
public:
    c_scene_object_ladder* as_ladder() override { return this; }
    float height = 1.0f;

    // "height" (default 0).
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// Where birds settle.
class c_scene_object_perch : public c_scene_object
{
public:
    c_scene_object_perch* as_perch() override { return this; }
    int32_t perch_type = 0;

    // "type".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// A spot where a world fire burns. Saved against defaults of 0, not a new fire's size 1.
class c_scene_object_fire : public c_scene_object
{
public:
    c_scene_object_fire* as_fire() override { return this; }
    float magnitude = 0.0f;
    float size = 1.0f;

    // "magnitude", "size" (default 0 each).
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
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
};

// The marker from which a tile's volcano is made.
class c_scene_object_volcano_marker : public c_scene_object
{
public:
    c_scene_object_volcano_marker* as_volcano_marker() override { return this; }
    float radius = 0.0f;
    float height = 0.0f;
    mm_string heightmap_filename;
    // Extent in x, height scale in y, extent in z.
    mm_vec3 heightmap_size{};
    float eruption_radius = 0.0f;
    uint32_t particle_effect = 0;
    mm_vec3 particle_offset{};
    float particle_radius = 0.0f;

    // "radius", "height", "heightmap_filename", "heightmap_size", "eruption_radius",
    // "particle_effect", "particle_offset", "particle_radius".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};
