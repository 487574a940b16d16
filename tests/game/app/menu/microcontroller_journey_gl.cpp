#include "tests/game/app/game/session_peer_journey.h"

#include "support/judged_picture.h"
#include "support/temp_folder.h"
#include "support/xml_element_count.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Test peer id 159.
constexpr const char* microcontroller_clicks_id = "159";

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A design file's node of the type, from its "<c type=..." element to that element's end;
// empty without one.
std::string node_of_type(const std::string& text, const std::string& type)
{
    const size_t start = text.find("<c type=\"" + type + "\"");
    if (start == std::string::npos)
        return std::string();
    const size_t end = text.find("</c>", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// An attribute's value in the first element `name` of the text; empty without one.
std::string attribute_of(const std::string& text, const std::string& name, const std::string& attribute)
{
    const size_t element = text.find("<" + name + " ");
    if (element == std::string::npos)
        return std::string();
    const size_t close = text.find('>', element);
    const std::string tag = text.substr(element, close == std::string::npos ? std::string::npos : close - element);
    const std::string key = " " + attribute + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t value = at + key.size();
    return tag.substr(value, tag.find('"', value) - value);
}

} // namespace

// The driver plays the editor with the X display's own pointer and keyboard, on its own copy
// of the game's data: New Game, the wardrobe's Complete and the interact key open the start
// workbench; the toolbar's microcontroller button and LOGIC show the logic grid; a Constant
// Number, a Composite Write (number) and a Lua Script come from the node chooser; drags link
// the constant to the write's first channel and the write to the script's data input; the
// constant's drawer takes 7; "Edit Script", the typed script, Check Errors ("no errors
// detected") and Done; SAVE, the "new" tile, "journey" and Enter; the back button returns to
// the vehicle editor, whose chooser finds "journey" for the block's top face, and SPAWN puts
// the vehicle in the world, where the driver lets its script run. The driver checks each step
// in the running game and exits 0 only when all had their effect.
TEST(microcontroller_journey_gl, a_scripted_design_built_saved_placed_and_run_with_real_clicks)
{
    test_temp_folder root;
    journey_window_size(root, "editor", 960, 540);
    journey_game game(root, "editor", microcontroller_clicks_id, {"microcontroller_clicks"}, std::string(),
                      "detect_leaks=0", true);
    expect_clean_exit(game, "microcontroller_clicks", menu_clicks_deadline);

    const std::string design = game.folder + "/user/data/microprocessors/journey.xml";
    ASSERT_TRUE(std::filesystem::exists(design));
    const std::string text = game_read_file(design);
    for (const char* type : {"type=\"15\"", "type=\"40\"", "type=\"56\""})
        EXPECT_EQ(occurrences(text, type), 1u) << type;
    EXPECT_NE(text.find("mc-journey"), std::string::npos);
    EXPECT_NE(text.find("math.floor(input.getNumber(1))"), std::string::npos);
    // The two links: the write's first value input ("in1"; its composite input is "inc")
    // takes the constant, the script's data input ("in1") the write, and nothing else is wired.
    const std::string constant = node_of_type(text, "15");
    const std::string write = node_of_type(text, "40");
    const std::string lua = node_of_type(text, "56");
    ASSERT_FALSE(attribute_of(constant, "object", "id").empty());
    ASSERT_FALSE(attribute_of(write, "object", "id").empty());
    EXPECT_EQ(attribute_of(write, "in1", "component_id"), attribute_of(constant, "object", "id"));
    EXPECT_EQ(attribute_of(lua, "in1", "component_id"), attribute_of(write, "object", "id"));
    EXPECT_EQ(occurrences(text, "component_id=\""), 2u);
    EXPECT_EQ(attribute_of(constant, "n", "value"), "7");

    std::vector<uint8_t> thumbnail;
    unsigned width = 0;
    unsigned height = 0;
    ASSERT_EQ(lodepng::decode(thumbnail, width, height, game.folder + "/user/data/microprocessors/journey.png"), 0u);
    EXPECT_EQ(width, 512u);
    EXPECT_EQ(height, 512u);

    // The logic view before saving, as a person judged it.
    std::vector<uint8_t> picture;
    ASSERT_EQ(lodepng::decode(picture, width, height, game.folder + "/logic.png"), 0u);
    expect_judged_picture(picture, width, height, "editors/microcontroller_journey_logic.png");

    // The spawned vehicle: the workbench's block and the placed design, which carries the
    // three nodes; only the spawned vehicle runs the script, and it logged the constant.
    const std::string spawned = game_read_file(game.folder + "/spawned_vehicle.xml");
    EXPECT_EQ(xml_element_count(spawned, "c"), 2u + 3u);
    EXPECT_EQ(occurrences(spawned, "<c d=\"microprocessor\">"), 1u);
    EXPECT_EQ(occurrences(spawned, "component_id=\""), 2u);
    EXPECT_NE(spawned.find("mc-journey"), std::string::npos);
    EXPECT_NE(game.process->stderr_text().find("mc-journey 7"), std::string::npos) << game.process->stderr_text();
}
