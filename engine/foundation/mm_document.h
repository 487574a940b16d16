#pragma once

#include "engine/foundation/mm_byte_buffer.h"
#include "engine/foundation/mm_stream.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_xml_archive.h"

#include <cstdint>

constexpr int32_t mm_document_xml = 0;
constexpr int32_t mm_document_binary = 1;

// What record serialisers are handed: a document opened for writing or for reading that is
// either an XML tree (through mm_xml_archive) or packed bytes (through mm_stream), so one
// serialise routine(document, node) writes and reads both forms.
//
// Binary records have no nodes: node() hands back the parent unchanged, so any parent
// value serves as the root. For XML the archive itself is the root node.
class mm_document
{
public:
    mm_byte_buffer buffer;
    mm_stream* stream = nullptr;
    mm_xml_archive* archive = nullptr;
    int32_t format = mm_document_xml;
    int32_t writing = 0;

    // XML: a new archive in that direction. Binary writing: a large buffer and a writing
    // stream that grows it when a field does not fit. Binary reading: a stream over an
    // empty buffer until from_buffer.
    mm_document(int32_t document_format, int32_t write);
    ~mm_document();
    mm_document(const mm_document&) = delete;
    mm_document& operator=(const mm_document&) = delete;

    // The archive of an XML document; null for a binary one.
    mm_xml_archive* xml_archive() const { return archive; }
    // Binary: the parent. XML writing: a new child element named `key`, appended to the
    // parent. XML reading: the parent's first child named `key`, or null.
    mm_xml_node* node(mm_xml_node* parent, const mm_string& key);
    // XML: the tree printed and appended to `out`. Binary: `out` becomes the bytes written.
    void to_string(mm_string& out, bool indent);
    // XML: the tree printed with indentation. Binary: the bytes written.
    void to_buffer(mm_byte_buffer& out);
    // Parses XML text into the archive of an XML document. True when it parsed.
    bool from_string(const mm_string& xml);
    // Binary: a copy of the bytes to read or write from their start. XML: the bytes parsed
    // as XML text. True unless the XML did not parse.
    bool from_buffer(const mm_byte_buffer& bytes);
    // True once a read ran short, the text did not parse or a write could not be made
    // whole. Callers test it after a pass instead of trusting a partial record.
    bool failed() const;

    // One record under a child element named `key` (XML) or inline (binary). The record's
    // serialise(document, node) runs on the child. Reading a missing child leaves the
    // record as it was. Writing with `omit_empty` drops a child that stayed empty (no
    // children, attributes or text).
    template <class record_t>
    void serialise_child(mm_xml_node* parent, const char* key, record_t& record, bool omit_empty = true)
    {
        if (format == mm_document_binary)
        {
            record.serialise(*this, parent);
            return;
        }
        if (format != mm_document_xml || parent == nullptr)
            return;
        if (!writing)
        {
            if (mm_xml_node* child = parent->first_node(key))
                record.serialise(*this, child);
            return;
        }
        mm_xml_node* element = archive->create_element(key);
        record.serialise(*this, element);
        parent->append_node(element);
        if (omit_empty && element->first_node() == nullptr && element->first_attribute() == nullptr &&
            element->value_size() == 0)
            parent->remove_last_node();
    }

private:
    // The bytes between the start of the buffer and the stream's cursor.
    uint32_t bytes_used() const;
};
