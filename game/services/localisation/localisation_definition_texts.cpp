/*
 * Turns component definition files into keyed texts of the localisation table. A collection
 * empties the old list, lists the definitions folder and parses the files one after another; a
 * file that does not fit is skipped and the rest go on. Keys come from the file's name, not from
 * the "name" attribute inside it. Clearing the list also drops its translations, so a translation
 * has to be imported after a collection, never before it.
 */
#include "game/services/localisation/localisation_definition_texts.h"

#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/templates/mm_file_directory_list.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstring>

namespace
{

// An attribute's value; empty when the element has no such attribute.
mm_string attribute_text(mm_xml_node* element, const char* name)
{
    mm_string value;
    if (rapidxml::xml_attribute<char>* attribute = element->first_attribute(name))
    {
        // The copy goes by the stored size and does not rely on a terminating zero.
        value.resize(uint32_t(attribute->value_size()));
        if (value.length != 0)
            std::memcpy(value.data, attribute->value(), value.length);
    }
    return value;
}

void add(const mm_string& prefix, const char* suffix, const mm_string& text)
{
    localisation_add_definition_text(prefix.concat_c_string(suffix), text);
}

void collect_file(mm_file_system& file_system, const mm_string& path)
{
    // The definition's name lies between the last "/" and the last ".".
    int32_t slash = path.rfind("/", 0);
    int32_t point = path.rfind(".", 0);
    // For "rom/data/definitions/door.xml" the slash is at 20 and the point at 25, so the name is
    // the 4 characters from 21, "door". A point before the slash belongs to a folder name, and
    // such a file has no extension to cut off.
    if (slash < 0 || point < 0 || point < slash)
        return;
    mm_string name = path.substr(uint32_t(slash) + 1, point - slash - 1);

    mm_string text;
    // A true result means that the read failed.
    if (file_system.read_text(mm_file_path(mm_file_root_absolute, path), text))
        return;
    mm_xml_archive archive(false);
    if (!archive.parse(text))
        return;
    mm_xml_node* definition = archive.child_element(&archive, "definition");
    if (definition == nullptr)
        return;

    mm_string prefix = mm_string("def_").concat(name);
    // Without a "name" attribute there is no "_name" entry, whereas a tooltip element adds both of
    // its entries even when they are empty.
    if (definition->first_attribute("name") != nullptr)
        add(prefix, "_name", attribute_text(definition, "name"));
    if (mm_xml_node* tooltip = archive.child_element(definition, "tooltip_properties"))
    {
        add(prefix, "_desc", attribute_text(tooltip, "description"));
        add(prefix, "_s_desc", attribute_text(tooltip, "short_description"));
    }
    if (mm_xml_node* nodes = archive.child_element(definition, "logic_nodes"))
    {
        uint32_t index = 0;
        for (mm_xml_node* node = nodes->first_node("logic_node"); node != nullptr; node = node->next_sibling("logic_node"))
        {
            if (node->type() != rapidxml::node_element)
                continue;
            // Both keys are made from the node's position, so inserting or reordering nodes in a
            // definition moves existing translations to other nodes. The first node of "door" gets
            // "def_door_node_0_label" and "def_door_node_0_desc".
            localisation_add_definition_text(localisation_definition_node_key(name, index, "_label"),
                                             attribute_text(node, "label"));
            localisation_add_definition_text(localisation_definition_node_key(name, index, "_desc"),
                                             attribute_text(node, "description"));
            // The index advances for a node without label or description too, so it stays the
            // node's position among the "logic_node" elements.
            ++index;
        }
    }
}

} // namespace

mm_string localisation_definition_node_key(const mm_string& definition_name, uint32_t node_index, const char* suffix)
{
    return mm_string("def_")
        .concat(definition_name)
        .concat_c_string("_node_")
        .concat(mm_string::construct_from_u64(node_index))
        .concat_c_string(suffix);
}

void localisation_collect_definition_texts(mm_file_system& file_system)
{
    // Adding only appends, so without this a second collection would leave the old entries in
    // front, and lookups would keep finding those.
    localisation_get_table().definition_texts.clear();
    mm_string folder;
    file_resolve_path(mm_file_root_rom, mm_string("data/definitions/"), folder);
    mm_queue<c_file_directory_entry> files;
    file_directory_list(file_system, files, mm_string(), false, false, folder.to_wstring());
    for (const c_file_directory_entry& entry : files)
    {
        mm_string path;
        if (path_from_wide(entry.path, path))
            collect_file(file_system, path);
    }
}
