#pragma once

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

#include "support/panel_row_texts.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Blocks' property panels on a real drawer, for the build's generated definitions, with
// the game's built-in texts.
class generated_block_panel_test : public properties_builder_test
{
protected:
    void SetUp() override
    {
        properties_builder_test::SetUp();
        audio.init();
        localisation_register_builtin_texts(definition_files);
    }

    // The generated definition of that name, kept in `definition`.
    const component_definition& load_definition(const std::string& name)
    {
        definition = std::make_unique<component_definition>();
        definition->load_file(definition_files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              0, sounds);
        return *definition;
    }

    // The texts of each row of the block's panel from row `first` on.
    std::vector<std::vector<std::string>> panel_rows(c_scene_vehicle_component_base& block, uint32_t first = 0)
    {
        builder.clear(ui.ctx);
        block.populate_properties(ui.ctx, builder);
        frame();
        std::vector<std::vector<std::string>> rows;
        for (uint32_t i = first; i < builder.rows.size(); ++i)
        {
            rows.emplace_back();
            panel_collect_texts(builder.rows.get(i), rows.back());
        }
        return rows;
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    std::unique_ptr<component_definition> definition;
};
