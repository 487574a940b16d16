/*
 * Runs a block whose ports, size, meshes and panel rows all come from the design it holds. Reading
 * a design redoes its links and derived shape; register_slots then makes the ports, lists them as
 * slots and binds the design's bridges to them by their place within a kind. In a tick, input
 * ports are pulled into the bridges, the root group is evaluated and the results are pushed to the
 * output ports, unless damage stops the design and the outputs are zeroed. Ports point into
 * design.logic_nodes and the slot list points at the ports, so register_slots has to follow a
 * rebuild before the next tick.
 */
#include "game/logic/c_scene_vehicle_component_microprocessor.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_container_base.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/logic/c_ui_properties_element_microprocessor_main_heading.h"
#include "game/logic/intermittent_fault.h"
#include "game/logic/microprocessor_block_layout.h"
#include "game/logic/nodes/property/microprocessor_property_block_row.h"
#include "game/logic/nodes/property/microprocessor_tooltip_entry.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/render/body_mesh_geometry.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/surfaces/surface_shape_record.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{

// A new port on the block logic node, appended to the list of its kind.
template <class port_t>
void add_port(mm_queue_owned<port_t>& ports, const component_logic_node_definition& node)
{
    // The port keeps the node's address and not a copy, so design.logic_nodes must not move or be
    // refilled while the port is in use.
    port_t* port = new port_t();
    port->node = &node;
    ports.push_back_owned(port);
}

// The slot list only borrows the ports; the owning queue still frees them. The order in which this
// is called for the kinds becomes the order of the block's slots.
template <class port_t, class list_t>
void list_ports(mm_queue_owned<port_t>& ports, list_t& logic)
{
    for (port_t* port : ports)
        logic.push_back(port);
}

template <class port_t>
void zero_ports(mm_queue_owned<port_t>& ports)
{
    for (port_t* port : ports)
        port->reset();
}

// The ports of one list as "<key>0", "<key>1" ... each dropped when empty.
template <class port_t>
void serialise_ports(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node,
                     const char* key, mm_queue_owned<port_t>& ports)
{
    // A value is keyed by the port's place within its kind, so the third number input is "if2".
    // Reading walks the ports that exist, which means they must have been made beforehand, in the
    // same order as when the values were written.
    for (uint32_t i = 0; i < ports.size(); ++i)
    {
        // A two-letter key, at most ten digits and the terminator take 13 characters, so the name
        // is not cut short.
        char name[24];
        std::snprintf(name, sizeof(name), "%s%u", key, i);
        serialise_logic_slot(context, document, node, name, *ports.get(i));
    }
}

// A match in the root group sets has_property_outputs, which is what has_tooltip answers from.
bool is_tooltip_node(uint32_t type)
{
    // Tooltip number, tooltip on/off and Lua script.
    return type == 43 || type == 44 || type == 56;
}

bool is_property_input_node(uint32_t type)
{
    // Slider, dropdown, toggle, number and text.
    return type == 19 || type == 20 || type == 33 || type == 34 || type == 58;
}

// Only the first variant is looked at; a definition without one stands for itself.
const component_definition& mesh_variant(const component_definition& definition)
{
    return definition.variants[0] != nullptr ? *definition.variants[0] : definition;
}

// The five piece meshes, or null while the definition has not loaded them.
const c_mesh_set* piece_meshes(const component_definition* definition)
{
    // Callers treat null as "draw and count nothing". A non-null result also proves that the
    // definition is there, and callers rely on that when they read it afterwards.
    if (definition == nullptr)
        return nullptr;
    const component_definition& variant = mesh_variant(*definition);
    return variant.kind_meshes != nullptr ? variant.kind_meshes->microprocessor_mesh_sets : nullptr;
}

} // namespace

// Depends on the voxel alone, so the phase needs no storing. Voxel (1, 2, 3) gives 7 + 22 + 39 +
// 31744 = 31812, and the remainder by 30 is 12.
uint32_t c_scene_vehicle_component_microprocessor::fault_phase_at(const mm_vec3_s32& voxel)
{
    return intermittent_fault_phase(voxel);
}

// The phase is taken once, so voxel_position must be set before this call; a block moved later
// keeps its old phase until this runs again.
void c_scene_vehicle_component_microprocessor::bind_logic_nodes()
{
    fault_phase = fault_phase_at(voxel_position);
}

void c_scene_vehicle_component_microprocessor::refresh_from_definition()
{
    design.resolve_links();
    design.build_block_shape();
    // Without a definition the shape stays unmirrored, in step with voxel_bound, which also falls
    // back to flags of 0.
    design.set_mirror_flags(definition != nullptr ? definition->mirror_flags : 0);
    // This is the list that get_tooltip and populate_properties walk, so the flags describe the
    // nodes those two can show.
    for (const c_microprocessor_component_base* node : design.group.nodes)
    {
        if (is_tooltip_node(node->get_type()))
            has_property_outputs = 1;
        if (is_property_input_node(node->get_type()))
            has_property_inputs = 1;
    }
}

// Works in four steps: make the ports, list them, release every bridge, bind the bridges again.
// Because it starts from empty lists, a repeated call replaces the ports instead of adding a
// second set.
void c_scene_vehicle_component_microprocessor::register_slots()
{
    // slots.logic still holds the old addresses until it is cleared further down, so nothing in
    // between may read through it.
    input_bool_ports.clear();
    output_bool_ports.clear();
    input_number_ports.clear();
    output_number_ports.clear();
    input_composite_ports.clear();
    output_composite_ports.clear();
    input_video_ports.clear();
    output_video_ports.clear();
    input_audio_ports.clear();
    output_audio_ports.clear();

    for (const component_logic_node_definition& node : design.logic_nodes)
    {
        // Past this test a node that is not an input must be an output, which is why a single flag
        // can pick the list below.
        if (node.mode != logic_node_mode_input && node.mode != logic_node_mode_output)
            continue;
        const bool input = node.mode == logic_node_mode_input;
        switch (node.type)
        {
        case logic_node_type_on_off:
            input ? add_port(input_bool_ports, node) : add_port(output_bool_ports, node);
            break;
        case logic_node_type_number:
            input ? add_port(input_number_ports, node) : add_port(output_number_ports, node);
            break;
        case logic_node_type_composite:
            input ? add_port(input_composite_ports, node) : add_port(output_composite_ports, node);
            break;
        case logic_node_type_video:
            input ? add_port(input_video_ports, node) : add_port(output_video_ports, node);
            break;
        case logic_node_type_audio:
            input ? add_port(input_audio_ports, node) : add_port(output_audio_ports, node);
            break;
        default:
            // Torque, fluid, electric and rope nodes carry no signal and make no port.
            break;
        }
    }

    slots.clear();
    // Slots are grouped by kind and then by direction, not in design order. A design with a number
    // input, an on/off input and an on/off output lists the on/off input, the on/off output and
    // then the number input.
    list_ports(input_bool_ports, slots.logic);
    list_ports(output_bool_ports, slots.logic);
    list_ports(input_number_ports, slots.logic);
    list_ports(output_number_ports, slots.logic);
    list_ports(input_composite_ports, slots.logic);
    list_ports(output_composite_ports, slots.logic);
    list_ports(input_video_ports, slots.logic);
    list_ports(output_video_ports, slots.logic);
    list_ports(input_audio_ports, slots.logic);
    list_ports(output_audio_ports, slots.logic);

    // The old ports are gone: every bridge lets go of its port before any binds again.
    const microprocessor_slot_span none;
    uint32_t unused[5] = {};
    // The binding loop below skips some nodes. Without this pass their bridges would go on
    // pointing at ports that were just freed. An empty span offers nothing to bind, and the
    // counters are throwaways.
    for (c_microprocessor_component_base* bridge : design.group.bridges)
    {
        for (c_microprocessor_logic_node_input* port : bridge->inputs)
            port->bind_vehicle_slot(none, unused[0], unused[1], unused[2], unused[3], unused[4]);
        for (c_microprocessor_logic_node_output* port : bridge->outputs)
            port->bind_vehicle_slot(none, unused[0], unused[1], unused[2], unused[3], unused[4]);
    }
    // One counter per data kind for each direction, carried from node to node, so that the second
    // number input gets the second number input port.
    uint32_t in[5] = {};
    uint32_t out[5] = {};
    // Ports were made in the order of design.logic_nodes but are handed out in the order of
    // design.nodes, so both lists must keep the nodes of one kind and direction in the same
    // relative order.
    for (const microprocessor_io_node* io_node : design.nodes)
    {
        c_microprocessor_component_base* bridge = io_node->bridge;
        // A node passed over here moves no counter on. The pairing holds only if such a node has
        // no entry in design.logic_nodes either; otherwise the next node of its kind would take
        // its port.
        if (bridge == nullptr || !design.is_cell_free_for_node(*io_node))
            continue;
        // Only a node that made a port may claim one: a node of another direction, or one
        // whose bridge carries another kind (a file can name any bridge), would take the
        // port of the next node of that kind.
        const int32_t mode = io_node->node.mode;
        // Only the first port on each side of a bridge is connected to the vehicle, and update
        // moves values through that same one.
        c_microprocessor_logic_node_input* input = bridge->inputs.empty() ? nullptr : bridge->inputs.get(0);
        c_microprocessor_logic_node_output* output = bridge->outputs.empty() ? nullptr : bridge->outputs.get(0);
        if (mode == logic_node_mode_input && input != nullptr && input->get_data_type() == io_node->node.type)
            input->bind_vehicle_slot(slots.logic, in[0], in[1], in[2], in[3], in[4]);
        else if (mode == logic_node_mode_output && output != nullptr && output->get_data_type() == io_node->node.type)
            output->bind_vehicle_slot(slots.logic, out[0], out[1], out[2], out[3], out[4]);
    }
}

// Must come before attach_runtime, which hands the id to the scripts; until then the id is 0.
void c_scene_vehicle_component_microprocessor::bind_compartment(c_vehicle_hull_model&, uint32_t new_vehicle_id,
                                                                uint32_t)
{
    vehicle_id = new_vehicle_id;
}

// Only damage 1 moves the counter, so this may be asked just once per tick. At any other level the
// counter stands still, and a later return to damage 1 carries on from where the cycle stopped.
bool c_scene_vehicle_component_microprocessor::runs_this_tick()
{
    if (damage == 0)
        return true;
    if (damage > 1)
        return false;
    // With phase 12 the design works for 12 + 5 = 17 ticks and rests for 5 × 2 + 6 = 16; the 33rd
    // tick puts the counter back to 0.
    return intermittent_fault_works(damage_counter, fault_phase);
}

// The input ports are left alone, and so are the values inside the design, which the next working
// tick pushes out afresh.
void c_scene_vehicle_component_microprocessor::zero_outputs()
{
    zero_ports(output_bool_ports);
    zero_ports(output_number_ports);
    zero_ports(output_composite_ports);
    zero_ports(output_video_ports);
    zero_ports(output_audio_ports);
}

void c_scene_vehicle_component_microprocessor::update(const vehicle_component_update_args& args)
{
    if (!runs_this_tick())
    {
        // Skipping the push alone would leave the last working tick's values standing on the
        // ports.
        zero_outputs();
        return;
    }
    // Only input bridges have a bound input port, only output bridges a bound output port.
    for (c_microprocessor_component_base* bridge : design.group.bridges)
        if (!bridge->inputs.empty())
            bridge->inputs.get(0)->pull_from_vehicle_slot();
    // All inputs are in before the evaluation and no output leaves until it is done, so the order
    // of the bridges does not affect what the nodes read.
    evaluate_microprocessor_group(design.group, args.tick);
    for (c_microprocessor_component_base* bridge : design.group.bridges)
        if (!bridge->outputs.empty())
            bridge->outputs.get(0)->push_to_vehicle_slot();
}

void c_scene_vehicle_component_microprocessor::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

// Ports, damage_counter and fault_phase keep their values; only the design's nodes are reset.
void c_scene_vehicle_component_microprocessor::reset_state()
{
    design.group.reset_all();
}

void c_scene_vehicle_component_microprocessor::attach_runtime(c_audio_manager&)
{
    // The nodes are initialised first, so a script starts on a group that is already set up.
    design.group.initialize_all();
    design.group.start_scripts(&design.group, vehicle_id);
}

// Counterpart of attach_runtime for the scripts only; the nodes keep their state.
void c_scene_vehicle_component_microprocessor::detach_runtime()
{
    design.group.stop_scripts();
}

// Nothing in here makes ports, and the run-time part goes through the port lists as they stand.
// For stored values to find their ports, register_slots must already have run for the design in
// use.
void c_scene_vehicle_component_microprocessor::serialise(const vehicle_serialise_context& context,
                                                         mm_document& document, mm_xml_node* node)
{
    // Writing must not pass this test, or the design would be reset just before it is stored.
    const bool reads_structure = !document.writing && context.has(vehicle_serialise_context::flag_structure);
    // The design's IO node list appends as it reads.
    if (reads_structure)
        design.reset();
    document.serialise_child_with(node, "microprocessor_definition", true,
                                  [&](mm_document& d, mm_xml_node* n) { design.serialise(context, d, n); });
    // Links, block shape and the property flags follow from the design, so they are redone as soon
    // as the new data is in.
    if (reads_structure)
        refresh_from_definition();
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    // Video and audio values are never stored.
    serialise_ports(context, document, node, "ib", input_bool_ports);
    serialise_ports(context, document, node, "ob", output_bool_ports);
    serialise_ports(context, document, node, "if", input_number_ports);
    serialise_ports(context, document, node, "of", output_number_ports);
    serialise_ports(context, document, node, "ic", input_composite_ports);
    serialise_ports(context, document, node, "oc", output_composite_ports);
    // The phase is not stored beside the counter, because bind_logic_nodes works it out again from
    // the voxel.
    document.serialise_u32(node, "damage_counter", damage_counter, 0);
}

void c_scene_vehicle_component_microprocessor::get_display_name(mm_string& out) const
{
    out = design.name;
}

void c_scene_vehicle_component_microprocessor::get_tooltip(mm_string& out, const mm_vec3&, int32_t) const
{
    // The name is assigned, so whatever the string held is dropped; the entries after it are
    // appended.
    get_display_name(out);
    out.push_back('\n');
    uint32_t entries = 0;
    for (const c_microprocessor_component_base* node : design.group.nodes)
        microprocessor_append_tooltip_entry(*node, out, entries);
}

void c_scene_vehicle_component_microprocessor::populate_properties(mm_ui_context& ctx,
                                                                  c_ui_properties_builder& builder)
{
    // Rows need an open container to go into; without one the panel gets nothing, not even the
    // heading.
    if (builder.current == nullptr)
        return;
    mm_string name;
    get_display_name(name);
    // Not a row: it has no value to commit.
    builder.current->add_row(ctx, new c_ui_properties_element_microprocessor_main_heading(name));
    bool added = false;
    // The call stands to the left of the "or" so that it runs for every node. The other way round,
    // the first row added would stop the rest from being made.
    for (c_microprocessor_component_base* node : design.group.nodes)
        added = microprocessor_add_property_block_row(*node, ctx, builder) || added;
    if (added)
        return;
    constexpr uint32_t text_no_properties = 1658;
    constexpr uint32_t text_anchor_middle_left = 3;
    builder.current->add_row(ctx, new c_ui_element_text(0.0f, 0.0f, 0.0f, 0.075f, 0,
                                                        localisation_get_text(text_no_properties),
                                                        text_anchor_middle_left, math_color8_from_u32(0xff4f5152u),
                                                        0.0005f, 0.8f, true));
}

// The cell must be in the block's own mirrored coordinates, as design.logic_nodes is. The result
// points into that list and goes stale when the design is rebuilt.
const component_logic_node_definition* c_scene_vehicle_component_microprocessor::find_logic_node_at(
    const mm_vec3_s32& cell) const
{
    for (const component_logic_node_definition& node : design.logic_nodes)
        if (node.position.x == cell.x && node.position.y == cell.y && node.position.z == cell.z)
            return &node;
    return nullptr;
}

// The count starts at 0 and takes in matching nodes only: n = 1 with output and number gives the
// second number output, whatever lies between. A negative n, or one past the last match, gives
// null.
const component_logic_node_definition* c_scene_vehicle_component_microprocessor::find_logic_node(int32_t n,
                                                                                               int32_t mode,
                                                                                               int32_t type) const
{
    int32_t seen = 0;
    for (const component_logic_node_definition& node : design.logic_nodes)
    {
        // Torque, fluid and electric nodes have no direction.
        const bool any_mode = type == logic_node_type_torque || type == logic_node_type_fluid ||
                              type == logic_node_type_electric;
        if (node.type != type || (!any_mode && node.mode != mode))
            continue;
        if (seen == n)
            return &node;
        ++seen;
    }
    return nullptr;
}

namespace
{

// The block's cells span x from 0 to width - 1 and z from 0 to length - 1, reversed along
// the definition variant's mirrored axes; `high` picks the larger end of each span.
mm_vec3_s32 voxel_bound(const microprocessor_definition& design, const component_definition* definition, bool high)
{
    const uint8_t flags = definition != nullptr ? definition->mirror_flags : 0;
    // The side is made signed before 1 is taken off, so mirroring can turn it negative. Width 3
    // spans 0 to 2, or -2 to 0 when mirrored; width 1 gives 0 at both ends either way.
    auto end = [high](uint32_t side, bool mirrored) {
        const int32_t far = (int32_t(side) - 1) * (mirrored ? -1 : 1);
        return high ? std::max(0, far) : std::min(0, far);
    };
    // The block is one voxel high, so y is 0 at both ends. Bit 1 of the flags mirrors x and bit 4
    // mirrors z.
    return {end(design.width, (flags & 1u) != 0), 0, end(design.length, (flags & 4u) != 0)};
}

} // namespace

mm_vec3_s32 c_scene_vehicle_component_microprocessor::get_voxel_min() const
{
    return voxel_bound(design, definition, false);
}

mm_vec3_s32 c_scene_vehicle_component_microprocessor::get_voxel_max() const
{
    return voxel_bound(design, definition, true);
}

// One unit of mass per voxel of the footprint: a 3 by 2 block weighs 6, however many nodes its
// design holds.
float c_scene_vehicle_component_microprocessor::get_mass() const
{
    return float(design.width) * float(design.length);
}

// The mirror is multiplied into the block matrix once, so the placements come out mirrored and
// callers only have to deal with the flipped facing through mirror_parity.
void c_scene_vehicle_component_microprocessor::lay_out(microprocessor_block_layout& layout,
                                                       const mm_mat4_f64& block) const
{
    const mm_mat4_f64 mirror = definition != nullptr ? math_mat4_f64_from_mat4(definition->mirror_matrix)
                                                     : mm_mat4_f64{};
    layout.build(design.width, design.length, math_mat4_f64_mul(block, mirror));
}

// Has to agree with what write_mesh_vertices appends: both use the same pieces and return early on
// the same condition. A change to the pieces in one needs the same change in the other.
uint32_t c_scene_vehicle_component_microprocessor::get_mesh_vertex_count(bool) const
{
    const c_mesh_set* pieces = piece_meshes(definition);
    if (pieces == nullptr)
        return 0;
    // Pieces are numbered from 1, the array from 0. Counts are widened to 64 bits so that the
    // products below are not cut to 32.
    auto vertices = [pieces](uint32_t piece) { return uint64_t(pieces[piece - 1].get_baked_vertex_count()); };
    const uint64_t w = microprocessor_block_layout_side(design.width);
    const uint64_t l = microprocessor_block_layout_side(design.length);
    // For sides 3 and 2 this is 4 of each corner piece, 2 × 5 - 4 = 6 of each edge piece and 2 × 1
    // = 2 crossings. Both sides must be at least 1, since the unsigned subtractions would wrap at
    // 0.
    const uint64_t total = 4 * (vertices(1) + vertices(4)) + (2 * (w + l) - 4) * (vertices(2) + vertices(3)) +
                           (w - 1) * (l - 1) * vertices(5);
    // Piece meshes from files could make this any size: a count the body cannot take is
    // reported as too large rather than wrapped.
    return uint32_t(std::min<uint64_t>(total, UINT32_MAX));
}

void c_scene_vehicle_component_microprocessor::write_mesh_vertices(body_mesh_geometry& target,
                                                                   const mm_mat4& placement, bool)
{
    const c_mesh_set* pieces = piece_meshes(definition);
    if (pieces == nullptr)
        return;
    microprocessor_block_layout layout;
    lay_out(layout, math_mat4_f64_from_mat4(placement));
    // Mirroring along an odd number of axes turns triangles inside out, so their winding is
    // reversed as they are baked.
    const bool reverse = definition->mirror_parity != 0;
    const uint32_t c1 = math_color8_to_u32(color_base);
    const uint32_t c2 = math_color8_to_u32(color_base_2);
    const uint32_t c3 = math_color8_to_u32(color_base_3);
    // Ties each placement list to its piece number; the order also sets the order of the vertices
    // in the target.
    const std::pair<const mm_queue<mm_mat4_f64>*, uint32_t> order[] = {
        {&layout.corners_a, 1}, {&layout.edges_a, 2}, {&layout.edges_b, 3}, {&layout.corners_b, 4},
        {&layout.crossings, 5}};
    for (const auto& [list, piece] : order)
    {
        const c_mesh_set& set = pieces[piece - 1];
        for (const mm_mat4_f64& at : *list)
        {
            // Placements are worked out in double precision and narrowed only here, for the body
            // mesh.
            set.append_all_geometry(math_mat4_from_mat4_f64(at), reverse, c1, c2, c3, target);
        }
    }
}

void c_scene_vehicle_component_microprocessor::draw_editor(const block_shape_meshes& shape_meshes,
                                                           c_mesh_render_list& list, const mm_mat4_f64& world,
                                                           bool use_alternative, uint32_t color_1, uint32_t color_2,
                                                           uint32_t color_3)
{
    const c_mesh_set* pieces = piece_meshes(definition);
    if (pieces == nullptr)
        return;
    microprocessor_block_layout layout;
    lay_out(layout, world);
    // The shared meshes are not rewritten here as they are when baked, so the parity goes along
    // with each draw as its cull setting.
    const uint8_t cull = definition->mirror_parity;
    const std::pair<const mm_queue<mm_mat4_f64>*, uint32_t> order[] = {
        {&layout.corners_a, 1}, {&layout.edges_a, 2}, {&layout.crossings, 5}, {&layout.corners_b, 4},
        {&layout.edges_b, 3}};
    for (const auto& [placements, piece] : order)
        for (const mm_mat4_f64& at : *placements)
            pieces[piece - 1].submit_all(list, at, at, cull, color_1, color_2, color_3, 0, 0);

    const c_resource_handle& top = shape_meshes[block_shape_mesh_index(use_alternative ? 1 : 0, surface_shape_square)];
    // These tops are extra to the frame pieces and appear only in the editor;
    // get_mesh_vertex_count does not include them.
    for (const mm_mat4_f64& at : layout.voxel_tops)
        render_list_add_shape_mesh(list, top, at, color_1, color_2, color_3, cull);
}
