/*
 * Takes the bytes of a written two_part_mesh, leaves them whole or damages them, reads them back
 * and judges the geometry the result hands out. expect_safe is the common check for damaged input:
 * a usable sub-mesh gives indices that stay within its vertices, an unusable one gives empty
 * arrays. Damage is aimed at byte offsets worked out from the layout, so the offset constants,
 * two_part_mesh and the file format have to change together.
 */
#include "engine/render/mm_mesh_file.h"

#include "mesh_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Offsets in the bytes of two_part_mesh().
constexpr size_t list_1_offset = 8 + 6 + 4 * 28;
// Comes to 272: list 1 starts at 8 + 6 + 112 = 126, and its 16-bit count and 32-bit format take 6
// bytes before five vertices of 28. A 4-byte count and nine 16-bit indices then lead to 294, and
// the first record starts at 296.
constexpr size_t index_count_offset = list_1_offset + 6 + 5 * 28;
constexpr size_t sub_mesh_count_offset = index_count_offset + 4 + 9 * 2;
constexpr size_t record_0_offset = sub_mesh_count_offset + 2;

// T decides how many bytes are overwritten, so callers name it: a bare 0xffff is an int and would
// spill into the next field. The caller keeps offset + sizeof(T) within the string.
template <class T>
void poke(std::string& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// The buffer ends with this function, so the returned file is examined after its source bytes are
// gone.
mm_mesh_file read_bytes(const std::string& bytes)
{
    mm_byte_buffer buffer = buffer_of(bytes);
    mm_mesh_file file;
    file.read(buffer);
    return file;
}

// What a damaged file may never do: hand out geometry that reaches outside its arrays.
void expect_safe(const mm_mesh_file& file)
{
    for (const mm_mesh_file::sub_mesh& s : file.sub_meshes)
    {
        // Asked for unusable sub-meshes too, since geometry_of itself must answer those with empty
        // arrays.
        mm_geometry_data<28> data = file.geometry_of(s);
        if (!file.usable(s))
        {
            EXPECT_EQ(data.vertices.size, 0u);
            EXPECT_EQ(data.indices.size, 0u);
            continue;
        }
        ASSERT_EQ(data.indices.size, s.index_count * 2);
        for (uint32_t i = 0; i < s.index_count; ++i)
        {
            uint16_t index;
            std::memcpy(&index, data.indices.data + 2 * i, 2);
            EXPECT_LT(index, data.vertex_count);
        }
        EXPECT_EQ(data.vertices.size, data.vertex_count * 28);
    }
}

TEST(mesh_file, two_sub_meshes_keep_their_layout_and_read_back_whole)
{
    std::string bytes = bytes_of(two_part_mesh());
    // Records: 36 fixed bytes, two strings and 12 reserved bytes each.
    ASSERT_EQ(bytes.size(), record_0_offset + (36 + 2 + 2 + 12) + (36 + 2 + 5 + 2 + 6 + 12));
    // The raw bytes are checked before reading back, because a mistake shared by writer and reader
    // would cancel out in the round trip.
    EXPECT_EQ(bytes.substr(0, 4), "mesh");
    uint16_t list_count, vertex_count;
    uint32_t format, index_count;
    std::memcpy(&list_count, bytes.data() + 6, 2);
    std::memcpy(&vertex_count, bytes.data() + list_1_offset, 2);
    std::memcpy(&format, bytes.data() + list_1_offset + 2, 4);
    std::memcpy(&index_count, bytes.data() + index_count_offset, 4);
    EXPECT_EQ(list_count, 2);
    EXPECT_EQ(vertex_count, 5);
    EXPECT_EQ(format, 19u);
    EXPECT_EQ(index_count, 9u);

    mm_mesh_file file = read_bytes(bytes);
    ASSERT_EQ(file.vertex_lists.size(), 2u);
    EXPECT_EQ(file.vertex_lists[1].vertices.size(), 5u);
    EXPECT_EQ(file.vertex_lists[1].vertices[4].x, 14.0f);
    EXPECT_EQ(file.vertex_lists[1].vertices[4].color, 0xff00000eu);
    ASSERT_EQ(file.sub_meshes.size(), 2u);
    const mm_mesh_file::sub_mesh& b = file.sub_meshes[1];
    EXPECT_EQ(b.first_index, 6u);
    EXPECT_EQ(b.level_of_detail, 1);
    EXPECT_EQ(b.bounds.max.x, 14.0);
    EXPECT_EQ(b.bounds.min.y, -4.0);
    EXPECT_STREQ(b.second_name.c_str(), "second");
    EXPECT_TRUE(file.usable(file.sub_meshes[0]));
    EXPECT_TRUE(file.usable(b));

    // The whole vertex list the sub-mesh names, and exactly its three indices.
    mm_geometry_data<28> data = file.geometry_of(b);
    EXPECT_EQ(data.vertex_count, 5u);
    EXPECT_EQ(data.vertices.size, 5u * 28);
    ASSERT_EQ(data.index_count, 3u);
    uint16_t indices[3];
    std::memcpy(indices, data.indices.data, 6);
    EXPECT_EQ(indices[0], 4);
    EXPECT_EQ(indices[1], 3);
    EXPECT_EQ(indices[2], 1);
}

TEST(mesh_file, every_truncation_reads_fewer_or_emptier_parts)
{
    std::string bytes = bytes_of(two_part_mesh());
    for (size_t length = 0; length <= bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        mm_mesh_file file = read_bytes(bytes.substr(0, length));
        EXPECT_LE(file.sub_meshes.size(), 2u);
        expect_safe(file);
        // The second record's fixed fields and the first record whole are needed for two.
        if (length < record_0_offset + 52 + 36)
        {
            // The limit is 296 + 52 + 36 = 384 bytes; at 383 the second record's fixed fields lack
            // a byte. Its strings may still be cut at 384 or more, so nothing exact is asked
            // there.
            EXPECT_LT(file.sub_meshes.size(), 2u);
        }
    }
}

TEST(mesh_file, forged_records_and_counts_give_no_geometry_beyond_the_file)
{
    struct forged
    {
        const char* what;
        // One of the two: a change of the records, or of the written bytes.
        void (*change_records)(mm_mesh_file& file);
        void (*change_bytes)(std::string& bytes);
        size_t sub_meshes;
        bool first_usable;
        bool second_usable;
    };
    // A first_index of 7 ends at 10, past the nine indices. With 0xffffffff, adding 3 wraps to 2
    // in 32 bits and would look in range. Index 4 is one past the four vertices of list 0, but
    // sub-mesh 1 uses only indices 6 to 8 and stays usable. A vertex or index count that overruns
    // the file leaves no sub-meshes at all, while the overlong string in record 0 still leaves
    // that one record.
    const forged cases[] = {
        {"a vertex list that does not exist", [](mm_mesh_file& f) { f.sub_meshes[0].vertex_list = 2; }, nullptr, 2,
         false, true},
        {"an index range past the array", [](mm_mesh_file& f) { f.sub_meshes[1].first_index = 7; }, nullptr, 2, true,
         false},
        {"an index range that wraps", [](mm_mesh_file& f) { f.sub_meshes[1].first_index = 0xffffffff; }, nullptr, 2,
         true, false},
        {"an index beyond its vertex list", [](mm_mesh_file& f) { f.indices[1] = 4; }, nullptr, 2, false, true},
        {"a vertex count the file cannot hold", nullptr,
         [](std::string& b) { poke<uint16_t>(b, list_1_offset, 0xffff); }, 0, false, false},
        {"an index count the file cannot hold", nullptr,
         [](std::string& b) { poke<uint32_t>(b, index_count_offset, 0xffffffff); }, 0, false, false},
        {"more sub-meshes than records", nullptr,
         [](std::string& b) { poke<uint16_t>(b, sub_mesh_count_offset, 0xffff); }, 2, true, true},
        {"a string longer than strings may be", nullptr,
         [](std::string& b) { poke<uint16_t>(b, record_0_offset + 36, 9000); }, 1, true, false},
    };
    for (const forged& c : cases)
    {
        SCOPED_TRACE(c.what);
        mm_mesh_file source = two_part_mesh();
        if (c.change_records != nullptr)
            c.change_records(source);
        std::string bytes = bytes_of(source);
        if (c.change_bytes != nullptr)
            c.change_bytes(bytes);
        mm_mesh_file file = read_bytes(bytes);
        ASSERT_EQ(file.sub_meshes.size(), c.sub_meshes);
        if (c.sub_meshes > 0)
        {
            EXPECT_EQ(file.usable(file.sub_meshes[0]), c.first_usable);
        }
        if (c.sub_meshes > 1)
        {
            EXPECT_EQ(file.usable(file.sub_meshes[1]), c.second_usable);
        }
        expect_safe(file);
    }
}

TEST(mesh_file, arrays_the_file_cannot_hold_are_marked_cut)
{
    mm_mesh_file whole = read_bytes(bytes_of(two_part_mesh()));
    EXPECT_FALSE(whole.vertex_lists[0].cut);
    EXPECT_FALSE(whole.vertex_lists[1].cut);
    EXPECT_FALSE(whole.indices_cut);

    std::string bytes = bytes_of(two_part_mesh());
    poke<uint16_t>(bytes, list_1_offset, 0xffff);
    mm_mesh_file vertices_cut = read_bytes(bytes);
    EXPECT_FALSE(vertices_cut.vertex_lists[0].cut);
    EXPECT_TRUE(vertices_cut.vertex_lists[1].cut);
    EXPECT_TRUE(vertices_cut.vertex_lists[1].vertices.empty());

    bytes = bytes_of(two_part_mesh());
    // 65536 indices need 131072 bytes, far more than the file has. The array comes back empty
    // rather than shortened, and list 1, which lies before it, is not marked.
    poke<uint32_t>(bytes, index_count_offset, 0x10000);
    mm_mesh_file indices_cut = read_bytes(bytes);
    EXPECT_FALSE(indices_cut.vertex_lists[1].cut);
    EXPECT_TRUE(indices_cut.indices_cut);
    EXPECT_TRUE(indices_cut.indices.empty());
}

TEST(mesh_file, random_damage_never_reads_outside_the_file)
{
    std::string original = bytes_of(two_part_mesh());
    // A fixed seed damages the same bytes in every run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after short cycles, so they are dropped
        // before results are taken modulo small numbers.
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round)
    {
        std::string bytes = original;
        for (uint32_t flips = 1 + next() % 4; flips > 0; --flips)
            bytes[next() % bytes.size()] = char(next());
        // Every third round also cuts the damaged bytes, to a length from 0 to one less than the
        // whole.
        if (round % 3 == 0)
            bytes.resize(next() % bytes.size());
        expect_safe(read_bytes(bytes));
    }
}

} // namespace
