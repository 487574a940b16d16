/*
 * Checks the reference pages of the addon script editor, the tabs from 1 up, by reading the
 * widgets they are built from. The helper items() flattens a page's list into page_item values,
 * code() keeps the code blocks of that, and enumeration() picks the one block that starts with a
 * given header, which lines_of() can then cut into lines. The tests compare these with counts,
 * signatures and value lists held here, and with a text file under the tests' data. The helpers
 * read the built editor, so a test calls make() before it uses them.
 */
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/golden_file.h"
#include "support/playlist_script_editor_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// One item of a page's list as a kind and its text (a gap's height for a gap).
struct page_item
{
    // The kind decides which of the other fields counts: text for 'h', 't' and 'c', height for
    // 'g', where text stays empty.
    char kind; // 'h'eading, 't'ext, 'c'ode, 'g'ap
    std::string text;
    float height = 0.0f;
};

// The addon reference pages of an editor built on a root with the built-in texts in English.
class playlist_reference_pages : public playlist_script_editor_fixture
{
protected:
    // Flattens page k in list order. The cast to c_ui_script_help_page is unchecked, so k must be
    // the tab of a reference page; page 0 is the script page and has no entry_list to read.
    std::vector<page_item> items(uint32_t k) const
    {
        std::vector<page_item> out;
        for (c_ui_element_composite_ext* item : static_cast<c_ui_script_help_page*>(editor->page(k))->entry_list->items)
        {
            // The type of the widget decides the kind. Whatever is neither heading, text nor code
            // box counts as a gap, so a new kind of widget on a page would show up as a wrong gap
            // count rather than as an error here.
            if (auto* heading = dynamic_cast<c_ui_element_heading*>(item))
                out.push_back({'h', heading->text_element->text.c_str()});
            else if (auto* text = dynamic_cast<c_ui_element_text*>(item))
                out.push_back({'t', text->text.c_str()});
            else if (auto* code = dynamic_cast<c_ui_element_editbox_adv_text*>(item))
                out.push_back({'c', code->text.c_str()});
            else
                out.push_back({'g', "", item->height});
        }
        return out;
    }

    // The code blocks of a page.
    std::vector<std::string> code(uint32_t k) const
    {
        // Built on items(), so the blocks keep their order on the page and code(k)[0] is the
        // page's first block.
        std::vector<std::string> out;
        for (const page_item& item : items(k))
            if (item.kind == 'c')
                out.push_back(item.text);
        return out;
    }

    // The block of a page that begins with the enumeration's header.
    std::string enumeration(uint32_t k, const std::string& name) const
    {
        // rfind with position 0 can match only at the start, which makes it a prefix test. The
        // line break, tab and " |" around the name keep a block that merely mentions the name, or
        // a longer name, from matching. Without a match the result is an empty string, which then
        // fails the caller's comparison or size check.
        for (const std::string& block : code(k))
            if (block.rfind("\n\t" + name + " |\n", 0) == 0)
                return block;
        return {};
    }

};

// Splits at line breaks and drops them. A break at the very end adds no empty line, while one at
// the start does: "\n\tA |\n\t0 = x,\n" gives three lines, the first of them empty.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST_F(playlist_reference_pages, every_page_holds_its_headings_and_its_count_of_texts_code_and_gaps)
{
    make();
    // One row a page: its tab number, its headings in order, and its counts. explicit_gaps counts
    // only the gaps beyond the one that goes with each text, so page 1 with 21 texts and 2
    // explicit gaps must hold 23 gaps in all.
    struct
    {
        uint32_t k;
        std::vector<std::string> headings;
        uint32_t texts, code, explicit_gaps;
    } pages[] = {
        {1, {"Default Game Commands", "Lua scripting overview", "API General Info", "LUA FUNCTIONS", "META FROM THE DEVS"}, 21, 9, 2},
        {2, {"Matrix Manipulation", "Example"}, 14, 13, 1},
        {3, {"Callback Functions"}, 41, 41, 1},
        {4, {"Addon"}, 14, 19, 0},
        {5, {}, 6, 5, 4},
        {6, {"Chat", "Map & World"}, 14, 19, 0},
        {7, {"Player", "Objects"}, 30, 38, 2},
        {8, {"Vehicles"}, 39, 63, 0},
        {9, {"AI"}, 8, 7, 1},
        {10, {"Game"}, 34, 38, 0},
        {11, {"Main Menu Properties", "Http", "Admin", "Misc", "Developer"}, 17, 17, 5},
    };
    // Kept across all the pages, since the check after the loop is about the longest block of any
    // of them.
    size_t longest = 0;
    for (const auto& p : pages)
    {
        // Puts the page's name into each failure message below, as the same checks run for eleven
        // pages.
        SCOPED_TRACE(c_ui_playlist_script_editor::tab_page_names[p.k]);
        std::vector<std::string> headings;
        uint32_t texts = 0, blocks = 0, gaps = 0;
        const std::vector<page_item> list = items(p.k);
        for (size_t i = 0; i < list.size(); ++i)
        {
            const page_item& item = list[i];
            if (item.kind == 'h')
                headings.push_back(item.text);
            else if (item.kind == 'c')
            {
                ++blocks;
                longest = std::max(longest, item.text.size());
            }
            else if (item.kind == 't')
            {
                ++texts;
                // Must be fatal: for a text at index 0 the next lines would read list[i - 1] with
                // an index that wraps round.
                ASSERT_GT(i, 0u);
                EXPECT_EQ(list[i - 1].kind, 'g') << "a text stands after its own gap: " << item.text;
                EXPECT_FLOAT_EQ(list[i - 1].height, 0.025f);
            }
            else
                ++gaps;
        }
        EXPECT_EQ(headings, p.headings);
        EXPECT_EQ(texts, p.texts);
        EXPECT_EQ(blocks, p.code);
        // Together with the check on the item before each text, this leaves exactly explicit_gaps
        // gaps that belong to no text. On page 5 that is 6 + 4 = 10.
        EXPECT_EQ(gaps, p.texts + p.explicit_gaps);
    }
    // The Objects page's equipment list is the longest block, well within what a code box holds.
    EXPECT_EQ(longest, enumeration(7, "EQUIPMENT_ID").size());
    EXPECT_LE(longest, 4096u);
}

TEST_F(playlist_reference_pages, the_general_page_spaces_its_sections_and_keeps_heading_case)
{
    make();
    const std::vector<page_item> list = items(1);
    // The lookups below go back as far as three items from a heading, and at() starts at, and
    // falls back to, index 3. Four items are therefore the least that keeps those indices in
    // range.
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[0].text, "Default Game Commands") << "a heading shows in the case of its text";
    // The text of one line break leaves blank space before the overview, with no gap of its own.
    const auto at = [&](const char* heading) {
        for (size_t i = 3; i < list.size(); ++i)
            if (list[i].kind == 'h' && list[i].text == heading)
                return i;
        ADD_FAILURE() << "no heading " << heading;
        return size_t(3);
    };
    const size_t overview = at("Lua scripting overview");
    // Reads backwards from the heading: the line break text, that text's usual gap of 0.025, then
    // the last command of the section before.
    EXPECT_EQ(list[overview - 1].kind, 't');
    EXPECT_EQ(list[overview - 1].text, "\n");
    EXPECT_FLOAT_EQ(list[overview - 2].height, 0.025f);
    EXPECT_EQ(list[overview - 3].text, "?save <save_name>");
    for (const char* heading : {"LUA FUNCTIONS", "META FROM THE DEVS"})
    {
        // These two gaps are twice as high as a text's own, and they are the 2 explicit gaps
        // counted for page 1 in the test above.
        EXPECT_EQ(list[at(heading) - 1].kind, 'g') << heading;
        EXPECT_FLOAT_EQ(list[at(heading) - 1].height, 0.05f) << heading;
    }
    // The chat service of the last reminder is the game's own chat, as in the menu.
    EXPECT_NE(list.back().text.find("please feel free to join our chat (accessible from the pause-menu)!"),
              std::string::npos);
    // The reminder is checked at its start and by one phrase inside it, so the wording between the
    // two is not held here.
    EXPECT_EQ(list.back().text.rfind("This scripting API is very powerful", 0), 0u);

    // The Examples page opens with its first text's gap; its first script keeps its quotes.
    const std::vector<page_item> examples = items(5);
    // This page has no headings, so its first text is item 1, right behind the gap at item 0.
    EXPECT_EQ(examples[0].kind, 'g');
    EXPECT_FLOAT_EQ(examples[0].height, 0.025f);
    EXPECT_NE(examples[1].text.find("Additional help is available in the community chat."), std::string::npos);
    EXPECT_NE(code(5)[0].find("\tif command == \"?tp\" and is_admin == true then\n"), std::string::npos);
}

TEST_F(playlist_reference_pages, the_callbacks_page_lists_every_signature_in_order)
{
    make();
    // Each signature whole, its arguments as a script receives them.
    const char* lines[] = {
        "onTick(game_ticks)",
        "onCreate(is_world_create)",
        "onDestroy()",
        "onCustomCommand(full_message, user_peer_id, is_admin, is_auth, command, args ...)",
        "onChatMessage(peer_id, sender_name, message)",
        "onPlayerJoin(steam_id, name, peer_id, is_admin, is_auth)",
        "onPlayerSit(peer_id, vehicle_id, seat_name)",
        "onPlayerUnsit(peer_id, vehicle_id, seat_name)",
        "onCharacterSit(object_id, vehicle_id, seat_name)",
        "onCharacterUnsit(object_id, vehicle_id, seat_name)",
        "onCharacterPickup(object_id_actor, object_id_target)",
        "onCreatureSit(object_id, vehicle_id, seat_name)",
        "onCreatureUnsit(object_id, vehicle_id, seat_name)",
        "onCreaturePickup(object_id_actor, object_id_target, CREATURE_TYPE)",
        "onEquipmentPickup(object_id_actor, object_id_target, EQUIPMENT_ID)",
        "onEquipmentDrop(object_id_actor, object_id_target, EQUIPMENT_ID)",
        "onPlayerRespawn(peer_id)",
        "onPlayerLeave(steam_id, name, peer_id, is_admin, is_auth)",
        "onToggleMap(peer_id, is_open)",
        "onPlayerDie(steam_id, name, peer_id, is_admin, is_auth)",
        "onVehicleSpawn(vehicle_id, peer_id, x, y, z, cost)",
        "onVehicleDespawn(vehicle_id, peer_id)",
        "onVehicleLoad(vehicle_id)",
        "onVehicleUnload(vehicle_id)",
        "onVehicleTeleport(vehicle_id, peer_id, x, y, z)",
        "onObjectLoad(object_id)",
        "onObjectUnload(object_id)",
        "onButtonPress(vehicle_id, peer_id, button_name, is_pressed)",
        "onSpawnAddonComponent(object_id/vehicle_id, component_name, TYPE_STRING, addon_index)",
        "onVehicleDamaged(vehicle_id, damage_amount, voxel_x, voxel_y, voxel_z, body_index)",
        "httpReply(port, request, reply)",
        "onFireExtinguished(fire_x, fire_y, fire_z)",
        "onForestFireSpawned(fire_objective_id, fire_x, fire_y, fire_z)",
        "onForestFireExtinguished(fire_objective_id, fire_x, fire_y, fire_z)",
        "onTornado(transform)",
        "onMeteor(transform, magnitude)",
        "onTsunami(transform, magnitude)",
        "onWhirlpool(transform, magnitude)",
        "onVolcano(transform)",
        "onOilSpill(tile_x, tile_y, delta, total, vehicle_id)",
    };
    // An owned copy as strings, so that the comparison goes by content and not by pointer, and
    // checks order and number at once.
    std::vector<std::string> expected(std::begin(lines), std::end(lines));
    std::vector<std::string> signatures;
    const std::vector<std::string> blocks = code(3);
    // Only blocks that start with "function " are signatures, and substr(9) cuts off just those
    // nine characters: "function onTick(game_ticks)" becomes "onTick(game_ticks)". The rest of the
    // block is compared to its end, so an extra line break after a signature would fail.
    for (const std::string& block : blocks)
        if (block.rfind("function ", 0) == 0)
            signatures.push_back(block.substr(9));
    EXPECT_EQ(signatures, expected);
    // The component spawn callback carries the TYPE_STRING list right under its signature.
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        if (blocks[i].rfind("function onSpawnAddonComponent(", 0) == 0)
        {
            // The loop ends one block early so that blocks[i + 1] exists. Should the signature be
            // gone, nothing is checked here, but the comparison of the signatures above has failed
            // by then.
            EXPECT_EQ(blocks[i + 1].rfind("\n\tTYPE_STRING |\n\t\"zone\",\n", 0), 0u);
        }
    // The 40 signatures and the one TYPE_STRING list make 41 blocks, the count the table in the
    // first test gives for page 3.
    EXPECT_EQ(blocks.size(), expected.size() + 1);
}

TEST_F(playlist_reference_pages, the_objects_page_lists_its_enumerations_as_given)
{
    make();
    const std::vector<std::string> objects = lines_of(enumeration(7, "OBJECT_TYPE"));
    // Fatal, because the fixed indices below rely on it. The blank line and the header come first
    // and the values run from 0 to 72 without a hole, so value n stands at index 2 + n.
    ASSERT_EQ(objects.size(), 75u) << "a leading blank line, the header and 73 values";
    EXPECT_EQ(objects[0], "");
    EXPECT_EQ(objects[1], "\tOBJECT_TYPE |");
    EXPECT_EQ(objects[2], "\t0 = none,");
    EXPECT_EQ(objects[2 + 3], "\t3 = collectable, (Not spawnable)");
    EXPECT_EQ(objects[2 + 63], "\t63 = vehicle_flare,");
    EXPECT_EQ(objects[2 + 68], "\t68 = vehicle_flare,");
    EXPECT_EQ(objects.back(), "\t72 = creature,");
    // lines_of() drops a closing line break, so it has to be checked on the block itself.
    EXPECT_EQ(enumeration(7, "OBJECT_TYPE").back(), '\n');

    const std::vector<std::string> creatures = lines_of(enumeration(7, "CREATURE_TYPE"));
    // Two leading lines and the values 0 to 102, so value n is again at index 2 + n.
    ASSERT_EQ(creatures.size(), 105u);
    EXPECT_EQ(creatures[2 + 12], "\t12 = sasquatch,");
    EXPECT_EQ(creatures.back(), "\t102 = coyote,");

    const std::vector<std::string> equipment = lines_of(enumeration(7, "EQUIPMENT_ID"));
    // The blank line and the header, then "Outfits" with 12 lines and "Items" with 67, 83 lines in
    // all. Here the index says nothing about the number: index 2 + 12 holds 78, the last outfit,
    // and 2 + 14 holds 6, the first item.
    ASSERT_EQ(equipment.size(), 2u + 1 + 12 + 1 + 67);
    EXPECT_EQ(equipment[2], "Outfits");
    EXPECT_EQ(equipment[2 + 5], "\t4 = parachute, [int = {0 = deployed, 1 = ready}]");
    EXPECT_EQ(equipment[2 + 12], "\t78 = armor_vest,");
    EXPECT_EQ(equipment[2 + 13], "Items");
    EXPECT_EQ(equipment[2 + 14], "\t6 = binoculars,");
    EXPECT_EQ(equipment.back(), "\t73 = dog_whistle,");
    // The line breaks on both sides make this match the whole line, so the missing comma at its
    // end is checked too.
    EXPECT_NE(enumeration(7, "EQUIPMENT_ID").find("\n\t19 = radio, [int = channel] [float = battery]\n"),
              std::string::npos);

    // The short enumerations are the literal blocks, gaps in their numbering included.
    EXPECT_EQ(enumeration(7, "ANIMAL_TYPE"), "\n\tANIMAL_TYPE |\n\t0 = shark,\n\t1 = whale,\n\t4 = kraken");
    // The blank line and the header leave 12 lines, as many as stand under "Outfits" in the
    // equipment list.
    EXPECT_EQ(lines_of(enumeration(7, "OUTFIT_TYPE")).size(), 14u);
}

// Every code block of the reference pages, signatures and enumerations alike, as the file
// under the tests' data holds them, page by page: one line a block, line breaks and tabs
// written \n and \t.
TEST_F(playlist_reference_pages, every_code_block_reads_as_written)
{
    make();
    std::string written;
    // Starts at 1 because code() can't read the script page at tab 0.
    for (uint32_t k = 1; k < c_ui_playlist_script_editor::tab_count; ++k)
    {
        written += std::string("page ") + c_ui_playlist_script_editor::tab_page_names[k] + "\n";
        for (const std::string& block : code(k))
        {
            // Only line breaks and tabs are rewritten, which is enough to keep a block on one
            // line. The two characters in front of an enumeration's name thus come out as \n\t in
            // the file.
            for (char c : block)
                written += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
            written += "\n";
        }
    }
    EXPECT_EQ(written, test_golden("editors/playlist_help_code.txt", written));
}

TEST_F(playlist_reference_pages, a_loaded_language_changes_the_localised_elements_only)
{
    // The translations go in before make(), so the editor is built with them, and the pages are
    // read straight afterwards without a step in between.
    c_localisation_table& table = localisation_get_table();
    table.entries[1737].translation = mm_string("FONCTIONS LUA");
    table.entries[1738].translation = mm_string("Les fonctions globales.");
    table.entries[1741].translation = mm_string("Du studio");
    table.entries[1742].translation = mm_string("Jamais ici.");
    table.entries[531].translation = mm_string("Generalites");
    make();
    EXPECT_STREQ(editor->tab_row_1->tabs.get(1)->label.c_str(), "Generalites");
    const std::vector<page_item> list = items(1);
    std::vector<std::string> headings;
    for (const page_item& item : list)
        if (item.kind == 'h')
            headings.push_back(item.text);
    // The last two headings follow the table, while the first three stay in English although a
    // language is loaded. The order on the page does not change.
    EXPECT_EQ(headings, (std::vector<std::string>{"Default Game Commands", "Lua scripting overview",
                                                  "API General Info", "FONCTIONS LUA", "Du studio"}));
    // Looks through the whole page, since only the presence of the translated text matters here
    // and not its place.
    bool translated = false;
    for (const page_item& item : list)
        translated = translated || item.text == "Les fonctions globales.";
    EXPECT_TRUE(translated);
    EXPECT_EQ(list.back().text.rfind("This scripting API is very powerful", 0), 0u)
        << "the reminders are the page's own text, not text 1742";
    // A code block must read the same in every language, as it is what a user types.
    EXPECT_EQ(code(1)[0], "?reload_scripts");
}

} // namespace
