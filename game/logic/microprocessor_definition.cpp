/*
 * Holds a microcontroller design together: its saved form, its IO nodes with the bridges that
 * carry them, its editor labels, and the block shape and symbol picture derived from it. Saving,
 * loading and copying all run through one serialise path. Loading fills in ids, and resolve_links
 * must then turn them into pointers before the bridges are used through their IO nodes. IO nodes
 * and bridges are tied by component_id, while the pointer beside it is a borrowed one that must be
 * cleared when the bridge goes. The shape lists are copies, so a change to the footprint or ports
 * shows after build_block_shape.
 */
#include "game/logic/microprocessor_definition.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/microprocessor_editor_label.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"
#include "game/vehicle/definitions/logic/logic_kind.h"
#include "game/vehicle/definitions/block_rotation.h"

#include <algorithm>
#include <cstdio>
#include <memory>

void microprocessor_io_node::serialise(mm_document& document, mm_xml_node* element)
{
    document.serialise_child(element, "node", node);
    document.serialise_u32(element, "id", id, 0);
    document.serialise_u32(element, "component_id", component_id, 0);
    document.serialise_u32(element, "built_slot_index", built_slot_index, 0);
}

void microprocessor_definition::serialise(const vehicle_serialise_context& context, mm_document& document,
                                          mm_xml_node* node)
{
    serialise_with(context, document, node, microprocessor_standard_factories());
}

void microprocessor_definition::serialise_with(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node, const microprocessor_component_factories& factories)
{
    static const mm_string empty;
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_string(node, "name", name, empty);
        document.serialise_string(node, "description", description, empty);
        document.serialise_u32(node, "width", width, 0);
        document.serialise_u32(node, "length", length, 0);
        // Done on reading alone; writing saves the fields as they stand.
        if (!document.writing)
        {
            width = std::min(width, max_side);
            length = std::min(length, max_side);
        }
        document.serialise_u32(node, "id_counter", id_counter, 0);
        // The default for the next item is the id_counter just read, so these two must stay in
        // this order: a document that holds id_counter 7 and no id_counter_node gives 7 to both.
        const uint32_t same_as_id_counter = id_counter;
        document.serialise_u32(node, "id_counter_node", id_counter_node, same_as_id_counter);
        document.serialise_u8(node, "transform_index", transform_index, 0);
        for (uint32_t row = 0; row < symbol_rows; ++row)
        {
            // Room for "sym", the ten digits of the largest 32-bit number and the terminator, 14
            // characters in all.
            char key[16];
            std::snprintf(key, sizeof key, "sym%u", row);
            document.serialise_u32(node, key, symbol[row], 0);
        }
        document.serialise_queue(node, "nodes", "n", nodes);
    }
    // Outside the structure test, so a context with just the runtime state flag still reaches the
    // nodes' state.
    document.serialise_child_with(node, "group", true, [&](mm_document& d, mm_xml_node* n) {
        group.serialise_with(context, d, n, factories);
    });
}

void microprocessor_definition::reset()
{
    name = mm_string(default_name);
    description = mm_string("No description set.");
    width = 2;
    length = 2;
    nodes.clear();
    std::fill(std::begin(symbol), std::end(symbol), 0u);
    group.nodes.clear();
    group.bridges.clear();
    group.groups.clear();
    // These two lists hold plain pointers to bridges owned by group.bridges, so they must be
    // emptied along with it.
    group.input_bridges.clear();
    group.output_bridges.clear();
    id_counter = 0;
    id_counter_node = 0;
}

mm_string microprocessor_definition::write_file_text()
{
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    mm_document document(mm_document_xml, 1);
    document.serialise_child_with(document.archive, "microprocessor", false,
                                  [&](mm_document& d, mm_xml_node* n) { serialise(context, d, n); });
    mm_string text;
    document.to_string(text, true);
    return text;
}

bool microprocessor_definition::read_file_text(const mm_string& text)
{
    mm_document document(mm_document_xml, 0);
    // The parse comes before anything is read into the design, so text that does not parse leaves
    // it unchanged.
    if (!document.from_string(text))
        return false;
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    document.serialise_child_with(document.archive, "microprocessor", false,
                                  [&](mm_document& d, mm_xml_node* node) { serialise(context, d, node); });
    return true;
}

std::u16string microprocessor_definition::write_workshop_file(mm_file_system& file_system, const mm_string& folder,
                                                             const mm_string& file_name)
{
    const mm_string text = write_file_text();
    // An empty folder stages the file at the top of the staging folder.
    mm_string path(folder);
    if (!path.empty())
        path.append(mm_string("/"));
    // The separator is added above, so folder "a" and file name "b.xml" give "a/b.xml".
    path.append(file_name);
    return workshop_temp_file_write(file_system, path, text);
}

void microprocessor_definition::copy_from(microprocessor_definition& source, mm_document& scratch)
{
    // Copying a design onto itself would reset the source before it was saved, and lose it.
    if (&source == this)
        return;
    reset();
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    if (scratch.format == mm_document_binary)
    {
        // One binary buffer serves both passes: rewound for writing, filled by the source, then
        // rewound for reading into this design.
        scratch.rewind(1);
        source.serialise(context, scratch, nullptr);
        scratch.rewind(0);
        serialise(context, scratch, nullptr);
        return;
    }
    // An XML scratch is written, printed and parsed again, so that the reading pass sees
    // exactly what a file would hold.
    scratch.writing = 1;
    // The document and its archive each keep a writing flag, and the two must be switched
    // together, here and again before parsing.
    scratch.archive->writing = 1;
    scratch.serialise_child_with(scratch.archive, "microprocessor", false,
                                 [&](mm_document& d, mm_xml_node* n) { source.serialise(context, d, n); });
    mm_string text;
    scratch.to_string(text, false);
    scratch.writing = 0;
    scratch.archive->writing = 0;
    // This design was reset above, so a failed parse leaves it as a blank new one and not with its
    // former content.
    if (!scratch.from_string(text))
        return;
    scratch.serialise_child_with(scratch.archive, "microprocessor", false,
                                 [&](mm_document& d, mm_xml_node* n) { serialise(context, d, n); });
}

microprocessor_io_node& microprocessor_definition::add_io_node()
{
    std::unique_ptr<microprocessor_io_node> io_node(new microprocessor_io_node);
    io_node->node.label = mm_string("Input");
    io_node->node.description = mm_string("The input signal to be processed.");
    io_node->node.mode = logic_node_mode_input;
    io_node->node.type = 0;
    // Counted up before use, so after a reset the first IO node gets id 1.
    io_node->id = ++id_counter_node;
    // The new node's component_id is still 0, so there is no old bridge to remove and the new one
    // takes the next component id.
    rebuild_io_bridge(*io_node);
    // The reference is taken before ownership moves to the list; the list stores pointers, so the
    // node itself stays in place.
    microprocessor_io_node& added = *io_node;
    nodes.push_back_owned(io_node.release());
    return added;
}

c_microprocessor_component_base* make_io_bridge(int32_t mode, int32_t type)
{
    // Bridges are numbered in pairs, input then output, by data kind.
    int32_t pair = -1;
    // Maps the data kind to its pair, and the direction then picks within it: type 5 is pair 2, so
    // its input bridge is 2 * 2 + 0 = 4 and its output bridge 5.
    switch (type)
    {
    case 0:
        pair = 0;
        break;
    case 1:
        pair = 1;
        break;
    case 5:
        pair = 2;
        break;
    case 6:
        pair = 3;
        break;
    case 7:
        pair = 4;
        break;
    default:
        return nullptr;
    }
    return create_microprocessor_bridge(uint32_t(pair * 2 + (mode == logic_node_mode_input ? 0 : 1)));
}

void microprocessor_definition::rebuild_io_bridge(microprocessor_io_node& io_node)
{
    // Found before the old bridge is removed, since its place goes with it. Without an old bridge
    // the new one lands at the origin.
    mm_vec2 position{};
    for (c_microprocessor_component_base* bridge : group.bridges)
    {
        if (bridge->id == io_node.component_id)
        {
            position = bridge->pos;
            break;
        }
    }
    // An id of 0 marks an unwired input or a missing bridge, so it must not be passed on as a node
    // to remove.
    if (io_node.component_id != 0)
        remove_node_id(io_node.component_id);
    std::unique_ptr<c_microprocessor_component_base> bridge(make_io_bridge(io_node.node.mode, io_node.node.type));
    if (bridge == nullptr)
    {
        io_node.component_id = 0;
        io_node.bridge = nullptr;
        return;
    }
    // A fresh id, not the old one: the inputs wired to the old bridge were unwired by the removal
    // and have to be wired again.
    bridge->id = ++id_counter;
    bridge->pos = position;
    io_node.component_id = bridge->id;
    // The plain pointer is stored before the release below, while the smart pointer still holds
    // the bridge.
    io_node.bridge = bridge.get();
    group.bridges.push_back_owned(bridge.release());
}

namespace
{

// True when an input of the component was unwired.
bool unwire(c_microprocessor_component_base& component, uint32_t id, mm_queue<microprocessor_unwired_input>* undo)
{
    bool changed = false;
    for (c_microprocessor_logic_node_input* input : component.inputs)
    {
        if (input->component_id != id)
            continue;
        changed = true;
        // Recorded before the fields are cleared, since the undo entry needs the old id and node
        // index.
        if (undo != nullptr)
            undo->push_back({input, input->component_id, input->node_index});
        // The saved wiring and the resolved link are cleared together; otherwise the next refresh
        // or the next signal read could disagree about what is connected.
        input->component_id = 0;
        input->node_index = 0;
        input->link(nullptr);
    }
    return changed;
}

} // namespace

void microprocessor_definition::remove_node_id(uint32_t id, mm_queue<microprocessor_unwired_input>* undo)
{
    for (mm_queue_owned<c_microprocessor_component_base>* list : {&group.nodes, &group.bridges})
    {
        // The index moves on just for components that stay, because a removal brings the next one
        // to the same index. The walk does not stop at a match, so duplicates of the id go too and
        // the components after it are still unwired.
        for (uint32_t i = 0; i < list->size();)
        {
            c_microprocessor_component_base* component = list->get(i);
            if (component->id != id)
            {
                // unwire must stand first in this test: with the operands swapped, a design
                // without a host context would keep its wiring to the removed node.
                if (unwire(*component, id, undo) && host_context != nullptr)
                    build_label(*component);
                ++i;
                continue;
            }
            // The label has to go back while the component still exists, so this comes before
            // remove_at.
            if (host_context != nullptr)
                component->release_editor_label(*host_context);
            // The bridge lists and IO nodes must not keep the pointer until they are rebuilt.
            for (mm_queue<c_microprocessor_component_base*>* kept : {&group.input_bridges, &group.output_bridges})
            {
                for (uint32_t k = 0; k < kept->size();)
                {
                    if (kept->get(k) == component)
                        kept->erase(k);
                    else
                        ++k;
                }
            }
            // The pointer is dropped and component_id is kept; rebuild_io_bridge overwrites the id
            // when it makes the replacement.
            for (microprocessor_io_node* io_node : nodes)
                if (io_node->bridge == component)
                    io_node->bridge = nullptr;
            list->remove_at(i);
        }
    }
    // A nested group's input bridges are wired among the root's nodes: a link left to the
    // removed node would point at freed memory until the next refresh.
    for (c_microprocessor_component_group* nested : group.groups)
        for (c_microprocessor_component_base* bridge : nested->bridges)
            if (bridge->is_input_bridge())
                unwire(*bridge, id, undo);
}

c_microprocessor_component_base* microprocessor_definition::find_node(uint32_t id) const
{
    for (const mm_queue_owned<c_microprocessor_component_base>* list : {&group.nodes, &group.bridges})
        for (c_microprocessor_component_base* component : *list)
            if (component->id == id)
                return component;
    return nullptr;
}

bool microprocessor_definition::is_cell_free_for_node(const microprocessor_io_node& io_node) const
{
    const mm_vec3_s32& p = io_node.node.position;
    // For a 2 by 2 footprint x and z may be 0 or 1, so (1, 0, 1) passes and (2, 0, 0) does not.
    if (p.x < 0 || p.z < 0 || p.y != 0 || uint32_t(p.x) >= width || uint32_t(p.z) >= length)
        return false;
    for (const microprocessor_io_node* other : nodes)
    {
        const mm_vec3_s32& q = other->node.position;
        // The node is told from the others by address, so the argument must be the list's own
        // element: a copy would collide with its original. Two nodes on one cell reject each
        // other, and neither becomes a port.
        if (other != &io_node && q.x == p.x && q.y == p.y && q.z == p.z)
            return false;
    }
    return true;
}

void microprocessor_definition::build_label(c_microprocessor_component_base& component)
{
    if (host_context == nullptr)
        return;
    mm_ui_context& context = *host_context;
    if (!component.is_bridge())
    {
        const uint32_t type = component.get_type();
        microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
        // A type beyond the catalogue gets an empty title and still shows its described rows.
        const mm_string title = type < catalogue.count ? catalogue.data[type].name : mm_string();
        microprocessor_describe_rows rows;
        component.describe(rows);
        mm_string detail;
        microprocessor_describe_rows_format(rows, detail);
        component.build_editor_label(context, title, detail);
        return;
    }
    const microprocessor_io_node* carried = nullptr;
    for (const microprocessor_io_node* io_node : nodes)
    {
        if (io_node->component_id == component.id)
        {
            carried = io_node;
            break;
        }
    }
    if (carried == nullptr)
    {
        // Any label from an earlier build is released, so a bridge that lost its IO node does not
        // keep showing the old text.
        component.release_editor_label(context);
        return;
    }
    microprocessor_describe_rows rows;
    mm_string kind = logic_kind_get_name(carried->node.type);
    kind.append(mm_string(" "));
    kind.append(localisation_get_text(carried->node.mode == logic_node_mode_input ? 824 : 825));
    rows.push_back({mm_string("type"), kind});
    rows.push_back({mm_string("desc"), carried->node.description});
    mm_string detail;
    microprocessor_describe_rows_format(rows, detail);
    component.build_editor_label(context, carried->node.label, detail);
}

void microprocessor_definition::prepare(mm_ui_context& context, c_resource_manager_deferred& resources)
{
    host_context = &context;
    for (c_microprocessor_component_base* node : group.nodes)
        if (node->editor_label == nullptr)
            build_label(*node);
    prepare_bridge_labels(context);
    prepare_symbol_preview(resources);
}

void microprocessor_definition::prepare_bridge_labels(mm_ui_context& context)
{
    host_context = &context;
    for (c_microprocessor_component_base* bridge : group.bridges)
        build_label(*bridge);
}

void microprocessor_definition::release_resources(mm_ui_context& context)
{
    for (mm_queue_owned<c_microprocessor_component_base>* list : {&group.nodes, &group.bridges})
        for (c_microprocessor_component_base* component : *list)
            component->release_editor_label(context);
    // From here on build_label does nothing and remove_node_id leaves labels alone, until a
    // prepare call sets a context again.
    host_context = nullptr;
}

void microprocessor_definition::resolve_links()
{
    for (microprocessor_io_node* io_node : nodes)
    {
        if (io_node->component_id == 0)
        {
            rebuild_io_bridge(*io_node);
            // rebuild_io_bridge has already set the pointer, so no search is needed.
            continue;
        }
        for (c_microprocessor_component_base* bridge : group.bridges)
        {
            if (bridge->id == io_node->component_id)
            {
                io_node->bridge = bridge;
                break;
            }
        }
    }
    // Runs last so that the refresh sees the bridges made in the loop above.
    group.refresh();
}

namespace
{

// Two numbers an axis, the positive side first: axis * 2, plus 1 for the negative side, so
// negative z is 2 * 2 + 1 = 5.
enum : int32_t
{
    face_pos_x = 0,
    face_neg_x = 1,
    face_pos_y = 2,
    face_neg_y = 3,
    face_pos_z = 4,
    face_neg_z = 5,
};

// Surface kinds of the block's skin: both join other blocks.
constexpr int32_t kind_top_and_sides = 0;
constexpr int32_t kind_bottom = 1;

} // namespace

void microprocessor_definition::build_block_shape()
{
    // Each derived list is emptied before it is filled, so the shape can be built again after any
    // edit. A 2 by 3 footprint gives 12 top and bottom faces and 10 sides, 22 surfaces in all,
    // with 6 buoyancy surfaces and 6 voxels.
    surfaces.clear();
    buoyancy_surfaces.clear();
    // The fields are public and can be set without a read, so the limit is applied here again.
    int32_t w = int32_t(std::min(width, max_side));
    int32_t l = int32_t(std::min(length, max_side));
    auto add = [](mm_queue_owned<component_surface_definition>& list, int32_t x, int32_t z, int32_t face,
                  int32_t kind) { list.push_back_owned(new component_surface_definition({x, 0, z}, face, 0, kind)); };
    for (int32_t i = 0; i < w; ++i)
    {
        for (int32_t j = 0; j < l; ++j)
        {
            add(surfaces, i, j, face_neg_y, kind_bottom);
            add(surfaces, i, j, face_pos_y, kind_top_and_sides);
            add(buoyancy_surfaces, i, j, face_neg_y, kind_bottom);
        }
    }
    // An empty footprint has no sides: they would stand on cells that are not there.
    if (w == 0 || l == 0)
        w = l = 0;
    // Sides stand on the rim cells alone, since faces between two cells of the block are not part
    // of its skin.
    for (int32_t i = 0; i < w; ++i)
    {
        add(surfaces, i, 0, face_neg_z, kind_top_and_sides);
        add(surfaces, i, l - 1, face_pos_z, kind_top_and_sides);
    }
    for (int32_t j = 0; j < l; ++j)
    {
        add(surfaces, 0, j, face_neg_x, kind_top_and_sides);
        add(surfaces, w - 1, j, face_pos_x, kind_top_and_sides);
    }

    logic_nodes.clear();
    for (const microprocessor_io_node* io_node : nodes)
    {
        // Skipped nodes leave no gap, so a port's index in logic_nodes can differ from its IO
        // node's index in nodes.
        if (!is_cell_free_for_node(*io_node))
            continue;
        component_logic_node_definition port;
        port.label = io_node->node.label;
        port.description = io_node->node.description;
        port.position = io_node->node.position;
        port.mode = io_node->node.mode;
        port.type = io_node->node.type;
        logic_nodes.push_back(port);
    }

    voxels.clear();
    for (int32_t i = 0; i < w; ++i)
    {
        for (int32_t j = 0; j < l; ++j)
        {
            component_voxel_definition voxel;
            voxel.position = {i, 0, j};
            voxel.flags = component_voxel_definition::flag_physics;
            voxels.push_back(voxel);
        }
    }

    // The lists above were filled unmirrored, so each set bit needs exactly one flip. This has to
    // come last, and the cell test above relies on unmirrored positions.
    for (uint32_t axis = 0; axis < 3; ++axis)
        if (transform_index & (1u << axis))
            flip_axis(axis);
}

void microprocessor_definition::set_mirror_flags(uint8_t flags)
{
    // The exclusive or leaves the axes whose state differs: going from 1 to 4 gives 5, so x is
    // flipped back and z is flipped, while y is left alone.
    for (uint32_t axis = 0; axis < 3; ++axis)
        if ((flags ^ transform_index) & (1u << axis))
            flip_axis(axis);
    // Stored after the loop, which compares against the old flags.
    transform_index = flags;
}

void microprocessor_definition::flip_axis(uint32_t axis)
{
    // Negates one coordinate about the origin cell and leaves the rest: on a mirrored x axis cell
    // 2 moves to -2 and cell 0 stays. A second flip restores the positions.
    const mm_vec3_s32 signs{axis == 0 ? -1 : 1, axis == 1 ? -1 : 1, axis == 2 ? -1 : 1};
    auto times = [&signs](mm_vec3_s32& p) {
        p.x *= signs.x;
        p.y *= signs.y;
        p.z *= signs.z;
    };
    for (component_voxel_definition& voxel : voxels)
        times(voxel.position);
    for (component_logic_node_definition& port : logic_nodes)
        times(port.position);
    for (mm_queue_owned<component_surface_definition>* list : {&surfaces, &buoyancy_surfaces})
        for (component_surface_definition* surface : *list)
            surface->mirror(signs);
}

mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> microprocessor_definition::build_symbol_preview_data() const
{
    constexpr uint32_t n = preview_cells;
    // Four vertices and six indices a quad: 18 * 18 = 324 quads, so 1296 vertices and 1944
    // indices.
    mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> data(n * n * 4, n * n * 6);
    data.write_quad_indices(n * n);
    for (uint32_t k = 0; k < n; ++k)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint32_t quad = k * n + i;
            const bool border = i == 0 || k == 0 || i == n - 1 || k == n - 1;
            // The border test must come first: on row or column 0 the subtraction would wrap and
            // read outside the symbol. Inside the border, cell k = 1, i = 1 shows bit 0 of
            // symbol[0], and k = 16, i = 16 shows bit 15 of symbol[15].
            const bool on = !border && (symbol[k - 1] >> (i - 1) & 1u) != 0;
            // The far edge is worked out the same way as the next quad's near edge, so neighbours
            // meet without gaps. Column 0 starts at -0.5 and column 17 ends at 18 / 18 - 0.5 =
            // 0.5.
            data.set_quad_rect(quad, float(i) / n - 0.5f, float(k) / n - 0.5f, float(i + 1) / n - 0.5f,
                               float(k + 1) / n - 0.5f);
            data.set_quad_color(quad, on ? preview_color_on : preview_color_off);
            data.set_quad_normal(quad, 0.0f, 1.0f, 0.0f);
        }
    }
    return data;
}

void microprocessor_definition::prepare_symbol_preview(c_resource_manager_deferred& resources)
{
    resources.create_object_geometry(symbol_preview);
    // Built anew on each call, so an edited symbol shows after the next prepare.
    mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> data = build_symbol_preview_data();
    resources.update_object_geometry(symbol_preview, data);
}

void microprocessor_definition::release_previews()
{
    for (c_resource_handle* handle : {&preview_texture, &symbol_preview})
        if (!handle->empty() && handle->manager != nullptr)
            handle->manager->destroy_object(*handle);
}

microprocessor_definition::~microprocessor_definition()
{
    release_previews();
}
