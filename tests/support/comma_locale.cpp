#include "support/comma_locale.h"

#include <clocale>
#include <cstdio>
#include <string>

void test_comma_locale::SetUp()
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    if (std::string(probe) != "1,5")
        GTEST_SKIP() << "de_DE.UTF-8 does not use a decimal comma here";
}

void test_comma_locale::TearDown()
{
    std::setlocale(LC_ALL, "C");
}
