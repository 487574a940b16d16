#include "game/world/addons/c_playlist_lua_script.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/text/mm_c_locale.h"
#include "game/world/addons/g_savedata.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

// The work of one conversion, handed through a protected call: the script's memory cap
// may raise an error at any allocation.
struct savedata_job
{
    g_savedata_table* root = nullptr;
    // The tables from the root to the one being converted, to leave cycles out.
    std::vector<const void*> path;
    // Tables were left out below the deepest level a file may hold.
    bool cut = false;
};

// Lua's own text of a number or string on the stack; empty for other values. The value is
// copied first, so a key being iterated is never converted in place.
mm_string text_of(lua_State* lua, int index)
{
    mm_string text;
    const int kind = lua_type(lua, index);
    if (kind != LUA_TNUMBER && kind != LUA_TSTRING)
        return text;
    lua_pushvalue(lua, index);
    std::size_t length = 0;
    const char* bytes = lua_tolstring(lua, -1, &length);
    if (bytes != nullptr && length <= UINT32_MAX)
    {
        text.resize(uint32_t(length));
        if (length != 0)
            std::memcpy(text.data, bytes, length);
    }
    lua_pop(lua, 1);
    return text;
}

bool on_path(const savedata_job& job, const void* table)
{
    for (const void* p : job.path)
        if (p == table)
            return true;
    return false;
}

void table_to_records(lua_State* lua, int index, g_savedata_table& record, savedata_job& job, uint32_t level)
{
    luaL_checkstack(lua, 8, "g_savedata");
    job.path.push_back(lua_topointer(lua, index));
    lua_pushnil(lua);
    while (lua_next(lua, index) != 0)
    {
        const int32_t key_type = lua_type(lua, -2) == LUA_TNUMBER ? g_savedata_key_number : g_savedata_key_string;
        const int value_kind = lua_type(lua, -1);
        if (value_kind == LUA_TTABLE)
        {
            // A table already on the way down is a cycle: the entry is left out.
            const bool cycle = on_path(job, lua_topointer(lua, -1));
            if (!cycle && level >= g_savedata_table::max_depth)
                job.cut = true;
            else if (!cycle)
            {
                g_savedata_table* sub = new g_savedata_table;
                sub->key_type = key_type;
                sub->name = text_of(lua, -2);
                record.tables.push_back_owned(sub);
                table_to_records(lua, lua_gettop(lua), *sub, job, level + 1);
            }
        }
        else
        {
            g_savedata_value* value = record.values.emplace_back();
            value->key_type = key_type;
            value->name = text_of(lua, -2);
            if (value_kind == LUA_TSTRING)
                value->type = g_savedata_type_string;
            else if (value_kind == LUA_TBOOLEAN)
                value->type = g_savedata_type_bool;
            if (value_kind == LUA_TBOOLEAN)
                value->value.assign_c_string(lua_toboolean(lua, -1) ? "true" : "false");
            else
                value->value = text_of(lua, -1);
        }
        lua_pop(lua, 1);
    }
    job.path.pop_back();
}

int write_protected(lua_State* lua)
{
    savedata_job& job = *static_cast<savedata_job*>(lua_touserdata(lua, 1));
    lua_getglobal(lua, "g_savedata");
    if (lua_istable(lua, -1))
        table_to_records(lua, lua_gettop(lua), *job.root, job, 1);
    return 0;
}

// A number key as written: its optional sign and leading digits, held at the 64-bit range.
lua_Integer key_number(const mm_string& name)
{
    const char* text = name.c_str();
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    uint64_t magnitude = 0;
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        const uint64_t digit = uint64_t(*text - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative)
        return lua_Integer(magnitude);
    return magnitude == limit ? std::numeric_limits<lua_Integer>::min() : -lua_Integer(magnitude);
}

// Pushes a number value: a text of digits (with an optional "-") that fits 64 bits as that
// integer, any other text as the double it spells, an empty one as 0.0.
void push_number(lua_State* lua, const mm_string& text)
{
    const char* start = text.c_str();
    const char* digits = *start == '-' ? start + 1 : start;
    bool integral = *digits != '\0';
    for (const char* c = digits; *c != '\0'; ++c)
        integral = integral && *c >= '0' && *c <= '9';
    if (integral)
    {
        errno = 0;
        char* end = nullptr;
        const long long value = mm_c_strtoll(start, &end, 10);
        if (errno == 0 && end != nullptr && *end == '\0')
        {
            lua_pushinteger(lua, lua_Integer(value));
            return;
        }
    }
    lua_pushnumber(lua, text.length == 0 ? 0.0 : lua_Number(mm_c_strtod(start, nullptr)));
}

// Stores the value on top of the stack in the table below it under the record's key.
void store(lua_State* lua, int32_t key_type, const mm_string& name)
{
    if (key_type == g_savedata_key_number)
        lua_pushinteger(lua, key_number(name));
    else
        lua_pushlstring(lua, name.c_str(), name.length);
    lua_insert(lua, -2);
    lua_rawset(lua, -3);
}

void records_to_table(lua_State* lua, const g_savedata_table& record)
{
    luaL_checkstack(lua, 8, "g_savedata");
    lua_newtable(lua);
    for (const g_savedata_value& value : record.values)
    {
        if (value.type == g_savedata_type_string)
            lua_pushlstring(lua, value.value.c_str(), value.value.length);
        else if (value.type == g_savedata_type_number)
            push_number(lua, value.value);
        else if (value.type == g_savedata_type_bool)
            lua_pushboolean(lua, value.value.equals_c_string("true"));
        else
            continue;
        store(lua, value.key_type, value.name);
    }
    for (const g_savedata_table* sub : record.tables)
    {
        records_to_table(lua, *sub);
        store(lua, sub->key_type, sub->name);
    }
}

int read_protected(lua_State* lua)
{
    const g_savedata_table& root = *static_cast<const g_savedata_table*>(lua_touserdata(lua, 1));
    records_to_table(lua, root);
    lua_setglobal(lua, "g_savedata");
    return 0;
}

void report(const c_playlist_lua_script& script, const char* what)
{
    const char* path = script.api_context.path.c_str();
    std::fprintf(stderr, "%s g_savedata: %s\n", path != nullptr ? path : "", what);
}

// Runs a conversion in a protected call; false, with the reason reported, on an error.
bool run_protected(c_playlist_lua_script& script, lua_CFunction work, void* data)
{
    lua_State* lua = script.lua_state();
    const int top = lua_gettop(lua);
    lua_pushcfunction(lua, work);
    lua_pushlightuserdata(lua, data);
    const bool ok = lua_pcall(lua, 1, 0, 0) == LUA_OK;
    if (!ok)
        report(script, lua_tostring(lua, -1) != nullptr ? lua_tostring(lua, -1) : "conversion failed");
    lua_settop(lua, top);
    return ok;
}

} // namespace

void c_playlist_lua_script::serialise_savedata(mm_document& document, mm_xml_node* node)
{
    if (lua_state() == nullptr)
        return;
    g_savedata_table root;
    mm_string error;
    if (document.writing != 0)
    {
        savedata_job job;
        job.root = &root;
        if (!run_protected(*this, write_protected, &job))
        {
            root.tables.clear();
            root.values.clear();
        }
        if (job.cut)
            report(*this, "tables nested deeper than a save holds were left out");
        g_savedata_write(document, node, root, error);
        return;
    }
    if (!g_savedata_read(document, node, root, error))
    {
        report(*this, error.c_str());
        return;
    }
    run_protected(*this, read_protected, &root);
}

void c_playlist_lua_script::write_savedata_text(mm_string& out)
{
    mm_document document(mm_document_xml, 1);
    serialise_savedata(document, document.archive);
    document.to_string(out, true);
}

bool c_playlist_lua_script::load_savedata(mm_file_system& files, const mm_string& save_name, uint32_t script_id)
{
    char leaf[32];
    std::snprintf(leaf, sizeof leaf, "/script_data/%u.xml", unsigned(script_id));
    mm_string path("saves/");
    path.append(save_name);
    path.append(mm_string(leaf));
    mm_string text;
    if (!user_file_read_text(files, path, text))
        return false;
    mm_document document(mm_document_xml, 0);
    if (!document.from_string(text))
    {
        report(*this, "the saved file does not parse");
        return true;
    }
    serialise_savedata(document, document.archive);
    return true;
}
