#pragma once

#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/foundation/files/mm_data_directory.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/data_folder.h"
#include "support/gl/gl_context.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

// The build's "rom/" in a data folder of the test's own, by hard links (the read-only data
// is opened without following links out of it, and every write renames a new file over
// the old one, so the build's files stay as they are). Of the tiles only those a test
// names are there; the developer asset folder is a temporary folder of its own.
struct tile_editor_data
{
    std::filesystem::path built = std::filesystem::path(data_directory().c_str());
    test_data_folder folder;
    test_temp_folder assets;
    test_scoped_env assets_env{"TIDEHOLLOW_ASSETS_DIR", assets.path()};

    tile_editor_data()
    {
        folder.link_previous("system");
        const std::filesystem::path rom = folder.file("rom");
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(built / "rom"))
            if (entry.path().filename() != "data")
                link_tree(entry.path(), rom / entry.path().filename());
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(built / "rom/data"))
            if (entry.path().filename() != "tiles")
                link_tree(entry.path(), rom / "data" / entry.path().filename());
        std::filesystem::create_directories(rom / "data/tiles");
    }

    static void link_tree(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy(from, to,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links);
    }

    // The build's tile `name` with its trees and map.
    void add_tile(const std::string& name) const
    {
        for (const char* suffix : {".xml", "_instances.xml", "_map_geometry.bin"})
            link_tree(built / "rom/data/tiles" / (name + suffix), rom_file("data/tiles/" + name + suffix));
    }

    std::filesystem::path rom_file(const std::string& relative) const { return folder.file("rom/" + relative); }
    std::filesystem::path asset_file(const std::string& relative) const { return assets.file(relative); }

    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// The tile editor loaded as the game loads it (on a worker, its GPU work on the main
// thread) over `tile_editor_data`, unloaded after the test; saves bake with GL.
class loaded_tile_editor : public gl_test
{
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        saved_settings = game_settings_get();
        platform.window_width = platform.framebuffer_width = 640;
        platform.window_height = platform.framebuffer_height = 360;
        std::thread([this] { editor->load(platform, data); }).join();
        editor->resource_manager.create_pending(platform.file_system);
    }
    void TearDown() override
    {
        editor->definition.release_world_resources(&editor->deferred, &editor->physics, &editor->ladders);
        std::thread([this] { editor->unload(platform, data); }).join();
        editor->after_unload();
        editor.reset();
        game_settings_get() = saved_settings;
        gl_test::TearDown();
    }

    // The tile `name` of the data folder in the editor, as Load leaves it.
    void open(const std::string& name)
    {
        editor->file_name_box->set_text(mm_string(name.c_str()));
        editor->bound_scene(platform);
        editor->replace_tile(platform, mm_string(("data/tiles/" + name + ".xml").c_str()));
        step();
    }
    // The overlay's codes as one fixed step runs them, then the frame's own work.
    void command(std::initializer_list<uint32_t> codes)
    {
        for (uint32_t code : codes)
            editor->dev_ui.events.push_back(code);
        step();
    }
    void step()
    {
        editor->update_fixed(platform, data);
        editor->resource_manager.flush_and_release(platform.file_system);
    }
    std::string name_box() const { return editor->file_name_box->text.c_str(); }

    tile_editor_data files;
    game_settings saved_settings;
    mm_platform platform;
    c_application_data data;
    std::unique_ptr<c_application_state_tile_editor> editor = std::make_unique<c_application_state_tile_editor>();
};
