#pragma once

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/component_definition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The definition files the build writes into the game's data folder, by name, loaded the
// way the library loads them.
class test_generated_definitions : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const char* data = std::getenv("TIDEHOLLOW_DATA");
        ASSERT_NE(data, nullptr);
        for (const auto& file : std::filesystem::directory_iterator(std::string(data) + "/rom/data/definitions"))
            files()[file.path().stem().string()] = file.path().string();
    }

    // Every generated definition: name to full path.
    static std::map<std::string, std::string>& files()
    {
        static std::map<std::string, std::string> found;
        return found;
    }

    // The generated definitions of one block type, told by the type attribute of the file's
    // start tag alone, so that a test of one kind loads none of the others.
    static std::vector<std::string> names_of_type(int32_t type)
    {
        const std::string wanted = " type=\"" + std::to_string(type) + "\"";
        std::vector<std::string> names;
        for (const auto& [name, path] : files())
        {
            std::ifstream file(path);
            std::string head(4096, '\0');
            file.read(head.data(), std::streamsize(head.size()));
            head.resize(size_t(file.gcount()));
            const size_t start = head.find("<definition ");
            const size_t end = head.find('>', start);
            if (start != std::string::npos && end != std::string::npos &&
                head.substr(start, end - start).find(wanted) != std::string::npos)
                names.push_back(name);
        }
        return names;
    }

    std::unique_ptr<component_definition> load(const std::string& name, uint8_t mirror_flags = 0)
    {
        auto definition = std::make_unique<component_definition>();
        definition->load_file(file_system, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              mirror_flags, sounds);
        definition->file_name = mm_string(name.c_str());
        return definition;
    }

    test_generated_definitions() { audio.init(); }

    // The sound buffers need a device (the tests run on OpenAL's null backend), which must
    // outlive them.
    mm_audio audio;
    mm_file_system file_system;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
};
