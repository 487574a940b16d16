#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

// Items of lists and arrays that are plain values move as their own bytes.
template <>
inline constexpr uint32_t mm_binary_size_hint<mm_color8> = 4;
template <>
inline constexpr uint32_t mm_binary_size_hint<mm_vec3_s32> = 12;
template <>
inline constexpr uint32_t mm_binary_size_hint<mm_vec2_s32> = 8;
template <>
inline constexpr uint32_t mm_binary_size_hint<mm_vec3> = 12;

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

    // XML: a new archive in that direction. Binary writing: an empty buffer and a writing
    // stream that grows it as fields are written. Binary reading: a stream over an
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
    // Binary reading only: a stream over the caller's bytes where they lie, no copy made
    // (a vehicle file is a megabyte). The bytes must outlive the reads and stay unchanged;
    // rewind() goes back to the document's own buffer. False, with nothing changed, for an
    // XML or a writing document.
    bool read_in_place(const mm_byte_buffer& bytes);
    // Binary: starts over at the beginning of the buffer in the given direction, keeping
    // the buffer (a writer overwrites it from the start and grows it as needed). An XML
    // document is left as it is.
    void rewind(int32_t write);
    // True once a read ran short, the text did not parse or a write could not be made
    // whole. Callers test it after a pass instead of trusting a partial record.
    bool failed() const;

    // Field helpers: one per value type, called as (node, key, value, default) in every
    // pass. XML: the archive's routine of the type, except that a compound value equal to
    // its default writes no element at all. Binary: the value's bytes at its natural
    // width, key and node unused; a field that does not fit is skipped (reading keeps the
    // value) and fails the stream.
    void serialise_u8(mm_xml_node* node, const char* key, uint8_t& value, const uint8_t& default_value);
    void serialise_u16(mm_xml_node* node, const char* key, uint16_t& value, const uint16_t& default_value);
    void serialise_u32(mm_xml_node* node, const char* key, uint32_t& value, const uint32_t& default_value);
    void serialise_int(mm_xml_node* node, const char* key, int32_t& value, const int32_t& default_value);
    void serialise_int64(mm_xml_node* node, const char* key, int64_t& value, const int64_t& default_value);
    void serialise_float(mm_xml_node* node, const char* key, float& value, const float& default_value);
    void serialise_double(mm_xml_node* node, const char* key, double& value, const double& default_value);
    void serialise_bool(mm_xml_node* node, const char* key, bool& value, const bool& default_value);
    // Binary: a u16 byte count and the bytes. XML: an attribute, cut to 4096 bytes on reading.
    void serialise_string(mm_xml_node* node, const char* key, mm_string& value, const mm_string& default_value);
    // Reading only: the text serialise_string would read, without a copy where the bytes can
    // stay where the document holds them (valid while it does) or in the default. A cut binary
    // string is read into `scratch` and shown there. Writing gives an empty view.
    std::string_view read_string_view(mm_xml_node* node, const char* key, std::string_view default_value,
                                      mm_string& scratch);
    void serialise_vec2(mm_xml_node* node, const char* key, mm_vec2& value, const mm_vec2& default_value);
    void serialise_vec3(mm_xml_node* node, const char* key, mm_vec3& value, const mm_vec3& default_value);
    void serialise_vec3_f64(mm_xml_node* node, const char* key, mm_vec3_f64& value,
                            const mm_vec3_f64& default_value);
    void serialise_vec2_s32(mm_xml_node* node, const char* key, mm_vec2_s32& value,
                            const mm_vec2_s32& default_value);
    void serialise_vec3_s32(mm_xml_node* node, const char* key, mm_vec3_s32& value,
                            const mm_vec3_s32& default_value);
    void serialise_vec4(mm_xml_node* node, const char* key, mm_vec4& value, const mm_vec4& default_value);
    void serialise_color8(mm_xml_node* node, const char* key, mm_color8& value, const mm_color8& default_value);
    void serialise_mat4(mm_xml_node* node, const char* key, mm_mat4& value, const mm_mat4& default_value);
    void serialise_mat4_f64(mm_xml_node* node, const char* key, mm_mat4_f64& value,
                            const mm_mat4_f64& default_value);
    // Binary: six floats. XML: an element holding "min" and "max".
    void serialise_aabb_f64(mm_xml_node* node, const char* key, mm_aabb_f64& value,
                            const mm_aabb_f64& default_value);
    // An enumeration as a signed 32-bit value, stored as read. Binary reading sets the
    // value to 0 when its four bytes are missing.
    void serialise_enum(mm_xml_node* node, const char* key, int32_t& value, const int32_t& default_value);

    // Any 32-bit enumeration or unsigned field that is saved in the enumeration form.
    template <class enum_t>
        requires(!std::is_same_v<enum_t, int32_t> && sizeof(enum_t) == 4 &&
                 (std::is_enum_v<enum_t> || std::is_integral_v<enum_t>))
    void serialise_enum(mm_xml_node* node, const char* key, enum_t& value, const enum_t& default_value)
    {
        int32_t as_int = int32_t(value);
        int32_t default_int = int32_t(default_value);
        serialise_enum(node, key, as_int, default_int);
        value = enum_t(as_int);
    }

    // One record under a child element named `key` (XML) or inline (binary); the
    // routine's serialise(document, node) runs on the child (binary: on `parent`).
    // Reading a missing child leaves the record as it was. Writing with `drop_empty`
    // removes a child that stayed empty (no children, attributes or text).
    template <class fn_t>
    void serialise_child_with(mm_xml_node* parent, const char* key, bool drop_empty, fn_t&& serialise)
    {
        if (format == mm_document_binary)
        {
            serialise(*this, parent);
            return;
        }
        if (format != mm_document_xml || parent == nullptr)
            return;
        if (!writing)
        {
            if (mm_xml_node* child = archive->child_element(parent, key))
                serialise(*this, child);
            return;
        }
        mm_xml_node* element = archive->create_element(key);
        serialise(*this, element);
        parent->append_node(element);
        if (drop_empty && mm_xml_archive::is_empty_element(element))
            parent->remove_last_node();
    }

    template <class record_t>
    void serialise_child(mm_xml_node* parent, const char* key, record_t& record, bool drop_empty = true)
    {
        serialise_child_with(parent, key, drop_empty,
                             [&record](mm_document& document, mm_xml_node* node) { record.serialise(document, node); });
    }

    // A list (mm_queue of items or of owned pointers). XML: as the archive's list.
    // Binary: a u16 count, then the items; a count above 32768 is never written (the
    // stream fails instead) and reads nothing, failing the stream; reading empties the
    // list first and appends items in their default state. Plain numbers are items too:
    // zero before they are read, XML attribute "value".
    template <class list_t, class fn_t>
    void serialise_queue_with(mm_xml_node* parent, const char* list_key, const char* item_key, list_t& list,
                              fn_t&& serialise_item)
    {
        using slot_t = mm_list_slot_t<list_t>;
        using item_t = std::remove_pointer_t<slot_t>;
        if (format == mm_document_xml && archive != nullptr)
        {
            archive->serialise_queue_with(parent, list_key, item_key, list,
                                          [&](item_t& item, mm_xml_node* node) { serialise_item(*this, item, node); });
            return;
        }
        if (stream == nullptr)
            return;
        uint32_t count = writing ? list.size() : 0;
        if (!writing)
            list.clear();
        if (!stream->serialise_list_count(count, mm_min_binary_size<item_t>()))
            return;
        for (uint32_t i = 0; i < count; ++i)
        {
            if constexpr (std::is_pointer_v<slot_t>)
            {
                if (writing)
                {
                    serialise_item(*this, **list.at(i), parent);
                    continue;
                }
                auto item = std::make_unique<item_t>();
                serialise_item(*this, *item, parent);
                list.push_back(item.get());
                item.release();
            }
            else
            {
                serialise_item(*this, writing ? *list.at(i) : *list.emplace_back(), parent);
            }
        }
    }

    template <class list_t>
    void serialise_queue(mm_xml_node* parent, const char* list_key, const char* item_key, list_t& list)
    {
        serialise_queue_with(parent, list_key, item_key, list,
                             [](mm_document& document, auto& item, mm_xml_node* node) { document.serialise_item(item, node); });
    }

    // A fixed-size array (mm_array). XML: as the archive's array, with "size". Binary: as
    // a list; reading first empties the array, then resizes it to the count.
    template <class array_t, class fn_t>
    void serialise_array_with(mm_xml_node* parent, const char* list_key, const char* item_key, array_t& array,
                              fn_t&& serialise_item)
    {
        using item_t = mm_list_slot_t<array_t>;
        if (format == mm_document_xml && archive != nullptr)
        {
            archive->serialise_array_with(parent, list_key, item_key, array,
                                          [&](item_t& item, mm_xml_node* node) { serialise_item(*this, item, node); });
            return;
        }
        if (stream == nullptr)
            return;
        uint32_t count = writing ? array.count : 0;
        if (!writing)
            array.resize(0);
        if (!stream->serialise_list_count(count, mm_min_binary_size<item_t>()))
            return;
        if (!writing)
            array.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            serialise_item(*this, *array.at(i), parent);
    }

    template <class array_t>
    void serialise_array(mm_xml_node* parent, const char* list_key, const char* item_key, array_t& array)
    {
        serialise_array_with(parent, list_key, item_key, array,
                             [](mm_document& document, auto& item, mm_xml_node* node) { document.serialise_item(item, node); });
    }

private:
    template <class item_t>
    void serialise_item(item_t& item, mm_xml_node* node)
    {
        if constexpr (std::is_arithmetic_v<item_t>)
        {
            if (archive != nullptr)
                archive->serialise_number(node, "value", item, item_t(0));
            else if constexpr (std::is_same_v<item_t, bool>)
                stream->serialise_bool(item);
            else
                stream->serialise(item);
        }
        else
        {
            item.serialise(*this, node);
        }
    }

    // The bytes between the start of the buffer and the stream's cursor.
    uint32_t bytes_used() const;
};
