#pragma once

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "game/script/c_script_operators.h"
#include "game/script/script_api_tables.h"
#include "game/world/addons/playlist_script_api.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Addon scripts that tell the test every callback they hear, as the scene's script manager
// runs them over the real operators. Each script is an addon held in the scene's list (its
// text in memory, its folder "data/missions/<name>" under store 4) and one instance made
// live by the operators. The scripts' "server" table holds the test's stand-ins of API
// functions: note(text) appends to `heard`, queue_spawn(id) queues a deferred vehicle spawn
// from no player, command(text) raises "onCustomCommand" from no player with both flags,
// and http_get(port, request) is the operators' request.
class test_listening_scripts : public testing::Test
{
protected:
    // Every callback a script hears, as note("<name> <callback> <arguments>").
    static std::string listener(const std::string& name, const std::string& extra = std::string())
    {
        return "local name = '" + name + "'\n"
               "local function show(v)\n"
               "  if math.type(v) then return tostring(v) .. '/' .. math.type(v) end\n"
               "  if type(v) == 'table' then return 'm(' .. tostring(v[13]) .. ',' .. tostring(v[14]) .. ',' ..\n"
               "    tostring(v[15]) .. ')' end\n"
               "  return tostring(v) .. '/' .. type(v)\n"
               "end\n"
               "local function hear(callback)\n"
               "  return function(...)\n"
               "    local args = table.pack(...)\n"
               "    local line = name .. ' ' .. callback\n"
               "    for i = 1, args.n do line = line .. ' ' .. show(args[i]) end\n"
               "    server.note(line)\n"
               "  end\n"
               "end\n"
               "for _, callback in ipairs({'onCreate', 'onDestroy', 'onTick', 'onCustomCommand', 'onChatMessage',\n"
               "  'onPlayerJoin', 'onPlayerLeave', 'onPlayerDie', 'onPlayerRespawn', 'onToggleMap', 'onPlayerSit',\n"
               "  'onPlayerUnsit', 'onCharacterSit', 'onCharacterUnsit', 'onCreatureSit', 'onCreatureUnsit',\n"
               "  'onCharacterPickup', 'onEquipmentPickup', 'onEquipmentDrop', 'onCreaturePickup', 'onVehicleSpawn',\n"
               "  'onVehicleTeleport', 'onVehicleDespawn', 'onVehicleLoad', 'onVehicleUnload', 'onObjectLoad',\n"
               "  'onObjectUnload', 'onVehicleDamaged', 'onButtonPress', 'onSpawnAddonComponent', 'onTsunami',\n"
               "  'onWhirlpool', 'onMeteor', 'onTornado', 'onVolcano', 'onFireExtinguished', 'onForestFireSpawned',\n"
               "  'onForestFireExtinguished', 'onOilSpill', 'httpReply'}) do\n"
               "  _ENV[callback] = hear(callback)\n"
               "end\n" +
               extra;
    }

    void SetUp() override
    {
        script_api_register_tables();
        playlist_script_api_tables tables = playlist_script_api_get_tables();
        tables.server = server_functions;
        playlist_script_api_set_tables(tables);
        current() = this;
        operators.scene = scene.get();
    }

    void TearDown() override
    {
        current() = nullptr;
        script_api_register_tables();
    }

    // An addon of that name with the text, loaded into the scene's list.
    void add_addon(const std::string& name, const std::string& text)
    {
        auto* addon = new c_playlist;
        addon->folder_path.assign_c_string(("data/missions/" + name).c_str());
        addon->file_store = 4;
        addon->name.assign_c_string(name.c_str());
        addon->script.script_text.assign_c_string(text.c_str());
        scene->addon_library.playlists.push_back_owned(addon);
    }

    // One instance per addon of the list, made live as a new world's, then "onCreate".
    void start_scripts()
    {
        c_playlist_script_manager& manager = scene->playlist_scripts;
        for (const c_playlist* addon : scene->addon_library.playlists)
        {
            auto* instance = new c_playlist_script_instance;
            instance->script_id = manager.instances.size();
            instance->path = addon->folder_path;
            instance->store = addon->file_store;
            manager.instances.push_back_owned(instance);
        }
        for (uint32_t i = 0; i < manager.instances.size(); ++i)
            operators.create_instance(nullptr, &platform, *manager.instances.get(i), true, i, mm_string());
        operators.dispatch_on_create(true);
    }

    void tick() { scene->playlist_scripts.tick(platform, session, operators); }

    // The lines heard since the last call.
    std::vector<std::string> take_heard()
    {
        std::vector<std::string> taken;
        taken.swap(heard);
        return taken;
    }

    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    c_script_operators operators;
    mm_platform_base platform;
    mm_network_api session;
    std::vector<std::string> heard;

private:
    static test_listening_scripts*& current()
    {
        static test_listening_scripts* fixture = nullptr;
        return fixture;
    }

    static int note(lua_State* state)
    {
        const char* text = lua_tostring(state, 1);
        if (current() != nullptr)
            current()->heard.emplace_back(text != nullptr ? text : "?");
        return 0;
    }
    static int queue_spawn(lua_State* state)
    {
        if (current() != nullptr)
            current()->scene->playlist_scripts.queue_vehicle_spawn(uint32_t(lua_tointeger(state, 1)),
                                                                   c_playlist_script_manager::no_peer, 0.0, 0.0, 0.0);
        return 0;
    }
    static int command(lua_State* state)
    {
        const char* text = lua_tostring(state, 1);
        if (current() != nullptr)
            current()->operators.dispatch_on_custom_command(mm_string(text != nullptr ? text : ""),
                                                            c_playlist_script_manager::no_peer, true, true);
        return 0;
    }
    static int http_get(lua_State* state)
    {
        const char* request = lua_tostring(state, 2);
        if (current() != nullptr)
            current()->operators.http_get(uint32_t(lua_tointeger(state, 1)), mm_string(request != nullptr ? request : ""));
        return 0;
    }

    static constexpr luaL_Reg server_functions[] = {
        {"note", note}, {"queue_spawn", queue_spawn}, {"command", command}, {"http_get", http_get}, {nullptr, nullptr},
    };
};
