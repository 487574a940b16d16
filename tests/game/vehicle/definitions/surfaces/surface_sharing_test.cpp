#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"

#include "support/definition_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

using surface_sharing = test_definition_files;

// A block with two equal surfaces on +y (shape 9 is not symmetric, so the mirrored variants
// turn it), plain faces on +x and -x and one buoyancy face.
const char* const shared_block_file = "<definition type=\"9\">"
                                      "<surfaces>"
                                      "<surface orientation=\"0\" shape=\"1\"/>"
                                      "<surface orientation=\"1\" shape=\"1\"/>"
                                      "<surface orientation=\"2\" shape=\"9\"/>"
                                      "<surface orientation=\"2\" shape=\"9\"/>"
                                      "</surfaces>"
                                      "<buoyancy_surfaces><surface orientation=\"3\" shape=\"1\"/></buoyancy_surfaces>"
                                      "</definition>";

std::vector<const component_surface_definition*> sharing_records(const component_definition& definition)
{
    std::vector<const component_surface_definition*> records;
    for (const mm_queue_owned<component_surface_definition>* list :
         {&definition.surfaces, &definition.buoyancy_surfaces})
        for (const component_surface_definition* surface : *list)
            records.push_back(surface);
    return records;
}

// Every field and both buffers, bit for bit, as one text per surface.
std::vector<std::string> sharing_contents(const component_definition& definition)
{
    auto bytes = [](const void* data, size_t size) { return std::string(static_cast<const char*>(data), size); };
    std::vector<std::string> contents;
    for (const component_surface_definition* s : sharing_records(definition))
    {
        std::string text = bytes(&s->position, sizeof s->position) + bytes(&s->orientation, sizeof s->orientation) +
                           bytes(&s->rotation, sizeof s->rotation) +
                           bytes(&s->rotation_matrix, sizeof s->rotation_matrix) + bytes(&s->shape, sizeof s->shape) +
                           bytes(&s->trans_type, sizeof s->trans_type);
        for (const c_triangle_buffer* buffer : {&s->triangles, &s->triangles_outlined})
        {
            text += bytes(&buffer->transform, sizeof buffer->transform) + bytes(&buffer->shape, sizeof buffer->shape);
            for (uint16_t index : buffer->indices)
                text += bytes(&index, sizeof index);
            for (const mm_vf_pos_clr_normal& vertex : buffer->vertices)
                text += bytes(&vertex, sizeof vertex);
        }
        contents.push_back(text);
    }
    return contents;
}

TEST_F(surface_sharing, definitions_hold_one_record_per_distinct_surface_but_never_one_twice)
{
    test_definition_variants a = load_variants(shared_block_file, "a");
    test_definition_variants b = load_variants(shared_block_file, "b");
    for (uint8_t flags = 0; flags < 8; ++flags)
    {
        SCOPED_TRACE(int(flags));
        // Each variant reads as one loaded on its own.
        EXPECT_EQ(sharing_contents(*a[flags]), sharing_contents(*load(shared_block_file, flags)));
        // The same file's variant holds the same records, in the same places.
        EXPECT_EQ(sharing_records(*a[flags]), sharing_records(*b[flags]));
        // Callers tell a definition's surfaces apart by address: the two equal +y surfaces
        // keep two records.
        const std::vector<const component_surface_definition*> records = sharing_records(*a[flags]);
        EXPECT_EQ(std::set<const component_surface_definition*>(records.begin(), records.end()).size(),
                  records.size());
        for (const component_surface_definition* record : records)
            EXPECT_TRUE(record->is_shared());
    }
}

TEST_F(surface_sharing, changing_or_dropping_one_holder_leaves_the_others_as_loaded)
{
    test_definition_variants a = load_variants(shared_block_file, "a");
    test_definition_variants b = load_variants(shared_block_file, "b");
    std::vector<std::vector<std::string>> loaded;
    for (uint8_t flags = 0; flags < 8; ++flags)
        loaded.push_back(sharing_contents(*a[flags]));

    // Mirroring variant 0 of b in x moves its surfaces, in records of its own.
    b[0]->mirror(true, false, false);
    EXPECT_NE(sharing_contents(*b[0]), loaded[0]);
    for (const component_surface_definition* record : sharing_records(*b[0]))
        EXPECT_FALSE(record->is_shared());
    // A reload and a reset give up b's holds on what a still reads.
    b[1]->load_file(m_files, mm_string("data/definitions/b.xml"), resources, 2, sounds);
    EXPECT_EQ(sharing_contents(*b[1]), loaded[2]);
    b[3]->reset();

    for (uint8_t flags = 0; flags < 8; ++flags)
        EXPECT_EQ(sharing_contents(*a[flags]), loaded[flags]) << int(flags);
}

} // namespace
