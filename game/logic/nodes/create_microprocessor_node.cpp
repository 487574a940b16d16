#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/c_microprocessor_component_blinker.h"
#include "game/logic/nodes/c_microprocessor_component_capacitor.h"
#include "game/logic/nodes/c_microprocessor_component_functions.h"
#include "game/logic/nodes/c_microprocessor_component_latch.h"
#include "game/logic/nodes/c_microprocessor_component_pid_controller.h"
#include "game/logic/nodes/c_microprocessor_component_pulse.h"
#include "game/logic/nodes/c_microprocessor_component_push_to_toggle.h"
#include "game/logic/nodes/c_microprocessor_component_timers.h"
#include "game/logic/nodes/c_microprocessor_component_up_down.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

c_microprocessor_component_base* create_microprocessor_node(uint32_t type)
{
    if (type >= microprocessor_node_type_count)
        return nullptr;
    // One case per class of the catalogue's table, added with each node kind; a type whose
    // class is not built yet makes no node, so reading skips it.
    switch (type)
    {
    case 10:
        return new c_microprocessor_component_function;
    case 23:
        return new c_microprocessor_component_pid_controller;
    case 24:
        return new c_microprocessor_component_sr_latch;
    case 25:
        return new c_microprocessor_component_jk_flip_flop;
    case 26:
        return new c_microprocessor_component_capacitor;
    case 27:
        return new c_microprocessor_component_blinker;
    case 28:
        return new c_microprocessor_component_push_to_toggle;
    case 36:
        return new c_microprocessor_component_function_8_inputs;
    case 37:
        return new c_microprocessor_component_up_down;
    case 39:
        return new c_microprocessor_component_advanced_pid;
    case 45:
        return new c_microprocessor_component_function_1_input;
    case 46:
        return new c_microprocessor_component_function_bool_4_inputs;
    case 47:
        return new c_microprocessor_component_function_bool_8_inputs;
    case 48:
        return new c_microprocessor_component_pulse;
    case 49:
        return new c_microprocessor_component_ton;
    case 50:
        return new c_microprocessor_component_tof;
    case 51:
        return new c_microprocessor_component_rto;
    case 52:
        return new c_microprocessor_component_rtf;
    default:
        return nullptr;
    }
}
