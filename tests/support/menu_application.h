#pragma once

#include "support/p2p_users.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

// What the program has set up by the time its main menu loads, for tests that go from the
// menu into a game session and back: a user and a temporary folder of the test's own, the
// online service with one peer-to-peer user whose network runs, the platform with audio,
// persistent defaults with the tutorial done, and the built-in texts. Torn down in reverse,
// also when a test stops early.
class test_menu_application
{
public:
    explicit test_menu_application(uint64_t p2p_user)
    {
        platform.audio.init();
        data.network.set_p2p(&users.add(p2p_user));
        data.network.start_network();
        data.persistent.reset_to_defaults();
        data.persistent.tutorial_completed = true;
        localisation_register_builtin_texts(platform.file_system);
        localisation_reset_to_builtin(platform.file_system);
    }
    ~test_menu_application()
    {
        data.network.disconnect();
        data.network.shutdown();
        game_settings_get().reset(true);
        steam_api_shutdown();
        platform.audio.shutdown();
    }
    test_menu_application(const test_menu_application&) = delete;
    test_menu_application& operator=(const test_menu_application&) = delete;

private:
    static std::string made_folder(const test_temp_folder& in, const char* name)
    {
        std::filesystem::create_directories(in.file(name));
        return in.file(name);
    }
    static bool start_online_service()
    {
        const bool started = steam_api_init();
        steam_api_run_callbacks();
        return started;
    }

public:
    // In the order of the original set-up: the folders are in place before the platform and
    // the service read them.
    test_temp_folder root;
    test_p2p_users users;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", made_folder(root, "user")};
    test_scoped_env temp_env{"TMPDIR", made_folder(root, "temp")};
    // Checked by the test (a constructor cannot stop it).
    bool steam_ready = start_online_service();
    mm_platform platform;
    c_application_data data;
};

// Runs a state's load or unload on a worker thread, as the application's switch does.
template <class operation_t>
void on_transition_worker(operation_t&& operation)
{
    std::thread worker(operation);
    worker.join();
}
