#include "tests/game/app/game/session_peer_journey.h"

#include "support/journey_boat.h"
#include "support/loopback_http_server.h"
#include "support/temp_folder.h"
#include "support/xml_element_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Test peer id 161.
constexpr const char* mission_clicks_id = "161";

// What the author types into the addon's Lua editor: on the first tick the location is
// spawned, and each of its components tells the listener and the chat its type.
std::string harbour_script(int port)
{
    return "spawned = false\n"
           "function onTick(game_ticks)\n"
           "if not spawned then\n"
           "spawned = true\n"
           "server.spawnNamedAddonLocation(\"HARBOUR\")\n"
           "end\n"
           "end\n"
           "function onSpawnAddonComponent(id, name, TYPE_STRING, addon_index)\n"
           "server.httpGet(" +
           std::to_string(port) +
           ", \"/spawned?type=\" .. TYPE_STRING)\n"
           "server.announce(\"harbour\", TYPE_STRING)\n"
           "end";
}

} // namespace

// The driver plays with the X display's own pointer and keyboard: New Game, the wardrobe's
// Complete, Escape and the pause menu's mission editor; the addon named "harbour_test", a
// location on the Starter Base renamed "HARBOUR" and opened, a zone on the pier and the test
// boat on the water by the slipway, the script typed into the Lua editor, the addon saved as
// "harbour_test" and the editor left; back to the title screen, a new game on island12 with
// the saved addon switched on, then Quit. Once the addon runs, its script tells the test's
// listener and the chat of each component it spawned.
TEST(mission_editor_journey_gl, an_addon_built_with_clicks_is_saved_and_runs_in_a_new_game)
{
    test_loopback_http_server listener([](test_loopback_http_server& server, int socket) {
        server.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    });
    test_temp_folder root;
    const std::string script = harbour_script(listener.port());
    std::filesystem::create_directories(root.file("mission"));
    std::ofstream(root.file("mission/mission_script.lua"), std::ios::binary) << script;

    journey_game game(root, "mission", mission_clicks_id, {"mission_clicks"});
    expect_clean_exit(game, "mission_clicks", menu_clicks_deadline);

    // The saved addon: one location with a zone and a vehicle, the typed script, and the
    // vehicle's own copy of the boat's file.
    const std::string addon = game.folder + "/user/data/missions/harbour_test";
    const std::string playlist = game_read_file(addon + "/playlist.xml");
    EXPECT_EQ(xml_element_count(playlist, "l"), 1u) << playlist;
    EXPECT_NE(playlist.find("name=\"HARBOUR\""), std::string::npos) << playlist;
    EXPECT_EQ(xml_element_count(playlist, "c"), 2u) << playlist;
    EXPECT_NE(playlist.find("component_type=\"10\""), std::string::npos) << "the zone\n" << playlist;
    EXPECT_NE(playlist.find("component_type=\"3\""), std::string::npos) << "the vehicle\n" << playlist;
    EXPECT_EQ(game_read_file(addon + "/script.lua"), script);
    std::vector<std::string> vehicle_files;
    if (std::filesystem::is_directory(addon))
        for (const auto& file : std::filesystem::directory_iterator(addon))
            if (file.path().filename().string().rfind("vehicle_", 0) == 0)
                vehicle_files.push_back(file.path().string());
    ASSERT_EQ(vehicle_files.size(), 1u);
    EXPECT_EQ(game_read_file(vehicle_files[0]), game_read_file(journey_boat_path()));

    // The new game ran the addon: the script asked for both components by their types, and
    // the driver found a vehicle within 3 m of where the boat stood in the editor, moved to
    // island12's cell.
    const std::vector<std::string> heads = listener.requests();
    for (const char* type : {"zone", "vehicle"})
    {
        const std::string wanted = std::string("GET /spawned?type=") + type + " ";
        bool asked = false;
        for (const std::string& head : heads)
            asked = asked || head.rfind(wanted, 0) == 0;
        EXPECT_TRUE(asked) << wanted << "was not asked for; " << heads.size() << " requests";
    }
    EXPECT_TRUE(std::filesystem::exists(game.folder + "/mission_vehicle.txt"));

    // The overview's card with island12's map, the location with the dashed zone on the
    // pier and the boat, and the new game with the script's chat lines, as a person judged
    // them, compared where they hold still: the map, the boat's hull (the sea moves from run
    // to run) and the chat.
    struct picture
    {
        const char* shot;
        const char* reference;
    };
    for (const picture p : {picture{"overview", "editors/mission_editor_journey_overview.png"},
                            picture{"location", "editors/mission_editor_journey_location.png"},
                            picture{"game", "editors/mission_editor_journey_game.png"}})
    {
        SCOPED_TRACE(p.shot);
        unsigned width = 0;
        unsigned height = 0;
        const std::vector<uint8_t> shot = half_size_screenshot(game.folder + "/" + p.shot + ".png", width, height);
        ASSERT_FALSE(shot.empty());
        const std::vector<std::pair<int, int>> probes = read_probes(game.folder + "/" + p.shot + "_probes.txt");
        EXPECT_EQ(probes.size(), 1u);
        expect_probes_match(shot, width, height, probes, p.reference);
    }
}
