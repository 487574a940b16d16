#include "game/world/addons/c_playlist.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/addon_folder_files.h"

#include <string>

namespace
{

const mm_string empty;

void serialise_u32_enum(mm_document& document, mm_xml_node* node, const char* key, uint32_t& value)
{
    document.serialise_enum(node, key, value, 0u);
}

// Leaves out, with a line, the locations past the bound.
void drop_locations_past_the_bound(c_playlist& playlist)
{
    const uint32_t count = playlist.locations.size();
    if (count <= c_playlist::max_locations)
        return;
    const std::string line = std::string("Addon \"") + playlist.name.c_str() + "\" (" + playlist.folder_path.c_str() +
                             "): " + std::to_string(count) + " locations, more than the " +
                             std::to_string(c_playlist::max_locations) + " an addon may hold; only the first " +
                             std::to_string(c_playlist::max_locations) + " are loaded";
    log_output_write(log_level_file, line.c_str());
    while (playlist.locations.size() > c_playlist::max_locations)
        playlist.locations.remove_at(playlist.locations.size() - 1);
}

// Leaves out, with a line each, the components whose placement is not finite.
void drop_non_finite_components(c_playlist& playlist)
{
    for (c_playlist_location* location : playlist.locations)
        for (uint32_t i = 0; i < location->components.size();)
        {
            const c_playlist_location_component& component = *location->components.get(i);
            if (playlist_component_is_finite(component))
            {
                ++i;
                continue;
            }
            const std::string line = std::string("Addon \"") + playlist.name.c_str() + "\" (" +
                                     playlist.folder_path.c_str() + "): location " + std::to_string(location->id) +
                                     " component " + std::to_string(component.id) +
                                     " has a placement that is not a number; left out";
            log_output_write(log_level_file, line.c_str());
            location->components.remove_at(i);
        }
}

} // namespace

bool playlist_component_is_finite(const c_playlist_location_component& component)
{
    return physics_all_finite(component.spawn_transform, component.vehicle_parent_transform,
                              component.spawn_local_offset);
}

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
    document.serialise_u32(node, "id", id, 0);
    document.serialise_string(node, "tile", tile, empty);
    document.serialise_string(node, "name", name, empty);
    document.serialise_bool(node, "is_env_mod", is_env_mod, false);
    document.serialise_u32(node, "env_mod_spawn_num", env_mod_spawn_num, 0);
    document.serialise_queue(node, "components", "c", components);
    for (uint32_t i = 0; i < components.size();)
    {
        if (components.get(i)->component_type == addon_component_type_unused)
            components.remove_at(i);
        else
            ++i;
    }
}

void c_playlist::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_string(node, "folder_path", folder_path, empty);
    document.serialise_enum(node, "file_store", file_store, 0);
    document.serialise_string(node, "name", name, empty);
    document.serialise_child_with(node, "locations", true, [this](mm_document& d, mm_xml_node* part) {
        d.serialise_u32(part, "location_id_counter", location_id_counter, 0);
        d.serialise_queue(part, "locations", "l", locations);
        d.serialise_u32(part, "component_id_counter", component_id_counter, 0);
    });
}

void playlist_xml_write(c_playlist& playlist, mm_string& out)
{
    mm_document document(mm_document_xml, 1);
    document.serialise_child(document.archive, "playlist", playlist);
    document.to_string(out, true);
}

bool playlist_xml_read(const mm_string& text, c_playlist& playlist)
{
    mm_document document(mm_document_xml, 0);
    if (!document.from_string(text))
        return false;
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

bool playlist_component_from_text(const mm_string& text, c_playlist_location_component& component)
{
    mm_document document(mm_document_xml, 0);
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
        if ((store == addon_store_absolute && absolute) ||
            (store != addon_store_user && store != addon_store_rom && store != addon_store_absolute))
        {
            mm_string line("Addon folder not loaded: ");
            line.append(folder);
            log_output_write(log_level_file, line.c_str());
        }
        return false;
    }
    mm_string text;
    const bool read = addon_folder_read_text(files, folder, store, "playlist.xml", text);
    mm_string source;
    if (addon_folder_read_text(files, folder, store, "script.lua", source, script_max_bytes))
        script.script_text = source;
    else if (store == addon_store_user)
        script.script_text = mm_string();
    script.path = folder;
    // A file that does not parse (a cut or damaged save) is no addon.
    mm_document document(mm_document_xml, 0);
    if (!read || !document.from_string(text))
        return false;
    locations.clear();
    name = mm_string();
    document.serialise_child(document.archive, "playlist", *this);
    // A missing key reads as the empty default, and an empty name is never written.
    if (name.length == 0)
        name.assign_c_string("Unnamed Addon");
    folder_path = folder;
    file_store = store;
    drop_locations_past_the_bound(*this);
    drop_non_finite_components(*this);
    return true;
}

bool c_playlist::save(mm_file_system& files, const mm_string& folder, int32_t store)
{
    if (!addon_folder_usable(folder, store))
        return false;
    mm_string text;
    playlist_xml_write(*this, text);
    return addon_folder_write_text(files, folder, store, "playlist.xml", text) &&
           addon_folder_write_text(files, folder, store, "script.lua", script.script_text);
}

mm_string c_playlist::resolved_folder() const
{
    return addon_folder_resolved(folder_path, file_store);
}

c_playlist_location_component* c_playlist::find_component(uint32_t component_id) const
{
    for (const c_playlist_location* location : locations)
        for (c_playlist_location_component* component : location->components)
            if (component->id == component_id)
                return component;
    return nullptr;
}
