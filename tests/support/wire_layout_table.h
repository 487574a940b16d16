#pragma once

#include "support/document_text.h"
#include "support/wire_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One row of a message catalogue's layout table: the kind number, the kind its class
// declares, and how to fill a record of that class while writing its expected bytes.
template <class base_t>
struct wire_layout_row
{
    uint32_t kind;
    uint32_t class_kind;
    // False when the record is not of the row's class.
    std::function<bool(base_t&, wire_layout&)> fill;
};

// A row for the class `record_t`; `fill` takes a `record_t&` and the layout.
template <class record_t, class base_t, class fill_t>
wire_layout_row<base_t> make_wire_layout_row(uint32_t kind, uint32_t class_kind, fill_t fill)
{
    return {kind, class_kind, [fill](base_t& record, wire_layout& layout) {
                auto* typed = dynamic_cast<record_t*>(&record);
                if (typed == nullptr)
                    return false;
                fill(*typed, layout);
                return true;
            }};
}

// For every row: the catalogue makes a record of the row's class for its kind; filled,
// it writes exactly the expected bytes; a new record reads them whole and writes them
// again unchanged. Every kind from 1 to `kind_count` has exactly one row.
template <class base_t>
void check_wire_layout_rows(const std::vector<wire_layout_row<base_t>>& rows, uint32_t kind_count,
                            base_t* (*create)(uint32_t), const char* (*logger_name)(uint32_t))
{
    std::vector<uint32_t> rows_of_kind(kind_count + 1, 0);
    for (const wire_layout_row<base_t>& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " (" << logger_name(row.kind) << ")");
        ASSERT_GE(row.kind, 1u);
        ASSERT_LE(row.kind, kind_count);
        ++rows_of_kind[row.kind];
        EXPECT_EQ(row.class_kind, row.kind);

        std::unique_ptr<base_t> written(create(row.kind));
        ASSERT_NE(written, nullptr);
        wire_layout expected(row.kind);
        ASSERT_TRUE(row.fill(*written, expected)) << "the catalogue makes a record of another class";
        const std::vector<uint8_t> bytes = stream_written([&](mm_stream& s) { written->serialise(s); });
        EXPECT_EQ(wire_layout::hex(bytes, expected.field_starts), wire_layout::hex(expected.bytes, expected.field_starts));

        std::unique_ptr<base_t> read(create(row.kind));
        stream_reading in(expected.bytes);
        read->serialise(in.stream);
        EXPECT_FALSE(in.stream.failed);
        EXPECT_EQ(in.stream.remaining, 0u) << "bytes left unread";
        const std::vector<uint8_t> again = stream_written([&](mm_stream& s) { read->serialise(s); });
        EXPECT_EQ(wire_layout::hex(again, expected.field_starts), wire_layout::hex(expected.bytes, expected.field_starts))
            << "read back";
    }
    for (uint32_t kind = 1; kind <= kind_count; ++kind)
        EXPECT_EQ(rows_of_kind[kind], 1u) << "rows for kind " << kind;
}
