/*
 * Builds the logic node that belongs to a type number: a range check against the catalogue's count
 * comes first, then a switch with one case per class. The number is the sole link between a
 * requested type and its class, so each case has to agree with what the class returns from
 * get_type(). Nodes come back freshly constructed, with their design and running state still to be
 * filled in by serialise() or the editor's properties.
 */
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_arithmetic.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_clamp.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_constant_number.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_delta.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_equal.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_functions.h"
#include "game/logic/nodes/composite/c_microprocessor_component_composite_binary.h"
#include "game/logic/nodes/composite/c_microprocessor_component_composite_read.h"
#include "game/logic/nodes/composite/c_microprocessor_component_composite_write.h"
#include "game/logic/nodes/composite/c_microprocessor_component_composite_write_large.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"
#include "game/logic/nodes/control/c_microprocessor_component_blinker.h"
#include "game/logic/nodes/control/c_microprocessor_component_capacitor.h"
#include "game/logic/nodes/control/c_microprocessor_component_comparisons.h"
#include "game/logic/nodes/control/c_microprocessor_component_memory.h"
#include "game/logic/nodes/control/c_microprocessor_component_numerical_junction.h"
#include "game/logic/nodes/control/c_microprocessor_component_pid_controller.h"
#include "game/logic/nodes/control/c_microprocessor_component_switchbox.h"
#include "game/logic/nodes/control/c_microprocessor_component_threshold.h"
#include "game/logic/nodes/control/c_microprocessor_component_timers.h"
#include "game/logic/nodes/control/c_microprocessor_component_up_down.h"
#include "game/logic/nodes/logical/c_microprocessor_component_constant_bool.h"
#include "game/logic/nodes/logical/c_microprocessor_component_latch.h"
#include "game/logic/nodes/logical/c_microprocessor_component_logic_gates.h"
#include "game/logic/nodes/logical/c_microprocessor_component_pulse.h"
#include "game/logic/nodes/logical/c_microprocessor_component_push_to_toggle.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_number.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_output_bool.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_output_number.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_selector.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_slider.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_text.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_toggle.h"

// Hands back an object made with a plain new and keeps no pointer to it, so the caller takes over
// its lifetime. The result is null for a type that has no class here, and must be tested before
// use.
c_microprocessor_component_base* create_microprocessor_node(uint32_t type)
{
    // This check runs ahead of the switch, so a new case takes effect only if the catalogue's
    // count covers it: a case 60 would stay unreachable until the count is at least 61.
    if (type >= microprocessor_node_type_count)
        return nullptr;
    // One case per class of the catalogue's table, added with each node kind; a type whose
    // class is not built yet makes no node, so reading skips it.
    switch (type)
    {
    // Types 0 to 5 are the on/off gates, in the order of their get_type() values. NOT is the one
    // built on the unary base; the other five share the binary base, so a mix-up among those would
    // still give a node with the same ports but a different truth table.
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
    // The function nodes are not numbered in one run: they sit at 10, 36, 45, 46 and 47. A type is
    // an identity, not a position in a group, so a related class takes a free number and the
    // existing ones stay put.
    case 10:
        return new c_microprocessor_component_function;
    case 11:
        return new c_microprocessor_component_clamp();
    // The window test keeps no running state of its own, so a new node gives a valid result from
    // its first update().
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
    // The output is set by update(), not by the constructor, so a node that has just been made is
    // not on until its first tick.
    case 17:
        return new c_microprocessor_component_greater_than();
    case 18:
        return new c_microprocessor_component_less_than();
    case 19:
        return new c_microprocessor_component_property_slider;
    case 20:
        return new c_microprocessor_component_property_selector;
    case 21:
        return new c_microprocessor_component_numerical_junction();
    // The switchboxes are one class per signal kind, at 22 for numbers, 53 for composites, 57 for
    // video and 59 for audio.
    case 22:
        return new c_microprocessor_component_numerical_switchbox();
    case 23:
        return new c_microprocessor_component_pid_controller;
    // Types 24 and 25 share ports, saved keys and update(), and differ only in next_state().
    // Swapping them would still load, but when both inputs come on together the SR latch goes off
    // while the JK flip-flop toggles.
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
    case 29:
        return new c_microprocessor_component_composite_read_bool();
    // Composite reads and writes come in a bool and a number form; the large writes follow much
    // later, at 40 and 41, with the number form first there, the reverse of 29 to 32.
    case 30:
        return new c_microprocessor_component_composite_write_bool();
    case 31:
        return new c_microprocessor_component_composite_read_f32();
    case 32:
        return new c_microprocessor_component_composite_write_f32();
    case 33:
        return new c_microprocessor_component_property_toggle;
    case 34:
        return new c_microprocessor_component_property_number;
    case 35:
        return new c_microprocessor_component_delta();
    case 36:
        return new c_microprocessor_component_function_8_inputs;
    // A new counter holds initialised as false, so unless serialise() restores that flag its first
    // tick starts from the reset value.
    case 37:
        return new c_microprocessor_component_up_down;
    case 38:
        return new c_microprocessor_component_modulo();
    case 39:
        return new c_microprocessor_component_advanced_pid;
    case 40:
        return new c_microprocessor_component_composite_write_f32_large();
    case 41:
        return new c_microprocessor_component_composite_write_bool_large();
    case 42:
        return new c_microprocessor_component_equal();
    case 43:
        return new c_microprocessor_component_property_output_number;
    case 44:
        return new c_microprocessor_component_property_output_bool;
    case 45:
        return new c_microprocessor_component_function_1_input;
    case 46:
        return new c_microprocessor_component_function_bool_4_inputs;
    case 47:
        return new c_microprocessor_component_function_bool_8_inputs;
    case 48:
        return new c_microprocessor_component_pulse;
    // For the timers the type is the template argument of their base class, so these four cases
    // must match the arguments 49 to 52 in the timers' header. All four save the same "u" and "t"
    // keys, but only 51 and 52 add the third input, "Reset".
    case 49:
        return new c_microprocessor_component_ton;
    case 50:
        return new c_microprocessor_component_tof;
    case 51:
        return new c_microprocessor_component_rto;
    case 52:
        return new c_microprocessor_component_rtf;
    case 53:
        return new c_microprocessor_component_composite_switchbox();
    case 54:
        return new c_microprocessor_component_number_to_composite_binary();
    case 55:
        return new c_microprocessor_component_composite_binary_to_number();
    case 56:
        return new c_microprocessor_component_lua_script;
    case 57:
        return new c_microprocessor_component_video_switchbox();
    case 58:
        return new c_microprocessor_component_property_text;
    case 59:
        return new c_microprocessor_component_audio_switchbox();
    // Reached by a number below the catalogue's count that has no case. It gives the same null as
    // the range check, so one test in the caller covers both.
    default:
        return nullptr;
    }
}
