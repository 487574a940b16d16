#pragma once

#include "game/logic/c_microprocessor_component_base.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

// One node's keys written and read on their own, as the group's lists move them.

inline vehicle_serialise_context microprocessor_flags(uint32_t flags)
{
    vehicle_serialise_context context;
    context.flags = flags;
    return context;
}

// The node under the element "object", printed on one line.
inline std::string microprocessor_node_xml(c_microprocessor_component_base& node, uint32_t flags)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.archive, "object", false, [&](mm_document& d, mm_xml_node* n) {
        node.serialise(microprocessor_flags(flags), d, n);
    });
    return xml_of(doc);
}

inline void microprocessor_node_read_xml(c_microprocessor_component_base& node, const std::string& text,
                                         uint32_t flags)
{
    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string(text.c_str())));
    doc.serialise_child_with(doc.archive, "object", false, [&](mm_document& d, mm_xml_node* n) {
        node.serialise(microprocessor_flags(flags), d, n);
    });
    ASSERT_FALSE(doc.failed());
}

// The node's fields through the binary form into `into`, which must read exactly them.
inline void microprocessor_node_binary_copy(c_microprocessor_component_base& from,
                                            c_microprocessor_component_base& into, uint32_t flags)
{
    mm_document out(mm_document_binary, 1);
    from.serialise(microprocessor_flags(flags), out, nullptr);
    mm_document in(mm_document_binary, 0);
    in.from_buffer(buffer_of(bytes_of(out)));
    into.serialise(microprocessor_flags(flags), in, nullptr);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.stream->remaining, 0u);
}
