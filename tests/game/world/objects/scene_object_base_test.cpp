/*
 * Checks what the scene objects share: writing and reading their base keys, moving through the
 * setters, following a parent, lookup and removal in a tile, seasons and the ordering of hits
 * under the cursor. The serialising tests fill one object, write it and read it into a fresh one.
 * The tree tests link objects by parent id or by hand, move the root, run update() and compare the
 * results with the parent's transform times the child's relative one. The tests pass null for the
 * physics scene.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/world/objects/c_scene_object.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/objects/scene_object_hits_sort.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{

// An object with every base key away from its default, placed in tile (2, -3).
void base_keys_fill(c_scene_object& object)
{
    object.id = mm_string("door");
    object.parent_id = mm_string("frame");
    object.purchase_interactable_id = mm_string("shop");
    object.seasonal_flags = 2;
    object.tile_x = 2;
    object.tile_z = -3;
    mm_mat3 turn;
    math_mat3_rotation_y(turn, 0.25f);
    object.set_rotation(nullptr, turn);
    // The position is offset from the tile's origin by the tile number times 1000: 2010 - 2 * 1000
    // is 10, and -2990 + 3 * 1000 is 10. Those are the values expected after reading.
    object.set_position(nullptr, 2010.0, 5.0, -2990.0);
}

void base_keys_expect_read(c_scene_object& read, const c_scene_object& written)
{
    EXPECT_EQ(text_of(read.id), "door");
    EXPECT_EQ(text_of(read.parent_id), "frame");
    EXPECT_EQ(text_of(read.purchase_interactable_id), "shop");
    EXPECT_EQ(read.seasonal_flags, 2u);
    // The first twelve elements are the rotation columns, which are compared with a small
    // tolerance. The translation is checked on its own below, because it is written relative to
    // the tile and so differs from the source object's.
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(read.transform.m[i], written.transform.m[i], 1e-5) << i;
    EXPECT_EQ(read.transform.m[12], 10.0);
    EXPECT_EQ(read.transform.m[13], 5.0);
    EXPECT_EQ(read.transform.m[14], 10.0);
}

// Counts the setter calls that set_transform makes.
class base_counting_object : public c_scene_object
{
public:
    void set_position(mm_physics_scene* physics, double x, double y, double z) override
    {
        // Each override counts and then forwards, so the object still moves and the test can check
        // the resulting matrix as well.
        ++positions;
        c_scene_object::set_position(physics, x, y, z);
    }
    void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation) override
    {
        ++rotations;
        c_scene_object::set_rotation(physics, rotation);
    }
    int positions = 0;
    int rotations = 0;
};

c_scene_object_static_mesh* base_add_mesh(c_scene_tile_definition& tile, const char* id, const char* parent,
                                          mm_vec3_f64 position)
{
    // The tile holds the mesh from push_back on, and the tests do not delete it. The parent is
    // stored as an id here; the link itself is made later by attach_to_parent.
    auto* mesh = new c_scene_object_static_mesh;
    mesh->id = mm_string(id);
    mesh->parent_id = mm_string(parent);
    mesh->set_position(nullptr, position.x, position.y, position.z);
    tile.meshes.push_back(mesh);
    return mesh;
}

void base_expect_placed(const c_scene_object& parent, const c_scene_object& child)
{
    // The product uses the child's stored relative transform, so the check holds wherever the
    // parent has been moved.
    const mm_mat4_f64 expected = math_mat4_f64_mul(parent.transform, child.transform_parent_relative);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(child.transform.m[i], expected.m[i], 1e-6) << text_of(child.id) << " " << i;
}

} // namespace

TEST(scene_object_base, base_keys_are_written_tile_relative_and_read_back_through_every_path)
{
    c_scene_object written;
    base_keys_fill(written);
    const mm_vec3_f64 world = written.get_world_position();
    // The world position adds the tile offset to the stored one: 2010 + 2000 is 4010, and -2990 -
    // 3000 is -5990.
    EXPECT_EQ(world.x, 4010.0);
    EXPECT_EQ(world.z, -5990.0);

    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        mm_document out(format, 1);
        mm_xml_node* node = out.node(out.xml_archive(), mm_string("object"));
        written.serialise(out, node);
        mm_byte_buffer bytes;
        out.to_buffer(bytes);
        mm_document in(format, 0);
        ASSERT_TRUE(in.from_buffer(bytes));
        c_scene_object read;
        read.serialise(in, in.node(in.xml_archive(), mm_string("object")));
        EXPECT_FALSE(in.failed());
        base_keys_expect_read(read, written);
        if (format == mm_document_binary)
        {
            // The same object writes the same bytes again.
            mm_document again(format, 1);
            // The object read back was given no tile and holds 10 where the source holds 2010 in
            // tile 2, yet both must write the same relative position and so the same bytes. The
            // binary format is written here without a node.
            read.serialise(again, nullptr);
            EXPECT_EQ(bytes_of(again), bytes_of(bytes));
        }
    }

    // The second path writes straight into an XML archive, without a document around it, and must
    // give the same keys.
    mm_xml_archive out(true);
    mm_xml_node* element = out.create_element("object");
    out.append_node(element);
    written.serialise_xml(out, element);
    mm_string text;
    out.print(text, false);
    mm_xml_archive in(false);
    ASSERT_TRUE(in.parse(text));
    c_scene_object read;
    read.serialise_xml(in, in.first_node("object"));
    base_keys_expect_read(read, written);
}

TEST(scene_object_base, an_object_at_its_defaults_writes_no_keys_but_the_tile_file_keeps_its_transform_element)
{
    c_scene_object object;
    mm_document document(mm_document_xml, 1);
    object.serialise(document, document.node(document.xml_archive(), mm_string("object")));
    EXPECT_EQ(xml_of(document), "<object/>");

    mm_xml_archive archive(true);
    mm_xml_node* element = archive.create_element("object");
    archive.append_node(element);
    object.serialise_xml(archive, element);
    mm_string text;
    archive.print(text, false);
    const std::string printed = text_of(text);
    // The text is compared from just after the XML declaration, which ends in "?>".
    EXPECT_EQ(printed.substr(printed.find("?>") + 2), "<object><transform/></object>");
}

TEST(scene_object_base, a_cut_binary_record_keeps_every_field_it_could_not_read_whole)
{
    c_scene_object written;
    base_keys_fill(written);
    written.tile_x = 0;
    written.tile_z = 0;
    mm_document out(mm_document_binary, 1);
    written.serialise(out, nullptr);
    const std::vector<uint8_t> bytes = bytes_of(out);
    // Where each key ends: three strings, the flags, the matrix.
    const uint32_t ends[5] = {2 + 4, 2 + 4 + 2 + 5, 2 + 4 + 2 + 5 + 2 + 4, 2 + 4 + 2 + 5 + 2 + 4 + 4,
                              2 + 4 + 2 + 5 + 2 + 4 + 4 + 128};
    ASSERT_EQ(bytes.size(), ends[4]);
    // The cuts run from 0 to 150 bytes, so the record is short each time and the reader has to
    // report a failure.
    for (uint32_t cut = 0; cut < bytes.size(); ++cut)
    {
        mm_document in(mm_document_binary, 0);
        in.from_buffer(buffer_of(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)));
        c_scene_object read;
        // These values differ from the written ones, so a field that was overwritten by a partial
        // read can be told from one left alone.
        read.id = mm_string("kept id");
        read.parent_id = mm_string("kept parent");
        read.purchase_interactable_id = mm_string("kept purchase");
        read.seasonal_flags = 77;
        read.transform.m[13] = -1.0;
        read.serialise(in, nullptr);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(text_of(read.id), cut >= ends[0] ? "door" : "kept id") << cut;
        // A cut at 13 bytes, for example, delivers the id and the parent whole, while the purchase
        // id and what follows keep their old values.
        EXPECT_EQ(text_of(read.parent_id), cut >= ends[1] ? "frame" : "kept parent") << cut;
        EXPECT_EQ(text_of(read.purchase_interactable_id), cut >= ends[2] ? "shop" : "kept purchase") << cut;
        EXPECT_EQ(read.seasonal_flags, cut >= ends[3] ? 2u : 77u) << cut;
        // The matrix comes last and is incomplete at every cut, so none of it may be taken over,
        // not even the elements that did arrive.
        EXPECT_EQ(read.transform.m[13], -1.0) << cut;
    }
}

TEST(scene_object_base, set_transform_goes_through_the_setters_unless_the_matrix_is_equal)
{
    base_counting_object object;
    // Passing the object its own transform is the equal case: neither setter runs.
    object.set_transform(nullptr, object.transform);
    EXPECT_EQ(object.positions, 0);
    EXPECT_EQ(object.rotations, 0);

    // The elements not set here keep the default, so this is a quarter turn about y with a move of
    // 4 upwards.
    mm_mat4_f64 to;
    to.m[0] = 0.0;
    to.m[2] = -1.0;
    to.m[8] = 1.0;
    to.m[10] = 0.0;
    to.m[13] = 4.0;
    // The fourth row is not copied.
    to.m[3] = 9.0;
    object.set_transform(nullptr, to);
    EXPECT_EQ(object.positions, 1);
    EXPECT_EQ(object.rotations, 1);
    EXPECT_EQ(object.transform.m[2], -1.0);
    EXPECT_EQ(object.transform.m[13], 4.0);
    EXPECT_EQ(object.transform.m[3], 0.0);
}

TEST(scene_object_base, a_tree_follows_its_root_each_update_and_survives_losing_a_middle_object)
{
    c_scene_tile_definition tile;
    // The grandchild comes first in the list: the order of updates does not matter.
    auto* grandchild = base_add_mesh(tile, "grandchild", "child", {3.0, 0.0, 1.0});
    auto* root = base_add_mesh(tile, "root", "", {1.0, 0.0, 0.0});
    auto* child = base_add_mesh(tile, "child", "root", {2.0, 0.0, 0.0});
    auto* orphan = base_add_mesh(tile, "orphan", "nobody", {5.0, 0.0, 0.0});
    // Attaching waits until the tile holds every mesh, because parents are found by id and the
    // grandchild comes before its parent in the list.
    for (c_scene_object_static_mesh* mesh : tile.meshes)
        mesh->attach_to_parent(nullptr, nullptr, &tile);
    EXPECT_EQ(child->parent, root);
    EXPECT_EQ(grandchild->parent, child);
    EXPECT_EQ(orphan->parent, nullptr);
    ASSERT_EQ(root->children.size(), 1u);

    mm_mat3 turn;
    math_mat3_rotation_y(turn, 0.7f);
    root->set_rotation(nullptr, turn);
    root->set_position(nullptr, 100.0, 20.0, -5.0);
    // A child moved by its own code goes back to its place at the next propagation.
    child->set_position(nullptr, -40.0, 0.0, 0.0);
    // The grandchild is updated before the root has moved anything, so its final place has to come
    // from the root's own update passing down the tree.
    for (c_scene_object_static_mesh* mesh : tile.meshes)
        mesh->update(nullptr);
    base_expect_placed(*root, *child);
    base_expect_placed(*child, *grandchild);
    EXPECT_EQ(orphan->get_position().x, 5.0);

    // Removing the middle object leaves no link to it.
    EXPECT_TRUE(tile.remove_object(child, nullptr, nullptr));
    EXPECT_TRUE(root->children.empty());
    EXPECT_EQ(grandchild->parent, nullptr);
    // The place is taken after the removal. The former grandchild has no parent now, so moving the
    // root must leave it there.
    const mm_vec3_f64 left = grandchild->get_position();
    root->set_position(nullptr, 0.0, 0.0, 0.0);
    for (c_scene_object_static_mesh* mesh : tile.meshes)
        mesh->update(nullptr);
    EXPECT_EQ(grandchild->get_position().x, left.x);
    EXPECT_EQ(grandchild->get_position().z, left.z);
}

TEST(scene_object_base, a_chain_as_long_as_a_tile_allows_is_placed_without_running_out_of_stack)
{
    // Linked as attach_to_parent links them; each sits 1 m along x from its parent.
    std::vector<std::unique_ptr<c_scene_object>> chain;
    for (int i = 0; i < 70000; ++i)
    {
        chain.emplace_back(new c_scene_object);
        c_scene_object& object = *chain.back();
        // Each object sits 1 from its parent, so the distance from the root is the object's index.
        object.transform_parent_relative.m[12] = 1.0;
        if (i == 0)
            continue;
        object.parent = chain[size_t(i - 1)].get();
        object.parent->children.push_back(&object);
    }
    chain.front()->set_position(nullptr, 5.0, 0.0, 0.0);
    // A single update on the root places all 70000 objects. One nested call per level could use up
    // the stack at this depth.
    chain.front()->update(nullptr);
    EXPECT_EQ(chain.back()->get_position().x, 5.0 + 69999.0);
    // Whole-chain release in any order leaves no dangling link.
    chain.erase(chain.begin() + 100);
    EXPECT_EQ(chain[100]->parent, nullptr);
    EXPECT_TRUE(chain[99]->children.empty());
}

TEST(scene_object_base, a_tile_finds_the_first_exact_id_in_its_lookup_order_and_removes_one_object)
{
    c_scene_tile_definition tile;
    auto* light = new c_scene_object_light_omni;
    light->id = mm_string("door");
    tile.lights_omni.push_back(light);
    auto* physics = new c_scene_object_physics_static;
    physics->id = mm_string("door");
    tile.physics_objects.push_back(physics);
    base_add_mesh(tile, "door2", "", {0.0, 0.0, 0.0});
    base_add_mesh(tile, "Door", "", {0.0, 0.0, 0.0});

    // The light was added first, but the physics object is found, so the order goes by kind of
    // object and not by time of adding.
    EXPECT_EQ(tile.find_object(mm_string("door"), 7), physics);
    EXPECT_EQ(tile.find_object(mm_string("doo"), 0), nullptr);
    EXPECT_EQ(tile.find_object(mm_string("DOOR"), 0), nullptr);
    EXPECT_TRUE(tile.remove_object(physics, nullptr, nullptr));
    EXPECT_EQ(tile.find_object(mm_string("door"), 0), light);

    c_scene_object stranger;
    // The stranger lives on the stack and is not in the tile, so the call must refuse it and leave
    // the tile's lists as they are.
    EXPECT_FALSE(tile.remove_object(&stranger, nullptr, nullptr));
    EXPECT_EQ(tile.meshes.size(), 2u);
}

TEST(scene_object_base, seasonal_objects_exist_only_in_their_seasons)
{
    struct season_case
    {
        int month;
        int day;
        uint32_t flags;
        bool present;
    };
    // Bit 1 ties an object to the autumn season and bit 2 to the winter one: 30 October matches
    // flags 1 and 3, and 20 December matches 2 and 3. By 2 November the first is over. Flags of 0
    // mean present on any date, as on 1 July.
    const season_case cases[] = {
        {10, 30, 3, true}, {12, 20, 3, true}, {7, 1, 3, false}, {10, 30, 1, true},
        {12, 20, 1, false}, {11, 2, 1, false}, {7, 1, 0, true}, {12, 20, 2, true},
    };
    for (const season_case& c : cases)
    {
        // The lambda below captures nothing, and it can still read this variable because it is
        // static.
        static int64_t base_season_date = 0;
        std::tm date{};
        // std::tm counts years from 1900 and months from 0. Noon keeps the date away from
        // midnight, and timegm reads the fields as UTC.
        date.tm_year = 2026 - 1900;
        date.tm_mon = c.month - 1;
        date.tm_mday = c.day;
        date.tm_hour = 12;
        base_season_date = int64_t(timegm(&date));
        game_settings settings;
        settings.reset(true, [] { return base_season_date; });
        c_scene_object object;
        object.seasonal_flags = c.flags;
        EXPECT_EQ(object.is_in_season(settings.season_flags), c.present) << c.month << "-" << c.day << " " << c.flags;
    }
}

TEST(scene_object_base, hits_are_ordered_by_their_screen_distance_from_the_cursor)
{
    mm_camera_perspective camera;
    camera.update(16.0f / 9.0f);
    c_scene_object near_cursor;
    c_scene_object middle;
    c_scene_object far_side;
    // The three points lie on one line at the same depth, so their order on screen follows their
    // spacing: from the first, the middle is 2.5 away and the last 5.
    near_cursor.set_position(nullptr, 2.0, 1.5, -10.0);
    middle.set_position(nullptr, 0.0, 0.0, -10.0);
    far_side.set_position(nullptr, -2.0, -1.5, -10.0);
    // The cursor over the first object; its y grows downwards.
    const mm_vec2 screen = camera.project_point(near_cursor.get_position());

    mm_queue<scene_object_hit> hits;
    // The hit distances already rise in this order, so a sort by distance would change nothing.
    // The nearest to the cursor has the largest one, and it must keep its 3 when it moves to the
    // front.
    hits.push_back({&middle, 1.0f});
    hits.push_back({&far_side, 2.0f});
    hits.push_back({&near_cursor, 3.0f});
    scene_object_hits_sort_by_cursor(hits, camera, screen.x, -screen.y);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits.get(0).object, &near_cursor);
    EXPECT_EQ(hits.get(1).object, &middle);
    EXPECT_EQ(hits.get(2).object, &far_side);
    EXPECT_EQ(hits.get(0).distance, 3.0f);

    mm_queue<scene_object_hit> one;
    one.push_back({&middle, 5.0f});
    scene_object_hits_sort_by_cursor(one, camera, screen.x, -screen.y);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.get(0).object, &middle);
    // An empty queue has to pass through unchanged, as the single hit above does.
    mm_queue<scene_object_hit> none;
    scene_object_hits_sort_by_cursor(none, camera, 0.0f, 0.0f);
    EXPECT_TRUE(none.empty());
}
