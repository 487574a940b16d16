#pragma once

#include <gtest/gtest.h>

// Runs each test in a locale whose decimal separator is a comma (de_DE.UTF-8) and puts the
// "C" locale back afterwards. Skips the test where the machine has no such locale.
class test_comma_locale : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};
