#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_serialise_traits.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>

// Every translation unit must see the same pool sizes, so the library is only ever included through this header.
// Past the archive's own 1 KiB a tree grows by blocks just under 8 KiB, eight to a 64 KiB chunk of mm_xml_pool_blocks.
#if defined(RAPIDXML_HPP_INCLUDED)
#error "include rapidxml through engine/foundation/serialise/mm_xml_archive.h only"
#endif
#define RAPIDXML_STATIC_POOL_SIZE 1024
#define RAPIDXML_DYNAMIC_POOL_SIZE 8128
#include <rapidxml/rapidxml.hpp>

using mm_xml_node = rapidxml::xml_node<char>;

// The XML half of the serialisation scheme: a tree opened for writing or for reading, and
// one serialise routine per value type that moves a value between a variable and the tree
// in the archive's direction.
//
// A scalar is an attribute of the parent element. Writing leaves out a value equal to its
// default; reading takes the attribute, else the text of a child element of that name,
// else the default. A compound value is a child element whose components follow the
// scalar rule against the default's; writing always creates the element (callers skip a
// value equal to its default), reading a missing element gives the whole default. Numbers
// are written in the "C" locale: integers as "%lld", floats and doubles as the fewest plain
// decimal digits that read back to the same value ("1.5", "2", "0.1", "0.0000001"), so a
// value loaded and saved again keeps every bit.
//
// All nodes, names and values live in the archive's pool, so callers' strings may go at
// once. The parser works in place on `text`, which the tree points into.
class mm_xml_archive : public rapidxml::xml_document<char>
{
public:
    // Deeper text is refused: the parser recurses once per level and stops one past this.
    static constexpr uint32_t max_depth = 256;
    // Strings read from the tree are cut to this many bytes.
    static constexpr uint32_t max_string_bytes = 4096;

    // What a parse builds at most, for text whose size says little about its tree (a file
    // of millions of empty elements): past `children` child elements of one element (or of
    // the top level), and once `elements` elements are built in all, every further element
    // is read through to its end, checked as the parser checks it, and left out of the tree.
    // 0 is no bound. Set before parsing.
    struct read_limits
    {
        uint32_t children = 0;
        uint32_t elements = 0;
    };

    mm_string text;
    uint8_t writing = 0;
    // Set when text could not be read or parsed; the tree is then empty.
    bool failed = false;
    read_limits limits;

    // A writing archive starts with the declaration <?xml version="1.0" encoding="UTF-8"?>.
    explicit mm_xml_archive(bool write);
    mm_xml_archive(const mm_xml_archive&) = delete;
    mm_xml_archive& operator=(const mm_xml_archive&) = delete;

    // True when the text parsed; false, with an empty tree, when it is not well formed,
    // holds a zero byte or nests deeper than max_depth.
    bool parse(const mm_string& xml);
    // The same, parsing `xml` where it lies instead of a copy.
    bool parse(mm_string&& xml);
    // Reads the file and parses it; false when either fails.
    bool load(mm_file_system& files, const mm_file_path& path);
    // Writes the printed tree to the path under the "rom/" root, whatever root the path
    // names. True when the file was written.
    bool save(mm_file_system& files, const mm_file_path& path, bool indent);
    // Appends the printed tree: one element per line indented by tabs, or all on one line.
    void print(mm_string& out, bool indent) const;

    // The child elements of `element` (the archive itself for the top level) that the last
    // parse left out by its limits.
    uint32_t children_left_out(const mm_xml_node* element) const;
    // Whether the limits left out anything below `element`, at any depth: a record read
    // from it holds only part of what the text gives it.
    bool read_in_part(const mm_xml_node* element) const;

    // A new element named `key` (copied into the pool), not yet linked anywhere.
    mm_xml_node* create_element(const char* key);

    void serialise_u8(mm_xml_node* parent, const char* key, uint8_t& value, uint8_t default_value);
    void serialise_u16(mm_xml_node* parent, const char* key, uint16_t& value, uint16_t default_value);
    void serialise_u32(mm_xml_node* parent, const char* key, uint32_t& value, uint32_t default_value);
    void serialise_int(mm_xml_node* parent, const char* key, int32_t& value, int32_t default_value);
    void serialise_int64(mm_xml_node* parent, const char* key, int64_t& value, int64_t default_value);
    void serialise_float(mm_xml_node* parent, const char* key, float& value, float default_value);
    void serialise_double(mm_xml_node* parent, const char* key, double& value, double default_value);
    // "true" or "false"; only the exact text "true" reads as true.
    void serialise_bool(mm_xml_node* parent, const char* key, bool& value, bool default_value);
    // Written up to the first zero byte.
    void serialise_string(mm_xml_node* parent, const char* key, mm_string& value,
                          const mm_string& default_value);
    // Reading only: the text serialise_string would read, where it lies: in the parsed text
    // (valid while the tree is), else the default.
    std::string_view read_string_view(mm_xml_node* parent, const char* key, std::string_view default_value);

    // An enumeration as the decimal of its signed 32-bit value. No range check: the owner
    // limits a value where it uses it.
    void serialise_enum(mm_xml_node* parent, const char* key, int32_t& value, int32_t default_value);

    // Components "x", "y" (and "z", "w").
    void serialise_vec2(mm_xml_node* parent, const char* key, mm_vec2& value, const mm_vec2& default_value);
    void serialise_vec2_s32(mm_xml_node* parent, const char* key, mm_vec2_s32& value,
                            const mm_vec2_s32& default_value);
    void serialise_vec3(mm_xml_node* parent, const char* key, mm_vec3& value, const mm_vec3& default_value);
    void serialise_vec3_f64(mm_xml_node* parent, const char* key, mm_vec3_f64& value,
                            const mm_vec3_f64& default_value);
    void serialise_vec3_s32(mm_xml_node* parent, const char* key, mm_vec3_s32& value,
                            const mm_vec3_s32& default_value);
    // The components of serialise_vec3_s32 on its element itself, for a caller that has found it.
    void serialise_vec3_s32_fields(mm_xml_node* element, mm_vec3_s32& value, const mm_vec3_s32& default_value);
    void serialise_vec4(mm_xml_node* parent, const char* key, mm_vec4& value, const mm_vec4& default_value);
    // Always the element "rot", components "x", "y", "z", "w".
    void serialise_rot(mm_xml_node* parent, mm_quat& value, const mm_quat& default_value);
    // Components "r", "g", "b", "a".
    void serialise_color8(mm_xml_node* parent, const char* key, mm_color8& value, const mm_color8& default_value);
    // Elements in memory order under the keys "00", "01", ... made of i / n and i mod n.
    void serialise_mat4(mm_xml_node* parent, const char* key, mm_mat4& value, const mm_mat4& default_value);
    void serialise_mat4_f64(mm_xml_node* parent, const char* key, mm_mat4_f64& value,
                            const mm_mat4_f64& default_value);
    void serialise_mat3_s32(mm_xml_node* parent, const char* key, mm_mat3_s32& value,
                            const mm_mat3_s32& default_value);
    // Child elements "min" and "max" in the form of serialise_vec3_f64. Without the
    // element, reading takes "min" and "max" from the parent itself.
    void serialise_aabb_f64(mm_xml_node* parent, const char* key, mm_aabb_f64& value,
                            const mm_aabb_f64& default_value);

    // True for an element without child elements, attributes and text.
    static bool is_empty_element(const mm_xml_node* element)
    {
        return element->first_node() == nullptr && element->first_attribute() == nullptr && element->value_size() == 0;
    }

    // Writing: a new element `key` appended to the parent (null without a parent).
    // Reading: the parent's first child element named `key`, or null.
    mm_xml_node* child_element(mm_xml_node* parent, const char* key);
    // Whether an element's or attribute's name is `key`. Names are short: a plain loop beats
    // a library call. The key ends at its zero byte, which no parsed name holds (text with a
    // zero byte is refused), so no length is taken.
    static bool name_is(const rapidxml::xml_base<char>& named, const char* key)
    {
        const char* name = named.name();
        const std::size_t size = named.name_size();
        for (std::size_t i = 0; i < size; ++i)
            if (name[i] != key[i])
                return false;
        return key[size] == '\0';
    }
    // Reading: the next sibling element of `node` named `key`, or null. Inline for the
    // common case, a list's items side by side: the very next sibling is the one.
    static mm_xml_node* next_element(mm_xml_node* node, const char* key)
    {
        mm_xml_node* next = node != nullptr ? node->next_sibling() : nullptr;
        if (next == nullptr)
            return nullptr;
        if (next->type() == rapidxml::node_element && name_is(*next, key))
            return next;
        return next_element_after(next, key);
    }
    // Reading: whether a name of `parent`'s attributes or child elements starts with one of
    // `prefixes`. Where none does, every key with such a start reads as its default, so a
    // reader of many keys that files mostly leave out may skip their look-ups.
    template <std::size_t count>
    static bool has_name_starting_with(const mm_xml_node* parent, const std::string_view (&prefixes)[count])
    {
        return has_name_starting_with(parent, prefixes, count);
    }
    static bool has_name_starting_with(const mm_xml_node* parent, const std::string_view* prefixes, std::size_t count);
    // Reading: for each of `count` keys, which all differ, what child_element would give, in
    // one walk of the children (a reader asking for a dozen records of one element walked
    // them a dozen times). A key's length is compared before its letters: a record's names
    // are long and often share their start.
    static void find_child_elements(mm_xml_node* parent, const std::string_view* keys, uint32_t count,
                                    mm_xml_node** found);

    // A plain number or bool under `key`, through the scalar routine of its type.
    template <class number_t>
    void serialise_number(mm_xml_node* parent, const char* key, number_t& value, number_t default_value)
    {
        if constexpr (std::is_same_v<number_t, bool>)
            serialise_bool(parent, key, value, default_value);
        else if constexpr (std::is_same_v<number_t, float>)
            serialise_float(parent, key, value, default_value);
        else if constexpr (std::is_same_v<number_t, double>)
            serialise_double(parent, key, value, default_value);
        else
            serialise_integer(parent, key, value, default_value);
    }

    // One record under a child element `key`; serialise(archive, element) runs on it.
    // Writing appends the element first and, with `drop_empty`, removes it again when the
    // record left it empty. Reading a missing element leaves the record as it was.
    template <class fn_t>
    void serialise_child_with(mm_xml_node* parent, const char* key, bool drop_empty, fn_t&& serialise)
    {
        mm_xml_node* element = child_element(parent, key);
        if (element == nullptr)
            return;
        serialise(*this, element);
        if (writing && drop_empty && is_empty_element(element))
            parent->remove_last_node();
    }

    template <class record_t>
    void serialise_child(mm_xml_node* parent, const char* key, record_t& record, bool drop_empty = true)
    {
        serialise_child_with(parent, key, drop_empty,
                             [&record](mm_xml_archive& archive, mm_xml_node* node) { record.serialise(archive, node); });
    }

    // A list: element `list_key` (written even when empty) holding one element `item_key`
    // per item. Reading appends a default item per item element, in document order, and
    // leaves the list as it was when the list element is missing. Plain numbers travel
    // as the item's attribute "value" (default 0); owned pointers get new items.
    template <class list_t, class fn_t>
    void serialise_queue_with(mm_xml_node* parent, const char* list_key, const char* item_key, list_t& list,
                              fn_t&& serialise_item)
    {
        using slot_t = mm_list_slot_t<list_t>;
        mm_xml_node* element = child_element(parent, list_key);
        if (element == nullptr)
            return;
        if (writing)
        {
            for (uint32_t i = 0, n = list.size(); i < n; ++i)
            {
                mm_xml_node* item_node = create_element(item_key);
                element->append_node(item_node);
                if constexpr (std::is_pointer_v<slot_t>)
                    serialise_item(**list.at(i), item_node);
                else
                    serialise_item(*list.at(i), item_node);
            }
            return;
        }
        for (mm_xml_node* item_node = element->first_node(item_key); item_node != nullptr;
             item_node = item_node->next_sibling(item_key))
        {
            if (item_node->type() != rapidxml::node_element)
                continue;
            if constexpr (std::is_pointer_v<slot_t>)
            {
                auto item = std::make_unique<std::remove_pointer_t<slot_t>>();
                serialise_item(*item, item_node);
                list.push_back(item.get());
                item.release();
            }
            else
            {
                serialise_item(*list.emplace_back(), item_node);
            }
        }
    }

    template <class list_t>
    void serialise_queue(mm_xml_node* parent, const char* list_key, const char* item_key, list_t& list)
    {
        serialise_queue_with(parent, list_key, item_key, list,
                             [this](auto& item, mm_xml_node* node) { serialise_item(item, node); });
    }

    // A fixed-size array: element `list_key` with the attribute "size" (left out when 0)
    // and one element `item_key` per entry. Reading resizes the array to "size" and fills
    // entries in order; item elements beyond the size are ignored. A size above the list
    // limit (32768) empties the array and fails the archive.
    template <class array_t, class fn_t>
    void serialise_array_with(mm_xml_node* parent, const char* list_key, const char* item_key, array_t& array,
                              fn_t&& serialise_item)
    {
        mm_xml_node* element = child_element(parent, list_key);
        if (element == nullptr)
            return;
        uint32_t size = writing ? array.count : 0;
        serialise_u32(element, "size", size, 0);
        if (writing)
        {
            for (uint32_t i = 0; i < size; ++i)
            {
                mm_xml_node* item_node = create_element(item_key);
                element->append_node(item_node);
                serialise_item(*array.at(i), item_node);
            }
            return;
        }
        if (size > max_array_entries)
        {
            array.resize(0);
            failed = true;
            return;
        }
        array.resize(size);
        uint32_t i = 0;
        for (mm_xml_node* item_node = element->first_node(item_key); item_node != nullptr && i < size;
             item_node = item_node->next_sibling(item_key))
        {
            if (item_node->type() == rapidxml::node_element)
                serialise_item(*array.at(i++), item_node);
        }
    }

    template <class array_t>
    void serialise_array(mm_xml_node* parent, const char* list_key, const char* item_key, array_t& array)
    {
        serialise_array_with(parent, list_key, item_key, array,
                             [this](auto& item, mm_xml_node* node) { serialise_item(item, node); });
    }

    // Arrays read from XML hold at most this many entries, as in binary.
    static constexpr uint32_t max_array_entries = 0x8000;

    // Reads one object from the XML file `path` under "rom/": the object's
    // serialise(archive, element) runs on the first top-level element named `root_name`;
    // without one the object stays as it was. True when the file was read and parsed.
    template <class object_t>
    static bool load_object(const mm_string& path, mm_file_system& files, object_t& object,
                            const char* root_name)
    {
        mm_xml_archive archive(false);
        if (!archive.load(files, mm_file_path(mm_file_root_rom, path)))
            return false;
        if (mm_xml_node* root = archive.first_node(root_name))
            object.serialise(archive, root);
        return true;
    }

private:
    // Per element, the child elements the last parse left out; only elements that lost some.
    std::unordered_map<const mm_xml_node*, uint32_t> left_out_;

    // next_element's walk past a sibling that is not the one.
    static mm_xml_node* next_element_after(mm_xml_node* node, const char* key);
    // Parses `text` in place.
    bool parse_text();
    // Appends key="value", both copied into the pool.
    void add_attribute(mm_xml_node* parent, const char* key, const char* value);
    template <class item_t>
    void serialise_item(item_t& item, mm_xml_node* node)
    {
        if constexpr (std::is_arithmetic_v<item_t>)
            serialise_number(node, "value", item, item_t(0));
        else
            item.serialise(*this, node);
    }
    template <class int_t>
    void serialise_integer(mm_xml_node* parent, const char* key, int_t& value, int_t default_value);
    template <class real_t>
    void serialise_real(mm_xml_node* parent, const char* key, real_t& value, real_t default_value);
    // The element of a compound value (a vector, colour, matrix): written, or found when
    // reading. Reading without it sets the default and gives null: there is nothing to read.
    template <class value_t>
    mm_xml_node* compound_element(mm_xml_node* parent, const char* key, value_t& value, const value_t& default_value);
};
