#pragma once

#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"

#include "support/data_folder.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/widget_root_fixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// The addon selector on a real root, with a user folder and a read-only data folder of the
// test's own (made after the root took the build's font) and the built-in texts.
class test_addon_selector : public widget_root_test
{
protected:
    using entry_t = c_ui_env_mod_selector::playlist_list::playlist;

    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        data = std::make_unique<test_data_folder>();
        selector = screen->add_child(ui.ctx, new c_ui_env_mod_selector(0.0f, 0.0f, 2.4f, 1.8f, 4));
        selector->set_shown(true, true);
    }

    void TearDown() override
    {
        widget_root_test::TearDown();
        data.reset();
    }

    static std::string playlist_xml(const std::string& name)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist folder_path=\"\" name=\"" + name + "\"/>\n";
    }

    // An addon folder of the game's data or of the user's, with its playlist and script.
    void put_addon(bool rom, const std::string& folder, const std::string& name, const std::string& script = "")
    {
        const std::string base = (rom ? data->file("rom") : user.path()) + "/data/missions/" + folder;
        std::filesystem::create_directories(base);
        if (!name.empty())
            std::ofstream(base + "/playlist.xml", std::ios::binary) << playlist_xml(name);
        if (!script.empty())
            std::ofstream(base + "/script.lua", std::ios::binary) << script;
    }

    void rescan() { selector->refresh_list(platform, ui.ctx, true); }

    c_ui_env_mod_selector::playlist_list::tab& tab(uint32_t index) { return *selector->list->tabs[index]; }

    entry_t* find(uint32_t index, const char* path)
    {
        for (c_ui_element_composite_ext* item : tab(index).entries->items)
            if (static_cast<entry_t*>(item)->path.equals_c_string(path))
                return static_cast<entry_t*>(item);
        return nullptr;
    }

    // The names of the listed entries of a tab, in order, each followed by ";".
    std::string listed(uint32_t index)
    {
        std::string out;
        for (c_ui_element_composite_ext* item : tab(index).entries->items)
        {
            const auto* entry = static_cast<entry_t*>(item);
            if (entry->listed)
                out += std::string(entry->name.c_str()) + ";";
        }
        return out;
    }

    void type_search(const char* text)
    {
        selector->search_box->content->set_text(ui.ctx, mm_string(text));
        step();
    }

    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    std::unique_ptr<test_data_folder> data;
    c_ui_env_mod_selector* selector = nullptr;
};
