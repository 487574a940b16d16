/*
 * Reads and writes a vehicle group as binary or XML, with one sequence of calls serving both
 * directions. read_document opens the bytes and hands them to serialise, which handles the header
 * fields, then the bodies, then the links and remaining structure fields. Read failures gather in
 * load_failed, which decides the result of read_document. serialise_state is a separate pass over
 * bodies that already exist, and the save methods all pass through write_xml.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/text/mm_c_locale.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"

namespace
{

// A binary body holds at least its component count, and with the structure its id and
// two transforms.
constexpr uint32_t min_binary_body_size = 4;
// Together with the component count, a body with structure takes at least 4 + 132 = 136 bytes.
constexpr uint32_t min_binary_structure_size = 4 + 64 + 64;
// The most bodies a vehicle may have: its binary form cannot carry more.
constexpr uint32_t max_bodies = 32768;

using context_t = vehicle_serialise_context;

} // namespace

void c_scene_vehicle_group::serialise(const vehicle_serialise_context& context, mm_document& document,
                                      mm_xml_node* element)
{
    const bool reading = document.writing == 0;
    const bool binary = document.format == mm_document_binary;
    // Without an element there is nothing to read or write in XML; load_failed is not set for
    // this.
    if (!binary && element == nullptr)
        return;
    if (context.has(context_t::flag_structure))
    {
        // Writers always write the current format.
        if (!reading)
            data_version = current_data_version;
        document.serialise_u32(element, "data_version", data_version, 0);
        document.serialise_vec3(element, "editor_placement_offset", editor_placement_offset, mm_vec3{});
        document.serialise_queue(element, "authors", "author", authors);
        if (reading)
            remove_duplicate_authors();
    }
    // Bodies and components read in the form of the document's own version.
    const uint32_t read_version = data_version;
    // Stops before serialise_bodies, which would destroy the present bodies and go on with a
    // version that may not have been read.
    if (reading && binary && document.failed())
    {
        load_failed = true;
        return;
    }
    serialise_bodies(context, document, element, read_version);
    // Leaves before the version is raised, so data_version keeps the value the bodies were read
    // with, and the links are not read.
    if (reading && load_failed)
        return;
    if (reading)
    {
        // Raises the version one step at a time, so an older document passes through each later
        // step. The authors read above are dropped at the step from version 1. A version above the
        // current one skips the loop and is set to the current one after it.
        while (data_version < current_data_version)
        {
            if (data_version == 1)
                authors.clear();
            ++data_version;
        }
        data_version = current_data_version;
    }
    // These fields follow the bodies in the binary form. Moving them changes the layout for
    // reading and writing alike.
    if (context.has(context_t::flag_structure))
    {
        document.serialise_queue(element, "logic_node_links", "logic_node_link", links);
        document.serialise_bool(element, "is_static", is_static, false);
        document.serialise_u32(element, "bodies_id", bodies_id, 0);
    }
    if (reading && binary && document.failed())
        load_failed = true;
}

void c_scene_vehicle_group::serialise_bodies(const vehicle_serialise_context& context, mm_document& document,
                                             mm_xml_node* element, uint32_t read_version)
{
    const bool reading = document.writing == 0;
    if (document.format == mm_document_binary)
    {
        mm_stream* stream = document.stream;
        if (stream == nullptr)
            return;
        // The stream's bodies replace the present ones. This comes after the stream check, so
        // without a stream the group keeps its bodies.
        if (reading)
            destroy_bodies();
        uint32_t count = bodies.size();
        // Above the list limit a write fails instead of writing the count cut to 16 bits;
        // a read of such a count fails the stream.
        const uint32_t min_size =
            min_binary_body_size + (context.has(context_t::flag_structure) ? min_binary_structure_size : 0);
        if (!stream->serialise_list_count(count, min_size))
        {
            if (reading)
                load_failed = true;
            return;
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            c_scene_vehicle_body* body = reading ? add_body(0) : bodies.get(i);
            // Only a failed read stops the loop. The bodies read so far, including the failed one,
            // stay in the group.
            if (!body->serialise(context, document, element, read_version) && reading)
            {
                load_failed = true;
                return;
            }
        }
        return;
    }
    if (document.archive == nullptr)
        return;
    if (!reading)
    {
        mm_xml_node* list = document.node(element, mm_string("bodies"));
        for (c_scene_vehicle_body* body : bodies)
            body->serialise(context, document, document.node(list, mm_string("body")), read_version);
        return;
    }
    mm_xml_node* list = document.archive->child_element(element, "bodies");
    // A missing list is not a failure; no bodies are added.
    if (list == nullptr)
        return;
    // A body that fails is kept as far as it was read; more bodies than a vehicle may have
    // make the document damaged.
    for (mm_xml_node* node = list->first_node("body"); node != nullptr; node = node->next_sibling("body"))
    {
        // Tested before adding, so 32768 bodies are accepted and the next one fails the load.
        if (bodies.size() >= max_bodies)
        {
            load_failed = true;
            return;
        }
        add_body(0)->serialise(context, document, node, read_version);
    }
}

// The bodies must already exist, in the same order as when the state was written: they are matched
// by index alone, and no count is stored.
void c_scene_vehicle_group::serialise_state(const vehicle_serialise_context& context, mm_document& document,
                                            mm_xml_node* element)
{
    const bool binary = document.format == mm_document_binary;
    mm_xml_node* state = element;
    if (!binary)
    {
        if (document.archive == nullptr || element == nullptr)
            return;
        state = document.writing != 0 ? document.node(element, mm_string("vehicle_state"))
                                      : document.archive->child_element(element, "vehicle_state");
        // When reading XML without a vehicle_state element, the group keeps the state it has.
        if (state == nullptr)
            return;
    }
    if (context.has(context_t::flag_physics_state))
        document.serialise_mat4_f64(state, "transform", transform, mm_mat4_f64{});
    if (context.has(context_t::flag_runtime_state))
        vehicle_network_states_serialise(context, document, state, fluid_networks, torque_networks, engine_networks,
                                         manifold_networks, coal_networks, piston_networks, rocket_fuel_networks);
    for (uint32_t i = 0; i < bodies.size(); ++i)
    {
        // Enough for any index: the prefix, ten digits and the closing null take 13 characters.
        char key[24];
        mm_c_snprintf(key, sizeof key, "b_%u", i);
        c_scene_vehicle_body* body = bodies.get(i);
        document.serialise_child_with(state, key, false, [&](mm_document& doc, mm_xml_node* node) {
            body->serialise_state(context, doc, node);
        });
    }
}

bool c_scene_vehicle_group::read_document(const vehicle_serialise_context& context, int32_t format,
                                          const mm_byte_buffer& bytes)
{
    // Set before opening, so the size is known even when the load fails.
    source_size = bytes.size;
    mm_document document(format, 0);
    // The binary form is read where it lies; the XML text is parsed in a copy of its own.
    const bool opened = format == mm_document_binary ? document.read_in_place(bytes) : document.from_buffer(bytes);
    if (!opened)
    {
        load_failed = true;
        return false;
    }
    mm_xml_node* root = nullptr;
    if (format == mm_document_xml)
    {
        // The XML must have a vehicle element directly under the archive; otherwise the load fails
        // before any field of the document is read.
        root = document.archive->child_element(document.archive, "vehicle");
        if (root == nullptr)
        {
            load_failed = true;
            return false;
        }
    }
    serialise(context, document, root);
    if (format == mm_document_binary && document.failed())
        load_failed = true;
    // load_failed is not cleared here, so a failure already recorded on the group also gives
    // false.
    return !load_failed;
}

mm_string c_scene_vehicle_group::write_xml(const vehicle_serialise_context& context)
{
    vehicle_serialise_context structure = context;
    // Replaces the caller's flags in a copy, so the text holds structure only, whatever else was
    // asked for. Writing with this flag also sets the group's data_version to the current one.
    structure.flags = context_t::flag_structure;
    mm_document document(mm_document_xml, 1);
    document.serialise_child_with(document.archive, "vehicle", false,
                                  [&](mm_document& d, mm_xml_node* node) { serialise(structure, d, node); });
    mm_string text;
    document.to_string(text, true);
    return text;
}

bool c_scene_vehicle_group::save_file(mm_file_system& files, const mm_string& path,
                                      const vehicle_serialise_context& context, bool compress)
{
    // The text is the same with or without compression; only the writer differs, and its result is
    // returned as it is.
    const mm_string text = write_xml(context);
    return compress ? user_file_write_compressed(files, path, text) : user_file_write(files, path, text);
}

std::u16string c_scene_vehicle_group::save_for_upload(mm_file_system& files, const mm_string& path,
                                                      const vehicle_serialise_context& context)
{
    // Uses the same structure text as save_file and passes on the string that the writer returns.
    return workshop_temp_file_write(files, path, write_xml(context));
}
