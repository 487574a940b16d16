/*
 * Checks the text and the interactable flag that build_interactable_tooltip produces for what the
 * viewer looks at. A test builds its target by hand, sets it as hovered_object or
 * hovered_component and reads the label back as a plain string. The flag goes in as well as out,
 * so its value beforehand matters: tests preset it to see whether a rule wrote it. Many targets
 * are locals of the test and the logic only points at them, so the pointers must not be used after
 * the test body ends.
 */
#include "game/services/c_application_data.h"
#include "game/services/items/c_item_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/interaction/build_interactable_tooltip.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The viewer and what it looks at, on a bare world: the texts need no physics.
class interaction_label_test : public testing::Test
{
protected:
    void SetUp() override
    {
        // The English texts the labels are made of.
        localisation_register_builtin_texts(files);
        // Comes after the registration, as the built-in texts are read back out of `files`.
        localisation_reset_to_builtin(files);
        world = std::make_unique<c_scene>();
        logic = std::make_unique<c_game_state_logic>(world.get());
        // The viewer is built on this record, so the record is made first; being declared first,
        // it is also destroyed after the viewer.
        viewer_record = std::make_unique<dynamic_object_data>(1, mm_mat4_f64{}, dynamic_object_type_character);
        viewer = std::make_unique<c_scene_object_character>(viewer_record.get(), 0.0, 0.0, 0.0, 0);
        // Copies of settings that live outside the fixture. A test may change them, as the
        // workbench test does, and TearDown writes the copies back.
        kept_difficulty = game_settings_get_difficulty_settings();
        kept_mode = game_settings_get_game_mode_settings();
    }

    void TearDown() override
    {
        // Targets that a test kept on its stack are gone by now, so the logic must not go on
        // pointing at them.
        logic->hovered_component = nullptr;
        logic->hovered_object = nullptr;
        game_settings_get_difficulty_settings() = kept_difficulty;
        game_settings_get_game_mode_settings() = kept_mode;
    }

    std::string label(bool hints, int32_t level = 1)
    {
        // When off, the labels come without key markers such as [e][q].
        application.persistent.hud_pinned_keybind_hints = hints;
        mm_string out;
        // The null after the viewer is the session. The workbench test needs a real one and so
        // makes this call by itself.
        build_interactable_tooltip(*logic, out, events, viewer.get(), nullptr, interactable, hide_text, &application,
                                   level);
        return out.c_str();
    }

    c_scene_object_character& target_character(int32_t char_type, float health, int32_t ticks, const char* name)
    {
        // Kept on the heap and owned by the fixture, so the addresses held by the character and by
        // hovered_object stay good when the vectors grow.
        auto record = std::make_unique<dynamic_object_data>(2, mm_mat4_f64{}, dynamic_object_type_character);
        record->char_type = char_type;
        record->pseudo_health = health;
        record->pseudo_incapacitated_ticks = ticks;
        record->network_name = mm_string(name);
        records.push_back(std::move(record));
        characters.push_back(std::make_unique<c_scene_object_character>(records.back().get(), 1.0, 0.0, 0.0, 1));
        // Replaces the former target, so a test can call this once per row.
        logic->hovered_object = characters.back().get();
        return *characters.back();
    }

    mm_file_system files;
    std::unique_ptr<c_scene> world;
    std::unique_ptr<c_game_state_logic> logic;
    std::unique_ptr<dynamic_object_data> viewer_record;
    std::unique_ptr<c_scene_object_character> viewer;
    // Declared ahead of the characters, so that these are destroyed first and do not outlive their
    // records.
    std::vector<std::unique_ptr<dynamic_object_data>> records;
    std::vector<std::unique_ptr<c_scene_object_character>> characters;
    c_event_logic_to_game_queue events;
    c_application_data application;
    // A value no rule writes, to see whether a rule wrote the flag.
    uint8_t interactable = 7;
    uint8_t hide_text = 0;
    game_settings::difficulty kept_difficulty;
    game_settings::game_mode kept_mode;
};

// One target character with the label and flag it should give; `what` names the row when a check
// fails.
struct character_label_row
{
    const char* what;
    int32_t char_type;
    float health;
    int32_t ticks;
    const char* name;
    bool hints;
    const char* text;
    uint8_t interactable;
};

TEST_F(interaction_label_test, character_texts_by_kind_health_and_hints)
{
    // Ticks are shown as whole seconds, 60 to a second: 3,599 / 60 is cut down to 59s, and 36,000
    // makes 600 seconds, shown as 10m 0s. Health 0 reads as incapacitated while ticks are left and
    // as deceased at 0 ticks. The NPC without a name shows as Civilian, and an NPC's text has no
    // line break at its end, unlike the names of players and survivors.
    const character_label_row rows[] = {
        {"player down, 3,599 ticks", 0, 0.0f, 3599, "", true, "Incapacitated: 59s\nHold[e][q] Pick Up Character\n", 1},
        {"player down, 36,000 ticks", 0, 0.0f, 36000, "", false, "Incapacitated: 10m 0s\n", 1},
        {"dead player stays pickable", 0, 0.0f, 0, "", true, "Deceased\nHold[e][q] Pick Up Character\n", 1},
        {"dead NPC is not", 2, 0.0f, 0, "", true, "Deceased\nCivilian", 0},
        {"live player", 0, 100.0f, 0, "Bo", true, "", 0},
        {"live player, no hints: its name", 0, 100.0f, 0, "Bo", false, "Bo\n", 0},
        {"survivor", 1, 100.0f, 0, "Ann", true, "[e][q] Follow\nHold[e][q] Pick Up Ann\n", 1},
        {"survivor, no hints", 1, 100.0f, 0, "Ann", false, "Ann\n", 1},
        {"named NPC", 2, 100.0f, 0, "Rex", false, "Rex", 0},
    };
    for (const character_label_row& row : rows)
    {
        SCOPED_TRACE(row.what);
        target_character(row.char_type, row.health, row.ticks, row.name);
        // Preset again for each row. No row expects 7, so the flag has to be written in all of
        // them, even where the text is empty.
        interactable = 7;
        EXPECT_EQ(label(row.hints), row.text);
        EXPECT_EQ(interactable, row.interactable);
    }
}

TEST_F(interaction_label_test, no_labels_or_a_busy_viewer_give_nothing_and_leave_the_flags)
{
    // The table above shows that this survivor has a label at level 1 with a free viewer, so an
    // empty text here comes from the level or from the viewer's state.
    target_character(1, 100.0f, 0, "Ann");
    EXPECT_EQ(label(true, 0), "");
    // Still the preset value: at level 0 no rule gets to touch the flag.
    EXPECT_EQ(interactable, 7);
    // With the viewer in one of these attachment states, the same target gives no text and leaves
    // the flag as it was.
    for (int32_t state : {3, 4, 5, 6})
    {
        viewer->attachment_state = state;
        EXPECT_EQ(label(true), "") << state;
        EXPECT_EQ(interactable, 7) << state;
    }
}

TEST_F(interaction_label_test, an_item_the_full_inventory_cannot_take)
{
    auto record = std::make_unique<dynamic_object_data>(3, mm_mat4_f64{}, dynamic_object_type_equipment);
    record->item_data = c_inventory_item(c_item_data::item_equipment_first_aid);
    record->item_data.uses = 4;
    c_scene_object_movable item;
    item.owner_record = record.get();
    item.kind = 80;
    logic->hovered_object = &item;

    // Preset to 1: with room in the inventory it stays 1, and the full inventory has to turn it to
    // 0.
    interactable = 1;
    const std::string free_text = label(true);
    // rfind limited to position 0 finds a match only at the very start, so this is a prefix test
    // that leaves open the item's name behind it.
    EXPECT_EQ(free_text.rfind("[e][q] Equip ", 0), 0u) << free_text;
    EXPECT_EQ(interactable, 1);

    // Fills every slot of the record the viewer was built on, so that no room is left for the
    // item.
    for (c_inventory_item& slot : viewer_record->inventory_data.slots)
        slot = c_inventory_item(c_item_data::item_equipment_flashlight);
    const std::string full = label(true);
    EXPECT_EQ(full.rfind("[Inventory Full] ", 0), 0u) << full;
    EXPECT_EQ(interactable, 0);
}

TEST_F(interaction_label_test, a_workbench_offers_editing_for_one_vehicle_and_refuses_two)
{
    game_settings_get_game_mode_settings().vehicle_spawning = true;
    // Grid and vehicles are left at their default places, where each vehicle added below counts as
    // being in the zone.
    c_scene_object_edit_grid grid;
    grid.size = {10.0f, 10.0f, 10.0f};
    c_scene_object_interactable bench;
    bench.label = mm_string("Workbench");
    bench.interact_type = c_scene_object_interactable::interact_type_workbench;
    bench.target = &grid;
    logic->hovered_object = &bench;
    mm_network_api session;
    // The own player's record; the process's own connection record stays without rights.
    c_network_player own;
    // Called before local_player is set, so that the record put in next is the one that stays.
    session.create_local_peer();
    session.local_player = &own;
    own.is_authorised = true;

    auto add_vehicle = [&](uint32_t id) {
        c_vehicle_local_container_entry* entry =
            world->vehicles.create_entry(id, mm_mat4_f64{}, mm_string(""), {}, false, 0, false, false, mm_string(""),
                                         true, false);
        // Set by hand, as no spawning runs here.
        entry->state = c_vehicle_local_container_entry::state_spawned;
        entry->is_editable = 1;
    };
    // Does what label() does, but with the session the workbench needs. The flag goes back to 1 on
    // each call, so a 0 afterwards comes from that very call.
    auto text = [&] {
        application.persistent.hud_pinned_keybind_hints = false;
        interactable = 1;
        mm_string out;
        build_interactable_tooltip(*logic, out, events, viewer.get(), &session, interactable, hide_text, &application,
                                   1);
        return std::string(out.c_str());
    };
    // The offer follows the number of vehicles in the zone: with none it is to create one, with
    // one to edit it, and two are refused with the flag cleared.
    EXPECT_EQ(text(), "Workbench\nCreate Vehicle");
    add_vehicle(11);
    EXPECT_EQ(text(), "Workbench\nEdit Vehicle in Zone");
    EXPECT_EQ(interactable, 1);
    add_vehicle(12);
    EXPECT_EQ(text(), "Workbench\nNot Available\n(Too Many Vehicles in Zone)");
    EXPECT_EQ(interactable, 0);
    // Both vehicles are still in the zone, so the missing right is reported ahead of their number.
    own.is_authorised = false;
    EXPECT_EQ(text(), "Workbench\nYou must be authorised to use workbench.");
}

TEST_F(interaction_label_test, a_creature_never_clears_interactable)
{
    auto record = std::make_unique<dynamic_object_data>(4, mm_mat4_f64{}, dynamic_object_type_creature);
    record->pseudo_health = 0.0f;
    c_scene_object_creature creature;
    creature.record = record.get();
    logic->hovered_object = &creature;
    // Starts at 1, so the check fails if the creature's rules write a 0; the text itself is not
    // looked at.
    interactable = 1;
    label(true);
    EXPECT_EQ(interactable, 1);
}

TEST_F(interaction_label_test, a_seat_keeps_its_blank_before_the_pick_up_text_without_hints)
{
    component_definition definition;
    definition.name = mm_string("Seat");
    c_scene_vehicle_component_seat seat;
    seat.definition = &definition;
    c_scene_object_character& sitting = target_character(1, 100.0f, 0, "");
    seat.seated_character = &sitting;
    // target_character has made the sitting character the hovered object. It is cleared so that
    // the seat alone is looked at.
    logic->hovered_object = nullptr;
    logic->hovered_component = &seat;
    // Only the key marker goes when hints are off; the space that followed it stays.
    EXPECT_EQ(label(false), " Pick Up Character");
    EXPECT_EQ(label(true), "[e][q] Pick Up Character");
    // Emptied before the seat goes out of scope; the character belongs to the fixture and lives
    // on.
    seat.seated_character = nullptr;
}

TEST_F(interaction_label_test, handle_prompts_follow_the_free_hands)
{
    component_definition definition;
    c_scene_vehicle_component_handle handle;
    handle.definition = &definition;
    logic->hovered_component = &handle;
    mm_string name_text;
    // Asked from the handle itself, so the expected texts hold whatever name it gives.
    handle.get_name_at(name_text, {});
    const std::string name = name_text.c_str();

    // [e] goes with the right hand and [q] with the left. Two free hands offer both keys, a hand
    // on this very handle offers its release, and a hand on another handle takes its key out of
    // the prompt. With both hands on another handle only the name is left.
    EXPECT_EQ(label(true), "Tap [e][q] Grab " + name + "\nHold [e][q] Tether " + name);
    viewer->left_handle = &handle;
    EXPECT_EQ(label(true), "[q] Release " + name);
    c_scene_vehicle_component_handle other;
    viewer->left_handle = &other;
    EXPECT_EQ(label(true), "Tap [e] Grab " + name + "\nHold [e] Tether " + name);
    viewer->right_handle = &other;
    EXPECT_EQ(label(true), name);
    // The viewer outlives the two handles, which are locals of this test, so its hands are emptied
    // here.
    viewer->left_handle = nullptr;
    viewer->right_handle = nullptr;
}

TEST_F(interaction_label_test, held_coal_at_an_inventory_block_shows_only_the_status_line)
{
    component_definition definition;
    c_scene_vehicle_component_inventory box;
    box.definition = &definition;
    box.contents = c_inventory_item(c_item_data::item_equipment_flashlight);
    box.contents.oxygen = 50.0f;
    logic->hovered_component = &box;
    // The selected slot is what the viewer holds, so the coal has to be in the slot chosen on the
    // next line.
    viewer_record->inventory_data.slots[0] = c_inventory_item(c_item_data::item_equipment_coal);
    viewer_record->inventory_data.selected_slot = 0;

    const std::string text = label(true);
    ASSERT_FALSE(text.empty());
    // A line break at the very start means that the line for name and prompts is empty and only
    // the status follows.
    EXPECT_EQ(text[0], '\n') << text;
    EXPECT_EQ(text.find("Equip"), std::string::npos) << text;
}

} // namespace
