/*
 * Lets a test preset a question box's reply, then read back the latest question and the count.
 */
#pragma once

#include "engine/platform/mm_question_box.h"

#include <cstdint>
#include <string>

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
        // Called last, so the callback already finds this question recorded and counted.
        callback(user, yes);
    }
    // Nothing is left to cancel once ask has returned.
    void cancel(void*) override {}
};
