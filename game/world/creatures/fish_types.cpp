/*
 * Builds the shared fish_types array from a constant table of names and numbers. A static object
 * defined after the array calls fish_types_init during start-up, which copies each row into the
 * entry at the same position and completes its mesh path. A row's position is therefore the fish's
 * index.
 */
#include "game/world/creatures/fish_types.h"

namespace
{

// Plain literals only, so the table can be constexpr and is ready before any constructor at
// start-up runs.
struct fish_types_row
{
    const char* display_name;
    // Kept apart from the display name because the two can differ: "Golden Snapper" uses
    // "snapper_gold".
    const char* mesh_name;
    float length;
    float habitat_a;
    float habitat_b;
};

// Mesh names are completed to "meshes/fish/animal_fish_<name>.mesh".
constexpr fish_types_row fish_types_rows[fish_type_count] = {
    {"Anchovie", "anchovie", 0.25f, 0.3f, 1.0f},
    {"Anglerfish", "anglerfish", 0.83f, 0.5f, 1.0f},
    {"Arctic Char", "arctic_char", 0.73f, 0.9f, 0.0f},
    {"Ballan Lizardfish", "ballan_lizardfish", 1.15f, 0.5f, 0.5f},
    {"Ballan Wrasse", "ballan_wrasse", 0.7f, 0.4f, 0.3f},
    {"Barreleye Fish", "barreleye_fish", 0.25f, 0.3f, 0.8f},
    {"Black Bream", "black_bream", 0.3f, 0.5f, 0.5f},
    {"Black Dragonfish", "black_dragonfish", 0.51f, 0.5f, 1.0f},
    {"Clownfish", "clown_fish", 0.25f, 0.0f, 0.2f},
    {"Cod", "cod", 1.0f, 1.0f, 0.4f},
    {"Dolphinfish", "dolphinfish", 0.65f, 0.0f, 0.3f},
    {"Gulper Eel", "gulper_eel", 3.0f, 0.5f, 0.7f},
    {"Haddock", "haddock", 0.32f, 0.5f, 0.4f},
    {"Hake", "hake", 0.28f, 0.3f, 0.7f},
    {"Herring", "herring", 0.25f, 0.4f, 0.3f},
    {"John Dory", "john_dory", 0.66f, 0.1f, 0.1f},
    {"Labrus", "labrus", 0.3f, 0.0f, 0.2f},
    {"Lanternfish", "lanternfish", 0.25f, 0.5f, 0.3f},
    {"Mackerel", "mackerel", 0.29f, 0.2f, 0.2f},
    {"Midshipman", "midshipman", 0.37f, 0.5f, 0.5f},
    {"Perch", "perch", 0.51f, 0.5f, 0.1f},
    {"Pike", "pike", 1.01f, 0.5f, 0.0f},
    {"Pinecone Fish", "pinecone_fish", 0.25f, 0.2f, 0.3f},
    {"Pollack", "pollack", 0.61f, 0.5f, 0.3f},
    {"Red Mullet", "red_mullet", 0.3f, 0.4f, 0.1f},
    {"Rockfish", "rockfish", 0.52f, 0.6f, 0.3f},
    {"Sablefish", "sablefish", 0.84f, 1.0f, 0.9f},
    {"Salmon", "salmon", 1.2f, 0.7f, 0.0f},
    {"Sardine", "sardine", 0.15f, 0.1f, 0.1f},
    {"Scad", "scad", 0.27f, 0.4f, 0.4f},
    {"Sea Bream", "sea_bream", 0.34f, 0.5f, 0.0f},
    {"Sea Halibut", "sea_halibut", 1.31f, 0.8f, 0.1f},
    {"Sea Piranha", "sea_piranha", 0.42f, 0.1f, 1.0f},
    {"Seabass", "seabass", 0.69f, 0.3f, 0.2f},
    {"Slimehead", "slimehead", 0.6f, 0.2f, 1.0f},
    {"Snapper", "snapper", 0.42f, 0.2f, 0.3f},
    {"Golden Snapper", "snapper_gold", 0.6f, 0.2f, 0.3f},
    {"Snook", "snook", 0.78f, 0.3f, 0.1f},
    {"Spadefish", "spadefish", 0.84f, 0.1f, 0.1f},
    {"Trout", "trout", 0.23f, 0.6f, 0.2f},
    {"Tubeshoulders Fish", "tubeshoulders_fish", 0.3f, 0.5f, 0.6f},
    {"Viperfish", "viperfish", 0.27f, 0.2f, 1.0f},
    {"Yellowfin Tuna", "yellowfin_tuna", 0.81f, 0.2f, 0.5f},
};

// Exists only for its constructor, which lets the filling run as part of static initialisation.
struct fish_types_initialiser
{
    fish_types_initialiser() { fish_types_init(); }
};

} // namespace

// Objects in one source file are constructed in order of definition; static initialisers elsewhere
// have no such guarantee and should not count on filled entries.
std::array<fish_type, fish_type_count> fish_types;

// Overwrites each field it sets, so a repeated call gives the same entries again.
void fish_types_init()
{
    for (uint32_t i = 0; i < fish_type_count; ++i)
    {
        const fish_types_row& row = fish_types_rows[i];
        fish_type& type = fish_types[i];
        // Inserting or reordering rows shifts the index of those after; Clownfish, the ninth row,
        // gets 8.
        type.index = int32_t(i);
        type.display_name = mm_string(row.display_name);
        // The assignment restarts the path before the two appends; "clown_fish" ends up as
        // "meshes/fish/animal_fish_clown_fish.mesh".
        type.mesh_path = mm_string("meshes/fish/animal_fish_");
        type.mesh_path.append(mm_string(row.mesh_name));
        type.mesh_path.append(mm_string(".mesh"));
        type.length = row.length;
        type.habitat_a = row.habitat_a;
        type.habitat_b = row.habitat_b;
    }
}

// Declared after the table in this file, so it runs after the table is constructed.
static fish_types_initialiser fish_types_initialise_at_start;
