/*
 * Checks the catalogue that describes each node type, along with the category names, icon keys and
 * describe rows that go with it. The table test prints all entries to text, one line per type, and
 * compares that with a stored golden file, then looks closer at a few entries. The kept catalogue
 * is made once per process, so its texts depend on the language at that moment. Tests that need
 * known words build a fresh one under the localisation fixture.
 */
#include "game/logic/microprocessor_describe_rows.h"
#include "game/logic/nodes/e_microprocessor_node_category.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"
#include "game/logic/nodes/microprocessor_node_type_key.h"

#include "support/golden_file.h"
#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::string kind_text(uint32_t type)
{
    // A number without a name here is printed as it is, for example "kind 2", so an unexpected
    // kind shows up as a difference in the golden text.
    switch (type)
    {
    case 0:
        return "on/off";
    case 1:
        return "number";
    case 5:
        return "composite";
    case 6:
        return "video";
    case 7:
        return "audio";
    default:
        return "kind " + std::to_string(type);
    }
}

std::string ports_text(const mm_queue<microprocessor_node_port_description>& ports)
{
    // Two ports come out as "A" (number); "B" (on/off, optional). No ports give a dash, which
    // keeps the column from being blank.
    std::string out;
    for (const microprocessor_node_port_description& port : ports)
    {
        if (!out.empty())
            out += "; ";
        out += "\"" + text_of(port.name) + "\" (" + kind_text(port.type) + (port.optional ? ", optional" : "") + ")";
    }
    return out.empty() ? "-" : out;
}

// One line per type: id, name, category, inputs, outputs, icon key, description.
std::string dump(const microprocessor_node_catalogue& catalogue)
{
    std::string out;
    for (uint32_t id = 0; id < catalogue.count; ++id)
    {
        // The line prints the type stored in the entry, but the icon key is looked up by position.
        // An entry in the wrong place therefore shows as a number and a key that do not belong
        // together.
        const microprocessor_node_description& entry = catalogue.data[id];
        out += std::to_string(entry.type) + " | " + text_of(entry.name) + " | " +
               text_of(microprocessor_node_category_name(entry.category)) + " | " + ports_text(entry.inputs) + " | " +
               ports_text(entry.outputs) + " | " + text_of(microprocessor_node_type_key(id)) + " | " +
               text_of(entry.description) + "\n";
    }
    return out;
}

std::vector<std::string> texts(const mm_queue<mm_string>& list)
{
    // Copied into standard strings so that a failed comparison prints the words.
    std::vector<std::string> out;
    for (const mm_string& s : list)
        out.push_back(text_of(s));
    return out;
}

using node_catalogue_table = test_localisation;

} // namespace

TEST_F(node_catalogue_table, holds_the_sixty_types_of_the_table)
{
    const microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
    ASSERT_EQ(catalogue.count, 60u);
    // The same address on a second call shows that the catalogue is kept, not built anew each
    // time.
    EXPECT_EQ(&catalogue, &microprocessor_node_catalogue_get());
    const std::string written = dump(catalogue);
    EXPECT_EQ(written, test_golden("microprocessor_node_catalogue.txt", written));

    const microprocessor_node_description& wide = catalogue.data[40];
    // Two of the 34 inputs are required, which leaves 32 optional ones. The size is asserted first
    // because the names below mean little for another entry.
    ASSERT_EQ(wide.inputs.size(), 34u);
    std::vector<std::string> required;
    for (const microprocessor_node_port_description& port : wide.inputs)
    {
        if (!port.optional)
            required.push_back(text_of(port.name));
    }
    EXPECT_EQ(required, (std::vector<std::string>{"Composite Signal", "Input 1"}));

    std::vector<uint32_t> hidden;
    for (uint32_t id = 0; id < catalogue.count; ++id)
    {
        if (catalogue.data[id].hidden)
            hidden.push_back(id);
        // Getting the catalogue loads no icons: the pointer is null in each entry, hidden or not.
        EXPECT_EQ(catalogue.data[id].icon, nullptr);
    }
    // Hidden types keep their place in the table, so an entry's position remains its type id.
    EXPECT_EQ(hidden, (std::vector<uint32_t>{30, 32}));
}

TEST_F(node_catalogue_table, keywords_list_own_words_then_each_port_kind_once)
{
    // Built here, with the built-in English texts this fixture registers: the kept catalogue
    // took the kind names of whatever language was current when the process first asked.
    const microprocessor_node_catalogue catalogue = microprocessor_node_catalogue_build();
    using words = std::vector<std::string>;
    // The entry's own word comes first and the kind of its ports after it, named once however many
    // ports share it.
    EXPECT_EQ(texts(catalogue.data[10].keywords), (words{"function", "number"}));
    // "Set" is an on/off input and comes first.
    EXPECT_EQ(texts(catalogue.data[13].keywords), (words{"on/off", "number"}));
    EXPECT_EQ(texts(catalogue.data[56].keywords), (words{"composite", "video"}));
    EXPECT_EQ(texts(catalogue.data[47].keywords), (words{"function", "on/off"}));
    // The list may also be empty: no filler word is put in.
    EXPECT_TRUE(catalogue.data[58].keywords.empty());
}

TEST(node_catalogue_texts, category_names_and_icon_keys_outside_the_table)
{
    // 5 is the last listed category, and a number past it gets the same name instead of failing.
    const std::pair<uint32_t, const char*> categories[] = {
        {0, "arithmetic"}, {1, "logical"}, {2, "control"}, {3, "composite"}, {4, "property"}, {5, "other"},
        {0xffffffffu, "other"},
    };
    for (const auto& [category, name] : categories)
        EXPECT_EQ(text_of(microprocessor_node_category_name(category)), name) << category;
    EXPECT_EQ(text_of(microprocessor_node_type_key(16)), "mp_constant_bool");
    // 60 is the first id past the table. An unknown id gets the key of type 16, so a key alone
    // does not tell whether the id was valid.
    EXPECT_EQ(text_of(microprocessor_node_type_key(60)), "mp_constant_bool");
    EXPECT_EQ(text_of(microprocessor_node_type_key(0xffffffffu)), "mp_constant_bool");
}

TEST(node_catalogue_texts, describe_rows_format_as_coloured_lines)
{
    microprocessor_describe_rows rows;
    // Starts with text in it, to show that formatting replaces the string instead of adding to it.
    // No rows give an empty string.
    mm_string text("stale");
    microprocessor_describe_rows_format(rows, text);
    EXPECT_EQ(text_of(text), "");

    microprocessor_describe_rows_add_float(rows, mm_string("Min"), 0.0f);
    microprocessor_describe_rows_add_float(rows, mm_string("Max"), 1.0f);
    microprocessor_describe_rows_format(rows, text);
    // Each label follows <0> and each value <1>, with two decimals. Line ends stand between rows,
    // with none after the last.
    EXPECT_EQ(text_of(text), "<0>Min: <1>0.00\n<0>Max: <1>1.00");

    microprocessor_describe_rows_add_u32(rows, mm_string("Ticks"), 4294967295u);
    // Formatting left the two earlier rows in place, so the new one is at index 2. The largest
    // 32-bit value shows that it is printed as unsigned.
    EXPECT_EQ(text_of(rows.get(2).value), "4294967295");
}

TEST(node_catalogue_texts, a_default_description_writes_only_its_empty_lists)
{
    microprocessor_node_description description;
    mm_document writer(mm_document_xml, 1);
    writer.serialise_child(writer.archive, "data", description);
    mm_string printed;
    writer.to_string(printed, false);
    const std::string text = text_of(printed);
    // The XML declaration is cut off by skipping past its closing mark, so only the element itself
    // is compared. Fields at their default leave no attribute, while empty lists still leave an
    // element.
    EXPECT_EQ(text.substr(text.find("?>") + 2), "<data><inputs/><outputs/></data>");
}
