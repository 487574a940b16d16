#include "game/vehicle/framework/logic/c_vehicle_logic_data_video.h"

#include <algorithm>
#include <utility>

c_vehicle_logic_data_video::script_list::script_list(const script_list& other)
{
    *this = other;
}

// A copy of a list without room zeroes the room this one has, which reads the same.
c_vehicle_logic_data_video::script_list& c_vehicle_logic_data_video::script_list::operator=(const script_list& other)
{
    if (this == &other)
        return *this;
    if (other.entries != nullptr)
    {
        if (entries == nullptr)
            entries = new script_entry[max_scripts];
        std::copy_n(other.entries, max_scripts, entries);
    }
    else if (entries != nullptr)
    {
        std::fill_n(entries, max_scripts, script_entry{});
    }
    return *this;
}

c_vehicle_logic_data_video::script_list& c_vehicle_logic_data_video::script_list::operator=(script_list&& other) noexcept
{
    std::swap(entries, other.entries);
    return *this;
}

c_vehicle_logic_data_video::script_list::~script_list()
{
    delete[] entries;
}

const c_vehicle_logic_data_video::script_entry& c_vehicle_logic_data_video::script_list::operator[](uint32_t i) const
{
    static const script_entry none;
    return entries != nullptr ? entries[i] : none;
}

void c_vehicle_logic_data_video::script_list::set(uint32_t i, const script_entry& entry)
{
    if (entries == nullptr)
        entries = new script_entry[max_scripts];
    entries[i] = entry;
}

void c_vehicle_logic_data_video::clear()
{
    // Copied from an empty value, so that room for scripts once made is kept, not remade.
    static const c_vehicle_logic_data_video empty;
    *this = empty;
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
    scripts.set(script_count, {vehicle_id, script});
    ++script_count;
}
