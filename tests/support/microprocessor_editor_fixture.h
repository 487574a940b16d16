#pragma once

#include "game/editors/microcontroller/c_microprocessor_editor.h"
#include "game/services/settings/c_persistent_data.h"

#include "tests/support/vehicle_editor_fixture.h"

#include <vector>

// The vehicle editor on the generated definitions with its microcontroller sub-editor made
// and created on the editor's UI, as the game does it; `hotbar_texts` are the stored hotbar
// texts the sub-editor's create reads.
class microprocessor_editor_test : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        c_editor_preferences& preferences = data.persistent.editor_preferences;
        for (uint32_t i = 0; i < c_editor_preferences::hotbar_slot_count; ++i)
            preferences.microprocessor_hotbar_slots[i] = mm_string();
        uint32_t slot = 0;
        for (const char* text : hotbar_texts())
            preferences.microprocessor_hotbar_slots[slot++] = mm_string(text);
        sub_editor.construct(deferred, gpu, data, nullptr, nullptr, editor->ui);
        sub_editor.create(world().platform, *editor, preferences, nullptr);
    }

    void TearDown() override
    {
        sub_editor.release_resources();
        vehicle_editor_test::TearDown();
    }

    virtual std::vector<const char*> hotbar_texts() const { return {}; }

    mm_ui_context& ctx() { return editor->ui.ctx; }

    c_microprocessor_editor sub_editor;
};
