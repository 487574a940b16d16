/*
 * Tests the definition library over small files that each test writes itself, so names, values and
 * order are known exactly. The base fixture writes the files and loads them, either the whole
 * folder at once or one name at a time. The derived fixture adds a small research tree built by
 * hand, on which the link step's hiding and pricing and the unlock step's states can be worked out
 * on paper. Files have to be written, and saved unlocks put into the game data, before the load
 * that is meant to see them.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "game/services/c_game_data.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/library/definition_name_cache.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include "support/localisation_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A library over a definition folder of the test's own, with the built-in texts.
class definition_library : public test_localisation
{
protected:
    // Members are destroyed in reverse order of declaration, so this one has to stay above the
    // library.
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    c_game_data game_data;
    // Released before the resource manager it requested its pictures from.
    component_definition_library library;

    // Writes "rom/data/definitions/<file_name>" with a "definition" element of these
    // attributes and children; the kind is a plain one unless the attributes name another.
    void put(const std::string& file_name, const std::string& attributes = "", const std::string& children = "")
    {
        // The arguments are pasted in as they are, so callers write their own quotes: value="1"
        // gives <definition type="9" value="1"></definition>.
        test_write_file(definitions() + "/" + file_name,
                        "<definition type=\"9\" " + attributes + ">" + children + "</definition>");
    }

    // Passes the game data along because loading already sets the unlocked mark of the primaries;
    // an unlock added later needs apply_unlocks.
    void load_all() { library.load_all(files, resources, game_data, sounds); }

    // Loads one file by its name without the extension and returns variant 0. Unlike load_all it
    // does not go through the folder, so the order of calls decides the order of the definitions.
    component_definition* load_one(const char* name)
    {
        component_definition* definition = library.load_definition(files, resources, mm_string(name), sounds);
        // load_definition puts the eight variants into the list of definitions; entering the
        // primary in its own list is done here.
        library.primary_definitions.push_back(definition);
        return definition;
    }

    std::vector<std::string> primary_names() const
    {
        std::vector<std::string> names;
        for (const component_definition* definition : library.primary_definitions)
            names.push_back(text_of(definition->file_name));
        return names;
    }

    static std::vector<std::string> tags_of(const component_definition& definition)
    {
        std::vector<std::string> tags;
        for (const mm_string& tag : definition.tag_list)
            tags.push_back(text_of(tag));
        return tags;
    }

    // Compares pointers, not names, so another definition of the same name or a mirrored variant
    // would not count as a match.
    bool in_any_category(const component_definition* definition) const
    {
        for (const mm_queue<component_definition*>& list : library.category_lists)
            for (const component_definition* entry : list)
                if (entry == definition)
                    return true;
        return false;
    }
};

TEST_F(definition_library, loads_every_dotted_file_name_in_byte_order_in_eight_variants)
{
    // Written in the order b, a, so that the sorted result below cannot come from the order of
    // creation.
    put("b.xml", "value=\"2\"");
    put("a.xml", "value=\"1\"");
    // Read as "a.xml" again: the extension is not looked at.
    test_write_file(definitions() + "/a.txt", "not a definition");
    test_write_file(definitions() + "/README", "no dot, no definition");
    // Saved in capitals on purpose: the unlock has to reach "b" regardless of letter case.
    game_data.unlock_component(mm_string("B"));
    load_all();

    EXPECT_EQ(primary_names(), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(library.primary_definitions.get(1)->value, 1u) << "a.txt stands for a.xml";
    EXPECT_EQ(library.primary_definitions.get(2)->value, 2u);
    ASSERT_EQ(library.definitions.size(), 24u);
    // Variants lie in groups of eight: i / 8 picks the primary and i % 8 is the mirror flags. For
    // example, i = 17 is variant 1 of "b".
    for (uint32_t i = 0; i < 24; ++i)
    {
        const component_definition* definition = library.definitions.get(i);
        const component_definition* primary = library.primary_definitions.get(i / 8);
        EXPECT_TRUE(definition->file_name.equals(primary->file_name));
        EXPECT_EQ(definition->value, primary->value);
        EXPECT_EQ(definition->mirror_flags, i % 8);
        // One table of the eight variants, shared by all of them.
        for (uint32_t m = 0; m < 8; ++m)
            EXPECT_EQ(definition->variants[m], library.definitions.get(i / 8 * 8 + m));
        // Only the primaries carry the saved unlock; only they have a picture.
        EXPECT_EQ(definition->unlocked, i == 16 ? 1 : 0) << i;
        EXPECT_EQ(definition->icon_target.empty(), i % 8 != 0) << i;
    }
    auto* icon = dynamic_cast<c_resource_object_target*>(library.primary_definitions.get(0)->icon_target.object);
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(library.primary_definitions.get(0)->icon_target.manager, &resources);

    // Both names of the first file in any letter case find the first of the two.
    EXPECT_EQ(library.find_by_name(mm_string("a")), library.primary_definitions.get(0));
    EXPECT_EQ(library.find_by_name(mm_string("A")), library.primary_definitions.get(0));
    EXPECT_EQ(library.find_by_name(mm_string("c")), nullptr);

    // A name outside the tree gets one node under the root, whose depth it takes.
    research_tree_node* a = library.find_component_node(mm_string("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent, &library.root);
    // The last 2 are the nodes of "a" and "b". There are three primaries, but the second "a" finds
    // the node made for the first and adds none.
    EXPECT_EQ(library.root.children.size(), 157u + 18u + 2u);
    EXPECT_EQ(library.primary_definitions.get(0)->reward_tier, 0u);
    // Nodes are looked up by exact letter case, unlike definitions, which find_by_name finds as
    // "A" too.
    EXPECT_EQ(library.find_component_node(mm_string("A")), nullptr);
}

// The variant a vehicle file names: found by file name and mirror flags, the first
// loaded under that name, exact case and length; a definition added outside
// load_definition is still found.
TEST_F(definition_library, find_variant_finds_the_first_definition_of_that_name_and_variant)
{
    put("block.xml");
    put("block_long.xml");
    component_definition* block = load_one("block");
    load_one("block_long");
    // A second load under the same name: its variants join the list but must not replace the first
    // ones in the answers.
    load_one("block");
    auto* added = new component_definition();
    added->file_name = mm_string("added");
    added->mirror_flags = 3;
    // The library takes over the new object, so the test does not delete it. Only variant 3 of
    // this name exists.
    library.definitions.push_back_owned(added);

    for (uint32_t m = 0; m < 8; ++m)
        EXPECT_EQ(component_definition_library::find_variant(&library, mm_string("block"), m), block->variants[m]);
    struct
    {
        const char* name;
        uint32_t variant;
        // Index 15 is the last variant of the second file loaded: 8 to 15 belong to "block_long",
        // so 15 is its variant 7. The other rows try a wrong case, a shorter name, and a variant
        // past 7.
        const component_definition* found;
    } cases[] = {{"block_long", 7, library.definitions.get(15)},
                 {"BLOCK", 0, nullptr},
                 {"bloc", 0, nullptr},
                 {"block", 8, nullptr},
                 {"added", 3, added},
                 {"added", 0, nullptr},
                 {"missing", 0, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(component_definition_library::find_variant(&library, mm_string(c.name), c.variant), c.found)
            << c.name << " " << c.variant;
    // A null library is allowed and finds nothing.
    EXPECT_EQ(component_definition_library::find_variant(nullptr, mm_string("block"), 0), nullptr);
}

// A file's reader asks the cache: every answer is find_variant's, the first time and from
// the cache, also once hundreds of other names (a damaged file's) have made its table grow.
TEST_F(definition_library, the_name_cache_answers_as_find_variant)
{
    put("block.xml");
    put("block_long.xml");
    load_one("block");
    load_one("block_long");
    auto* added = new component_definition();
    added->file_name = mm_string("added");
    added->mirror_flags = 3;
    library.definitions.push_back_owned(added);

    // Holds real names next to near misses, because the cache must also remember correctly that a
    // name has no definition.
    const char* names[] = {"block", "block_long", "added", "BLOCK", "bloc", "", "missing"};
    definition_name_cache cache(&library);
    auto expect_same_answers = [&] {
        // Runs past the last variant, 7, so that 8 and 9 have to come back null from the cache as
        // well.
        for (const char* name : names)
            for (uint32_t v = 0; v < 10; ++v)
                EXPECT_EQ(cache.find(mm_string(name), v),
                          component_definition_library::find_variant(&library, mm_string(name), v))
                    << name << " " << v;
    };
    // The first round fills the cache and the second is answered from it.
    expect_same_answers();
    expect_same_answers();
    // None of these names exists, yet each one takes up room in the cache; the round after it
    // checks that the earlier entries survived the growth.
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(cache.find(mm_string(("block_" + std::to_string(i)).c_str()), 0), nullptr);
    expect_same_answers();
    EXPECT_EQ(definition_name_cache(nullptr).find(mm_string("block"), 0), nullptr);
}

TEST_F(definition_library, a_file_named_dot_xml_gives_the_empty_name)
{
    put(".xml", "value=\"42\"");
    load_all();
    ASSERT_EQ(primary_names(), (std::vector<std::string>{""}));
    // The value shows that the file itself was read, not merely that a definition was made under
    // its name.
    EXPECT_EQ(library.primary_definitions.get(0)->value, 42u);
    EXPECT_EQ(library.find_by_name(mm_string()), library.primary_definitions.get(0));
}

TEST_F(definition_library, a_name_in_other_letter_case_gets_a_node_of_its_own_and_both_link_to_it)
{
    // The built-in tree already has a node "radar". Node lookup is exact, so this file does not
    // find it and gets a second node under the root.
    put("RADAR.xml", "value=\"300\"");
    load_all();
    component_definition* radar = library.find_by_name(mm_string("radar"));
    ASSERT_NE(radar, nullptr);
    research_tree_node* own = library.find_component_node(mm_string("RADAR"));
    research_tree_node* tree = library.find_component_node(mm_string("radar"));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(own, tree);
    EXPECT_EQ(own->parent, &library.root);
    EXPECT_EQ(tree->depth, 2);
    EXPECT_EQ(radar->reward_tier, 0u) << "the depth of its own node";

    library.link_research_nodes();
    // Linking looks definitions up regardless of letter case, so the one definition serves both
    // nodes.
    EXPECT_EQ(own->definition, radar);
    EXPECT_EQ(tree->definition, radar);
    EXPECT_EQ(text_of(tree->display_text), text_of(radar->get_display_name()));
    EXPECT_FALSE(tree->hidden);
}

TEST_F(definition_library, tags_are_split_at_every_comma_then_the_logic_kinds_follow)
{
    // Type 1 appears twice but gives one tag, and the tags follow first appearance: 1, 0, 5.
    const std::string nodes = "<logic_nodes><logic_node type=\"1\"/><logic_node type=\"0\"/><logic_node type=\"1\"/>"
                              "<logic_node type=\"5\"/></logic_nodes>";
    put("t.xml", "tags=\"x,,y\"", nodes);
    put("e.xml");
    put("f.xml", "tags=\"a,\"");
    const std::vector<std::string> kinds = {text_of(logic_kind_get_name(1)), text_of(logic_kind_get_name(0)),
                                            text_of(logic_kind_get_name(5))};
    struct row
    {
        const char* name;
        std::vector<std::string> tags;
    };
    // Each comma ends a tag, even an empty one: "x,,y" gives three tags and "a," gives two. A file
    // without the attribute still gets one empty tag.
    const row rows[] = {
        {"t", {"x", "", "y", kinds[0], kinds[1], kinds[2]}},
        {"e", {""}},
        {"f", {"a", ""}},
    };
    for (const row& r : rows)
    {
        component_definition* definition = load_one(r.name);
        // The mirrored variants have to carry the tags too, not just the primary that was read.
        for (const component_definition* variant : definition->variants)
            EXPECT_EQ(tags_of(*variant), r.tags) << r.name << " variant " << int(variant->mirror_flags);
    }
}

TEST_F(definition_library, categories_hold_the_placeable_primaries_and_flags_decide_the_nodes)
{
    put("cat.xml", "category=\"3\"");
    put("cat_too.xml", "category=\"3\"");
    put("old.xml", "category=\"3\" flags=\"536870912\"");
    // Neither 16 nor -1 has a list. Such a definition is left out of the categories but stays
    // loaded and can be found by name.
    put("odd.xml", "category=\"16\"");
    put("neg.xml", "category=\"-1\"");
    put("still.xml", "category=\"0\" flags=\"2048\"");
    put("part.xml", "category=\"2\" flags=\"128\"");
    load_all();

    const component_definition* cat = library.find_by_name(mm_string("cat"));
    const component_definition* cat_too = library.find_by_name(mm_string("cat_too"));
    ASSERT_EQ(library.category_lists[3].size(), 2u);
    // A list keeps the order of loading, and "cat" sorts before "cat_too" because it is a prefix
    // of it.
    EXPECT_EQ(library.category_lists[3].get(0), cat);
    EXPECT_EQ(library.category_lists[3].get(1), cat_too);
    EXPECT_EQ(library.category_lists[0].get(0), library.find_by_name(mm_string("still")));
    EXPECT_EQ(library.category_lists[2].get(0), library.find_by_name(mm_string("part")));
    for (const char* name : {"old", "odd", "neg"})
    {
        const component_definition* definition = library.find_by_name(mm_string(name));
        ASSERT_NE(definition, nullptr) << name;
        EXPECT_FALSE(in_any_category(definition)) << name;
    }

    // Static blocks and multibody child parts get no node; the deprecated one does.
    EXPECT_EQ(library.find_component_node(mm_string("still")), nullptr);
    EXPECT_EQ(library.find_component_node(mm_string("part")), nullptr);
    ASSERT_NE(library.find_component_node(mm_string("old")), nullptr);

    library.link_research_nodes();
    EXPECT_TRUE(library.find_component_node(mm_string("old"))->hidden);
    EXPECT_FALSE(library.find_component_node(mm_string("cat"))->hidden);
    // Being in no category does not hide a node: only the flags, the name and a missing definition
    // count for a block.
    EXPECT_FALSE(library.find_component_node(mm_string("odd"))->hidden);

    // A rebuild starts over rather than adding to the lists.
    library.rebuild_category_lists();
    EXPECT_EQ(library.category_lists[3].size(), 2u);
}

// A tree of the test's own over definitions of known values:
//   root - A (tech, depth 0): v250, v900, dep (deprecated), B (tech: v100)
//        - X (tech) - Y (tech) - D (tech, depth 2): v250, v900
//                              - E (tech, depth 2): microprocessor
//        - F (tech, depth 0): nothing
//        - G (tech, preset cost 15): missing (no definition)
class definition_library_tree : public definition_library
{
protected:
    // Plain pointers into the library's tree, set afresh for each test; the library holds the
    // nodes and the tests never delete them.
    research_tree_node *a, *b, *x, *y, *d, *e, *f, *g;

    void SetUp() override
    {
        // This override replaces the base version, which googletest would otherwise call, so it
        // has to be called by hand and first.
        definition_library::SetUp();
        put("v100.xml", "value=\"100\"");
        put("v250.xml", "value=\"250\"");
        put("v900.xml", "value=\"900\"");
        put("dep.xml", "value=\"5000\" flags=\"536870912\"");
        put("microprocessor.xml", "value=\"500\"");
        // Loaded one by one because load_all would also put the built-in nodes under the root, and
        // the tree would no longer be only the one drawn above.
        for (const char* name : {"v100", "v250", "v900", "dep", "microprocessor"})
            load_one(name);

        auto& nodes = library.nodes;
        research_tree_node& root = library.root;
        // Children open only below a researched parent, so A and X could not become available
        // without this.
        library.root.state = research_state_researched;
        // The last argument is a preset cost; -1 leaves the price to the link step.
        a = root.add_technology(nodes, 10, mm_string("A"), mm_string("i"), -1);
        // add_component returns the node it was called on, so the chain adds siblings: v250 is
        // child 0 of A and v900 is child 1. The block "dep" becomes child 2 and B child 3.
        a->add_component(nodes, mm_string("v250"))->add_component(nodes, mm_string("v900"));
        a->add_component(nodes, mm_string("dep"));
        b = a->add_technology(nodes, 11, mm_string("B"), mm_string("i"), -1);
        b->add_component(nodes, mm_string("v100"));
        x = root.add_technology(nodes, 12, mm_string("X"), mm_string("i"), -1);
        y = x->add_technology(nodes, 13, mm_string("Y"), mm_string("i"), -1);
        d = y->add_technology(nodes, 14, mm_string("D"), mm_string("i"), -1);
        d->add_component(nodes, mm_string("v250"))->add_component(nodes, mm_string("v900"));
        e = y->add_technology(nodes, 15, mm_string("E"), mm_string("i"), -1);
        e->add_component(nodes, mm_string("microprocessor"));
        f = root.add_technology(nodes, 16, mm_string("F"), mm_string("i"), -1);
        g = root.add_technology(nodes, 17, mm_string("G"), mm_string("i"), 15);
        // No file of this name was written, so linking has to cope with a node whose definition
        // cannot be found.
        g->add_component(nodes, mm_string("missing"));
    }

    research_tree_node* child(research_tree_node* parent, uint32_t i) { return parent->children.get(i); }
};

TEST_F(definition_library_tree, link_step_hides_by_rule_and_prices_by_values_and_depth)
{
    library.link_research_nodes();

    // Hidden: the deprecated block, the microcontroller, a node without definition and the
    // technologies left with nothing to show.
    EXPECT_TRUE(child(a, 2)->hidden);
    EXPECT_TRUE(child(e, 0)->hidden);
    EXPECT_TRUE(e->hidden);
    EXPECT_TRUE(f->hidden);
    EXPECT_TRUE(child(g, 0)->hidden);
    EXPECT_EQ(child(g, 0)->definition, nullptr);
    EXPECT_TRUE(g->hidden);
    // X and Y hold no blocks themselves. They are shown because D further down is, so the hiding
    // has to work upwards from the leaves.
    for (research_tree_node* shown : {a, b, x, y, d, child(a, 0), child(a, 1), child(b, 0)})
        EXPECT_FALSE(shown->hidden) << text_of(shown->display_text);
    EXPECT_EQ(child(a, 0)->definition, library.find_by_name(mm_string("v250")));

    struct row
    {
        const char* what;
        research_tree_node* node;
        uint32_t duration;
        int32_t cost;
    };
    // Durations are (n * (depth + 1) + 2) * 18000, where n counts the shown children and is at
    // least 1. A has four children, but "dep" is hidden, so n is 3. Technology costs fit the shown
    // blocks' values, capped at 1000, divided by 100, at least 1, times depth + 1: D gives 1000 /
    // 100 * 3 = 30, and E, with nothing shown, gives 1 * 3 = 3.
    const row rows[] = {
        // Three shown children (two blocks and B) at depth 0; values 250 + 900 capped at 1000.
        {"A", a, (3 * 1 + 2) * 18000, 10},
        // A leaf at depth 1.
        {"v250 under A", child(a, 0), 72000, 2},
        {"B", b, (1 * 2 + 2) * 18000, 1 * 2},
        {"D at depth 2", d, (2 * 3 + 2) * 18000, 30},
        {"E, all hidden: n = 1", e, (1 * 3 + 2) * 18000, 3},
        {"F without children", f, (1 * 1 + 2) * 18000, 1},
        {"Y: E hidden", y, (1 * 2 + 2) * 18000, 2},
        {"G keeps its preset cost", g, (1 * 1 + 2) * 18000, 15},
    };
    for (const row& r : rows)
    {
        EXPECT_EQ(r.node->duration, r.duration) << r.what;
        EXPECT_EQ(r.node->cost, r.cost) << r.what;
    }
    EXPECT_EQ(a->duration, 90000u);
    EXPECT_EQ(child(a, 0)->duration, 72000u);

    // Durations are recomputed, costs once set are kept.
    a->duration = 1;
    // Stands for a price already set, which the second link must respect just as it respects the
    // preset 15 of G.
    a->cost = 99;
    library.link_research_nodes();
    EXPECT_EQ(a->duration, 90000u);
    EXPECT_EQ(a->cost, 99);
}

TEST_F(definition_library_tree, unlocks_follow_the_game_data_and_never_take_research_back)
{
    // Differs in letter case from the file name and still has to unlock it.
    game_data.unlock_component(mm_string("V250"));
    // Research is saved by technology id; 10 is A.
    game_data.unlocked_research.push_back(10);
    // The link step has not run in this test: unlocking finds nodes and definitions by name and id
    // and does not need node->definition.
    library.apply_unlocks(game_data);

    EXPECT_EQ(library.root.state, uint32_t(research_state_researched));
    EXPECT_EQ(a->state, uint32_t(research_state_researched));
    EXPECT_EQ(child(a, 0)->state, uint32_t(research_state_researched));
    // Not unlocked itself, but its parent A is researched. The block under B stays locked because
    // B is merely available.
    EXPECT_EQ(child(a, 1)->state, uint32_t(research_state_available));
    EXPECT_EQ(b->state, uint32_t(research_state_available));
    EXPECT_EQ(child(b, 0)->state, uint32_t(research_state_locked));
    EXPECT_EQ(x->state, uint32_t(research_state_available));
    EXPECT_EQ(y->state, uint32_t(research_state_locked));
    // The block is unlocked wherever it sits in the tree.
    EXPECT_EQ(child(d, 0)->state, uint32_t(research_state_researched));
    const component_definition* v250 = library.find_by_name(mm_string("v250"));
    for (const component_definition* variant : v250->variants)
        EXPECT_EQ(variant->unlocked, 1);
    for (const component_definition* variant : library.find_by_name(mm_string("v900"))->variants)
        EXPECT_EQ(variant->unlocked, 0);

    // Emptied lists lock the definitions again, but researched nodes stay researched.
    game_data.unlocked_components.clear();
    game_data.unlocked_research.clear();
    // Both ways of applying unlocks run on the emptied lists, and neither may reset a researched
    // node.
    library.apply_unlocks_and_rebuild(game_data);
    library.apply_unlocks(game_data);
    EXPECT_EQ(a->state, uint32_t(research_state_researched));
    EXPECT_EQ(child(a, 0)->state, uint32_t(research_state_researched));
    // Stays available because A, its parent, is still researched.
    EXPECT_EQ(child(a, 1)->state, uint32_t(research_state_available));
    for (const component_definition* variant : v250->variants)
        EXPECT_EQ(variant->unlocked, 0);
}

} // namespace
