/*
 * Converts playlists and single components to and from XML, and loads and saves whole addons with
 * their script. One `serialise` method per type serves both directions, so its keys and defaults
 * define the file format. Reading XML takes its own path through `read_locations` and
 * `read_components`, which stop at the addon's bounds and count what they leave out. `load` adds
 * the steps around that: it checks the folder, reads both files, logs the bounds met and removes
 * components with a non-finite placement.
 */
#include "game/world/addons/c_playlist.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_log_text.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/addon_folder_files.h"

#include <algorithm>
#include <memory>
#include <string>

namespace
{

const mm_string empty;

void serialise_u32_enum(mm_document& document, mm_xml_node* node, const char* key, uint32_t& value)
{
    document.serialise_enum(node, key, value, 0u);
}

// What the reader builds of a "playlist.xml" at most, whatever its size: no list in it
// needs more children than a location has components, and an addon's components written
// in full with a few links each, with its locations, need fewer elements.
constexpr mm_xml_archive::read_limits playlist_read_limits{
    c_playlist_location::max_components, c_playlist::max_components * 16 + c_playlist::max_locations * 4};

// A document that reads addon text under those limits.
struct playlist_reading_document : mm_document
{
    // The limits have to be on the archive before `from_string` builds the tree, so they are set
    // on construction.
    playlist_reading_document() : mm_document(mm_document_xml, 0) { archive->limits = playlist_read_limits; }
};

// "Addon "name" (folder): ", the outside texts escaped.
std::string addon_log_start(const c_playlist& playlist)
{
    return "Addon \"" + log_text_escaped(playlist.name) + "\" (" + log_text_escaped(playlist.folder_path) + "): ";
}

// "1 component", "2 components".
std::string components_text(uint32_t count)
{
    return std::to_string(count) + (count == 1 ? " component" : " components");
}

// One line for each bound the read met.
void log_bounds_met(const c_playlist& playlist)
{
    if (playlist.locations_left_out != 0)
    {
        // The kept and the skipped locations together give the number the file held.
        const std::string line = addon_log_start(playlist) +
                                 std::to_string(playlist.locations.size() + playlist.locations_left_out) +
                                 " locations, more than the " + std::to_string(c_playlist::max_locations) +
                                 " an addon may hold; only the first " + std::to_string(c_playlist::max_locations) +
                                 " are loaded";
        log_output_write(log_level_file, line.c_str());
    }
    if (playlist.components_left_out != 0)
    {
        const std::string line = addon_log_start(playlist) + "left out " +
                                 components_text(playlist.components_left_out) + " past the " +
                                 std::to_string(c_playlist_location::max_components) + " a location or the " +
                                 std::to_string(c_playlist::max_components) +
                                 " an addon may hold; the first ones are loaded";
        log_output_write(log_level_file, line.c_str());
    }
}

// Leaves out the components whose placement is not finite, with one line a location.
void drop_non_finite_components(c_playlist& playlist)
{
    for (c_playlist_location* location : playlist.locations)
    {
        // The id alone cannot show whether one was found, since a component without an "id" key
        // has id 0; `found` keeps that apart.
        uint32_t first_id = 0;
        bool found = false;
        const uint32_t dropped = location->components.remove_if([&](const c_playlist_location_component& component) {
            if (playlist_component_is_finite(component))
                return false;
            if (!found)
                first_id = component.id;
            found = true;
            return true;
        });
        if (dropped == 0)
            continue;
        const std::string line = addon_log_start(playlist) + "location " + std::to_string(location->id) +
                                 ": left out " + components_text(dropped) + " whose placement is not a number" +
                                 (dropped == 1 ? ": component " : ", the first component ") +
                                 std::to_string(first_id);
        log_output_write(log_level_file, line.c_str());
    }
}

// Shared by `c_playlist_location::serialise` and `read_locations`, so a field added here is
// written and read on both paths.
void serialise_location_fields(c_playlist_location& location, mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "id", location.id, 0);
    document.serialise_string(node, "tile", location.tile, empty);
    document.serialise_string(node, "name", location.name, empty);
    document.serialise_bool(node, "is_env_mod", location.is_env_mod, false);
    document.serialise_u32(node, "env_mod_spawn_num", location.env_mod_spawn_num, 0);
}

// Reading: the list "locations"/"l", the first max_locations of it, their components in
// list order under the addon's bound.
void read_locations(c_playlist& playlist, mm_document& document, mm_xml_node* part)
{
    // Needs an XML document: `c_playlist::serialise` comes here only when `archive` is not null.
    mm_xml_archive& archive = *document.archive;
    mm_xml_node* list = archive.child_element(part, "locations");
    if (list == nullptr)
        return;
    uint32_t components = 0;
    for (mm_xml_node* item = list->first_node("l"); item != nullptr; item = item->next_sibling("l"))
    {
        if (item->type() != rapidxml::node_element)
            continue;
        if (playlist.locations.size() >= c_playlist::max_locations)
        {
            // The loop runs on past the bound only to count, so that the log line can give the
            // full number.
            ++playlist.locations_left_out;
            continue;
        }
        auto location = std::make_unique<c_playlist_location>();
        serialise_location_fields(*location, document, item);
        // The smaller of a location's own bound and what the addon has left. If a location may
        // hold 100 and the addon has room for 30, the budget is 30; taking 12 leaves room for 18.
        // As no budget exceeds the rest, the subtraction cannot go below zero.
        uint32_t budget = std::min(c_playlist_location::max_components, c_playlist::max_components - components);
        const uint32_t before = budget;
        playlist.components_left_out += location->read_components(document, item, budget);
        // `read_components` lowers `budget` by what it took, so the difference is this location's
        // share. It can exceed the size of the component list, because components of the unused
        // kind are charged before they are dropped.
        components += before - budget;
        playlist.locations.push_back_owned(location.release());
    }
    // Adds the children the archive itself left out under its read limits; the loop above never
    // saw them.
    playlist.locations_left_out += archive.children_left_out(list);
}

} // namespace

bool playlist_component_is_finite(const c_playlist_location_component& component)
{
    // Both matrices and the offset have to be finite; one NaN or infinity in them is enough to
    // fail. The spawn bounds are not part of the test.
    return physics_all_finite(component.spawn_transform, component.vehicle_parent_transform,
                              component.spawn_local_offset);
}

// The last argument of most calls is the default for a missing key, so changing one changes what
// existing files mean. Not all are zero: a zone without a radius gets 2.5, an explosion without a
// magnitude 1, and fires and flares count as lit unless the file says otherwise.
void c_playlist_location_component::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_mat4 identity = math_mat4_make_identity();
    serialise_u32_enum(document, node, "component_type", component_type);
    document.serialise_mat4(node, "spawn_transform", spawn_transform, identity);
    document.serialise_aabb_f64(node, "spawn_bounds", spawn_bounds, mm_aabb_f64{});
    document.serialise_u32(node, "id", id, 0);
    document.serialise_u32(node, "vehicle_parent_id", vehicle_parent_id, 0);
    document.serialise_mat4(node, "vehicle_parent_transform", vehicle_parent_transform, identity);
    // The type was moved first, so a file's own type decides where its tags are.
    const char* tags_key = component_type == addon_component_type_cargo_zone ? "cargo_zone_import_cargo_type" : "name";
    // Both keys fill the same field. A cargo zone therefore reads its tags from
    // "cargo_zone_import_cargo_type" alone and ignores a "name" key.
    document.serialise_string(node, tags_key, name, empty);
    document.serialise_string(node, "display_name", display_name, empty);
    document.serialise_bool(node, "is_sea_floor_object", is_sea_floor_object, false);
    document.serialise_bool(node, "show_zone_on_map", show_zone_on_map, false);
    serialise_u32_enum(document, node, "zone_type", zone_type);
    document.serialise_float(node, "zone_radius", zone_radius, 2.5f);
    serialise_u32_enum(document, node, "dynamic_object_type", dynamic_object_type);
    serialise_u32_enum(document, node, "loot_type", loot_type);
    serialise_u32_enum(document, node, "character_outfit_category", character_outfit_category);
    serialise_u32_enum(document, node, "character_type", character_type);
    serialise_u32_enum(document, node, "character_special_outfit", character_special_outfit);
    document.serialise_vec3(node, "spawn_local_offset", spawn_local_offset, mm_vec3{});
    document.serialise_string(node, "vehicle_file_name", vehicle_file_name, empty);
    serialise_u32_enum(document, node, "vehicle_file_store", vehicle_file_store);
    document.serialise_bool(node, "vehicle_is_static", vehicle_is_static, false);
    document.serialise_bool(node, "vehicle_is_no_sleep", vehicle_is_no_sleep, false);
    document.serialise_bool(node, "vehicle_is_editable", vehicle_is_editable, false);
    document.serialise_bool(node, "vehicle_is_invulnerable", vehicle_is_invulnerable, false);
    document.serialise_bool(node, "vehicle_is_show_on_map", vehicle_is_show_on_map, false);
    document.serialise_bool(node, "vehicle_is_transponder_active", vehicle_is_transponder_active, false);
    document.serialise_bool(node, "is_fire_lit", is_fire_lit, true);
    document.serialise_bool(node, "is_explosion", is_explosion, false);
    document.serialise_float(node, "explosion_magnitude", explosion_magnitude, 1.0f);
    document.serialise_float(node, "flare_hue", flare_hue, 0.0f);
    document.serialise_bool(node, "is_flare_lit", is_flare_lit, true);
    document.serialise_string(node, "vehicle_button_name", vehicle_button_name, empty);
    document.serialise_u32(node, "ice_type", ice_type, 0);
    document.serialise_float(node, "ice_scale", ice_scale, 1.0f);
    serialise_u32_enum(document, node, "animal_type", animal_type);
    serialise_u32_enum(document, node, "creature_type", creature_type);
    document.serialise_queue(node, "graph_links", "l", graph_links);
}

void c_playlist_location::serialise(mm_document& document, mm_xml_node* node)
{
    serialise_location_fields(*this, document, node);
    // Writing puts out the list as it stands; reading goes through `read_components` for the bound
    // and for dropping the unused kind.
    if (document.writing)
        document.serialise_queue(node, "components", "c", components);
    else
    {
        // A location read on its own has no addon total to respect, so only its own bound applies,
        // and the number left out is not reported.
        uint32_t budget = max_components;
        read_components(document, node, budget);
    }
}

// Appends the node's components, lowers `budget` by the number taken and returns the number left
// out for lack of room or because they were incomplete. Components of the unused kind are charged
// to the budget but not counted in the result.
uint32_t c_playlist_location::read_components(mm_document& document, mm_xml_node* node, uint32_t& budget)
{
    auto unused = [](const c_playlist_location_component& component) {
        return component.component_type == addon_component_type_unused;
    };
    mm_xml_archive* archive = document.archive;
    if (archive == nullptr)
    {
        // Without an XML archive the list can only be read whole, so the bound is applied
        // afterwards from the end. With 12 read and a budget of 10, the last two go, the result is
        // 2 and the budget ends at 0.
        document.serialise_queue(node, "components", "c", components);
        uint32_t left_out = 0;
        for (; components.size() > budget; ++left_out)
            components.pop_back();
        // Charged before the unused kind is removed, so that this path uses up the budget the same
        // way as the XML loop below.
        budget -= components.size();
        components.remove_if(unused);
        return left_out;
    }
    mm_xml_node* list = archive->child_element(node, "components");
    if (list == nullptr)
        return 0;
    uint32_t left_out = archive->children_left_out(list);
    for (mm_xml_node* item = list->first_node("c"); item != nullptr; item = item->next_sibling("c"))
    {
        if (item->type() != rapidxml::node_element)
            continue;
        // An element the archive built only in part is skipped whole, as its missing fields would
        // otherwise read as defaults. It costs no budget, so a later complete one can still be
        // taken.
        if (budget == 0 || archive->read_in_part(item))
        {
            ++left_out;
            continue;
        }
        --budget;
        auto component = std::make_unique<c_playlist_location_component>();
        component->serialise(document, item);
        // The kind is known only after reading. An unused component stays with the `unique_ptr`
        // and is freed at the end of the pass; any other passes into the list's ownership.
        if (!unused(*component))
            components.push_back_owned(component.release());
    }
    return left_out;
}

void c_playlist::serialise(mm_document& document, mm_xml_node* node)
{
    // The counts describe the latest read, so they start again from zero; writing leaves them
    // alone.
    if (!document.writing)
        locations_left_out = components_left_out = 0;
    document.serialise_string(node, "folder_path", folder_path, empty);
    document.serialise_enum(node, "file_store", file_store, 0);
    document.serialise_string(node, "name", name, empty);
    document.serialise_child_with(node, "locations", true, [this](mm_document& d, mm_xml_node* part) {
        d.serialise_u32(part, "location_id_counter", location_id_counter, 0);
        // Only XML reading needs the bounded reader. Both branches use the same "locations" and
        // "l" keys, so what the queue writes is what `read_locations` looks for.
        if (d.writing || d.archive == nullptr)
            d.serialise_queue(part, "locations", "l", locations);
        else
            read_locations(*this, d, part);
        d.serialise_u32(part, "component_id_counter", component_id_counter, 0);
    });
}

void playlist_xml_write(c_playlist& playlist, mm_string& out)
{
    // The second argument opens the document for writing; the reading document above passes 0. The
    // playlist is not const because the same `serialise` also reads.
    mm_document document(mm_document_xml, 1);
    document.serialise_child(document.archive, "playlist", playlist);
    document.to_string(out, true);
}

bool playlist_xml_read(const mm_string& text, c_playlist& playlist)
{
    playlist_reading_document document;
    if (!document.from_string(text))
        return false;
    // Cleared only once the text has parsed, so a failed read leaves the playlist as it was. The
    // clearing is needed because `read_locations` appends. Logging the bounds and dropping
    // non-finite components belong to `load` and do not happen here.
    playlist.locations.clear();
    document.serialise_child(document.archive, "playlist", playlist);
    return true;
}

void playlist_component_to_text(c_playlist_location_component& component, mm_string& out, bool indented)
{
    mm_document document(mm_document_xml, 1);
    document.serialise_child(document.archive, "c", component, false);
    document.to_string(out, indented);
}

// The counterpart of `playlist_component_to_text`, with the same "c" root element. Text that does
// not parse leaves the component untouched.
bool playlist_component_from_text(const mm_string& text, c_playlist_location_component& component)
{
    playlist_reading_document document;
    if (!document.from_string(text))
        return false;
    document.serialise_child(document.archive, "c", component);
    return true;
}

bool c_playlist::load(mm_file_system& files, const mm_string& folder, int32_t store, uint32_t script_max_bytes)
{
    if (!addon_folder_usable(folder, store))
    {
        // Stores 1 and 4 refuse what is not relative to them, and a relative folder simply is
        // no store-3 one: only an absolute folder of another form is worth a line.
        const bool absolute = folder.length != 0 && folder.c_str()[0] == '/';
        // Any store number other than the three known ones is logged whatever the folder looks
        // like.
        if ((store == addon_store_absolute && absolute) ||
            (store != addon_store_user && store != addon_store_rom && store != addon_store_absolute))
        {
            const std::string line = "Addon folder not loaded: " + log_text_escaped(folder);
            log_output_write(log_level_file, line.c_str());
        }
        return false;
    }
    mm_string text;
    // The result is judged only further down, after the script has been handled. A load that
    // returns false there may already have replaced the script's text and path, while the
    // locations, name and folder keep their earlier values.
    const bool read = addon_folder_read_text(files, folder, store, "playlist.xml", text);
    mm_string source;
    // The script has its own size limit from the caller. If it cannot be read, a player's addon
    // gets an empty script, while an addon of another store keeps the text it already had and
    // still loads.
    if (addon_folder_read_text(files, folder, store, "script.lua", source, script_max_bytes))
        script.script_text = source;
    else if (store == addon_store_user)
        script.script_text = mm_string();
    script.path = folder;
    // A file that does not parse (a cut or damaged save) is no addon.
    playlist_reading_document document;
    if (!read || !document.from_string(text))
        return false;
    // `read_locations` appends, so locations from an earlier load have to go first or they would
    // be doubled.
    locations.clear();
    name = mm_string();
    document.serialise_child(document.archive, "playlist", *this);
    // A missing key reads as the empty default, and an empty name is never written.
    if (name.length == 0)
        name.assign_c_string("Unnamed Addon");
    // The file carries a folder and store of its own, which the `serialise` call has just read;
    // the place it was really loaded from wins. This has to precede the two calls below, whose log
    // lines name the folder.
    folder_path = folder;
    file_store = store;
    log_bounds_met(*this);
    drop_non_finite_components(*this);
    return true;
}

bool c_playlist::save(mm_file_system& files, const mm_string& folder, int32_t store)
{
    if (!addon_folder_usable(folder, store))
        return false;
    mm_string text;
    playlist_xml_write(*this, text);
    // The script is written only if "playlist.xml" was, so false can mean that neither file was
    // written or that only the playlist was.
    return addon_folder_write_text(files, folder, store, "playlist.xml", text) &&
           addon_folder_write_text(files, folder, store, "script.lua", script.script_text);
}

mm_string c_playlist::resolved_folder() const
{
    return addon_folder_resolved(folder_path, file_store);
}

uint32_t c_playlist::component_count() const
{
    // Counts the components held now; those left out or dropped while reading are not included.
    uint32_t count = 0;
    for (const c_playlist_location* location : locations)
        count += location->components.size();
    return count;
}

c_playlist_location_component* c_playlist::find_component(uint32_t component_id) const
{
    // Searches in list order, so with duplicate ids the first one wins, and id 0 finds the first
    // component whose file gave none. The playlist keeps ownership, so the pointer lasts only as
    // long as the component stays in its list. Null when no id matches.
    for (const c_playlist_location* location : locations)
        for (c_playlist_location_component* component : location->components)
            if (component->id == component_id)
                return component;
    return nullptr;
}
