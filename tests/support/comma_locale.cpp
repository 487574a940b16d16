/*
 * Switches the process to a comma-decimal locale around each test, skipping the test when
 * formatting does not follow it.
 */
#include "support/comma_locale.h"

#include <clocale>
#include <cstdio>
#include <string>

std::string test_enter_comma_locale()
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        return "de_DE.UTF-8 is not generated on this machine";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // This return leaves the locale set; gtest still runs TearDown after a skip, which restores
    // "C".
    if (std::string(probe) != "1,5")
        return "de_DE.UTF-8 does not use a decimal comma here";
    return {};
}

void test_leave_comma_locale()
{
    std::setlocale(LC_ALL, "C");
}

void test_comma_locale::SetUp()
{
    const std::string missing = test_enter_comma_locale();
    if (!missing.empty())
        GTEST_SKIP() << missing;
}

void test_comma_locale::TearDown()
{
    test_leave_comma_locale();
}
