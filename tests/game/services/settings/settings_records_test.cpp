/*
 * Checks that settings survive being written and read back: the save file, the graphics file, the
 * character look, the language header and the colour palettes. The record tests share one path:
 * fill a record, pass it through an archive or document opened for writing, compare the text or
 * bytes, then read them into another record and compare fields. The same serialise function serves
 * both directions, and the flag given to the archive or document picks which. Golden files pin the
 * exact text of the two settings files. The palette test works on a shared table and ends with
 * palette 0 selected.
 */
#include "game/services/localisation/c_language_info.h"
#include "game/services/settings/c_persistent_data.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/services/settings/color_palettes.h"

#include "support/golden_file.h"
#include "support/document_text.h"
#include "support/record_forms.h"
#include "support/saved_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// The names first, every other slot empty.
void set_slots(mm_string (&slots)[c_editor_preferences::hotbar_slot_count], std::vector<const char*> names)
{
    // Slots past the end of the list are overwritten with an empty string, so nothing they held
    // before remains: {"7", "8", "2"} leaves slot 3 and those after it empty. Names beyond the
    // slot count are ignored.
    for (uint32_t i = 0; i < c_editor_preferences::hotbar_slot_count; ++i)
        slots[i].assign_c_string(i < names.size() ? names[i] : "");
}

// Sets part of the look and leaves the remaining colours and variants as the record had them. The
// golden save file and the byte checks further down rest on these numbers, so a change here has to
// be carried through to both.
void fill_appearance(character_appearance& a)
{
    a.is_male = true;
    a.color_skin = {230, 190, 160, 255};
    a.color_belt = {255, 255, 255, 0};
    a.color_mesh_clothing = {10, 20, 30, 40};
    a.hair_mesh = 4;
    a.hat_mesh = 12;
    a.clothing_mesh = 33;
    a.chest_style = 2;
    a.hat_mesh_override = 5;
}

// The record comes in by non-const reference because the root functions read as well as write.
// Passing true opens the archive for writing; the reading tests pass false and call parse before
// the root function.
template <class record_t>
std::string write_xml_only(record_t& record, void (*root)(mm_xml_archive&, record_t&))
{
    mm_xml_archive archive(true);
    root(archive, record);
    mm_string out;
    archive.print(out, true);
    return text_of(out);
}

} // namespace

// The text that was compared with the golden file is also the input for the reading half, so both
// halves speak about the same bytes.
TEST(settings_records, the_settings_files_match_their_golden_files_and_read_back)
{
    c_persistent_data data;
    data.issue_id.assign_c_string("fixed");
    data.editor_preferences.show_centre_of_mass = true;
    data.editor_preferences.render_grid_lines = false;
    data.editor_preferences.paint_mode = 2;
    // The last name sits in the tenth slot with empty ones between, so position matters: a reader
    // that skipped empty slots would bring "seat" back at index 2 instead of 9.
    set_slots(data.editor_preferences.hotbar_slots,
              {"01_block", "02_wedge", "", "", "", "", "", "", "", "seat"});
    set_slots(data.editor_preferences.microprocessor_hotbar_slots, {"7", "8", "2"});
    data.editor_preferences.custom_colors.push_back({255, 0, 0, 255});
    data.editor_preferences.custom_colors.push_back({255, 255, 255, 255});
    // An alpha other than 255 shows that the fourth channel is saved too; it is checked below as
    // 78.
    data.editor_preferences.custom_colors.push_back({12, 34, 56, 78});
    fill_appearance(data.default_appearance);
    std::string save = write_xml_only(data, serialise_save_data);
    EXPECT_EQ(save, test_golden("save_data.xml", save));

    c_persistent_data_graphics graphics;
    const std::string graphics_text = write_xml_only(graphics, serialise_graphics_data);
    EXPECT_EQ(graphics_text, test_golden("graphics_config.xml", graphics_text));

    mm_xml_archive reader(false);
    ASSERT_TRUE(reader.parse(mm_string(save.c_str())));
    c_persistent_data back;
    serialise_save_data(reader, back);
    EXPECT_EQ(text_of(back.editor_preferences.hotbar_slots[9]), "seat");
    EXPECT_EQ(text_of(back.editor_preferences.microprocessor_hotbar_slots[2]), "2");
    EXPECT_EQ(text_of(back.editor_preferences.microprocessor_hotbar_slots[3]), "");
    EXPECT_TRUE(back.editor_preferences.show_centre_of_mass);
    EXPECT_FALSE(back.editor_preferences.render_grid_lines);
    EXPECT_EQ(back.editor_preferences.paint_mode, 2u);
    // The three colours written, then dark grey up to the picker's 35.
    const mm_queue<mm_color8>& colors = back.editor_preferences.custom_colors;
    // Three colours were written, so reading adds 32 more to reach 35. This has to be an ASSERT,
    // because the checks below index up to 34 and need the full length.
    ASSERT_EQ(colors.size(), c_editor_preferences::custom_color_count);
    EXPECT_EQ(colors.get(1).g, 255);
    EXPECT_EQ(colors.get(2).a, 78);
    // Index 3 is the first padding colour and index 34 the last, so both ends of the padding are
    // covered.
    EXPECT_EQ(colors.get(3).r, 62);
    EXPECT_EQ(colors.get(34).b, 59);
    // Only the padding differs from the file read.
    while (back.editor_preferences.custom_colors.size() > 3)
        back.editor_preferences.custom_colors.pop_back();
    // Writing the record again and comparing the whole text also covers the fields not checked one
    // by one above, such as the appearance and the issue id. The padding has to go first, or 32
    // extra colours would be written.
    EXPECT_EQ(write_xml_only(back, serialise_save_data), save);
}

TEST(settings_records, missing_keys_and_elements_read_as_their_defaults)
{
    const char* xml = "<save_data><editor_preferences>"
                      "<hotbar_slots size=\"10\"><slot value=\"a\"/><slot/><slot value=\"c\"/></hotbar_slots>"
                      "<custom_colors><c/><c><value r=\"0\"/></c><other/></custom_colors>"
                      "</editor_preferences><default_appearance><color_skin/></default_appearance></save_data>";
    mm_xml_archive reader(false);
    ASSERT_TRUE(reader.parse(mm_string(xml)));
    c_persistent_data data;
    // The record is given values before reading so that "left alone" and "reset to the default"
    // can be told apart afterwards. The XML has no element for these slots, while it does have one
    // for the appearance.
    set_slots(data.editor_preferences.microprocessor_hotbar_slots, {"kept"});
    data.default_appearance.is_male = true;
    data.default_appearance.color_skin = {1, 2, 3, 4};
    serialise_save_data(reader, data);

    const mm_string* slots = data.editor_preferences.hotbar_slots;
    EXPECT_EQ(text_of(slots[0]), "a");
    EXPECT_EQ(text_of(slots[1]), "");
    EXPECT_EQ(text_of(slots[2]), "c");
    EXPECT_EQ(text_of(slots[9]), "");
    // A list element missing from the file leaves the list as it was.
    EXPECT_EQ(text_of(data.editor_preferences.microprocessor_hotbar_slots[0]), "kept");
    const mm_queue<mm_color8>& colors = data.editor_preferences.custom_colors;
    ASSERT_EQ(colors.size(), 35u);
    // The first colour element has no value inside and reads as 255. The second gives only r="0",
    // so red is 0 and the missing green falls back to 255.
    EXPECT_EQ(colors.get(0).r, 255);
    EXPECT_EQ(colors.get(1).r, 0);
    EXPECT_EQ(colors.get(1).g, 255);
    // Index 2 already holds the padding colour, which shows that the <other/> element was not
    // taken for a third colour.
    EXPECT_EQ(colors.get(2).r, 62);
    // Present element, missing keys: the defaults, not what the record held.
    EXPECT_FALSE(data.default_appearance.is_male);
    EXPECT_EQ(data.default_appearance.color_skin.r, 255);
    EXPECT_EQ(data.default_appearance.color_skin.a, 255);

    // Without the root element nothing is read.
    mm_xml_archive other(false);
    ASSERT_TRUE(other.parse(mm_string("<graphics_data/>")));
    // The same record is read into a second time. slots still points into it, so finding "a" there
    // proves that a document with another root neither changed nor cleared the hotbar.
    serialise_save_data(other, data);
    EXPECT_EQ(text_of(slots[0]), "a");
}

// The look has a form for documents and one for the settings file, and they treat default values
// differently: the first leaves the whole element out, the second keeps an empty element for each
// colour.
TEST(settings_records, the_appearance_in_its_two_xml_forms_and_in_106_bytes)
{
    // An element without keys reads as the absence values, which write nothing back.
    character_appearance plain;
    // Reading an element without attributes puts the absence values into the record. Everything
    // compared in this half starts from them, not from the values of a newly made record.
    mm_xml_archive empty(false);
    ASSERT_TRUE(empty.parse(mm_string("<a/>")));
    plain.serialise_xml(empty, empty.first_node("a"));
    mm_document doc(mm_document_xml, 1);
    mm_xml_node* game_data = doc.node(doc.archive, mm_string("game_data"));
    doc.serialise_child(game_data, "character_visual_data", plain);
    EXPECT_EQ(xml_of(doc), "<game_data/>");

    // Even with nothing to save, the settings-file form writes its 13 colour elements, and their
    // order is part of the expected text.
    mm_xml_archive archive(true);
    archive.serialise_child_with(&archive, "default_appearance", true, [&](mm_xml_archive& a, mm_xml_node* n) {
        plain.serialise_xml(a, n);
    });
    mm_string out;
    archive.print(out, false);
    std::string text = text_of(out);
    // Skips the XML declaration, which ends in "?>", so that only the element itself is compared.
    EXPECT_EQ(text.substr(text.find("?>") + 2),
              "<default_appearance><color_skin/><color_chest/><color_shoulders/><color_arms/><color_belt/>"
              "<color_legs_upper/><color_legs_lower/><color_feet/><color_mesh_hat/><color_mesh_hair/>"
              "<color_glasses/><color_mesh_mask/><color_mesh_clothing/></default_appearance>");

    character_appearance look;
    fill_appearance(look);
    mm_document writer(mm_document_binary, 1);
    // The binary form has no nodes, so a null node is passed here and again when reading.
    look.serialise(writer, nullptr);
    std::vector<uint8_t> bytes = bytes_of(writer);
    ASSERT_EQ(bytes.size(), character_appearance::binary_size);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 230);
    // The layout is one flag byte, 13 colours of 4 bytes, 12 variants of 4 bytes, one more byte,
    // then the override: 1 + 52 + 48 + 1 + 4 = 106. So hair_mesh starts at 53, hat_mesh at 69 and
    // hat_mesh_override at 102. The byte checked is the first of each integer, which holds the
    // small value.
    EXPECT_EQ(bytes[1 + 13 * 4], 4);             // hair_mesh, the first variant
    EXPECT_EQ(bytes[1 + 13 * 4 + 4 * 4], 12);    // hat_mesh, fifth among the variants
    EXPECT_EQ(bytes[1 + 13 * 4 + 12 * 4 + 1], 5); // hat_mesh_override, last

    mm_byte_buffer buffer;
    writer.to_buffer(buffer);
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(buffer);
    character_appearance back;
    back.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(back.color_belt.a, 0);
    EXPECT_EQ(back.clothing_mesh, 33);
    EXPECT_EQ(back.chest_style, 2);
    EXPECT_EQ(back.hat_mesh_override, 5);
}

// The look has a document form (XML and bytes) and a settings-file form of its own, which
// writes one variant differently: each saved value, off its default, must come back in a
// fresh record from each.
TEST(settings_records, the_appearance_keeps_every_saved_value_in_each_form)
{
    using look = character_appearance;
    // Each entry pairs a name with a function returning a reference to the field, so one list can
    // set the values, check that they differ from a new record and compare the result of each
    // form. A new saved field needs an entry here to be covered.
    saved_fields<look> fields;
    fields.add(1, "is_male", [](look& a) -> bool& { return a.is_male; }, false);
    fields.add(1, "is_generated", [](look& a) -> bool& { return a.is_generated; }, true);
    fields.add(1, "hat_mesh_override", [](look& a) -> int32_t& { return a.hat_mesh_override; }, 5);
    mm_color8 look::*const colors[] = {&look::color_skin,       &look::color_chest,      &look::color_shoulders,
                                       &look::color_arms,       &look::color_belt,       &look::color_legs_upper,
                                       &look::color_legs_lower, &look::color_feet,       &look::color_mesh_hat,
                                       &look::color_mesh_hair,  &look::color_glasses,    &look::color_mesh_mask,
                                       &look::color_mesh_clothing};
    // Every colour gets its own four values, so two swapped colours or channels show up: colour 0
    // is (10, 100, 0, 200) and colour 12 is (22, 88, 84, 212). The member pointer is captured by
    // value because i changes with each pass.
    for (uint8_t i = 0; i < std::size(colors); ++i)
        fields.add(1, "color " + std::to_string(i), [m = colors[i]](look& a) -> mm_color8& { return a.*m; },
                   mm_color8{uint8_t(10 + i), uint8_t(100 - i), uint8_t(7 * i), uint8_t(200 + i)});
    int32_t look::*const variants[] = {&look::hair_mesh,   &look::upper_mesh,    &look::mid_mesh,
                                       &look::lower_mesh,  &look::hat_mesh,      &look::glasses_mesh,
                                       &look::mask_mesh,   &look::clothing_mesh, &look::special_outfit_mesh,
                                       &look::chest_style, &look::leg_style,     &look::feet_style};
    // The variants get 3 to 14, again all different. hat_mesh becomes 7 and clothing_mesh 10, well
    // below the limits of 96 and 150 above which they would be reset to zero.
    for (int32_t i = 0; i < int32_t(std::size(variants)); ++i)
        fields.add(1, "variant " + std::to_string(i), [m = variants[i]](look& a) -> int32_t& { return a.*m; },
                   3 + i);

    look saved;
    fields.set(saved);
    look fresh;
    // A test value equal to the default would come back correctly even if the field were never
    // saved, so this check has to pass before the comparisons below mean anything.
    fields.expect_all_differ(saved, fresh);

    look from_xml;
    ASSERT_TRUE(read_record_xml(from_xml, record_xml(saved)));
    fields.expect_same(saved, from_xml, 1);

    look from_bytes;
    ASSERT_TRUE(read_record_bytes(from_bytes, record_bytes(saved)));
    fields.expect_same(saved, from_bytes, 1);

    // The settings-file form is built by hand, since it works on a bare archive and a named
    // element instead of a document.
    mm_xml_archive out(true);
    out.serialise_child_with(&out, "default_appearance", true,
                             [&](mm_xml_archive& a, mm_xml_node* n) { saved.serialise_xml(a, n); });
    mm_string text;
    out.print(text, false);
    mm_xml_archive in(false);
    ASSERT_TRUE(in.parse(text));
    look from_file;
    from_file.serialise_xml(in, in.first_node("default_appearance"));
    fields.expect_same(saved, from_file, 1);
}

TEST(settings_records, out_of_range_clothing_and_hats_become_zero_in_every_form)
{
    struct case_t
    {
        int32_t clothing;
        int32_t hat;
        int32_t clothing_after;
        int32_t hat_after;
    };
    // Too large a value becomes 0, not the nearest limit: clothing 151 and hat 97 are reset while
    // 150 and 96 stay. Negative values pass through unchanged, and the last row shows that each
    // field is judged by itself.
    const case_t cases[] = {{151, 97, 0, 0}, {150, 96, 150, 96}, {-1, -5, -1, -5}, {1000000, 0, 0, 0}};
    for (const case_t& c : cases)
    {
        character_appearance written;
        written.clothing_mesh = c.clothing;
        written.hat_mesh = c.hat;
        // The clamp also runs on writing: the writer's record is corrected too.
        character_appearance raw = written;
        mm_xml_archive out(true);
        written.serialise_xml(out, &out);
        EXPECT_EQ(written.clothing_mesh, c.clothing_after);

        // The XML is put together from the copy taken before writing. Text produced by the writer
        // would already be corrected, and the clamp on reading would have nothing to do.
        std::string xml = "<a clothing_mesh=\"" + std::to_string(raw.clothing_mesh) + "\" hat_mesh=\"" +
                          std::to_string(raw.hat_mesh) + "\"/>";
        mm_document doc(mm_document_xml, 0);
        ASSERT_TRUE(doc.from_string(mm_string(xml.c_str())));
        character_appearance read;
        doc.serialise_child(doc.archive, "a", read);
        EXPECT_EQ(read.clothing_mesh, c.clothing_after) << xml;
        EXPECT_EQ(read.hat_mesh, c.hat_after) << xml;

        mm_xml_archive archive(false);
        ASSERT_TRUE(archive.parse(mm_string(xml.c_str())));
        character_appearance read_xml;
        read_xml.serialise_xml(archive, archive.first_node("a"));
        EXPECT_EQ(read_xml.clothing_mesh, c.clothing_after) << xml;
        EXPECT_EQ(read_xml.hat_mesh, c.hat_after) << xml;
    }
}

TEST(settings_records, the_language_header)
{
    c_language_info english;
    mm_document doc(mm_document_xml, 1);
    mm_xml_node* root = doc.node(doc.archive, mm_string("file"));
    // A record left at its defaults adds no meta element; the expected text below holds just the
    // one from the second call.
    serialise_language_meta(doc, root, english);
    c_language_info mine;
    mine.name.assign_c_string("deutsch");
    mine.author.assign_c_string("ada");
    // The top bit is set on purpose. The XML form writes the id as a signed number, here
    // 0xF000000000000001 - 2^64 = -1152921504606846975, and the binary form has to return the same
    // unsigned value.
    mine.workshop_upload_id = 0xF000000000000001ull;
    serialise_language_meta(doc, root, mine);
    EXPECT_EQ(xml_of(doc), "<file><meta name=\"deutsch\" author=\"ada\" workshop_upload_id=\"-1152921504606846975\"/>"
                           "</file>");
    mm_document binary(mm_document_binary, 1);
    serialise_language_meta(binary, nullptr, mine);
    std::vector<uint8_t> bytes = bytes_of(binary);
    // Each string is two bytes of length followed by its characters, with no terminator, and the
    // id takes eight: 2 + 7 for "deutsch", 2 + 3 for "ada", 8 for the id, 22 in all.
    EXPECT_EQ(bytes.size(), 2u + 7 + 2 + 3 + 8);
    mm_byte_buffer buffer;
    binary.to_buffer(buffer);
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(buffer);
    c_language_info back;
    serialise_language_meta(reader, nullptr, back);
    EXPECT_EQ(text_of(back.author), "ada");
    EXPECT_EQ(back.workshop_upload_id, 0xF000000000000001ull);
}

TEST(color_palettes, five_named_palettes_of_twenty_colours_and_palette_0_for_any_other_setting)
{
    c_color_palettes& table = color_palettes_get();
    EXPECT_EQ(&color_palettes_get(), &table);
    const char* names[] = {"Classic", "Unambiguous", "Deuteranopia", "Protanopia", "Tritanopia"};
    // names is indexed up to accessibility_palette_count, so a palette added to the table needs a
    // name in this array as well.
    for (int32_t i = 0; i < accessibility_palette_count; ++i)
        EXPECT_EQ(text_of(color_palettes_get_name(i)), names[i]);
    // An index just past the end, one further out and negative ones down to the smallest int32_t
    // give an empty name.
    for (int32_t index : {-1, 5, 7, INT32_MIN})
        EXPECT_EQ(color_palettes_get_name(index).length, 0u) << index;

    // Red in the lowest byte: the classic on/off colour is (255, 0, 77).
    EXPECT_EQ(table.palettes[0].colors[0], 0xff4d00ffu);
    EXPECT_EQ(table.palettes[0].colors[18], 0xff27292au);
    EXPECT_EQ(table.palettes[4].colors[8], 0xff0a0a0au);
    // Index 19 is the last of the twenty colours; read from the lowest byte up it is (255, 250,
    // 250) with alpha 255.
    EXPECT_EQ(table.palettes[4].colors[19], 0xfffafaffu);
    EXPECT_EQ(table.palettes[3].colors[7], 0xff52402eu);

    // Expects that nothing earlier in the process selected another palette. The selection of -2
    // below falls back to palette 0, which also puts the shared table back as it was found.
    EXPECT_EQ(table.current.load(), &table.palettes[0]);
    color_palettes_select(3);
    EXPECT_EQ(table.current.load(), &table.palettes[3]);
    color_palettes_select(-2);
    EXPECT_EQ(table.current.load(), &table.palettes[0]);
}
