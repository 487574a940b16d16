#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <string_view>

template <typename T>
struct c_realtime_value_entry
{
    mm_string name;
    T value{};
};

// One value kind: names are unique, entries stay in the order their names first came.
template <typename T>
class c_realtime_value_table
{
public:
    mm_queue<c_realtime_value_entry<T>> entries;

    // Replaces the value of an entry with the same bytes as `name`, else appends one.
    void set(const mm_string& name, const T& value)
    {
        for (c_realtime_value_entry<T>& entry : entries)
        {
            if (entry.name.equals(name))
            {
                entry.value = value;
                return;
            }
        }
        c_realtime_value_entry<T>* added = entries.emplace_back();
        added->name = name;
        added->value = value;
    }
};

// Tuning values read from the text files of "data/realtime_values/" under "rom/", one
// "<kind> <name> <value>" per line, so numbers can change without a rebuild.
class c_realtime_values
{
public:
    // The file service that load_all was given.
    mm_file_system* owner = nullptr;
    c_realtime_value_table<int32_t> s32;
    c_realtime_value_table<float> f32;
    c_realtime_value_table<mm_vec3> vec3;
    c_realtime_value_table<mm_vec3_s32> vec3_s32;
    c_realtime_value_table<mm_vec2> vec2;
    c_realtime_value_table<mm_color8> color8;

    // The process's record, empty until the application loads it.
    static c_realtime_values& instance();

    // Every file of the folder, in name order. Tables are added to, not emptied first.
    void load_all(mm_file_system& files);
    // A file that cannot be read is skipped.
    void parse_file(const mm_string& path);
    // Lines with an unknown kind, or without a value where the kind needs one, change nothing.
    void parse_line(std::string_view line);

    void set_value(const mm_string& name, int32_t value) { s32.set(name, value); }
    void set_value(const mm_string& name, float value) { f32.set(name, value); }
    void set_value(const mm_string& name, const mm_vec3& value) { vec3.set(name, value); }
    void set_value(const mm_string& name, const mm_vec3_s32& value) { vec3_s32.set(name, value); }
    void set_value(const mm_string& name, const mm_vec2& value) { vec2.set(name, value); }
    void set_value(const mm_string& name, const mm_color8& value) { color8.set(name, value); }

    // Value conversions: the text is first reduced to the kind's characters. A value with
    // no comma gives every component the whole value; one with some commas but fewer than
    // the kind needs is refused (false).
    static int32_t parse_s32(std::string_view value);
    static float parse_f32(std::string_view value);
    static bool parse_vec3_s32(std::string_view value, mm_vec3_s32& out);
    static bool parse_vec3(std::string_view value, mm_vec3& out);
    static bool parse_vec2(std::string_view value, mm_vec2& out);
    static bool parse_color8(std::string_view value, mm_color8& out);
};
