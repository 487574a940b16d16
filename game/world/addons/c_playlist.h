#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/c_playlist_location_component_hit.h"
#include "game/world/addons/c_playlist_script_manager.h"

#include <cstdint>

class c_ui_properties_builder;
class mm_file_system;
class mm_ui_context;

// One component placed in an addon location: a zone, object, character, vehicle, fire...
// Saved defaults are 0, false and empty texts except where noted; several differ from a
// new component's values.
struct c_playlist_location_component
{
    // The written size of a component with empty texts and no links.
    static constexpr uint32_t min_binary_size = 253;

    uint32_t component_type = 0;
    mm_mat4 spawn_transform = math_mat4_make_identity();
    mm_aabb_f64 spawn_bounds{};
    uint32_t id = 0;
    uint32_t vehicle_parent_id = 0;
    mm_mat4 vehicle_parent_transform = math_mat4_make_identity();
    // Tags separated by ","; for a cargo zone, the cargo type it imports.
    mm_string name;
    mm_string display_name;
    bool is_sea_floor_object = false;
    bool show_zone_on_map = false;
    mm_queue<uint32_t> graph_links;
    uint32_t zone_type = 0;
    float zone_radius = 2.5f;
    uint32_t dynamic_object_type = 2;
    uint32_t character_outfit_category = 11;
    uint32_t character_type = 1;
    uint32_t character_special_outfit = 0;
    uint32_t loot_type = 0;
    uint32_t animal_type = 0;
    uint32_t creature_type = 0;
    mm_vec3 spawn_local_offset{};
    mm_string vehicle_file_name;
    uint32_t vehicle_file_store = 1;
    bool vehicle_is_static = false;
    bool vehicle_is_no_sleep = false;
    bool vehicle_is_editable = false;
    bool vehicle_is_invulnerable = false;
    bool vehicle_is_show_on_map = false;
    bool vehicle_is_transponder_active = false;
    bool is_fire_lit = true;
    bool is_explosion = false;
    float explosion_magnitude = 1.0f;
    float flare_hue = 0.0f;
    bool is_flare_lit = true;
    mm_string vehicle_button_name;
    uint32_t ice_type = 0;
    float ice_scale = 1.0f;

    // Every key from "component_type" to the list "graph_links"/"l"; the tags go under
    // "cargo_zone_import_cargo_type" for a cargo zone and under "name" otherwise.
    void serialise(mm_document& document, mm_xml_node* node);

    // The placement in double precision, moved to where the local offset (along the
    // component's own axes) puts it.
    mm_mat4_f64 get_local_transform() const;

    // The editor's property rows of the component: a heading, the rows every kind has, then
    // its kind's own, each bound to a field of this record.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder);
};

// A place of an addon with the components put there.
struct c_playlist_location
{
    // id, two empty texts, the flag, the spawn count and an empty list.
    static constexpr uint32_t min_binary_size = 15;
    // Far more components than anyone places by hand in one location.
    static constexpr uint32_t max_components = 4096;

    uint32_t id = 0;
    // The world tile it belongs to; empty for open ocean.
    mm_string tile;
    mm_string name;
    bool is_env_mod = false;
    uint32_t env_mod_spawn_num = 1;
    mm_queue_owned<c_playlist_location_component> components;

    // "id", "tile", "name", "is_env_mod", "env_mod_spawn_num" (default 0), then
    // "components"/"c", of which reading keeps the first max_components (read_components).
    void serialise(mm_document& document, mm_xml_node* node);
    // Reading: appends the list "components"/"c", the first `budget` of its components
    // read, each taken off the budget; of them those of the unused kind 9 are dropped.
    // One of which the reader's limits left out a part (mm_xml_archive::read_limits) is
    // left out. Gives how many components of the list were left out: past the budget, by
    // the reader's limits or read in part.
    uint32_t read_components(mm_document& document, mm_xml_node* node, uint32_t& budget);

    // Every component whose box the segment crosses, nearest first, replaces `hits`. A zone
    // is picked by the unit box around its transform, whatever its bounds. True on a hit.
    bool pick_components(const mm_segment_f64& segment, mm_queue<c_playlist_location_component_hit>& hits) const;
};

// One addon: its folder, name, locations and id counters, and the text of its script.
struct c_playlist
{
    // Far more locations than anyone makes by hand; each is a card of the editor's overview.
    static constexpr uint32_t max_locations = 1000;
    // Far more components than anyone places by hand in all the locations of one addon.
    static constexpr uint32_t max_components = 32768;

    mm_string folder_path;
    // The root kind under which folder_path is opened (addon_folder_files.h).
    int32_t file_store = 4;
    mm_string name;
    uint32_t location_id_counter = 0;
    mm_queue_owned<c_playlist_location> locations;
    uint32_t component_id_counter = 0;
    // The script's text and, as its path, the folder; not part of "playlist.xml".
    c_playlist_script_instance script;
    // What the last read of the record left out past max_locations, and of components past
    // the bounds of a location and of the addon (or read in part); not part of the file.
    uint32_t locations_left_out = 0;
    uint32_t components_left_out = 0;

    // "folder_path", "file_store" (default 0), "name", then the child "locations" (dropped
    // when empty) holding "location_id_counter", the list "locations"/"l" and
    // "component_id_counter". Reading keeps the first max_locations locations and, in list
    // order, at most max_components components of them, each location's read with the
    // bound of its own and what the addon's leaves; what is left out is counted in
    // locations_left_out and components_left_out.
    void serialise(mm_document& document, mm_xml_node* node);
    // Reads the folder's "playlist.xml" and "script.lua" (a missing script empties the text
    // for store 4 and keeps it otherwise), each opened below the folder. False, with the
    // record as it was but for the script, when "playlist.xml" cannot be read or parsed or the folder
    // may not be used under the store; otherwise the record is read afresh ("Unnamed
    // Addon" when the file names none) and keeps the folder and store it was read from,
    // whatever the file says. A script larger than `script_max_bytes` counts as missing.
    // Components whose placement is not finite are left out with a log line a location
    // naming the addon, the location, their count and the first of them; the rest of the
    // addon loads. Past the bounds of locations and components (serialise) the first ones
    // load, with a log line for each bound met.
    bool load(mm_file_system& files, const mm_string& folder, int32_t store,
              uint32_t script_max_bytes = addon_file_max_bytes);
    // Writes "playlist.xml" (indented) and "script.lua" into the folder. False when the
    // folder may not be used or a file could not be written.
    bool save(mm_file_system& files, const mm_string& folder, int32_t store);
    // The folder as the new-game choice names it (addon_folder_resolved).
    mm_string resolved_folder() const;

    // The components of every location.
    uint32_t component_count() const;
    // The first component with the id, locations and components in list order; null for none.
    c_playlist_location_component* find_component(uint32_t component_id) const;
    // The next id of a new location or component: ids are never reused within an addon.
    uint32_t new_location_id() { return ++location_id_counter; }
    uint32_t new_component_id() { return ++component_id_counter; }
};

// Whether the component's placement, its two matrices and its local offset, holds only
// finite numbers: any other would carry NaN into the editor's tile and every world.
bool playlist_component_is_finite(const c_playlist_location_component& component);

// The text of "playlist.xml": the playlist under the element "playlist", indented.
void playlist_xml_write(c_playlist& playlist, mm_string& out);
// Reads "playlist.xml" text into the playlist, whose locations are emptied first. False
// when the text does not parse; without a "playlist" element the playlist is unchanged.
bool playlist_xml_read(const mm_string& text, c_playlist& playlist);

// The clipboard form of one component: an XML text whose top element is "c".
void playlist_component_to_text(c_playlist_location_component& component, mm_string& out, bool indented = true);
// False when the text does not parse; without a "c" element the component is unchanged.
bool playlist_component_from_text(const mm_string& text, c_playlist_location_component& component);
