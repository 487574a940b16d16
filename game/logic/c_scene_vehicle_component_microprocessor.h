#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

struct microprocessor_block_layout;

// The microcontroller block: it carries its own copy of a design, takes its size, shape and
// logic ports from that design instead of from its definition, and runs the design once
// per vehicle tick. Damaged, it runs in bursts (damage 1) or not at all (above 1), and its
// outputs fall to zero while it does not run.
class c_scene_vehicle_component_microprocessor : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_microprocessor* as_microprocessor() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_microprocessor; }

    // Rebuilds the block from its design: the IO nodes' bridges and the root group's wiring,
    // the derived shape mirrored as the block's definition variant is, and the two flags.
    // The ports follow with register_slots.
    void refresh_from_definition();

    // Binds nothing (the ports come from the design); sets the fault phase from the voxel.
    void bind_logic_nodes() override;
    // Makes one new port per block logic node of the design, by its type and direction, in
    // the design's order, lists them all as logic ports, kind by kind in the order of the
    // ten lists below, and binds the design's bridges to them: the n-th input IO node of a
    // data kind reads the n-th input port of that kind, the n-th output node writes the
    // n-th output port.
    void register_slots() override;
    // Keeps the vehicle id, which scripts are started with.
    void bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id, uint32_t unique_id) override;
    // One tick by the damage level: the inputs pulled into the bridges, the design
    // evaluated, the outputs pushed; when the design does not run, every output port is
    // zeroed and the nodes are left as they are.
    void update(const vehicle_component_update_args& args) override;
    // Joins the body's update list, so that the vehicle tick runs the design.
    void register_with_body(component_phase_lists& lists) override;
    // Every node back to its power-on state.
    void reset_state() override;
    // Initialises the nodes, then starts their scripts with the root group as the property
    // source and the vehicle id as start value.
    void attach_runtime(c_audio_manager& audio) override;
    void detach_runtime() override;

    // The design under "microprocessor_definition" (a read with the structure flag starts
    // from a reset design and rebuilds the block), the extended base's keys, then with the
    // run-time flag the values of the on/off, number and composite ports as "ib%u", "ob%u",
    // "if%u", "of%u", "ic%u", "oc%u" and "damage_counter".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;

    // The design's name.
    void get_display_name(mm_string& out) const override;
    bool has_tooltip() const override { return has_property_outputs != 0; }
    // The name and "\n", then one line per shown tooltip node and failed script of the
    // root group, in list order.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // The heading with the edit button, then a row per property input node of the root
    // group bound to the node itself, or "No properties exposed." when there is none.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;

    // The shape is the design's: its block logic nodes, its voxel bounds along the
    // definition variant's mirror axes, and width × length as the mass. The surfaces come
    // through the component cell lists, which answer with the design's.
    const component_logic_node_definition* find_logic_node_at(const mm_vec3_s32& cell) const override;
    const component_logic_node_definition* find_logic_node(int32_t n, int32_t mode, int32_t type) const override;
    mm_vec3_s32 get_voxel_min() const override;
    mm_vec3_s32 get_voxel_max() const override;
    float get_mass() const override;

    // The frame pieces of the footprint, baked and drawn; the editor also gets a voxel top
    // per voxel (the outlined square with `use_alternative`).
    uint32_t get_mesh_vertex_count(bool use_alternative) const override;
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override;
    void draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
                     bool use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3) override;

    // The phase of the intermittent-fault cycle of a block at this voxel, 0 to 29.
    static uint32_t fault_phase_at(const mm_vec3_s32& voxel);

    microprocessor_definition design;
    mm_queue_owned<c_vehicle_logic_slot_input_bool> input_bool_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_bool> output_bool_ports;
    mm_queue_owned<c_vehicle_logic_slot_input_f32> input_number_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_f32> output_number_ports;
    mm_queue_owned<c_vehicle_logic_slot_input_composite> input_composite_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_composite> output_composite_ports;
    mm_queue_owned<c_vehicle_logic_slot_input_video> input_video_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_video> output_video_ports;
    mm_queue_owned<c_vehicle_logic_slot_input_audio> input_audio_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_audio> output_audio_ports;
    // Set by a rebuild that finds a property input node; never cleared by one.
    uint8_t has_property_inputs = 0;
    // Set by a rebuild that finds a tooltip or script node; never cleared by one.
    uint8_t has_property_outputs = 0;
    // The vehicle that holds the block, handed to the design's scripts when they start.
    uint32_t vehicle_id = 0;
    // Counter of the intermittent-fault cycle.
    uint32_t damage_counter = 0;
    uint32_t fault_phase = 0;

private:
    // Whether the design runs this tick, moving the fault cycle on at damage 1.
    bool runs_this_tick();
    void zero_outputs();
    // The frame pieces' placements under the matrix, with the definition variant's mirror.
    void lay_out(microprocessor_block_layout& layout, const mm_mat4_f64& block) const;
};
