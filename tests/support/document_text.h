#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// What record tests compare: texts, printed XML and the bytes of binary documents and
// streams.

inline std::string text_of(const mm_string& s)
{
    return std::string(s.c_str(), s.length);
}

// The bytes of a buffer as a text, to compare with literals.
inline std::string text_of(const mm_byte_buffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.data), buffer.size);
}

// The printed tree of an XML document, on one line, without the declaration.
inline std::string xml_of(mm_document& doc)
{
    mm_string out;
    doc.to_string(out, false);
    std::string text = text_of(out);
    std::size_t start = text.find("?>");
    return start == std::string::npos ? text : text.substr(start + 2);
}

inline std::vector<uint8_t> bytes_of(mm_document& doc)
{
    mm_byte_buffer out;
    doc.to_buffer(out);
    return std::vector<uint8_t>(out.data, out.data + out.size);
}

inline std::vector<uint8_t> bytes_of(const mm_byte_buffer& buffer)
{
    return std::vector<uint8_t>(buffer.data, buffer.data + buffer.size);
}

// A buffer holding the bytes, to read a binary document from.
inline mm_byte_buffer buffer_of(const std::vector<uint8_t>& bytes)
{
    mm_byte_buffer buffer;
    buffer.resize(uint32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer.data);
    return buffer;
}

// A buffer holding a text's bytes.
inline mm_byte_buffer buffer_of_text(const std::string& bytes)
{
    return buffer_of(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// The bytes one writing pass puts into a growable stream; the pass must not fail.
template <class fn_t>
std::vector<uint8_t> stream_written(fn_t&& write)
{
    mm_byte_buffer buffer;
    mm_stream stream(&buffer, true, true);
    write(stream);
    EXPECT_FALSE(stream.failed);
    return std::vector<uint8_t>(buffer.data, buffer.data + stream.used());
}

// The payload a message (a request, an event, a record) writes of itself.
template <class message_t>
std::vector<uint8_t> payload_of(message_t& message)
{
    return stream_written([&](mm_stream& stream) { message.serialise(stream); });
}

// A stream reading a copy of the bytes, kept alive with it.
struct stream_reading
{
    mm_byte_buffer buffer;
    mm_stream stream;

    explicit stream_reading(const std::vector<uint8_t>& bytes)
        : buffer(buffer_of(bytes)), stream(&buffer, false)
    {
    }
};
