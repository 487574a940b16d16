#pragma once

#include "game/world/addons/c_playlist_script_dispatch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A script dispatch that writes down each callback the world raises, in order, as the
// callback's name with its arguments ("onCharacterSit 12 7 Seat"). `on_call` (when set) runs
// at each callback, for tests that look at the world at that moment.
class recording_script_dispatch : public c_playlist_script_dispatch
{
public:
    void dispatch_on_destroy() override { calls.push_back("onDestroy"); }
    void dispatch_on_player_sit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record("onPlayerSit", peer_id, vehicle_id, seat_name);
    }
    void dispatch_on_player_unsit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record("onPlayerUnsit", peer_id, vehicle_id, seat_name);
    }
    void dispatch_on_character_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record("onCharacterSit", object_id, vehicle_id, seat_name);
    }
    void dispatch_on_character_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record("onCharacterUnsit", object_id, vehicle_id, seat_name);
    }
    void dispatch_on_creature_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record("onCreatureSit", object_id, vehicle_id, seat_name);
    }
    void dispatch_on_creature_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record("onCreatureUnsit", object_id, vehicle_id, seat_name);
    }

    std::vector<std::string> calls;
    std::function<void()> on_call;

private:
    void record(const char* name, uint32_t id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        const char* text = seat_name.c_str();
        calls.push_back(std::string(name) + " " + std::to_string(id) + " " + std::to_string(vehicle_id) + " " +
                        (text != nullptr ? text : ""));
        if (on_call)
            on_call();
    }
};
