#pragma once

#include "game/world/addons/c_script_operators_base.h"

#include <cstdint>

class c_scene;
class mm_network_api;

// The game side of the addon scripts' API: what a running script reaches of the world and
// the session. The session's setup points it at its world and network layer and registers it
// as the world's script dispatch. The scripts' callbacks are added as the script host grows;
// until then the world's notices reach no script.
class c_script_operators : public c_script_operators_base
{
public:
    c_script_operators() = default;
    c_script_operators(const c_script_operators&) = delete;
    c_script_operators& operator=(const c_script_operators&) = delete;

    // "onDestroy": no script runs yet to hear it.
    void dispatch_on_destroy() override {}

    // Messages: the scene's UI id counter, commands to every script.
    uint32_t get_map_id() override;
    void command(const mm_string& message) override;

    // Whether the game runs its tutorial; the scripts read and set it.
    uint8_t tutorial_active = 0;
    c_scene* scene = nullptr;
    // The session's network layer; none of the operations reads it.
    mm_network_api* network = nullptr;
};
