/*
 * Reads and writes a logic node's fields through one template shared by both serialisers, so the
 * two forms keep the same keys in the same order, and builds the localised label and description
 * shown for a node. Those texts are found by definition name and node index, not taken from the
 * record's own label and description.
 */
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"

#include "engine/ui/ui_action_bindings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_definition_texts.h"

#include <type_traits>

namespace
{

// The keys of both forms, in order. A document leaves out a position at its default by
// itself; the bare archive writes every compound it is given, so it is skipped here.
template <class serialiser_t>
void serialise_fields(serialiser_t& serialiser, mm_xml_node* node, component_logic_node_definition& record)
{
    static const mm_string empty;
    const mm_vec3_s32 origin{};
    bool write_position = true;
    // Only the bare archive is asked whether it is writing; for a document this branch is not
    // compiled. When reading, the call below is still made, so a stored position is picked up.
    if constexpr (std::is_same_v<serialiser_t, mm_xml_archive>)
    {
        const mm_vec3_s32& p = record.position;
        write_position = !serialiser.writing || p.x != 0 || p.y != 0 || p.z != 0;
    }
    if (write_position)
        serialiser.serialise_vec3_s32(node, "position", record.position, origin);
    serialiser.serialise_int(node, "orientation", record.orientation, 0);
    serialiser.serialise_string(node, "label", record.label, empty);
    serialiser.serialise_enum(node, "mode", record.mode, 0);
    serialiser.serialise_enum(node, "type", record.type, 0);
    serialiser.serialise_string(node, "description", record.description, empty);
    serialiser.serialise_u32(node, "flags", record.flags, 0);
}

mm_string node_text(const mm_string& definition_name, uint32_t node_index, const char* suffix)
{
    mm_string key = localisation_definition_node_key(definition_name, node_index, suffix);
    // Translation comes first because the bindings to expand stand in the translated text;
    // expanding the key instead would leave them unreplaced.
    return ui_expand_action_bindings(localisation_translate_text(key));
}

} // namespace

void component_logic_node_definition::serialise(mm_document& document, mm_xml_node* node)
{
    serialise_fields(document, node, *this);
}

void component_logic_node_definition::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    serialise_fields(archive, node, *this);
}

mm_string component_logic_node_get_label_text(const mm_string& definition_name, uint32_t node_index)
{
    return node_text(definition_name, node_index, "_label");
}

mm_string component_logic_node_get_description_text(const mm_string& definition_name, uint32_t node_index)
{
    return node_text(definition_name, node_index, "_desc");
}
