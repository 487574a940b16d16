/*
 * Starts addon scripts from a temporary user folder, lets one of them fail, then reloads them all
 * through the operators and checks what the scripts were heard to do. The fixture writes the
 * addons and the autosave files, and the scripts report each callback through server.note, so
 * order and data can be compared as one list. The addons must be written before the library loads
 * them, and the autosave texts before the reload reads them.
 */
#include "support/listening_scripts.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include "engine/foundation/files/mm_user_file.h"

namespace
{

// Scripts whose addons lie in a user folder of the test's own, reloaded from there.
class script_reload : public test_listening_scripts
{
protected:
    test_temp_folder user;
    // Must stay below "user": members are initialised in declaration order, and the value is built
    // from user.path().
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};

    void write_addon(const std::string& name, const std::string& text)
    {
        c_playlist addon;
        addon.name.assign_c_string(name.c_str());
        addon.script.script_text.assign_c_string(text.c_str());
        const mm_string folder(("data/missions/" + name).c_str());
        ASSERT_TRUE(addon.save(platform.file_system, folder, 4));
        scene->career.active_playlists.push_back(folder);
    }

    // What the autosave holds for a script: g_savedata = {n = value}.
    void write_autosave(uint32_t script_id, int value)
    {
        // A separate script host runs the assignment and writes its own savedata, so the file has
        // the form the engine itself produces.
        c_playlist_lua_script saver;
        ASSERT_TRUE(saver.open_state());
        ASSERT_TRUE(saver.run(mm_string(("g_savedata = {n = " + std::to_string(value) + "}").c_str())));
        mm_string text;
        saver.write_savedata_text(text);
        const std::string path = "saves/autosave/script_data/" + std::to_string(script_id) + ".xml";
        ASSERT_TRUE(user_file_write(platform.file_system, mm_string(path.c_str()), text));
    }

    // "runs" is a Lua global raised once per run of the chunk. A reload that kept the old Lua
    // state would report runs 2 instead of 1.
    static std::string counting(const char* name)
    {
        return listener(name, std::string("runs = (runs or 0) + 1\n"
                                          "function onCreate(is_world_create)\n"
                                          "  server.note('") +
                                  name + " onCreate ' .. tostring(is_world_create) .. ' runs ' .. runs ..\n"
                                         "    ' n ' .. tostring(g_savedata.n))\n"
                                         "end\n");
    }
};

} // namespace

TEST_F(script_reload, every_script_is_destroyed_and_comes_back_fresh_with_the_autosaves_data)
{
    write_addon("a", counting("A"));
    // The later definition of onTick replaces the one from the listener text, so B fails on its
    // first tick and no tick of B is heard.
    write_addon("b", counting("B") + "function onTick() error('broken') end\n");
    scene->addon_library.load_from_paths(platform.file_system, scene->career.active_playlists);
    ASSERT_EQ(scene->addon_library.playlists.size(), 2u);
    start_scripts();
    // A saved instance whose folder is no loaded addon's.
    auto* stray = new c_playlist_script_instance;
    stray->script_id = 2;
    stray->path.assign_c_string("data/missions/gone");
    scene->playlist_scripts.instances.push_back_owned(stray);
    tick();
    // The reference is used again after the reload, so the test also needs the instance to be kept
    // and its host reopened in place.
    c_playlist_lua_script& b = scene->playlist_scripts.instances.get(1)->host;
    ASSERT_EQ(b.state, int32_t(playlist_script_tick_failed));
    ASSERT_FALSE(b.error_log.empty());
    EXPECT_EQ(take_heard(), (std::vector<std::string>{"A onCreate true runs 1 n nil", "B onCreate true runs 1 n nil",
                                                      "A onTick 1/integer"}));

    write_autosave(0, 7);
    write_autosave(1, 8);
    operators.reload_scripts(nullptr, &platform);
    EXPECT_EQ(take_heard(), (std::vector<std::string>{"A onDestroy", "B onDestroy", "A onCreate false runs 1 n 7",
                                                      "B onCreate false runs 1 n 8"}));
    EXPECT_EQ(b.state, int32_t(playlist_script_running));
    EXPECT_TRUE(b.error_log.empty());
    EXPECT_EQ(b.errors_reported, 0);
    // The stray instance runs nothing: no text, no callbacks.
    EXPECT_TRUE(scene->playlist_scripts.instances.get(2)->script_text.empty());
}
