#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace
{

// A window test run by ctest with a resource file gets one of the test command's displays
// ("id:93,slots:1" names display :93); it draws there instead of on $DISPLAY.
void test_main_take_assigned_display()
{
    const char* assigned = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    if (assigned == nullptr)
        return;
    const std::string text = assigned;
    const size_t start = text.find("id:");
    if (start == std::string::npos)
        return;
    const size_t end = text.find(',', start);
    const std::string id = text.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
    if (!id.empty())
        setenv("DISPLAY", (":" + id).c_str(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    // The game never depends on the user's locale; tests start from the same "C" locale.
    std::setlocale(LC_ALL, "C");
    test_main_take_assigned_display();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
