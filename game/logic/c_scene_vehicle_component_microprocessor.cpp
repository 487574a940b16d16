#include "game/logic/c_scene_vehicle_component_microprocessor.h"

#include "game/vehicle/component_logic_node_definition.h"
#include "game/vehicle/e_logic_node_type.h"

namespace
{

// A new port on the design's node, appended to the list of its kind.
template <class port_t>
void add_port(mm_queue_owned<port_t>& ports, const component_logic_node_definition& node)
{
    port_t* port = new port_t();
    port->node = &node;
    ports.push_back_owned(port);
}

template <class port_t>
void list_ports(mm_queue_owned<port_t>& ports, mm_queue<c_vehicle_logic_slot*>& logic)
{
    for (port_t* port : ports)
        logic.push_back(port);
}

} // namespace

uint32_t c_scene_vehicle_component_microprocessor::fault_phase_at(const mm_vec3_s32& voxel)
{
    // Unsigned, so far negative positions wrap to a large value rather than a negative remainder.
    uint32_t sum = 11u * uint32_t(voxel.y) + 13u * uint32_t(voxel.z) + 7u * uint32_t(voxel.x) + 31744u;
    return sum % 30u;
}

void c_scene_vehicle_component_microprocessor::bind_logic_nodes()
{
    fault_phase = fault_phase_at(voxel_position);
}

void c_scene_vehicle_component_microprocessor::register_slots()
{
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

    for (microprocessor_io_node* io : design.nodes)
    {
        const component_logic_node_definition& node = io->node;
        bool input = node.mode == logic_node_mode_input;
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
}
