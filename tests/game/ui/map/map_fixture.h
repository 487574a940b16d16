#pragma once

#include "engine/ui/mm_ui_element.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/widget_root_fixture.h"

#include <vector>

// The map's widgets on a real root with the game's font, the round sprites and the
// built-in texts, driven one UI step at a time; the game settings come back after each test.
class test_map_root : public widget_root_test
{
protected:
    void SetUp() override
    {
        saved_settings = game_settings_get();
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
    }

    void TearDown() override
    {
        widget_root_test::TearDown();
        game_settings_get() = saved_settings;
    }

    void steps(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            step();
    }

    // Clicks the middle of the element.
    void click(const mm_ui_element& e)
    {
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
    }

    // The commands queued since the last call, in order.
    std::vector<uint32_t> take_commands()
    {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < ui.commands.size(); ++i)
            out.push_back(ui.commands.get(i));
        ui.commands.clear();
        return out;
    }

    game_settings saved_settings;
};
