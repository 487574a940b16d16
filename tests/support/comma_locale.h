#pragma once

#include <gtest/gtest.h>

#include <string>

// Enters the de_DE.UTF-8 locale, whose decimal separator is a comma; the reason when the
// machine has no such locale (the test should skip), else the empty text.
std::string test_enter_comma_locale();
// Puts the "C" locale back.
void test_leave_comma_locale();

// Runs each test in a locale whose decimal separator is a comma (de_DE.UTF-8) and puts the
// "C" locale back afterwards. Skips the test where the machine has no such locale.
class test_comma_locale : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};
