/*
 * Maps a bridge type number to a new component of the matching class. These numbers are a separate
 * series from those of create_microprocessor_node(), where 0 is the NOT gate, so the caller must
 * know which kind of type it holds before choosing a function.
 */
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/c_microprocessor_component_bridge.h"

// The object comes from a plain new and no pointer to it is kept here, so the caller takes it
// over; an unknown type gives null.
c_microprocessor_component_base* create_microprocessor_bridge(uint32_t type)
{
    switch (type)
    {
    // The numbers go in pairs per signal kind, even for the input and odd for the output: 7 is 3 *
    // 2 + 1, the output of the fourth kind, video.
    case 0:
        return new c_microprocessor_component_bridge_bool_input();
    case 1:
        return new c_microprocessor_component_bridge_bool_output();
    case 2:
        return new c_microprocessor_component_bridge_f32_input();
    case 3:
        return new c_microprocessor_component_bridge_f32_output();
    case 4:
        return new c_microprocessor_component_bridge_composite_input();
    case 5:
        return new c_microprocessor_component_bridge_composite_output();
    case 6:
        return new c_microprocessor_component_bridge_video_input();
    case 7:
        return new c_microprocessor_component_bridge_video_output();
    case 8:
        return new c_microprocessor_component_bridge_audio_input();
    case 9:
        return new c_microprocessor_component_bridge_audio_output();
    default:
        return nullptr;
    }
}
