#pragma once

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/component_definition.h"

#include "support/data_folder.h"

#include <array>
#include <memory>
#include <string>

// The eight mirror variants of one definition file, each knowing the others as the library
// links them (variant 0 holds the meshes the others draw).
using test_definition_variants = std::array<std::unique_ptr<component_definition>, 8>;

inline test_definition_variants test_load_definition_variants(mm_file_system& files, const std::string& name,
                                                              c_resource_manager_deferred& resources,
                                                              c_audio_sound_bank& sounds)
{
    test_definition_variants variants;
    for (uint8_t flags = 0; flags < 8; ++flags)
    {
        variants[flags] = std::make_unique<component_definition>();
        variants[flags]->load_file(files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources, flags,
                                   sounds);
        variants[flags]->file_name = mm_string(name.c_str());
    }
    for (auto& variant : variants)
        for (uint8_t flags = 0; flags < 8; ++flags)
            variant->variants[flags] = variants[flags].get();
    return variants;
}

// Component definitions loaded from real files: a data folder of the test's own, whose
// "rom/data/definitions/" takes the test's files.
class test_definition_files : public test_data_files
{
protected:
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;

    // Writes "data/definitions/<name>.xml" and loads it in the variant of the mirror flags.
    std::unique_ptr<component_definition> load(const std::string& xml, uint8_t mirror_flags = 0,
                                               const std::string& name = "fixture")
    {
        put("rom/data/definitions/" + name + ".xml", xml);
        return load_existing(name, mirror_flags);
    }

    // Writes the file and loads all eight variants.
    test_definition_variants load_variants(const std::string& xml, const std::string& name = "fixture")
    {
        put("rom/data/definitions/" + name + ".xml", xml);
        return test_load_definition_variants(m_files, name, resources, sounds);
    }

    std::unique_ptr<component_definition> load_existing(const std::string& name, uint8_t mirror_flags = 0)
    {
        auto definition = std::make_unique<component_definition>();
        definition->load_file(m_files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              mirror_flags, sounds);
        // As the library does once a file is loaded.
        definition->file_name = mm_string(name.c_str());
        return definition;
    }
};

// The definition written as a file would hold it, on one line, without the declaration.
inline std::string definition_xml(component_definition& definition)
{
    mm_xml_archive archive(true);
    archive.serialise_child_with(&archive, "definition", false, [&definition](mm_xml_archive& a, mm_xml_node* element) {
        definition.serialise_xml(a, element);
    });
    mm_string out;
    archive.print(out, false);
    std::string text(out.c_str(), out.length);
    std::size_t start = text.find("?>");
    return start == std::string::npos ? text : text.substr(start + 2);
}
