#pragma once

#include "support/addon_script_host.h"
#include "support/host_flag.h"
#include "support/loopback_game_session.h"

#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "game/script/c_script_operators.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The game's script operators with the callbacks they raise written down, as the scripts'
// dispatch (built elsewhere) would hear them. "onPlayerDie" also sets the script's global
// `died_peer`, so a script can see that the callback came before its call returned.
class test_world_script_operators : public c_script_operators
{
public:
    std::vector<std::string> calls;
    lua_State* script_state = nullptr;

    void dispatch_on_player_die(uint64_t, const mm_string&, uint16_t peer_id, bool, bool) override
    {
        calls.push_back("onPlayerDie " + std::to_string(peer_id));
        if (script_state != nullptr)
        {
            lua_pushinteger(script_state, peer_id);
            lua_setglobal(script_state, "died_peer");
        }
    }
    void dispatch_on_tsunami(const mm_mat4_f64& transform, float magnitude) override
    {
        note("onTsunami", transform, magnitude);
    }
    void dispatch_on_whirlpool(const mm_mat4_f64& transform, float magnitude) override
    {
        note("onWhirlpool", transform, magnitude);
    }
    void dispatch_on_meteor(const mm_mat4_f64& transform, float magnitude) override
    {
        note("onMeteor", transform, magnitude);
    }
    void dispatch_on_tornado(const mm_mat4_f64& transform) override { note("onTornado", transform, 0.0f); }
    void dispatch_on_volcano(const mm_mat4_f64& transform) override { note("onVolcano", transform, 0.0f); }

private:
    void note(const char* name, const mm_mat4_f64& transform, float magnitude)
    {
        const mm_vec3_f64& at = math_mat4_f64_translation(transform);
        char text[160];
        std::snprintf(text, sizeof(text), "%s %g %g %g %g", name, at.x, at.y, at.z, double(magnitude));
        calls.push_back(text);
    }
};

// An addon script over the real operators of a bare world, hosted with one client joined over
// loopback; every player's event list of the current server tick is open, the host's own
// first, as the server tick opens them.
class world_script_api_test : public testing::Test
{
protected:
    host_flag hosting{true};
    test_loopback_game_session session{0x1600000000000001ull, 0x1600000000000002ull};
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    test_world_script_operators operators;
    std::unique_ptr<c_playlist_lua_script> script;
    uint32_t network_tick = 0;

    void SetUp() override
    {
        ASSERT_TRUE(session.join());
        operators.scene = scene.get();
        operators.network = &session.host_api;
        script = test_addon_script("");
        script->api_context.operators = &operators;
        script->api_context.application_data = &session.host_application;
        operators.script_state = script->lua_state();
        open_updates();
    }

    void TearDown() override
    {
        for (c_network_peer* peer : session.host_api.joined_peers)
            peer->current_update = nullptr;
    }

    // A new server tick: fresh, empty event lists.
    void open_updates()
    {
        ++network_tick;
        for (c_network_peer* peer : session.host_api.joined_peers)
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(network_tick, 0);
    }

    // Runs the chunk in the script's state: "" when it ran, else its last error line.
    std::string run(const std::string& source)
    {
        script->error_log.clear();
        script->state = playlist_script_running;
        if (script->run(mm_string(source.c_str())))
            return "";
        const std::string error = test_addon_last_error(*script);
        return error.empty() ? "failed" : error;
    }

    std::string global(const char* name) { return test_addon_global(*script, name); }

    double number(const char* name)
    {
        lua_State* lua = script->lua_state();
        lua_getglobal(lua, name);
        const double value = lua_tonumber(lua, -1);
        lua_pop(lua, 1);
        return value;
    }

    // The events of the type in each player's list of this tick, the host's own player first.
    template <class event_t>
    std::vector<std::vector<const event_t*>> received() const
    {
        std::vector<std::vector<const event_t*>> lists;
        for (c_network_peer* peer : session.host_api.joined_peers)
        {
            std::vector<const event_t*> found;
            for (c_server_to_client_event* event : peer->current_update->events.events)
                if (auto* typed = dynamic_cast<const event_t*>(event))
                    found.push_back(typed);
            lists.push_back(found);
        }
        return lists;
    }

    template <class event_t>
    std::vector<size_t> counts() const
    {
        std::vector<size_t> sizes;
        for (const auto& list : received<event_t>())
            sizes.push_back(list.size());
        return sizes;
    }
};
