#pragma once

#include "engine/foundation/mm_byte_buffer.h"
#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_string.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// What record tests compare: texts, printed XML and the bytes of binary documents.

inline std::string text_of(const mm_string& s)
{
    return std::string(s.c_str(), s.length);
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

// A buffer holding the bytes, to read a binary document from.
inline mm_byte_buffer buffer_of(const std::vector<uint8_t>& bytes)
{
    mm_byte_buffer buffer;
    buffer.resize(uint32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer.data);
    return buffer;
}
