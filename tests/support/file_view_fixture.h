#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/ui_sprite_registry.h"

#include "support/fake_workshop.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The editor's file panels on a real root over a user folder of the test's own, with the
// Workshop answered by the stand-in. Items for the Workshop live in a folder outside the
// user folder, as installed items do.
class file_view_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        std::filesystem::create_directories(user);
        build_ui_sprite_registry(files, ui.ctx);
        steam_workshop_set_backend(&workshop);
        ASSERT_TRUE(steam_api_init());
    }

    void TearDown() override
    {
        widget_root_test::TearDown();
        steam_api_shutdown();
        steam_workshop_set_backend(nullptr);
    }

    // Writes a file under the user folder with the given write time (seconds since 1970).
    void write_user_file(const std::string& name, int64_t seconds, const std::string& text = "<vehicle/>")
    {
        write_at(user + "/" + name, seconds, text);
    }

    static void write_at(const std::string& path, int64_t seconds, const std::string& text = "<vehicle/>")
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(
                                                   std::chrono::sys_seconds(std::chrono::seconds(seconds))));
    }

    // A subscribed item with the tags, installed (with the given ".xml" files in its folder)
    // unless `files_in_folder` is empty.
    void add_item(uint64_t id, const std::string& tags, const std::vector<std::string>& files_in_folder,
                  uint32_t time_stamp = 500)
    {
        workshop.items.push_back({id, steam_ugc_file_type_community, 0, "Item " + std::to_string(id), "", tags});
        if (files_in_folder.empty())
            return;
        const std::string folder = outside.file("item" + std::to_string(id));
        for (const std::string& name : files_in_folder)
            write_at(folder + "/" + name, 100);
        workshop.installed[id] = {10, folder, time_stamp};
    }

    // Runs the Workshop layer's callbacks until `done` holds, then one UI step.
    void answer_until(const std::function<bool()>& done)
    {
        const auto started = std::chrono::steady_clock::now();
        while (!done() && std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        {
            steam_api_run_callbacks();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        step();
    }

    // The UI commands posted since the last call.
    std::vector<uint32_t> commands_taken()
    {
        std::vector<uint32_t> out;
        for (uint32_t command : ui.commands)
            out.push_back(command);
        ui.commands.clear();
        return out;
    }

    // Clicks the middle of the element, as the player would.
    void click_on(const mm_ui_element& element)
    {
        const mm_vec2 at = corner(element);
        click_at(at.x + element.width / 2.0f, at.y + element.height / 2.0f);
    }

    static std::vector<std::string> names(const c_ui_element_file_grid& grid)
    {
        std::vector<std::string> out;
        for (const c_ui_element_file_thumbnail* tile : grid.entries)
            out.push_back(tile->name.c_str());
        return out;
    }

    static std::vector<std::string> paths(const c_ui_element_file_grid& grid)
    {
        std::vector<std::string> out;
        for (const c_ui_element_file_thumbnail* tile : grid.entries)
            out.push_back(tile->path.c_str());
        return out;
    }

    test_temp_folder root;
    std::string user = root.file("user");
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user};
    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_scoped_env steam_user{"TIDEHOLLOW_STEAM_ID", "76561198000000042"};
    test_temp_folder outside;
    test_fake_workshop workshop;
};
