#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/c_microprocessor_component_arithmetic.h"
#include "game/logic/nodes/c_microprocessor_component_clamp.h"
#include "game/logic/nodes/c_microprocessor_component_comparisons.h"
#include "game/logic/nodes/c_microprocessor_component_composite_binary.h"
#include "game/logic/nodes/c_microprocessor_component_composite_read.h"
#include "game/logic/nodes/c_microprocessor_component_composite_write.h"
#include "game/logic/nodes/c_microprocessor_component_composite_write_large.h"
#include "game/logic/nodes/c_microprocessor_component_constant_bool.h"
#include "game/logic/nodes/c_microprocessor_component_constant_number.h"
#include "game/logic/nodes/c_microprocessor_component_delta.h"
#include "game/logic/nodes/c_microprocessor_component_equal.h"
#include "game/logic/nodes/c_microprocessor_component_logic_gates.h"
#include "game/logic/nodes/c_microprocessor_component_memory.h"
#include "game/logic/nodes/c_microprocessor_component_numerical_junction.h"
#include "game/logic/nodes/c_microprocessor_component_switchbox.h"
#include "game/logic/nodes/c_microprocessor_component_threshold.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

c_microprocessor_component_base* create_microprocessor_node(uint32_t type)
{
    if (type >= microprocessor_node_type_count)
        return nullptr;
    // One case per class of the catalogue's table, added with each node kind; a type whose
    // class is not built yet makes no node, so reading skips it.
    switch (type)
    {
    case 0:
        return new c_microprocessor_component_not();
    case 1:
        return new c_microprocessor_component_and();
    case 2:
        return new c_microprocessor_component_or();
    case 3:
        return new c_microprocessor_component_xor();
    case 4:
        return new c_microprocessor_component_nand();
    case 5:
        return new c_microprocessor_component_nor();
    case 6:
        return new c_microprocessor_component_add();
    case 7:
        return new c_microprocessor_component_subtract();
    case 8:
        return new c_microprocessor_component_multiply();
    case 9:
        return new c_microprocessor_component_divide();
    case 11:
        return new c_microprocessor_component_clamp();
    case 12:
        return new c_microprocessor_component_threshold();
    case 13:
        return new c_microprocessor_component_memory();
    case 14:
        return new c_microprocessor_component_abs();
    case 15:
        return new c_microprocessor_component_constant_number();
    case 16:
        return new c_microprocessor_component_constant_bool();
    case 17:
        return new c_microprocessor_component_greater_than();
    case 18:
        return new c_microprocessor_component_less_than();
    case 21:
        return new c_microprocessor_component_numerical_junction();
    case 22:
        return new c_microprocessor_component_numerical_switchbox();
    case 29:
        return new c_microprocessor_component_composite_read_bool();
    case 30:
        return new c_microprocessor_component_composite_write_bool();
    case 31:
        return new c_microprocessor_component_composite_read_f32();
    case 32:
        return new c_microprocessor_component_composite_write_f32();
    case 35:
        return new c_microprocessor_component_delta();
    case 38:
        return new c_microprocessor_component_modulo();
    case 40:
        return new c_microprocessor_component_composite_write_f32_large();
    case 41:
        return new c_microprocessor_component_composite_write_bool_large();
    case 42:
        return new c_microprocessor_component_equal();
    case 53:
        return new c_microprocessor_component_composite_switchbox();
    case 54:
        return new c_microprocessor_component_number_to_composite_binary();
    case 55:
        return new c_microprocessor_component_composite_binary_to_number();
    case 57:
        return new c_microprocessor_component_video_switchbox();
    case 59:
        return new c_microprocessor_component_audio_switchbox();
    default:
        return nullptr;
    }
}
