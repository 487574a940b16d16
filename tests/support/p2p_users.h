#pragma once

#include "support/temp_folder.h"

#include "engine/platform/mm_steam_networking.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Peer-to-peer users of one test: their ports are recorded in a folder of the test's own,
// so tests running side by side never see each other's users.
class test_p2p_users
{
public:
    // A new user with its own port; owned here.
    mm_steam_networking& add(uint64_t id)
    {
        m_users.push_back(std::make_unique<mm_steam_networking>(id, registry_folder()));
        return *m_users.back();
    }
    // The user added with `id`.
    mm_steam_networking& user(uint64_t id)
    {
        for (auto& each : m_users)
        {
            if (each->local_id() == id)
                return *each;
        }
        throw std::out_of_range("no such user");
    }
    // Delivers every user's callbacks.
    void run_callbacks()
    {
        for (auto& user : m_users)
            user->run_callbacks();
    }
    std::string registry_folder() const { return m_folder.path() + "/"; }

private:
    test_temp_folder m_folder;
    std::vector<std::unique_ptr<mm_steam_networking>> m_users;
};
