#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <ctime>

// The rules of the current game: a game-mode part (day length, start island, money,
// creative and cheat switches, what the host allows), a difficulty part (camera, damage,
// creatures, money, travel, map markers) and the seasonal flags. One process-wide record:
// the menus write it before a game starts and a loaded save overwrites it; while a game
// runs it is only read, so its fields are not locked.
class game_settings
{
public:
    // The rules a world is created with. Members start at the constructor's values, which
    // are not all the saved form's absence values (day length 30, sunset 0.79 there).
    struct game_mode
    {
        uint32_t day_night_length = 60;
        float sunrise = 0.25f;
        float sunset = 0.791f;
        bool infinite_money = false;
        bool unlock_all_islands = false;
        bool creative_menu = false;
        mm_string base_island{"data/tiles/island12.xml"};
        // The start island of the second continent; copied with the part, never saved or
        // sent.
        mm_string second_base_island{"data/tiles/arid_island_5_14.xml"};
        bool despawn_on_leave = false;
        bool unlock_all_components = true;
        bool host_lock = true;
        bool infinite_batteries = false;
        bool infinite_fuel = false;
        bool engine_overheating = true;
        bool ceasefire = false;
        bool infinite_ammo = false;
        bool no_clip = false;
        bool dev_goto = false;
        bool vehicle_spawning = true;
        bool photo_mode = true;
        bool respawning = true;
        bool cleanup_vehicle = false;
        bool clear_fow = false;
        bool override_weather = false;
        bool override_time = false;
        bool override_wind = false;

        // XML: attributes, each left out when it equals its absence value. Binary: every
        // field in key order, whatever its value.
        void serialise(mm_document& document, mm_xml_node* node);
    };

    // Members start at the reset values.
    struct difficulty
    {
        bool third_person = true;
        bool third_person_vehicle = true;
        bool vehicle_damage = false;
        bool player_damage = false;
        bool npc_damage = false;
        bool sharks = false;
        bool megalodon = false;
        bool lightning = true;
        bool teleport_vehicle = true;
        bool fast_travel = true;
        bool rogue_mode = false;
        bool auto_refuel = true;
        uint32_t starting_currency = 30000;
        bool map_show_players = false;
        bool map_show_vehicles = false;
        bool show_3d_waypoints = false;
        bool show_name_plates = true;

        // As the game-mode part's. "megalodon" is absent when it equals "sharks", so a file
        // without it takes the sharks setting.
        void serialise(mm_document& document, mm_xml_node* node);
    };

    // Seconds since 1970 (UTC); tests put a fixed date in place of the clock.
    using date_source = int64_t (*)();

    // Bit 0: 24 October to 1 November. Bit 1: 8 to 31 December. By the UTC date.
    static constexpr uint8_t season_halloween = 1;
    static constexpr uint8_t season_christmas = 2;

    game_mode game_mode_settings;
    difficulty difficulty_settings;
    uint8_t season_flags = 0;

    // Both parts back to their constructor and reset values; with `recompute_season`, the
    // season flags from the date the source gives.
    void reset(bool recompute_season, date_source today = system_date);

    static int64_t system_date() { return int64_t(std::time(nullptr)); }
};

// The process-wide record, built on first use (safe when first uses race) with the season
// flags of today, and its parts.
game_settings& game_settings_get();
game_settings::game_mode& game_settings_get_game_mode_settings();
game_settings::difficulty& game_settings_get_difficulty_settings();
uint8_t game_settings_get_season_flags();

// The new-game presets, by the game mode the new-game screen offers (0, 1, 2; another index
// gives preset 0). Game-mode preset 2 has a variant for a multiplayer base. The screen
// resets the record without recomputing the seasons and copies a preset over each part.
const game_settings::difficulty& game_settings_get_difficulty_preset(uint32_t index);
const game_settings::game_mode& game_settings_get_game_mode_preset(uint32_t index, bool multiplayer_base);
