#pragma once

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_question_box.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/services/c_application_data.h"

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

// Answers every question at once with `yes`, noting what it was asked.
class scripted_question : public mm_question_box
{
public:
    bool yes = false;
    bool default_yes = true;
    std::string title;
    std::string text;
    uint32_t asked = 0;

    void ask(const mm_string& heading, const mm_string& question, bool default_answer, callback_t callback,
             void* user) override
    {
        title = heading.c_str();
        text = question.c_str();
        default_yes = default_answer;
        ++asked;
        callback(user, yes);
    }
    void cancel(void*) override {}
};
