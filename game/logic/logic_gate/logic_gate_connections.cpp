#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/framework/display/component_error_message.h"

// The editor's check that a block's wired nodes are wired: the electric input, the two
// audio ports and, on one line, the five logic inputs.
void c_scene_vehicle_component_logic_gate::get_required_ports(component_required_ports& out)
{
    out.add(input_electric, "Electric not connected");
    out.add(input_audio, "Audio not connected");
    out.add(output_audio, "Audio not connected");
    out.add(input_bool_1, "Input not connected");
    for (c_vehicle_logic_slot* port : {static_cast<c_vehicle_logic_slot*>(&input_bool_2),
                                       static_cast<c_vehicle_logic_slot*>(&input_float_1),
                                       static_cast<c_vehicle_logic_slot*>(&input_float_2),
                                       static_cast<c_vehicle_logic_slot*>(&input_float_3)})
        out.add(*port, nullptr);
}
