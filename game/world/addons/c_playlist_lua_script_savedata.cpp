#include "game/world/addons/c_playlist_lua_script.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_c_locale.h"
#include "engine/foundation/text/mm_log_text.h"
#include "game/world/addons/g_savedata.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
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

// The work of rebuilding the table from records, handed through a protected call.
struct rebuild_job
{
    const g_savedata_table* root = nullptr;
    // Records that became no entry: a value of an unknown type, or a key that an earlier
    // record of the same table had taken.
    uint32_t lost = 0;
    uint32_t records = 0;
};

// Stores the value on top of the stack in the table below it under the record's key.
void store(lua_State* lua, int32_t key_type, const mm_string& name, rebuild_job& job)
{
    if (key_type == g_savedata_key_number)
        lua_pushinteger(lua, key_number(name));
    else
        lua_pushlstring(lua, name.c_str(), name.length);
    lua_pushvalue(lua, -1);
    if (lua_rawget(lua, -4) != LUA_TNIL)
        ++job.lost;
    lua_pop(lua, 1);
    lua_insert(lua, -2);
    lua_rawset(lua, -3);
}

void records_to_table(lua_State* lua, const g_savedata_table& record, rebuild_job& job)
{
    luaL_checkstack(lua, 8, "g_savedata");
    lua_newtable(lua);
    job.records += record.values.size() + record.tables.size();
    for (const g_savedata_value& value : record.values)
    {
        if (value.type == g_savedata_type_string)
            lua_pushlstring(lua, value.value.c_str(), value.value.length);
        else if (value.type == g_savedata_type_number)
            push_number(lua, value.value);
        else if (value.type == g_savedata_type_bool)
            lua_pushboolean(lua, value.value.equals_c_string("true"));
        else
        {
            ++job.lost;
            continue;
        }
        store(lua, value.key_type, value.name, job);
    }
    for (const g_savedata_table* sub : record.tables)
    {
        records_to_table(lua, *sub, job);
        store(lua, sub->key_type, sub->name, job);
    }
}

int read_protected(lua_State* lua)
{
    rebuild_job& job = *static_cast<rebuild_job*>(lua_touserdata(lua, 1));
    records_to_table(lua, *job.root, job);
    lua_setglobal(lua, "g_savedata");
    return 0;
}

// A refused save writes no file, and the one saved before stays in the save folder.
constexpr const char* kept_before = "; the save keeps the data saved before";

// One line in the log file, naming the addon.
void report(const c_playlist_lua_script& script, const char* what)
{
    const std::string line = log_text_escaped(script.api_context.path) + " g_savedata: " + what;
    log_output_write(log_level_file, line.c_str());
}

// Runs a conversion in a protected call; false, with Lua's reason in `why`, on an error.
bool run_protected(c_playlist_lua_script& script, lua_CFunction work, void* data, mm_string& why)
{
    lua_State* lua = script.lua_state();
    const int top = lua_gettop(lua);
    lua_pushcfunction(lua, work);
    lua_pushlightuserdata(lua, data);
    const bool ok = lua_pcall(lua, 1, 0, 0) == LUA_OK;
    if (!ok)
        why = mm_string(lua_tostring(lua, -1) != nullptr ? lua_tostring(lua, -1) : "the conversion failed");
    lua_settop(lua, top);
    return ok;
}

// The script's table as records; false, reported, when the conversion failed (the script's
// memory cap, at any allocation), which leaves `root` empty.
bool savedata_records(c_playlist_lua_script& script, g_savedata_table& root)
{
    savedata_job job;
    job.root = &root;
    mm_string why;
    if (!run_protected(script, write_protected, &job, why))
    {
        root.tables.clear();
        root.values.clear();
        report(script, mm_string("not saved, ").concat(why).concat_c_string(kept_before).c_str());
        return false;
    }
    if (job.cut)
        report(script, "tables nested deeper than a save holds were left out");
    return true;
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
        if (savedata_records(*this, root))
            g_savedata_write(document, node, root, error);
        return;
    }
    if (!g_savedata_read(document, node, root, error))
    {
        report(*this, error.concat_c_string("; not loaded").c_str());
        return;
    }
    rebuild_job job;
    job.root = &root;
    mm_string why;
    if (!run_protected(*this, read_protected, &job, why))
    {
        report(*this,
               mm_string("not loaded, ").concat(why).concat_c_string("; the script keeps its own table").c_str());
        return;
    }
    if (job.lost != 0)
    {
        char line[160];
        std::snprintf(line, sizeof line,
                      "loaded in part: %u of %u saved entries were of no known type or repeated a key",
                      unsigned(job.lost), unsigned(job.records));
        report(*this, line);
    }
}

bool c_playlist_lua_script::write_savedata_text(mm_string& out)
{
    out = mm_string();
    if (lua_state() == nullptr)
        return false;
    g_savedata_table root;
    if (!savedata_records(*this, root))
        return false;
    mm_document document(mm_document_xml, 1);
    mm_string error;
    g_savedata_write(document, document.archive, root, error);
    mm_string text;
    document.to_string(text, true);
    // Read back as the next load will: a file that would not give the same records back is
    // not written, so the data saved before stays.
    mm_document check(mm_document_xml, 0);
    g_savedata_table back;
    if (!check.from_string(text) || !g_savedata_read(check, check.archive, back, error) ||
        !g_savedata_same(root, back))
    {
        report(*this, mm_string("not saved, the file would not read back whole").concat_c_string(kept_before).c_str());
        return false;
    }
    out = std::move(text);
    return true;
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
        report(*this, "the saved file does not parse; not loaded");
        return true;
    }
    serialise_savedata(document, document.archive);
    return true;
}
