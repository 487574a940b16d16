/*
 * Loads the component definitions from the game's data folder and answers lookups by name and
 * mirroring. load_all builds the research tree first, then loads each file through
 * load_definition, which makes eight variants of it; the unmirrored one becomes the primary, and
 * the category lists are drawn from the primaries at the end. The library owns the definitions,
 * while the primary list, the category lists and the variant arrays hold plain pointers to them.
 */
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_path.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_file_directory_list.h"
#include "game/services/c_game_data.h"
#include "game/vehicle/definitions/library/component_definition_fit_storage.h"
#include "game/vehicle/definitions/logic/logic_kind.h"
#include "game/vehicle/definitions/research/build_research_tree.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The definition names of the folder's files, sorted byte by byte so that the load order
// (and with it every list of the library) does not depend on the file system. A file name
// gives the part before its last "."; names without one are left out.
std::vector<std::string> definition_names(mm_file_system& files)
{
    mm_string folder;
    file_resolve_path(mm_file_root_rom, mm_string("data/definitions/"), folder);
    mm_queue<c_file_directory_entry> entries;
    file_directory_list(files, entries, mm_string(), false, false, folder.to_wstring());

    std::vector<std::string> file_names;
    for (const c_file_directory_entry& entry : entries)
    {
        mm_string path;
        // An entry whose path cannot be converted is skipped, and the rest of the folder still
        // loads.
        if (!path_from_wide(entry.path, path))
            continue;
        std::string text(path.c_str(), path.length);
        const size_t slash = text.rfind('/');
        if (slash != std::string::npos)
            text.erase(0, slash + 1);
        if (!text.empty())
            file_names.push_back(std::move(text));
    }
    // Sorting happens before the extension is cut, which affects the order: "a-b.xml" comes before
    // "a.xml" because "-" precedes "." in ASCII, although "a" alone would come before "a-b".
    std::sort(file_names.begin(), file_names.end());

    std::vector<std::string> names;
    for (const std::string& file_name : file_names)
    {
        // Only the last dot counts: "a.b.xml" gives "a.b".
        const size_t dot = file_name.rfind('.');
        if (dot != std::string::npos)
            names.push_back(file_name.substr(0, dot));
    }
    return names;
}

// The tag text split at every ",", then the name of each logic data kind of the nodes, in
// order of first occurrence.
void build_tag_list(component_definition& definition)
{
    definition.tag_list.clear();
    definition.tags.split(",", definition.tag_list);
    // Nodes of kinds 1, 0, 1 add two names, that of kind 1 and then that of kind 0.
    std::vector<int32_t> seen;
    for (const component_logic_node_definition& node : definition.logic_nodes)
    {
        const int32_t kind = int32_t(node.type);
        if (std::find(seen.begin(), seen.end(), kind) != seen.end())
            continue;
        seen.push_back(kind);
        definition.tag_list.push_back(logic_kind_get_name(kind));
    }
}

} // namespace

component_definition_library::~component_definition_library()
{
    // Every loaded definition, not only the listed primaries: load_definition alone requests
    // a picture too.
    for (component_definition* definition : definitions)
    {
        if (!definition->icon_target.empty())
            definition->icon_target.manager->destroy_object(definition->icon_target);
    }
}

void component_definition_library::load_all(mm_file_system& files, c_resource_manager_deferred& resources,
                                            const c_game_data& game_data, c_audio_sound_bank& sounds)
{
    // The tree has to exist before the loop, which looks each definition up in it by name.
    build_research_tree(*this);

    for (const std::string& text : definition_names(files))
    {
        const mm_string name(text.c_str());
        component_definition* definition = load_definition(files, resources, name, sounds);
        primary_definitions.push_back(definition);

        // A definition the tree does not place goes directly under the root, unless it carries one
        // of these two flags.
        const uint32_t unranked = component_definition::flag_multibody_child | component_definition::flag_static;
        if ((definition->flags & unranked) == 0 && find_component_node(name) == nullptr)
            root.add_component(nodes, name);
        // Looked up again because the node may have just been added. A flagged definition that the
        // tree does not name gets no tier here.
        if (const research_tree_node* node = find_component_node(name))
            definition->reward_tier = uint32_t(node->depth);

        update_definition_unlocked(game_data, *definition);
    }

    // Waits until the loop is done, because it reads the flags and category of every primary.
    rebuild_category_lists();
    collapse_onto_huge_pages();
}

component_definition* component_definition_library::load_definition(mm_file_system& files,
                                                                     c_resource_manager_deferred& resources,
                                                                     const mm_string& name,
                                                                     c_audio_sound_bank& sounds)
{
    const mm_string path = mm_string("data/definitions/").concat(name).concat_c_string(".xml");
    component_definition* variants[8] = {};
    // The file is loaded once for each value 0..7 of the three mirror bits, so every variant has
    // its own data to begin with.
    for (uint8_t mirror_flags = 0; mirror_flags < 8; ++mirror_flags)
    {
        auto* definition = new component_definition();
        // Ownership passes to the library here; the pointers in variants and the one returned must
        // not be deleted by anyone else.
        definitions.push_back_owned(definition);
        variants[mirror_flags] = definition;
        definition->load_file(files, path, resources, mirror_flags, sounds);
        // Set after load_file, so the name is the one asked for, whatever loading left there. The
        // lookups compare against it.
        definition->file_name = name;
        // Needs the tags and logic nodes that load_file read, and has to come before the fitting,
        // which trims the tag list as well.
        build_tag_list(*definition);
        component_definition_fit_storage(*definition);
        // load_all works out the unlocked state for the primary only; the mirrored variants stay
        // at 0.
        if (mirror_flags > 0)
            definition->unlocked = 0;
    }
    // A second pass, because each variant stores pointers to all eight, itself included, and they
    // must all have been created. Sharing also comes after fitting, which skips shared surfaces.
    for (component_definition* definition : variants)
    {
        std::copy(std::begin(variants), std::end(variants), definition->variants);
        surface_pool.share_surfaces(*definition);
    }
    variant_index.add(std::string_view(name.c_str(), name.length), variants);

    // Only the unmirrored variant gets a picture here.
    resources.create_object_target(icon_size, icon_size, 4, 0, variants[0]->icon_target);
    return variants[0];
}

const component_definition* component_definition_library::find_variant(const component_definition_library* library,
                                                                    const mm_string& name, uint32_t trans_index)
{
    if (library == nullptr)
        return nullptr;
    // The variants load_definition made under the name; the scan below finds the same one,
    // and still finds any definition added otherwise.
    const component_definition* indexed =
        library->variant_index.find(std::string_view(name.c_str(), name.length), trans_index);
    // The hit is checked against the definition's own fields, so an entry that does not match
    // falls through to the scan instead of being returned.
    if (indexed != nullptr && indexed->mirror_flags == trans_index && indexed->file_name == name)
        return indexed;
    for (const component_definition* definition : library->definitions)
        if (definition->mirror_flags == trans_index && definition->file_name == name)
            return definition;
    return nullptr;
}

component_definition* component_definition_library::find_by_name(const mm_string& name) const
{
    // Both sides are lowered, so case does not matter. Mirrored variants are not searched, and of
    // names differing only in case the first loaded wins.
    const mm_string wanted = name.to_lower();
    for (component_definition* definition : primary_definitions)
    {
        if (definition->file_name.to_lower().equals(wanted))
            return definition;
    }
    return nullptr;
}

research_tree_node* component_definition_library::find_component_node(const mm_string& name) const
{
    for (research_tree_node* node : nodes)
    {
        // The kind is tested too, so a node of another kind with the same name does not count.
        // load_all relies on null to tell that a component still needs a node.
        if (node->kind == research_node_kind_component && node->name.equals(name))
            return node;
    }
    return nullptr;
}

void component_definition_library::rebuild_category_lists()
{
    // Emptied first, so that a repeated call does not list a definition twice.
    for (mm_queue<component_definition*>& list : category_lists)
        list.clear();
    for (component_definition* definition : primary_definitions)
    {
        // Deprecated definitions are left out of these lists only; find_by_name and find_variant
        // still return them.
        if (definition->flags & component_definition::flag_deprecated)
            continue;
        // The sign is tested before the conversion to unsigned. A category outside the range puts
        // the definition in no list, and within a list the load order is kept.
        if (definition->category >= 0 && uint32_t(definition->category) < category_count)
            category_lists[definition->category].push_back(definition);
    }
}
