#pragma once

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/foundation/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/component_definition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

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
