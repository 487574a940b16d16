/*
 * Maps a node type id to its picture name through a fixed table indexed by id, with a fallback
 * name for ids outside it.
 */
#include "game/logic/nodes/microprocessor_node_type_key.h"

#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

mm_string microprocessor_node_type_key(uint32_t type)
{
    // The position in the list is the id, and the trailing numbers are only a reading aid, so a
    // line inserted in the middle shifts every later picture. Too many lines fail to compile, but
    // too few do not: the remaining elements become null pointers. Whoever raises
    // microprocessor_node_type_count must therefore add the keys here as well. Repeated names are
    // intended: 53 shows the same picture as 22, and 58 the same as 34.
    static constexpr const char* keys[microprocessor_node_type_count] = {
        "mp_not",                      // 0
        "mp_and",                      // 1
        "mp_or",                       // 2
        "mp_xor",                      // 3
        "mp_nand",                     // 4
        "mp_nor",                      // 5
        "mp_add",                      // 6
        "mp_subtract",                 // 7
        "mp_multiply",                 // 8
        "mp_divide",                   // 9
        "mp_function",                 // 10
        "mp_clamp",                    // 11
        "mp_threshold",                // 12
        "mp_memory",                   // 13
        "mp_abs",                      // 14
        "mp_constant_number",          // 15
        "mp_constant_bool",            // 16
        "mp_greater_than",             // 17
        "mp_less_than",                // 18
        "mp_property_number_slider",   // 19
        "mp_property_number_selector", // 20
        "mp_numerical_junction",       // 21
        "mp_numerical_switchbox",      // 22
        "mp_pid_controller",           // 23
        "mp_sr_latch",                 // 24
        "mp_jk_flipflop",              // 25
        "mp_capacitor",                // 26
        "mp_blinker",                  // 27
        "mp_push_to_toggle",           // 28
        "mp_composite_read",           // 29
        "mp_composite_write",          // 30
        "mp_composite_read",           // 31
        "mp_composite_write",          // 32
        "mp_property_toggle",          // 33
        "mp_property_number",          // 34
        "mp_delta",                    // 35
        "mp_function",                 // 36
        "mp_up_down",                  // 37
        "mp_modulo",                   // 38
        "mp_pid_controller",           // 39
        "mp_composite_write",          // 40
        "mp_composite_write",          // 41
        "mp_equal",                    // 42
        "mp_tooltip_number",           // 43
        "mp_tooltip_bool",             // 44
        "mp_function",                 // 45
        "mp_function",                 // 46
        "mp_function",                 // 47
        "mp_pulse",                    // 48
        "mp_timer_on",                 // 49
        "mp_timer_off",                // 50
        "mp_timer_on",                 // 51
        "mp_timer_off",                // 52
        "mp_numerical_switchbox",      // 53
        "mp_binary",                   // 54
        "mp_binary",                   // 55
        "mp_lua_script",               // 56
        "mp_video_switchbox",          // 57
        "mp_property_number",          // 58
        "mp_audio_switchbox",          // 59
    };
    // Has to come before the table is read, as it keeps the index within 0 to 59. The id is
    // unsigned, so a negative number converted to it becomes very large and ends here too. An id
    // of 60 gives the same picture as type 16.
    if (type >= microprocessor_node_type_count)
        return mm_string("mp_constant_bool");
    return mm_string(keys[type]);
}
