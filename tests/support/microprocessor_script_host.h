#pragma once

#include "game/logic/lua/c_lua_script_property_interface.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"
#include "game/logic/lua/c_screen_draw_list.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_composite.h"

#include <lua.hpp>

#include <map>
#include <string>

// A microcontroller's property nodes as a table by label.
class test_property_table : public c_lua_script_property_interface
{
public:
    struct entry
    {
        float number = 0.0f;
        std::string text;
        bool truth = false;
    };
    std::map<std::string, entry> entries;

    float get_property_number(const mm_string& label) override { return find(label).number; }
    mm_string get_property_text(const mm_string& label) override { return mm_string(find(label).text.c_str()); }
    bool get_property_bool(const mm_string& label) override { return find(label).truth; }

private:
    entry find(const mm_string& label) const
    {
        auto it = entries.find(label.c_str());
        return it != entries.end() ? it->second : entry{};
    }
};

// A script as its node and a monitor run it: composite input and output, a property
// table, and a draw list of a 96 x 64 monitor for each draw.
struct test_microprocessor_script
{
    c_microprocessor_lua_script host;
    c_vehicle_logic_data_composite input;
    c_vehicle_logic_data_composite output;
    test_property_table properties;
    c_screen_draw_list list;

    bool start(const char* source)
    {
        host.input = &input;
        host.output = &output;
        host.properties = &properties;
        return host.start(mm_string(source));
    }

    void draw(const mm_font* font = nullptr)
    {
        host.screen.width = 96;
        host.screen.height = 64;
        host.screen.draw_list = &list;
        host.screen.font = font;
        host.call_on_draw();
    }

    // A global of the script as text: strings as they are, numbers through tostring-like
    // formatting by Lua, booleans as "true"/"false", anything else "nil".
    std::string global(const char* name)
    {
        lua_State* state = host.state;
        if (state == nullptr)
            return "nil";
        lua_getglobal(state, name);
        std::string text = "nil";
        if (lua_type(state, -1) == LUA_TBOOLEAN)
            text = lua_toboolean(state, -1) ? "true" : "false";
        else if (lua_type(state, -1) == LUA_TSTRING)
        {
            size_t length = 0;
            const char* bytes = lua_tolstring(state, -1, &length);
            text.assign(bytes, length);
        }
        else if (lua_type(state, -1) == LUA_TNUMBER)
        {
            lua_pushvalue(state, -1);
            text = lua_tostring(state, -1);
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
        return text;
    }
};
