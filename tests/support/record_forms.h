#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"

#include "support/document_text.h"

#include <cstdint>
#include <string>
#include <vector>

// A record with serialise(document, node) in its two saved forms: the XML of one element
// (printed on one line, without the declaration) and its binary bytes, written and read.

template <class record_t>
std::string record_xml(record_t& record, const char* element = "object")
{
    mm_document document(mm_document_xml, 1);
    record.serialise(document, document.node(document.archive, mm_string(element)));
    return xml_of(document);
}

// False when the text does not parse or has no such element.
template <class record_t>
bool read_record_xml(record_t& record, const std::string& xml, const char* element = "object")
{
    mm_document document(mm_document_xml, 0);
    if (!document.from_string(mm_string(xml.c_str())))
        return false;
    mm_xml_node* node = document.node(document.archive, mm_string(element));
    if (node == nullptr)
        return false;
    record.serialise(document, node);
    return !document.failed();
}

template <class record_t>
std::vector<uint8_t> record_bytes(record_t& record)
{
    mm_document document(mm_document_binary, 1);
    record.serialise(document, nullptr);
    EXPECT_FALSE(document.failed());
    return bytes_of(document);
}

// False when the bytes did not read whole.
template <class record_t>
bool read_record_bytes(record_t& record, const std::vector<uint8_t>& bytes)
{
    mm_document document(mm_document_binary, 0);
    document.from_buffer(buffer_of(bytes));
    record.serialise(document, nullptr);
    return !document.failed();
}
