/*
 * Reads and writes a body, with the same methods serving both directions. The serialise path
 * stores each component as a definition name, a variant and the component's own record; reading
 * turns the name into a definition, builds the component, reads its record and places it in the
 * voxel map. The XML list drops an entry it cannot build and goes on, while the binary list fails
 * as a whole. The serialise_state path creates nothing: it matches compartments and components by
 * index, so the body must already be built with the same ones in the same order.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/net/records/rigid_body_state.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/component_read_chunks.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/library/definition_name_cache.h"
#include "game/vehicle/body/component_reference.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/name_count_list.h"

#include <cstdio>

namespace
{

// The least bytes a binary component entry takes: an empty name's length and the variant.
constexpr uint32_t min_binary_entry_size = 3;

// A microcontroller takes its cells from the design its record carries: an entry without a
// record would place a block of no cells over another block, which the next save and load
// would then lose.
bool body_entry_is_microcontroller(const component_definition* definition)
{
    return definition != nullptr && definition->type == vehicle_component_type_microprocessor;
}

} // namespace

bool c_scene_vehicle_body::serialise(const vehicle_serialise_context& context, mm_document& document,
                                     mm_xml_node* element, uint32_t data_version)
{
    static const mm_mat4 identity;
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // The id has to be read before the component list, because each component built from the
        // list copies it into body_id.
        document.serialise_u32(element, "unique_id", unique_id, 0);
        document.serialise_mat4(element, "initial_local_transform", initial_local_transform, identity);
        document.serialise_mat4(element, "local_transform", local_transform, identity);
    }
    if (context.has(vehicle_serialise_context::flag_physics_state) && context.physics_scene != nullptr)
        serialise_rigid_body_state(*context.physics_scene, document, element, "body_physics", physics_object);
    if (document.format == mm_document_binary)
    {
        // A failed list ends the read before the fires: the stream no longer stands at the place
        // where their data begins.
        if (!serialise_components_binary(context, document, element, data_version))
            return false;
    }
    else
    {
        // The result is not needed, since each path through the XML form returns true.
        serialise_components_xml(context, document, element, data_version);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        fires.serialise(context, document, element);
    return true;
}

// Each entry is a node of its own, so the next one can be found whatever happened to the one
// before. That is why a bad entry costs one block here and not the whole list.
bool c_scene_vehicle_body::serialise_components_xml(const vehicle_serialise_context& context,
                                                    mm_document& document, mm_xml_node* element,
                                                    uint32_t data_version)
{
    if (document.format != mm_document_xml || element == nullptr)
        return true;
    if (document.writing)
    {
        mm_xml_node* list = document.node(element, mm_string("components"));
        for (c_scene_vehicle_component_base* component : components)
        {
            mm_xml_node* entry = document.node(list, mm_string("c"));
            // A component without a definition still writes an entry, with the reference left at
            // its defaults, so the list keeps one entry per component.
            component_reference reference;
            if (component->definition != nullptr)
            {
                reference.definition = component->definition->file_name;
                reference.trans_index = component->definition->mirror_flags;
            }
            reference.serialise(document, entry, data_version);
            component->serialise(context, document, document.node(entry, mm_string("o")));
        }
        return true;
    }
    mm_xml_archive* archive = document.xml_archive();
    mm_xml_node* list = archive->child_element(element, "components");
    // A missing list is read as a body without components, not as a failure.
    if (list == nullptr)
        return true;
    // Data version 0 uses other node names for the same structure. Writing produces just the later
    // names, so these two matter on reading alone.
    const bool first_form = data_version == 0;
    const char* entry_name = first_form ? "component_class" : "c";
    const char* record_name = first_form ? "component" : "o";
    // One reference for every entry (each read sets both fields): its name's block is
    // reused instead of made per block.
    component_reference reference;
    definition_name_cache definitions(context.definition_library);
    // Named so that it lives until the method returns and spans the whole loop; an unnamed
    // temporary would end on this line.
    const component_read_chunks_scope carved;
    uint32_t designless = 0;
    for (mm_xml_node* entry = archive->child_element(list, entry_name); entry != nullptr;
         entry = mm_xml_archive::next_element(entry, entry_name))
    {
        reference.serialise(document, entry, data_version);
        mm_xml_node* record = archive->child_element(entry, record_name);
        const component_definition* definition = definitions.find(reference.definition, reference.trans_index);
        if (record == nullptr && body_entry_is_microcontroller(definition))
        {
            ++designless;
            continue;
        }
        // The result is dropped on purpose of the loop: an unknown name or a type without a class
        // leaves out this block and the next entry is read.
        create_component_from_reference(context, document, record, definition, data_version);
    }
    // Reported once with the total, so a file with many such entries adds a single line to the
    // log.
    if (designless != 0)
    {
        char line[96];
        std::snprintf(line, sizeof(line), "Vehicle file: %u microcontroller entries without a design left out",
                      designless);
        log_output_write(log_level_file, line);
    }
    return true;
}

// The layout is a count, then per entry a name, a variant byte and the component's record. No
// entry stores its length, so after one that cannot be read there is no way to find the start of
// the next, and the method returns false. Components added before that point stay in the body.
bool c_scene_vehicle_body::serialise_components_binary(const vehicle_serialise_context& context,
                                                       mm_document& document, mm_xml_node* element,
                                                       uint32_t data_version)
{
    mm_stream* stream = document.stream;
    if (document.format != mm_document_binary || stream == nullptr)
        return true;
    if (document.writing)
    {
        uint32_t count = components.size();
        stream->serialise(count);
        for (c_scene_vehicle_component_base* component : components)
        {
            mm_string name;
            uint8_t trans_index = 0;
            if (component->definition != nullptr)
            {
                name = component->definition->file_name;
                trans_index = component->definition->mirror_flags;
            }
            stream->serialise_string(name);
            stream->serialise(trans_index);
            component->serialise(context, document, element);
        }
        return true;
    }
    uint32_t count = 0;
    stream->serialise(count);
    // Every entry takes at least a name length and a variant byte: a count the bytes left
    // cannot hold is damaged, and is not attempted.
    if (stream->failed || count > stream->remaining / min_binary_entry_size)
        return false;
    // One name for every entry: its block is reused instead of made per block.
    mm_string name;
    definition_name_cache definitions(context.definition_library);
    const component_read_chunks_scope carved;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint8_t trans_index = 0;
        stream->serialise_string(name);
        stream->serialise(trans_index);
        // Tested before the lookup so that a name cut short is not searched for.
        if (stream->failed)
            return false;
        // An unknown name gives a null definition, which fails the whole list here, unlike in the
        // XML form.
        if (!create_component_from_reference(context, document, element, definitions.find(name, trans_index),
                                             data_version))
            return false;
    }
    return true;
}

std::unique_ptr<c_scene_vehicle_component_base> c_scene_vehicle_body::construct_component(int32_t component_type)
{
    return construct_vehicle_component(component_type);
}

// Builds the component for the definition's type, reads its record into it and hands it on for
// placing. True means the record was consumed, not that the block is in the body: one that finds
// its cells taken is discarded and the result is still true.
bool c_scene_vehicle_body::create_component_from_reference(const vehicle_serialise_context& context,
                                                           mm_document& document, mm_xml_node* record,
                                                           const component_definition* definition,
                                                           uint32_t data_version)
{
    if (definition == nullptr)
        return false;
    std::unique_ptr<c_scene_vehicle_component_base> component = construct_component(definition->type);
    // A type without a class: its record cannot be skipped in a binary list.
    if (component == nullptr)
        return false;
    // The record's keys are read in the form of the file's version.
    component->key_format = data_version;
    // The id and definition are set before the record is read, so the component's serialise can
    // already rely on both.
    component->body_id = unique_id;
    component->set_definition(definition);
    // An XML entry without a record keeps the values the component was constructed with. A binary
    // record sits in the stream itself, so it is read whether or not a node was passed.
    if (document.format == mm_document_binary || record != nullptr)
        component->serialise(context, document, record);
    // A record cut short is not a component: the list ends before it.
    if (document.format == mm_document_binary && document.failed())
        return false;
    component->bind_logic_nodes();
    component->resize_surface_colors();
    add_loaded_component(std::move(component), *definition);
    return true;
}

void c_scene_vehicle_body::add_loaded_component(std::unique_ptr<c_scene_vehicle_component_base> component,
                                                const component_definition& definition)
{
    // Placing checks every cell and takes back what it placed when one is taken, so the
    // cells are looked at again only for a block that did not fit.
    if (add_component(component.get()))
    {
        // The body now holds the raw pointer, so ownership is let go here; without this the
        // component would be destroyed on return while still listed. On the other paths that
        // destruction is what cleans up the block that did not fit.
        component.release();
        return;
    }
    const mm_queue<component_voxel_definition>* cells = component_cell_list(*component);
    if (cells == nullptr || definition.voxels.size() <= 1)
        return;
    // Looks for a cell that another block already holds, starting from the second, which is why a
    // block of one cell has returned above. The first hit records the display name and ends the
    // search, so a block counts once however many of its cells overlap.
    for (uint32_t i = 1; i < cells->size(); ++i)
    {
        mm_vec3_s32 position;
        if (component_body_cell(*component, cells->get(i).position, position, voxel_limit) &&
            voxel_map.find(position) != nullptr)
        {
            mm_string name;
            component->get_display_name(name);
            name_count_list_add(pending_entries, name, 1);
            return;
        }
    }
}

void c_scene_vehicle_body::serialise_state(const vehicle_serialise_context& context, mm_document& document,
                                           mm_xml_node* element)
{
    static const mm_mat4 identity;
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        // The reader's body has the same compartments: it was built from the same file.
        for (uint32_t i = 0; i < hull.compartments.size(); ++i)
        {
            // Compartment 0 uses the keys compartment_0 and volume_0; the longest key, with a
            // ten-digit index, takes 23 bytes with its terminator and fits the buffer.
            c_vehicle_compartment* compartment = hull.compartments.get(i);
            char key[32];
            std::snprintf(key, sizeof(key), "compartment_%u", i);
            document.serialise_float(element, key, compartment->fill, 0.0f);
            std::snprintf(key, sizeof(key), "volume_%u", i);
            serialise_fluid_volume(context, document, element, key, compartment->contents, true);
        }
    }
    if (context.has(vehicle_serialise_context::flag_physics_state))
    {
        document.serialise_mat4(element, "local_transform", local_transform, identity);
        if (physics_object != nullptr && context.physics_scene != nullptr)
            serialise_rigid_body_state(*context.physics_scene, document, element, "physics", physics_object);
    }
    for (uint32_t i = 0; i < components.size(); ++i)
    {
        char key[24];
        // The index is the sole link between a record and its component: c_3 goes to whatever
        // stands fourth in the list. A component added or removed between writing and reading
        // would shift the later records onto the wrong blocks.
        std::snprintf(key, sizeof(key), "c_%u", i);
        c_scene_vehicle_component_base* component = components.get(i);
        document.serialise_child_with(element, key, true, [&](mm_document& doc, mm_xml_node* node) {
            component->serialise(context, doc, node);
        });
    }
}
