#include "engine/foundation/mm_document.h"

#include <cstring>
#include <new>

namespace
{

// The first request for a binary writing document's buffer, and the smallest one worth
// halving from when memory is short.
constexpr uint32_t binary_write_request = 15u << 20;
constexpr uint32_t binary_write_floor = 1u << 20;

} // namespace

mm_document::mm_document(int32_t document_format, int32_t write)
    : format(document_format), writing(write)
{
    bool write_flag = uint8_t(write) != 0;
    if (format == mm_document_xml)
    {
        archive = new mm_xml_archive(write_flag);
        return;
    }
    if (format != mm_document_binary)
        return;
    if (write_flag)
    {
        for (uint32_t request = binary_write_request;; request /= 2)
        {
            try
            {
                buffer.resize(request);
                break;
            }
            catch (const std::bad_alloc&)
            {
                // The stream grows from whatever could be had.
                if (request <= binary_write_floor)
                    break;
            }
        }
    }
    stream = new mm_stream(&buffer, write_flag, true);
}

mm_document::~mm_document()
{
    delete archive;
    delete stream;
    buffer.free();
}

mm_xml_node* mm_document::node(mm_xml_node* parent, const mm_string& key)
{
    if (format != mm_document_xml)
        return parent;
    if (parent == nullptr)
        return nullptr;
    if (!writing)
        return parent->first_node(key.c_str());
    mm_xml_node* child = archive->create_element(key.c_str());
    parent->append_node(child);
    return child;
}

uint32_t mm_document::bytes_used() const
{
    return stream != nullptr ? stream->used() : 0;
}

void mm_document::to_string(mm_string& out, bool indent)
{
    if (archive != nullptr)
    {
        archive->print(out, indent);
        return;
    }
    uint32_t size = bytes_used();
    out.resize(size);
    if (size != 0)
        std::memcpy(out.data, buffer.data, size);
}

void mm_document::to_buffer(mm_byte_buffer& out)
{
    if (archive != nullptr)
    {
        mm_string printed;
        archive->print(printed, true);
        out.resize(printed.length);
        if (printed.length != 0)
            std::memcpy(out.data, printed.data, printed.length);
        return;
    }
    uint32_t size = bytes_used();
    out.resize(size);
    if (size != 0)
        std::memcpy(out.data, buffer.data, size);
}

bool mm_document::from_string(const mm_string& xml)
{
    return archive != nullptr && archive->parse(xml);
}

bool mm_document::from_buffer(const mm_byte_buffer& bytes)
{
    if (archive != nullptr)
    {
        mm_string xml;
        xml.resize(bytes.size);
        if (bytes.size != 0)
            std::memcpy(xml.data, bytes.data, bytes.size);
        return archive->parse(xml);
    }
    if (format != mm_document_binary)
        return true;
    buffer.assign(bytes);
    delete stream;
    stream = nullptr;
    stream = new mm_stream(&buffer, uint8_t(writing) != 0, true);
    return true;
}

bool mm_document::failed() const
{
    return (stream != nullptr && stream->failed) || (archive != nullptr && archive->failed);
}
