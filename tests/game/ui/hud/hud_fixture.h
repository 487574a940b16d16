#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/widget_root_fixture.h"

// The HUD's widgets on a real root with the game's font, the round sprites and the
// built-in texts, driven one UI step at a time.
class test_hud_root : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
    }

    void steps(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            step();
    }
};
