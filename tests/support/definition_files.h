#pragma once

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "support/data_folder.h"

#include <memory>
#include <string>

// The eight mirror variants of one definition, by mirror flags, as the library links them
// (variant 0 holds the meshes the others draw).
using test_definition_variants = component_definition* const*;

// Component definitions loaded from real files: a data folder of the test's own, whose
// "rom/data/definitions/" takes the test's files.
class test_definition_files : public test_data_files
{
protected:
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    // Goes before the manager it released its meshes through.
    component_definition_library library;

    // Writes "data/definitions/<name>.xml" and loads it in the variant of the mirror flags.
    std::unique_ptr<component_definition> load(const std::string& xml, uint8_t mirror_flags = 0,
                                               const std::string& name = "fixture")
    {
        put("rom/data/definitions/" + name + ".xml", xml);
        return load_existing(name, mirror_flags);
    }

    // Writes the file and loads all eight variants through the library, which keeps them.
    test_definition_variants load_variants(const std::string& xml, const std::string& name = "fixture")
    {
        put("rom/data/definitions/" + name + ".xml", xml);
        return library.load_definition(m_files, resources, mm_string(name.c_str()), sounds)->variants;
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
