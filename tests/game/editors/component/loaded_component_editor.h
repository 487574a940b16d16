#pragma once

#include "engine/platform/mm_platform.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/services/c_application_data.h"

#include "support/scripted_question.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A component editor loaded over the build's data, without a GL context, and unloaded
// after the test.
class loaded_component_editor : public ::testing::Test
{
protected:
    mm_platform platform;
    c_application_data data;
    std::unique_ptr<c_application_state_component_editor> editor =
        std::make_unique<c_application_state_component_editor>();

    void SetUp() override { editor->load(platform, data); }
    void TearDown() override
    {
        editor->unload(platform, data);
        editor->after_unload();
    }
};
