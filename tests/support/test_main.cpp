#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    // The game never depends on the user's locale; tests start from the same "C" locale.
    std::setlocale(LC_ALL, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
