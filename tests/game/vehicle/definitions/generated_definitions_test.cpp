/*
 * Runs the checks over every generated definition file instead of a few samples. The fixture gives
 * a map from definition name to path and loads a definition by name and mirror flags. One test
 * reads and writes the raw XML without loading any resources, one loads each file in all eight
 * variants, and the last compares the names with the research tree and follows the references
 * between definitions.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/research/build_research_tree.h"

#include "support/definition_files.h"
#include "support/generated_definitions.h"
#include "support/golden_file.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{

using generated_definitions = test_generated_definitions;

// Every sound the definition names, with a buffer the audio device can play.
void expect_sounds_fetched(const component_definition& d)
{
    // The assertion inside leaves only this lambda, so one missing sound does not keep the others
    // from being checked.
    auto expect_playable = [](const c_audio_sound& sound) {
        if (sound.file_name.empty())
            return;
        ASSERT_NE(sound.buffer.get(), nullptr) << sound.file_name.c_str();
        // The pointer alone proves little, since the bank also hands out a buffer for a missing
        // file, one that plays nothing. Only a non-zero device buffer shows that the sound was
        // really read.
        EXPECT_NE(sound.buffer.get()->buffer, 0u) << sound.file_name.c_str();
    };
    for (const c_audio_sound* sound :
         {&d.audio_start, &d.audio_loop, &d.audio_end, &d.audio_start_b, &d.audio_loop_b, &d.audio_end_b})
        expect_playable(*sound);
    // The effects' sounds are checked layer by layer. A layer usually names only some of its
    // three, and the empty ones are passed over.
    for (const c_sfx_definition& effect : d.sfx_definitions)
        for (const c_sfx_layer& layer : effect.layers)
            for (const c_audio_sound* sound : {&layer.start_sound, &layer.loop_sound, &layer.end_sound})
                expect_playable(*sound);
}

// Writes the definition under a root element of its own and prints it in the form the files are
// stored in, so that the result can be compared byte for byte.
std::string printed(component_definition& definition)
{
    mm_xml_archive archive(true);
    archive.serialise_child_with(&archive, "definition", false, [&definition](mm_xml_archive& a, mm_xml_node* node) {
        definition.serialise_xml(a, node);
    });
    mm_string text;
    archive.print(text, true);
    return std::string(text.c_str(), text.length);
}

TEST_F(generated_definitions, every_file_reads_to_a_record_that_writes_it_back_byte_for_byte)
{
    // Without files the loop would check nothing and the test would pass.
    ASSERT_FALSE(files().empty());
    // The text of a record that nothing has touched, kept as the measure for the resets below.
    const std::string fresh = definition_xml(*std::make_unique<component_definition>());
    for (const auto& [name, path] : files())
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(std::filesystem::path(path).extension(), ".xml");
        const std::string text = test_read_file(path);
        mm_xml_archive archive(false);
        ASSERT_TRUE(archive.parse(mm_string(text.c_str())));
        auto definition = std::make_unique<component_definition>();
        definition->serialise_xml(archive, archive.child_element(&archive, "definition"));
        // Equality of bytes covers the order of keys, the form of numbers and which defaults are
        // left out, so a key the record does not know would show up here as missing text.
        EXPECT_EQ(printed(*definition), text);

        // Whatever a file set, a reset gives the initial state back.
        definition->reset();
        // A field that the reset forgets shows up as soon as one file sets it to something other
        // than its default.
        EXPECT_EQ(definition_xml(*definition), fresh);
    }
}

TEST_F(generated_definitions, every_definition_loads_in_all_eight_variants_with_its_sounds)
{
    for (const auto& [name, path] : files())
    {
        SCOPED_TRACE(name);
        // The unmirrored variant is the reference for the seven others.
        std::unique_ptr<component_definition> plain = load(name, 0);
        ASSERT_NE(plain->collision_shape, nullptr);
        EXPECT_FALSE(plain->voxels.empty());
        expect_sounds_fetched(*plain);
        // 1 to 7 are all the combinations of the three mirror bits.
        for (uint8_t flags = 1; flags < 8; ++flags)
        {
            std::unique_ptr<component_definition> mirrored = load(name, flags);
            EXPECT_EQ(mirrored->mirror_flags, flags);
            // Mirroring may move and turn voxels and surfaces but must neither add nor drop any.
            EXPECT_EQ(mirrored->voxels.size(), plain->voxels.size());
            EXPECT_EQ(mirrored->surfaces.size(), plain->surfaces.size());
            ASSERT_NE(mirrored->collision_shape, nullptr);
            expect_sounds_fetched(*mirrored);
        }
    }
}

TEST_F(generated_definitions, the_set_covers_the_research_tree_and_the_names_the_game_uses)
{
    component_definition_library library;
    build_research_tree(library);
    // A set, so that a component found at several nodes counts once and 653 is the number of
    // different names.
    std::set<std::string> tree_names;
    for (const research_tree_node* node : library.nodes)
    {
        // Nodes of other kinds carry names that are not definitions.
        if (node->kind == research_node_kind_component)
            tree_names.insert(node->name.c_str());
    }
    EXPECT_EQ(tree_names.size(), 653u);
    for (const std::string& name : tree_names)
        EXPECT_EQ(files().count(name), 1u) << name;

    // The storage blocks of the equipment items that the tree does not unlock.
    for (const char* name : {"inventory_outfit_firefighting", "inventory_equipment_coal", "inventory_equipment_glowstick",
                             "inventory_equipment_dog_whistle"})
        EXPECT_EQ(files().count(name), 1u) << name;

    // The position in this list is the expected block_type, one less than the number in the name:
    // "05_wedge_2" stands at index 4 and must have block type 4.
    const char* const blocks[] = {"01_block",          "02_wedge",          "03_pyramid",       "04_invpyramid",
                                  "05_wedge_2",        "06_pyramid_2",      "07_invpyramid_2",  "08_wedge_4",
                                  "09_pyramid_4",      "10_invpyramid_4",   "11_pyramid_2x2",   "12_pyramid_2x4",
                                  "13_pyramid_4x4",    "14_invpyramid_2x2", "15_invpyramid_2x4", "16_invpyramid_4x4"};
    for (int32_t block_type = 0; block_type < 16; ++block_type)
    {
        SCOPED_TRACE(blocks[block_type]);
        std::unique_ptr<component_definition> block = load(blocks[block_type], 0);
        EXPECT_EQ(block->type, 0);
        EXPECT_EQ(block->block_type, block_type);
        EXPECT_FALSE(block->surfaces.empty());
    }
    EXPECT_EQ(load("microprocessor", 0)->type, 37);

    // The storage block of an item carries the sounds the item plays.
    for (const auto& [name, path] : files())
    {
        std::unique_ptr<component_definition> definition = load(name, 0);
        // Only definitions of type 32 that name an item are held to this; an item of 0 is skipped.
        if (definition->type != 32 || definition->inventory_default_item == 0)
            continue;
        // All three effects must be present, whether or not the item makes use of each.
        for (const char* effect : {"swap", "primary", "secondary"})
            EXPECT_NE(definition->find_sfx_definition(mm_string(effect)), nullptr) << name << " " << effect;
    }

    // Every multibody parent names a child part that exists and is marked as a child.
    for (const auto& [name, path] : files())
    {
        std::unique_ptr<component_definition> definition = load(name, 0);
        if (!definition->is_multibody_parent())
            continue;
        SCOPED_TRACE(name);
        const std::string child(definition->child_name.c_str());
        // Fatal, because the next line loads the child by this name and reads its flags.
        ASSERT_EQ(files().count(child), 1u) << child;
        EXPECT_TRUE(load(child, 0)->flags & component_definition::flag_multibody_child);
    }
}

} // namespace
