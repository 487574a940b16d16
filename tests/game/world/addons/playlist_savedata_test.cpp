/*
 * Runs real Lua scripts and checks that their g_savedata table survives being written to a save's
 * file and loaded by another script. The usual path is script(), saved_text(), put_file(),
 * load_savedata() and then check(), which reads the result from inside Lua. Other tests feed
 * hand-written, damaged or cut files and compare what is loaded and logged. The last ones cover
 * refusals: data the file cannot hold, a Lua state at its memory cap, and a manager that leaves
 * refused scripts out of the save.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/lua/mm_lua_limits.h"
#include "game/world/addons/c_playlist_lua_script.h"
#include "game/world/addons/c_playlist_script_manager.h"
#include "game/world/saving/c_game_save_thread_task.h"

#include "support/kept_log.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Addon scripts saving into and loading from a user folder of the test's own.
class playlist_savedata : public testing::Test
{
protected:
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    mm_file_system files;

    // The state must be open before the source can run. The path set here is the name the log
    // lines start with, which the tests compare in full. EXPECT is used since ASSERT cannot return
    // from a function that gives a value.
    static std::unique_ptr<c_playlist_lua_script> script(const std::string& source)
    {
        auto made = std::make_unique<c_playlist_lua_script>();
        made->api_context.path.assign_c_string("data/missions/saver");
        EXPECT_TRUE(made->open_state());
        EXPECT_TRUE(made->run(mm_string(source.c_str()))) << source;
        return made;
    }

    static std::string saved_text(c_playlist_lua_script& from)
    {
        mm_string text;
        from.write_savedata_text(text);
        return std::string(text.c_str(), text.length);
    }

    void put_file(const std::string& text, const char* save = "s1", const char* id = "3")
    {
        // Builds the path load_savedata looks under, so save "s1" and id "3" match
        // load_savedata(files, "s1", 3).
        const std::string path = std::string("saves/") + save + "/script_data/" + id + ".xml";
        ASSERT_TRUE(user_file_write(files, mm_string(path.c_str()), mm_string(text.c_str())));
    }

    // The global `r` after the check runs, with `g` standing for g_savedata.
    static std::string check(c_playlist_lua_script& in, const std::string& expression)
    {
        // The result goes into a global, because a local would be gone once the chunk has run.
        // tostring makes nil, booleans and tables readable as text too.
        const std::string source = "local g = g_savedata\nr = tostring(" + expression + ")";
        if (!in.run(mm_string(source.c_str())))
            return "error: " + std::string(in.error_log.empty() ? "" : in.error_log.back().c_str());
        lua_State* lua = in.lua_state();
        lua_getglobal(lua, "r");
        // Copied into a std::string before the pop: once off the stack, the Lua string may be
        // collected.
        std::string text = lua_tostring(lua, -1) != nullptr ? lua_tostring(lua, -1) : "?";
        lua_pop(lua, 1);
        return text;
    }
};

// Drops every line break and tab, also those inside values, so it suits only texts whose values
// have none.
std::string savedata_without_declaration(const std::string& text)
{
    std::string body = text.substr(text.find("?>") + 2);
    std::string flat;
    for (char c : body)
        if (c != '\n' && c != '\t')
            flat += c;
    return flat;
}

} // namespace

TEST_F(playlist_savedata, the_example_table_is_written_in_lua_order)
{
    auto saver = script("g_savedata[1] = 5\ng_savedata.label = 'a'\ng_savedata.sub = {flag = true}");
    // The number key says key_type 0 while string keys leave the attribute out, and the number 5
    // leaves out its type. Tables are not among the values: sub goes to the table part under its
    // own name.
    EXPECT_EQ(savedata_without_declaration(saved_text(*saver)),
              "<g_savedata><var><v key_type=\"0\" name=\"1\" value=\"5\"/><v type=\"2\" name=\"label\" value=\"a\"/>"
              "</var><table><t name=\"sub\"><var><v type=\"3\" name=\"flag\" value=\"true\"/></var><table/></t>"
              "</table></g_savedata>");
    // Not a table, and the empty table: an empty root either way.
    EXPECT_EQ(savedata_without_declaration(saved_text(*script("g_savedata = 5"))), "<g_savedata><var/><table/></g_savedata>");
    EXPECT_EQ(savedata_without_declaration(saved_text(*script(""))), "<g_savedata><var/><table/></g_savedata>");
}

TEST_F(playlist_savedata, values_and_keys_come_back_as_they_were_written)
{
    struct round_trip
    {
        const char* saved;
        const char* expression;
        const char* expected;
    };
    // 2^24 + 1 does not fit a 32-bit float, and 76561198000000001 is odd and past 2^53, so it
    // survives only as an integer. The key 1.5 comes back as 1, a function as 0.0, and a table
    // inside itself is left out. Of 70 nested tables 63 return, 64 levels with the root. "2017v"
    // is 201 entries (200 keys and sub), then the value 7, then v.
    const round_trip cases[] = {
        {"g_savedata = {count = 3, name = 'x', done = false, list = {10, 20}}",
         "math.type(g.count) .. g.count .. g.name .. tostring(g.done) .. math.type(g.list[1]) .. g.list[1] .. "
         "math.type(g.list[2]) .. g.list[2]",
         "integer3xfalseinteger10integer20"},
        {"g_savedata.v = 0.1", "g.v == 0.1", "true"},
        {"g_savedata.v = 2^24 + 1", "math.type(g.v) .. g.v", "float16777217.0"},
        {"g_savedata.id = 76561198000000001\ng_savedata[76561198000000001] = 'k'",
         "tostring(g.id == 76561198000000001) .. g[76561198000000001]", "truek"},
        {"g_savedata[1.5] = 'h'", "tostring(g[1]) .. tostring(g[1.5])", "hnil"},
        {"g_savedata[-3] = 'm'", "g[-3]", "m"},
        {"g_savedata['1'] = 's'\ng_savedata[1] = 'n'", "g['1'] .. g[1]", "sn"},
        {"g_savedata.f = function() end", "math.type(g.f) .. g.f", "float0.0"},
        {"g_savedata.s = string.rep('x', 10000) .. 'y'", "#g.s .. g.s:sub(-2)", "10001xy"},
        {"g_savedata.me = g_savedata\ng_savedata.n = 1", "tostring(g.me) .. g.n", "nil1"},
        {"g_savedata.a = {}\ng_savedata.a.up = g_savedata.a\ng_savedata.a.v = true", "tostring(g.a.up) .. tostring(g.a.v)",
         "niltrue"},
        // Nested past what a file holds: the levels it holds come back, the rest is left out.
        {"local t = g_savedata\nfor i = 1, 70 do t.d = {} t = t.d end",
         "(function() local n, t = 0, g while t.d do n, t = n + 1, t.d end return n end)()", "63"},
        {"g_savedata = 5", "type(g) .. tostring(next(g))", "tablenil"},
        // Keys past the 4096 bytes the archive reads of a text, alike up to there: each its own.
        {"local k = string.rep('k', 5000)\nfor i = 1, 200 do g_savedata[k .. i] = i end\n"
         "g_savedata.sub = {[string.rep('t', 5000)] = {[k] = 'v'}}",
         "(function() local n = 0 for _ in pairs(g) do n = n + 1 end return n end)() .. g[string.rep('k', 5000) .. 7] "
         ".. g.sub[string.rep('t', 5000)][string.rep('k', 5000)]",
         "2017v"},
    };
    for (const round_trip& c : cases)
    {
        auto saver = script(c.saved);
        put_file(saved_text(*saver));
        // The loading script fills its table first; from_chunk must be gone afterwards, as loading
        // replaces the table and does not merge into it.
        auto loader = script("g_savedata.from_chunk = true");
        EXPECT_TRUE(loader->load_savedata(files, mm_string("s1"), 3)) << c.saved;
        EXPECT_EQ(check(*loader, c.expression), c.expected) << c.saved;
        EXPECT_EQ(check(*loader, "g.from_chunk"), "nil") << c.saved;
    }
}

TEST_F(playlist_savedata, missing_foreign_and_damaged_files)
{
    auto loader = script("g_savedata.kept = 1");
    // No such file yet: the answer is false and the script's own table stays. A save name of ".."
    // gets the same answer.
    EXPECT_FALSE(loader->load_savedata(files, mm_string("s1"), 3));
    EXPECT_EQ(check(*loader, "g.kept"), "1");
    EXPECT_FALSE(loader->load_savedata(files, mm_string(".."), 3));
    EXPECT_EQ(check(*loader, "g.kept"), "1");

    // A file of the save without the element: an empty table.
    put_file("<other/>", "s1", "4");
    EXPECT_TRUE(loader->load_savedata(files, mm_string("s1"), 4));
    EXPECT_EQ(check(*loader, "next(g)"), "nil");

    // Values of an unknown type are skipped, missing attributes read as their defaults, and
    // of two records under one key the later stays; the log says what was not loaded.
    test_kept_log log;
    // Five entries, two lost. a has the unknown type 7. z has no name, so its number key reads as
    // 0, and y under "0" then replaces it. b has no type and reads as a number, and the unnamed
    // table lands under the empty string. Hence nil, 2, y and table.
    put_file("<g_savedata><var><v type=\"7\" name=\"a\" value=\"1\"/><v name=\"b\" value=\"2\"/><v key_type=\"0\" "
             "value=\"z\" type=\"2\"/><v key_type=\"0\" name=\"0\" value=\"y\" type=\"2\"/></var>"
             "<table><t><var/></t></table></g_savedata>");
    EXPECT_TRUE(loader->load_savedata(files, mm_string("s1"), 3));
    EXPECT_EQ(check(*loader, "tostring(g.a) .. g.b .. g[0] .. type(g[''])"), "nil2ytable");
    EXPECT_EQ(log.lines, std::vector<std::string>{"data/missions/saver g_savedata: loaded in part: 2 of 5 saved "
                                                  "entries were of no known type or repeated a key"});
    log.lines.clear();
    // A value and a table both called b: the table is loaded after the values and wins, which
    // counts as one repeated key of two entries.
    put_file("<g_savedata><var><v name=\"b\" value=\"2\"/></var><table><t name=\"b\"><var/></t></table></g_savedata>");
    EXPECT_TRUE(loader->load_savedata(files, mm_string("s1"), 3));
    EXPECT_EQ(check(*loader, "type(g.b)"), "table");
    EXPECT_EQ(log.count("loaded in part: 1 of 2"), 1u);
    log.lines.clear();
    put_file("<g_savedata><var><v name=\"b\" value=\"2\"/></var><table><t name=\"c\"><var/></t></table></g_savedata>");
    EXPECT_TRUE(loader->load_savedata(files, mm_string("s1"), 3));
    // The same file with distinct names logs nothing, so the line above comes from the repeat
    // alone.
    EXPECT_TRUE(log.lines.empty());

    // A file that does not parse, or nests too deep, is not loaded, and says so.
    put_file("<g_savedata><var>");
    // True although nothing was loaded: false is kept for a file that is not there or a name that
    // is refused. g.b is still 2 from the load before.
    EXPECT_TRUE(loader->load_savedata(files, mm_string("s1"), 3));
    EXPECT_EQ(check(*loader, "g.b"), "2");
    EXPECT_EQ(log.count("the saved file does not parse; not loaded"), 1u);
    std::string deep = "<g_savedata>";
    for (int i = 0; i < 70; ++i)
        deep += "<table><t>";
    for (int i = 0; i < 70; ++i)
        deep += "</t></table>";
    put_file(deep + "</g_savedata>");
    EXPECT_TRUE(loader->load_savedata(files, mm_string("s1"), 3));
    EXPECT_EQ(check(*loader, "g.b"), "2");
    EXPECT_EQ(log.count("deeper than 64 levels; not loaded"), 1u);

    // Every cut of a real file loads what it can without harm.
    auto saver = script("g_savedata = {count = 3, name = 'x', list = {10, {deep = 'y'}}, [7] = false}");
    const std::string whole = saved_text(*saver);
    // Stops one short of the whole text. The result of loading is not checked, since it depends on
    // where the cut falls; g_savedata must be a table in each case.
    for (std::size_t length = 1; length < whole.size(); ++length)
    {
        put_file(whole.substr(0, length), "cut", "1");
        auto cut = script("g_savedata.kept = 1");
        cut->load_savedata(files, mm_string("cut"), 1);
        const std::string kind = check(*cut, "type(g)");
        EXPECT_EQ(kind, "table") << length;
    }
}

TEST_F(playlist_savedata, a_save_that_would_not_read_back_whole_is_refused)
{
    test_kept_log log;
    auto saver = script("g_savedata = {kept = 'x'}");
    EXPECT_FALSE(saved_text(*saver).empty());
    EXPECT_TRUE(log.lines.empty());

    // The file holds a text only up to a zero byte.
    for (const char* change : {"g_savedata.bytes = 'a\\0b'", "g_savedata.bytes = nil\ng_savedata['a\\0b'] = 1"})
    {
        ASSERT_TRUE(saver->run(mm_string(change))) << change;
        // Starts with old text to show that a refusal empties it.
        mm_string text("stale");
        EXPECT_FALSE(saver->write_savedata_text(text)) << change;
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(log.lines, std::vector<std::string>{"data/missions/saver g_savedata: not saved, the file would not "
                                                      "read back whole; the save keeps the data saved before"});
        log.lines.clear();
    }

    // At the memory cap the conversion fails: nothing is written rather than an empty table.
    ASSERT_TRUE(saver->run(mm_string("g_savedata = {n = 1.5, [2.5] = true}")));
    lua_State* lua = saver->lua_state();
    // A full collection first, so that used counts live data and little garbage is left for the
    // conversion to reclaim.
    lua_gc(lua, LUA_GCCOLLECT, 0);
    mm_lua_limits& limits = *lua_limits_of(lua);
    const std::size_t cap = limits.limit;
    // With the cap set to what is in use now, the next allocation that needs more fails. limits is
    // a reference, so this acts on the running state.
    limits.limit = limits.used;
    mm_string text;
    EXPECT_FALSE(saver->write_savedata_text(text));
    mm_document document(mm_document_xml, 1);
    saver->serialise_savedata(document, document.archive);
    // No element at all: an empty one would read back as an empty table and wipe the script's
    // data. Both ways of writing log the refusal, hence the count of 2.
    EXPECT_EQ(document.archive->first_node("g_savedata"), nullptr);
    EXPECT_EQ(log.count("g_savedata: not saved, not enough memory; the save keeps the data saved before"), 2u);

    // The same cap on loading: the table stays as the script made it, and the log says so.
    limits.limit = cap;
    auto loaded = script("g_savedata = {n = 1}");
    put_file(saved_text(*loaded));
    // Collected again, because loading starts from a new amount in use. The two tables hold
    // different n, 1.5 here and 1 in the file, so the check can tell which one stayed.
    lua_gc(saver->lua_state(), LUA_GCCOLLECT, 0);
    limits.limit = limits.used;
    EXPECT_TRUE(saver->load_savedata(files, mm_string("s1"), 3));
    // The cap is lifted before check(), which has to compile and run a chunk of its own.
    limits.limit = cap;
    EXPECT_EQ(check(*saver, "g.n"), "1.5");
    EXPECT_EQ(log.count("g_savedata: not loaded, not enough memory; the script keeps its own table"), 1u);
}

TEST_F(playlist_savedata, a_refused_script_leaves_its_file_out_of_the_save)
{
    c_playlist_script_manager manager;
    for (uint32_t id : {3u, 5u, 8u})
    {
        auto* instance = new c_playlist_script_instance;
        instance->script_id = id;
        // The manager owns the instances from here on.
        manager.instances.push_back_owned(instance);
    }
    // 3 saves, 5 holds what its file could not, 8 has no state.
    for (uint32_t i : {0u, 1u})
    {
        c_playlist_lua_script& host = manager.instances.get(i)->host;
        ASSERT_TRUE(host.open_state());
        // i is the place in the list, not the id: 0 is script 3 and 1 is script 5.
        ASSERT_TRUE(host.run(mm_string(i == 0 ? "g_savedata.n = 1" : "g_savedata.s = 'a\\0b'")));
    }
    mm_queue_owned<game_save_script_data> out;
    manager.write_savedata(out);
    // The refused script and the one without a state give no record, not even an empty one. The
    // record left is named after its script id in decimal.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out.get(0)->name.equals_c_string("3"));
    EXPECT_NE(std::string(out.get(0)->text.c_str()).find("name=\"n\" value=\"1\""), std::string::npos);
}
