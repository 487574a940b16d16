#include "tests/game/app/game/session_peer_journey.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Test peer ids 163, 165 and 169.
constexpr const char* drive_built_id = "163";
constexpr const char* drive_preset_id = "165";
constexpr const char* drive_joined_id = "169";

// The drives judge no picture: a small window at the lowest settings, and a hotbar holding the
// built car's pieces in slots 1 to 5 (a player's "save.xml" from before the first game).
void prepare_drive_user(const test_temp_folder& root, const std::string& name)
{
    journey_lowest_settings(root, name);
    std::ofstream save(root.file(name + "/user/save.xml"));
    save << "<?xml version=\"1.0\"?>\n<save_data data_version=\"5\"><editor_preferences><hotbar_slots size=\"10\">";
    for (const char* slot : {"01_block", "wheel_medium", "motor_small", "battery_small", "seat", "", "", "", "", ""})
        save << "<slot value=\"" << slot << "\"/>";
    save << "</hotbar_slots></editor_preferences></save_data>\n";
}

// The driver's "drive.txt": each line a name and numbers.
std::map<std::string, std::vector<double>> read_drive_note(const std::string& path)
{
    std::map<std::string, std::vector<double>> note;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string name;
        words >> name;
        double v = 0.0;
        while (words >> v)
            note[name].push_back(v);
    }
    return note;
}

// The saved world's place of the vehicle's main body: the position of the body's physics
// transform in its state file.
std::vector<double> saved_body_position(const std::string& state, int body)
{
    const size_t at = state.find("<b_" + std::to_string(body) + ">");
    const size_t physics = at != std::string::npos ? state.find("<physics>", at) : std::string::npos;
    const size_t pos = physics != std::string::npos ? state.find("<pos ", physics) : std::string::npos;
    if (pos == std::string::npos)
        return {};
    const std::string element = state.substr(pos, state.find('>', pos) - pos);
    std::vector<double> out;
    for (const char* axis : {" x=\"", " y=\"", " z=\""})
    {
        const size_t value = element.find(axis);
        if (value == std::string::npos)
            return {};
        out.push_back(std::strtod(element.c_str() + value + 4, nullptr));
    }
    return out;
}

// The vehicle stood at least `length` ahead of where it rested before the drive, along the
// seat's forward axis, in the world the pause menu saved.
void expect_driven(const journey_game& game, double length)
{
    const auto note = read_drive_note(game.folder + "/drive.txt");
    for (const char* key : {"vehicle", "body", "rest", "forward"})
        ASSERT_EQ(note.count(key), 1u) << key;
    const std::vector<double>& rest = note.at("rest");
    const std::vector<double>& forward = note.at("forward");
    ASSERT_EQ(rest.size(), 3u);
    ASSERT_EQ(forward.size(), 3u);
    const std::string state = game_read_file(game.folder + "/user/saves/journey_drive/vehicles/" +
                                             std::to_string(int(note.at("vehicle").at(0))) + "_state.xml");
    const std::vector<double> saved = saved_body_position(state, int(note.at("body").at(0)));
    ASSERT_EQ(saved.size(), 3u) << state.substr(0, 2000);
    double along = 0.0;
    for (int i = 0; i < 3; ++i)
        along += (saved[i] - rest[i]) * forward[i];
    EXPECT_GE(along, length) << "saved at " << saved[0] << " " << saved[1] << " " << saved[2];
}

} // namespace

// The driver plays with the X display's own pointer and keyboard: New Game, the wardrobe's
// Complete and the interact key at the start workbench; then in the editor a frame of ten
// blocks, a seat on it, four wheels under it, a motor beside each rear wheel and a battery, all
// clicked from the hotbar with the camera orbited by right-button drags, and in the logic view
// the seat's forward axis wired to both throttles and the battery to both motors; SPAWN. In the
// world the character turns to the seat, walks to it, sits with F, holds W, stands up with F
// and saves the game from the pause menu; then back to the menu and out.
TEST(drive_journey_gl, a_car_built_with_clicks_drives_forward_from_its_seat)
{
    test_temp_folder root;
    prepare_drive_user(root, "built");
    journey_game game(root, "built", drive_built_id, {"drive_built"});
    expect_clean_exit(game, "drive_built", menu_clicks_deadline);
    // The frame is five blocks across.
    expect_driven(game, 1.25);
}

// A newcomer's car, clicked together without a turn key: the frame, the battery and the seat on
// top; ahead a wheel under each rail's end and a motor clicked on each wheel's axle face, behind
// a motor under each end of the frame's row and a wheel clicked on each motor's shaft face (each
// preview marking the end joined before its click). A spare wheel and a spare seat on top: the
// seat and the spare wheel painted with a click each, the spare wheel and seat erased with a
// click each. In the logic view the seat's Axis 2 goes to the four throttles and the battery to
// the four motors; before SPAWN no motor or wheel warns. Then sit, hold W, stand up, save.
TEST(drive_journey_gl, a_car_clicked_together_without_turning_a_piece_drives_forward)
{
    test_temp_folder root;
    prepare_drive_user(root, "joined");
    journey_game game(root, "joined", drive_joined_id, {"drive_joined"});
    expect_clean_exit(game, "drive_joined", menu_clicks_deadline);
    // The car is five blocks long.
    expect_driven(game, 1.25);
}

// The same with the preset Field Buggy: LOAD, the presets' tab, the Field Buggy, SPAWN, sit,
// drive, stand up, save.
TEST(drive_journey_gl, the_preset_field_buggy_drives_forward_from_its_seat)
{
    test_temp_folder root;
    prepare_drive_user(root, "preset");
    journey_game game(root, "preset", drive_preset_id, {"drive_preset"});
    expect_clean_exit(game, "drive_preset", menu_clicks_deadline);
    // The buggy is twelve blocks long.
    expect_driven(game, 3.0);
}
