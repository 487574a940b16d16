/*
 * Compares the item table with a CSV transcription cell by cell, then checks single values and the
 * numbering of vehicle ammunition. The first test holds two views of each kind against the same
 * row: the record as built and the live one from get(). The second test needs no data file and
 * ties the ammunition kind numbers to the names in their rows.
 */
#include "game/services/items/c_item_data.h"

#include "support/document_text.h"
#include "support/golden_file.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

// Splits at every comma and knows no quoting, so a cell in the data file cannot contain a comma
// itself. Row n of the result stands for kind n, because the line of column names is dropped
// first.
std::vector<std::vector<std::string>> item_table_csv_rows()
{
    std::istringstream text(test_read_file(test_data_path("item_table.csv")));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(text, line); // the column names
    while (std::getline(text, line))
    {
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        while (std::getline(row, cell, ','))
            cells.push_back(cell);
        // getline gives no cell after a closing comma: "a,b," yields only a and b. The empty last
        // cell is added here, or such a row would come out one column short.
        if (line.back() == ',')
            cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

// Every column of every row against a table transcribed by hand, as the program starts; the
// live table differs only in the texts and the link the start-up steps write.
TEST(item_table, every_column_of_every_row_matches_the_transcribed_table)
{
    const std::vector<std::vector<std::string>> rows = item_table_csv_rows();
    // Ends the test on a mismatch, since the loop below indexes rows by kind and would run past a
    // shorter table.
    ASSERT_EQ(rows.size(), size_t(c_item_data::item_count));
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
    {
        const std::vector<std::string>& cell = rows[kind];
        SCOPED_TRACE("kind " + std::to_string(kind));
        // Eleven single columns, 0 to 10, and nine vectors of three numbers: 11 + 27 = 38.
        ASSERT_EQ(cell.size(), 38u);
        ASSERT_EQ(std::stoul(cell[0]), kind);
        const c_item_data built = c_item_data::built_record(kind);
        const c_item_data& live = c_item_data::get(kind);
        EXPECT_EQ(text_of(built.id_name), cell[1]);
        // Only the built record is held to the name, the empty description and the null link, as
        // the live one may already carry what start-up wrote there.
        EXPECT_EQ(text_of(built.name), cell[2]);
        EXPECT_EQ(text_of(built.description), "");
        EXPECT_EQ(built.storage_definition, nullptr);
        for (const c_item_data* record : {&built, &live})
        {
            EXPECT_EQ(text_of(record->id_name), cell[1]);
            EXPECT_EQ(record->item_class, std::stoi(cell[3]));
            EXPECT_EQ(record->default_count, std::stoi(cell[4]));
            EXPECT_EQ(record->max_stack, std::stoi(cell[5]));
            EXPECT_EQ(record->charge_capacity, std::stof(cell[6]));
            EXPECT_EQ(record->recharge_seconds, std::stof(cell[7]));
            EXPECT_EQ(record->drain_seconds, std::stof(cell[8]));
            EXPECT_EQ(record->hand_target_blend, std::stof(cell[9]));
            EXPECT_EQ(record->flags, std::stoul(cell[10]));
            const mm_vec3* poses[] = {&record->hand_target_offset,        &record->hand_rotation_offset,
                                      &record->held_rotation,             &record->held_offset_male,
                                      &record->held_offset_female,        &record->second_hand_target_offset,
                                      &record->second_hand_rotation_offset, &record->dropped_offset,
                                      &record->dropped_rotation};
            for (size_t v = 0; v < 9; ++v)
            {
                SCOPED_TRACE("pose vector " + std::to_string(v));
                // Vector v starts at column 11 + 3 * v, so the order of poses must follow the
                // columns: v = 8, dropped_rotation, reads 35, 36 and 37.
                EXPECT_EQ(poses[v]->x, std::stof(cell[11 + 3 * v]));
                EXPECT_EQ(poses[v]->y, std::stof(cell[12 + 3 * v]));
                EXPECT_EQ(poses[v]->z, std::stof(cell[13 + 3 * v]));
            }
        }
    }
}

TEST(item_table, the_telling_rows_and_the_vehicle_ammunition_rule)
{
    const c_item_data& empty = c_item_data::get(c_item_data::item_none);
    EXPECT_EQ(empty.item_class, item_class_none);
    EXPECT_EQ(empty.hand_target_blend, 1.0f);
    EXPECT_EQ(empty.hand_target_offset.y, 0.05f);
    EXPECT_EQ(empty.hand_target_offset.z, 0.3f);
    EXPECT_EQ(c_item_data::get(c_item_data::item_equipment_radio).default_count, -1);
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
        EXPECT_TRUE(kind == c_item_data::item_equipment_radio || c_item_data::get(kind).default_count >= 0) << kind;

    // Machine gun FRAG, the first and last of the range, and the table's names agree.
    EXPECT_EQ(c_item_data::vehicle_ammo_kind(0, 2), 44u);
    EXPECT_EQ(c_item_data::vehicle_ammo_kind(0, 0), uint32_t(c_item_data::item_vehicle_ammo_first));
    EXPECT_EQ(c_item_data::vehicle_ammo_kind(5, 4), uint32_t(c_item_data::item_vehicle_ammo_last));
    const char* calibres[] = {"Machine Gun Ammo", "Light Auto Ammo", "Rotary Auto Ammo",
                              "Heavy Auto Ammo",  "Battle Shell",    "Artillery Shell"};
    const char* types[] = {"K", "HE", "FRAG", "AP", "I"};
    // Walks all 6 * 5 = 30 pairs. The name must be calibre, space, type, so the pair (5, 4) has to
    // read "Artillery Shell I".
    for (uint32_t calibre = 0; calibre < c_item_data::vehicle_ammo_calibre_count; ++calibre)
        for (uint32_t type = 0; type < c_item_data::vehicle_ammo_type_count; ++type)
            EXPECT_EQ(text_of(c_item_data::built_record(c_item_data::vehicle_ammo_kind(calibre, type)).name),
                      std::string(calibres[calibre]) + " " + types[type]);
}
