/*
 * Checks that a playlist keeps its content through its text and binary forms. One filled record is
 * compared with a golden XML document, read back from it, passed through a binary document and
 * written as XML again, so the golden text judges both paths. The other cases settle what absent
 * keys, foreign elements and dropped kinds turn into, and what a single component's clipboard text
 * gives for bad or foreign input.
 */
#include "game/world/addons/c_playlist.h"
#include "game/world/addons/addon_component_type.h"

#include "support/golden_file.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

c_playlist_location_component* component_of(uint32_t type, uint32_t id)
{
    c_playlist_location_component* c = new c_playlist_location_component;
    c->component_type = type;
    c->id = id;
    return c;
}

// The first location takes three kinds of component, so zone bounds, cargo, vehicle and link
// fields all go through one document. The second has no components and covers the environment mod
// fields.
void fill(c_playlist& p)
{
    p.folder_path = mm_string("data/missions/harbour");
    p.name = mm_string("Harbour");
    p.location_id_counter = 2;
    // Higher than the largest component id below, which is 3, so the counter is neither the number
    // of components nor the last id used.
    p.component_id_counter = 5;

    c_playlist_location* dock = new c_playlist_location;
    dock->id = 1;
    dock->tile = mm_string("data/tiles/island_14.xml");
    dock->name = mm_string("dock");
    c_playlist_location_component* zone = component_of(0, 1);
    zone->spawn_bounds.min = {-5, -2.5, -2.5};
    zone->spawn_bounds.max = {5, 2.5, 2.5};
    zone->name = mm_string("start,safe");
    zone->show_zone_on_map = true;
    dock->components.push_back(zone);
    c_playlist_location_component* cargo = component_of(addon_component_type_cargo_zone, 2);
    cargo->name = mm_string("oil");
    cargo->zone_radius = 10;
    dock->components.push_back(cargo);
    c_playlist_location_component* boat = component_of(3, 3);
    boat->spawn_transform.m[13] = 2;
    boat->vehicle_file_name = mm_string("data/missions/harbour/vehicle_3.xml");
    boat->vehicle_is_static = true;
    boat->is_fire_lit = false;
    // The links hold component ids, here those of the zone and the cargo component above.
    boat->graph_links.push_back(1);
    boat->graph_links.push_back(2);
    dock->components.push_back(boat);
    p.locations.push_back(dock);

    c_playlist_location* sea = new c_playlist_location;
    sea->id = 2;
    sea->is_env_mod = true;
    sea->env_mod_spawn_num = 0;
    p.locations.push_back(sea);
}

} // namespace

TEST(playlist, the_file_matches_its_fixture_and_reads_back_in_both_forms)
{
    c_playlist made;
    fill(made);
    mm_string written;
    playlist_xml_write(made, written);
    const std::string golden = test_golden("playlist.xml", text_of(written));
    // Everything after this is measured against the golden text, so a difference ends the test
    // here.
    ASSERT_EQ(text_of(written), golden);

    c_playlist back;
    ASSERT_TRUE(playlist_xml_read(mm_string(golden.c_str()), back));
    ASSERT_EQ(back.locations.size(), 2u);
    EXPECT_STREQ(back.locations.get(0)->components.get(1)->name.c_str(), "oil");
    EXPECT_EQ(back.locations.get(0)->components.get(2)->graph_links.get(1), 2u);

    mm_document writer(mm_document_binary, 1);
    // The same serialise_child call works in both directions: the document made with 1 takes its
    // bytes from `back`, the one made with 0 fills `from_binary` from them.
    writer.serialise_child(nullptr, "playlist", back);
    mm_byte_buffer bytes;
    writer.to_buffer(bytes);
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(bytes);
    c_playlist from_binary;
    reader.serialise_child(nullptr, "playlist", from_binary);
    ASSERT_FALSE(reader.failed());
    // Nothing may be left over. A field that is written but not read would leave bytes here even
    // when the reader reports no failure.
    EXPECT_EQ(reader.stream->remaining, 0u);
    mm_string again;
    // Writing the result as XML compares all that the text form carries in one step.
    playlist_xml_write(from_binary, again);
    EXPECT_EQ(text_of(again), golden);

    // The smallest component is what the binary list checks counts against.
    c_playlist_location_component plain;
    mm_document one(mm_document_binary, 1);
    one.serialise_child(nullptr, "c", plain);
    // A new field in the component's binary form changes this size, and the constant has to follow
    // it.
    EXPECT_EQ(one.stream->used(), c_playlist_location_component::min_binary_size);
}

TEST(playlist, defaults_unused_kinds_and_foreign_elements)
{
    c_playlist empty;
    // The root element is expected without attributes, so 0 is the store value that the writer
    // leaves out; the reader below gives 0 back for the absent key.
    empty.file_store = 0;
    mm_string text;
    playlist_xml_write(empty, text);
    EXPECT_NE(text_of(text).find("<playlist>\n\t<locations>\n\t\t<locations/>\n\t</locations>\n</playlist>"),
              std::string::npos)
        << text.c_str();

    // Missing keys read as the file's defaults, not a new record's; items of other names
    // are skipped; kind 9 is dropped; a kind-0 component takes its tags from "name" only.
    const char* xml = "<playlist><locations location_id_counter=\"3\"><locations><l id=\"1\"><components>"
                      "<c component_type=\"9\"/><x/><c cargo_zone_import_cargo_type=\"oil\"/>"
                      "<c component_type=\"10\" name=\"fish\" cargo_zone_import_cargo_type=\"oil\"/>"
                      "</components></l><other/></locations></locations></playlist>";
    c_playlist read;
    ASSERT_TRUE(playlist_xml_read(mm_string(xml), read));
    EXPECT_EQ(read.file_store, 0);
    EXPECT_EQ(read.location_id_counter, 3u);
    ASSERT_EQ(read.locations.size(), 1u);
    c_playlist_location& l = *read.locations.get(0);
    EXPECT_EQ(l.env_mod_spawn_num, 0u);
    // Four children stand under "components". Kind 9 and <x/> go, so the element without a kind
    // lands at index 0 and kind 10 at index 1.
    ASSERT_EQ(l.components.size(), 2u);
    const c_playlist_location_component& zone = *l.components.get(0);
    EXPECT_TRUE(zone.name.empty());
    EXPECT_EQ(zone.dynamic_object_type, 0u);
    EXPECT_EQ(zone.character_type, 0u);
    EXPECT_EQ(zone.vehicle_file_store, 0u);
    EXPECT_TRUE(zone.is_fire_lit);
    // An absent key does not simply mean zero: the radius falls back to 2.5 and the fire to lit.
    EXPECT_EQ(zone.zone_radius, 2.5f);
    // Kind 10 carries both name="fish" and the cargo key "oil"; for this kind the cargo key
    // supplies the name.
    EXPECT_STREQ(l.components.get(1)->name.c_str(), "oil");

    EXPECT_FALSE(playlist_xml_read(mm_string("<playlist"), read));
}

TEST(playlist, one_component_through_the_clipboard)
{
    c_playlist_location_component made;
    made.component_type = 5;
    made.id = 12;
    made.zone_radius = 4;
    made.display_name = mm_string("campfire");
    mm_string text;
    playlist_component_to_text(made, text);
    EXPECT_NE(text_of(text).find("<c component_type=\"5\""), std::string::npos) << text.c_str();

    c_playlist_location_component pasted;
    ASSERT_TRUE(playlist_component_from_text(text, pasted));
    EXPECT_EQ(pasted.component_type, 5u);
    EXPECT_EQ(pasted.id, 12u);
    EXPECT_STREQ(pasted.display_name.c_str(), "campfire");

    c_playlist_location_component untouched;
    EXPECT_FALSE(playlist_component_from_text(mm_string("not xml <"), untouched));
    // Well-formed text with another root element still answers true, but its id="4" is not taken
    // and the record keeps a new record's values, such as character type 1. A true result
    // therefore does not prove that a component was pasted.
    EXPECT_TRUE(playlist_component_from_text(mm_string("<d id=\"4\"/>"), untouched));
    EXPECT_EQ(untouched.id, 0u);
    EXPECT_EQ(untouched.character_type, 1u);
}
