#include "game/vehicle/framework/c_vehicle_logic_data_video.h"

void c_vehicle_logic_data_video::clear()
{
    *this = c_vehicle_logic_data_video{};
}

void c_vehicle_logic_data_video::assign(const c_vehicle_logic_data_video& other)
{
    *this = other;
}

void c_vehicle_logic_data_video::append_script(uint32_t vehicle_id, c_microprocessor_lua_script* script)
{
    // A count past the array (a value not built by these operations) counts as full.
    bool listed = script_count >= max_scripts;
    for (uint32_t i = 0; i < script_count && !listed; ++i)
        listed = scripts[i].script == script;
    if (listed)
    {
        feedback_loop = 1;
        return;
    }
    scripts[script_count] = {vehicle_id, script};
    ++script_count;
}
