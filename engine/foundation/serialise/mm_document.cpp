/*
 * Moves record fields to or from either an XML tree or packed bytes, handing each call to
 * whichever back end the constructor made. At most one of `archive` and `stream` is non-null, and
 * the field helpers test those pointers rather than `format`. Binary data holds neither keys nor
 * defaults, so a reader must ask for the same fields in the same order as the writer. Loading and
 * rewinding put a new stream over the bytes, after which fields are read or written from the
 * start. Problems inside a field are not returned by the helpers; they collect in the back end and
 * show through failed().
 */
#include "engine/foundation/serialise/mm_document.h"

#include <cstring>
#include <utility>

mm_document::mm_document(int32_t document_format, int32_t write)
    : format(document_format), writing(write)
{
    // Only the low byte sets the direction of the back end, while `writing` keeps the whole value;
    // with 0 or 1 the two agree.
    bool write_flag = uint8_t(write) != 0;
    if (format == mm_document_xml)
    {
        archive = new mm_xml_archive(write_flag);
        return;
    }
    // Any other format leaves both pointers null: the field helpers then do nothing and failed()
    // stays false.
    if (format != mm_document_binary)
        return;
    // A writer starts empty and its stream grows the buffer as fields arrive, so a small
    // record costs a small buffer.
    stream = new mm_stream(&buffer, write_flag, true);
}

mm_document::~mm_document()
{
    // At most one of these is set, and deleting null does nothing. The stream holds the address of
    // `buffer`, so it goes before the bytes are freed.
    delete archive;
    delete stream;
    buffer.free();
}

mm_xml_node* mm_document::node(mm_xml_node* parent, const mm_string& key)
{
    if (format != mm_document_xml)
        return parent;
    // A null parent gives null, so when an outer element is missing, nested node() calls can be
    // chained without a test at each level.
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
    // Counts up to the stream's cursor, not the size of the buffer, so it drops to 0 after
    // rewind(); take the written bytes out before rewinding.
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
    // memcpy must not be given a null pointer even for zero bytes, so an empty result skips the
    // copy.
    if (size != 0)
        std::memcpy(out.data, buffer.data, size);
}

void mm_document::to_buffer(mm_byte_buffer& out)
{
    if (archive != nullptr)
    {
        // The archive prints into an mm_string, so the text goes through a temporary before its
        // bytes replace what `out` held.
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

void mm_document::rewind(int32_t write)
{
    // The failure flag belongs to the stream being replaced, so ask failed() about a finished pass
    // before calling this.
    if (format != mm_document_binary)
        return;
    writing = write;
    delete stream;
    // Cleared before the allocation: if `new` throws, the destructor finds null instead of
    // deleting the old stream a second time.
    stream = nullptr;
    stream = new mm_stream(&buffer, uint8_t(write) != 0, true);
}

bool mm_document::from_string(const mm_string& xml)
{
    // A document without an archive answers false here, whereas from_buffer accepts bytes for a
    // binary one.
    return archive != nullptr && archive->parse(xml);
}

bool mm_document::from_buffer(const mm_byte_buffer& bytes)
{
    if (archive != nullptr)
    {
        // Filled whole by the copy, so not cleared first; the archive then parses it where it lies.
        mm_string xml;
        char* copied = xml.resize_for_overwrite(bytes.size);
        if (bytes.size != 0)
            std::memcpy(copied, bytes.data, bytes.size);
        // The text is handed over rather than copied again; `xml` must not be used after this.
        return archive->parse(std::move(xml));
    }
    if (format != mm_document_binary)
        return true;
    // The bytes are copied, so the caller may drop its own afterwards. The true returned below
    // says nothing about their content: a record cut short shows only in failed(), once its fields
    // have been read.
    buffer.assign(bytes);
    delete stream;
    stream = nullptr;
    stream = new mm_stream(&buffer, uint8_t(writing) != 0, true);
    return true;
}

bool mm_document::read_in_place(const mm_byte_buffer& bytes)
{
    // Tested before anything is replaced, so a refusal leaves the current stream usable. A writer
    // is refused because its stream would change the caller's bytes.
    if (format != mm_document_binary || writing != 0)
        return false;
    // The new stream keeps the address of the caller's mm_byte_buffer object, so that object must
    // stay in place, not just the bytes it holds.
    delete stream;
    stream = nullptr;
    // A reading stream only reads through its buffer.
    stream = new mm_stream(const_cast<mm_byte_buffer*>(&bytes), false);
    return true;
}

bool mm_document::failed() const
{
    return (stream != nullptr && stream->failed) || (archive != nullptr && archive->failed);
}

namespace
{

// Equality here is exact and by component, with no tolerance. A component of -0.0 equals a default
// of 0.0, so the element is left out and the sign is lost; a NaN equals nothing, so such a value
// is always written.
bool same(const mm_vec2& a, const mm_vec2& b)
{
    return a.x == b.x && a.y == b.y;
}

bool same(const mm_vec3& a, const mm_vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool same(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool same(const mm_vec2_s32& a, const mm_vec2_s32& b)
{
    return a.x == b.x && a.y == b.y;
}

bool same(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool same(const mm_vec4& a, const mm_vec4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool same(const mm_color8& a, const mm_color8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// One loop for the float and double matrices, which differ only in element type; it stops at the
// first unequal element.
template <class matrix_t>
bool same_matrix(const matrix_t& a, const matrix_t& b)
{
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i])
            return false;
    return true;
}

bool same(const mm_mat4& a, const mm_mat4& b)
{
    return same_matrix(a, b);
}

bool same(const mm_mat4_f64& a, const mm_mat4_f64& b)
{
    return same_matrix(a, b);
}

bool same(const mm_aabb_f64& a, const mm_aabb_f64& b)
{
    return same(a.min, b.min) && same(a.max, b.max);
}

// The binary forms are the values' own bytes: no padding may sit between components.
static_assert(sizeof(mm_vec2) == 8 && sizeof(mm_vec3) == 12 && sizeof(mm_vec4) == 16);
// Three doubles take 24 bytes; an alignment of 16 would round mm_vec3_f64 up to 32 and change the
// stored layout, so the build stops instead.
static_assert(sizeof(mm_vec3_f64) == 24 && sizeof(mm_vec2_s32) == 8 && sizeof(mm_vec3_s32) == 12);
static_assert(sizeof(mm_color8) == 4 && sizeof(mm_mat4) == 64 && sizeof(mm_mat4_f64) == 128);

} // namespace

// Scalars: the archive's routine, or the value's bytes.
#define MM_DOCUMENT_SCALAR(name, type_t)                                                             \
    void mm_document::name(mm_xml_node* node, const char* key, type_t& value, const type_t& default_value) \
    {                                                                                                \
        if (archive != nullptr)                                                                      \
            archive->name(node, key, value, default_value);                                          \
        else if (stream != nullptr)                                                                  \
            stream->serialise(value);                                                                \
    }
// The name given serves both this class and the archive, so each entry needs an archive method of
// the same name. Unlike compounds, a value equal to its default is still passed on, and the
// archive decides what to do with it.
MM_DOCUMENT_SCALAR(serialise_u8, uint8_t)
MM_DOCUMENT_SCALAR(serialise_u16, uint16_t)
MM_DOCUMENT_SCALAR(serialise_u32, uint32_t)
MM_DOCUMENT_SCALAR(serialise_int, int32_t)
MM_DOCUMENT_SCALAR(serialise_int64, int64_t)
MM_DOCUMENT_SCALAR(serialise_float, float)
MM_DOCUMENT_SCALAR(serialise_double, double)
#undef MM_DOCUMENT_SCALAR

// Compounds: no element at all for a value equal to its default.
#define MM_DOCUMENT_COMPOUND(name, type_t)                                                           \
    void mm_document::name(mm_xml_node* node, const char* key, type_t& value, const type_t& default_value) \
    {                                                                                                \
        if (archive != nullptr)                                                                      \
        {                                                                                            \
            if (!writing || !same(value, default_value))                                             \
                archive->name(node, key, value, default_value);                                      \
        }                                                                                            \
        else if (stream != nullptr)                                                                  \
        {                                                                                            \
            stream->serialise(value);                                                                \
        }                                                                                            \
    }
MM_DOCUMENT_COMPOUND(serialise_vec2, mm_vec2)
MM_DOCUMENT_COMPOUND(serialise_vec3, mm_vec3)
MM_DOCUMENT_COMPOUND(serialise_vec3_f64, mm_vec3_f64)
MM_DOCUMENT_COMPOUND(serialise_vec2_s32, mm_vec2_s32)
MM_DOCUMENT_COMPOUND(serialise_vec3_s32, mm_vec3_s32)
MM_DOCUMENT_COMPOUND(serialise_vec4, mm_vec4)
MM_DOCUMENT_COMPOUND(serialise_color8, mm_color8)
MM_DOCUMENT_COMPOUND(serialise_mat4, mm_mat4)
MM_DOCUMENT_COMPOUND(serialise_mat4_f64, mm_mat4_f64)
#undef MM_DOCUMENT_COMPOUND

void mm_document::serialise_bool(mm_xml_node* node, const char* key, bool& value, const bool& default_value)
{
    // Kept out of the scalar macro because the stream has a separate routine for bool.
    if (archive != nullptr)
        archive->serialise_bool(node, key, value, default_value);
    else if (stream != nullptr)
        stream->serialise_bool(value);
}

void mm_document::serialise_string(mm_xml_node* node, const char* key, mm_string& value,
                                   const mm_string& default_value)
{
    if (archive != nullptr)
        archive->serialise_string(node, key, value, default_value);
    else if (stream != nullptr)
        stream->serialise_string(value);
}

std::string_view mm_document::read_string_view(mm_xml_node* node, const char* key, std::string_view default_value,
                                               mm_string& scratch)
{
    if (writing)
        return std::string_view();
    if (archive != nullptr)
        return archive->read_string_view(node, key, default_value);
    // The default plays no part in binary. The view may point into `scratch`, so `scratch` must
    // live as long as the view is used.
    if (stream != nullptr)
        return stream->read_string_view(scratch);
    return std::string_view();
}

void mm_document::serialise_aabb_f64(mm_xml_node* node, const char* key, mm_aabb_f64& value,
                                     const mm_aabb_f64& default_value)
{
    if (archive != nullptr)
    {
        // Only a writer may skip. While reading, `value` still holds what the caller had, and
        // comparing that with the default says nothing about the text.
        if (!writing || !same(value, default_value))
            archive->serialise_aabb_f64(node, key, value, default_value);
    }
    else if (stream != nullptr)
    {
        // Six floats take 24 bytes where the doubles take 48, so corners that a float cannot hold
        // exactly come back rounded.
        stream->serialise_aabb_f64(value);
    }
}

void mm_document::serialise_enum(mm_xml_node* node, const char* key, int32_t& value, const int32_t& default_value)
{
    if (archive != nullptr)
    {
        archive->serialise_enum(node, key, value, default_value);
        return;
    }
    if (stream == nullptr)
        return;
    // A cut enumeration reads as 0, not as what the value held before.
    if (!writing && stream->remaining < 4)
    {
        // With three bytes left, for example, the value becomes 0 and the stream is marked failed
        // by hand, since its own routine is not called. serialise_int would keep the old value in
        // the same case.
        value = 0;
        stream->failed = true;
        return;
    }
    stream->serialise(value);
}
