#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/c_editable_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// A save checked by its values: each stored field of the object saved is set away from its
// default (and from the value a fresh object holds), and the fresh object read back must
// hold the same value. A text written, read and written again cannot see a field that read
// and write both leave out.

// A value as text that tells every stored bit apart (floats by their bits too), for the
// comparison and its message.
inline std::string saved_text(bool v)
{
    return v ? "true" : "false";
}
template <class int_t>
    requires std::is_integral_v<int_t>
std::string saved_text(int_t v)
{
    return std::to_string(v);
}
template <class enum_t>
    requires std::is_enum_v<enum_t>
std::string saved_text(enum_t v)
{
    return std::to_string(static_cast<std::underlying_type_t<enum_t>>(v));
}
inline std::string saved_text(float v)
{
    char text[48];
    std::snprintf(text, sizeof(text), "%.9g (0x%08x)", double(v), std::bit_cast<uint32_t>(v));
    return text;
}
inline std::string saved_text(double v)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.17g (0x%016llx)", v,
                  static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
    return text;
}
inline std::string saved_text(const mm_string& v)
{
    return "\"" + std::string(v.c_str(), v.length) + "\"";
}
inline std::string saved_text(const c_editable_float& v)
{
    return saved_text(v.value) + " \"" + std::string(v.text()) + "\"";
}
inline std::string saved_text(const mm_vec2& v)
{
    return saved_text(v.x) + ", " + saved_text(v.y);
}
inline std::string saved_text(const mm_vec3& v)
{
    return saved_text(v.x) + ", " + saved_text(v.y) + ", " + saved_text(v.z);
}
inline std::string saved_text(const mm_vec3_f64& v)
{
    return saved_text(v.x) + ", " + saved_text(v.y) + ", " + saved_text(v.z);
}
inline std::string saved_text(const mm_vec3_s32& v)
{
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
}
inline std::string saved_text(const mm_color8& v)
{
    return std::to_string(v.r) + ", " + std::to_string(v.g) + ", " + std::to_string(v.b) + ", " + std::to_string(v.a);
}

// The stored fields of one kind of object, each reached through an accessor that gives the
// field by reference, and each in a part (a bit of the caller's choosing: the flags of a
// save that carry it), so that a save of some parts compares only the fields they carry.
template <class object_t>
class saved_fields
{
public:
    template <class access_t, class value_t>
    saved_fields& add(uint32_t part, std::string name, access_t access, value_t value)
    {
        using field_t = std::remove_reference_t<decltype(access(std::declval<object_t&>()))>;
        entries.push_back({part, std::move(name), [access, value](object_t& o) { access(o) = field_t(value); },
                           [access](object_t& o) { return saved_text(access(o)); }, {}});
        return *this;
    }

    // A field the read puts in its range: set to `value`, read back as `expected`.
    template <class access_t, class value_t>
    saved_fields& add_read_as(uint32_t part, std::string name, access_t access, value_t value, value_t expected)
    {
        using field_t = std::remove_reference_t<decltype(access(std::declval<object_t&>()))>;
        add(part, std::move(name), access, value);
        entries.back().expected = saved_text(field_t(expected));
        return *this;
    }

    // A field set and read by the caller's own functions (a port of a kind known only at run
    // time, say).
    saved_fields& add_with(uint32_t part, std::string name, std::function<void(object_t&)> set,
                           std::function<std::string(object_t&)> text)
    {
        entries.push_back({part, std::move(name), std::move(set), std::move(text), {}});
        return *this;
    }

    // Every field of the list of a base class.
    template <class base_t>
        requires std::is_base_of_v<base_t, object_t>
    saved_fields& add(const saved_fields<base_t>& other)
    {
        other.for_each([this](uint32_t part, const std::string& name, const auto& set, const auto& text,
                              const std::string& expected) {
            entries.push_back({part, name, [set](object_t& o) { set(static_cast<base_t&>(o)); },
                               [text](object_t& o) { return text(static_cast<base_t&>(o)); }, expected});
        });
        return *this;
    }

    void set(object_t& object) const
    {
        for (const entry& e : entries)
            e.set(object);
    }

    // A fresh object must not already hold a value set, or a field the read skips would pass.
    void expect_all_differ(object_t& set_object, object_t& fresh) const
    {
        for (const entry& e : entries)
        {
            EXPECT_NE(e.text(set_object), e.text(fresh)) << e.name << " is set to what a fresh object holds";
        }
    }

    // The fields of the parts saved hold the values saved.
    void expect_same(object_t& saved, object_t& read, uint32_t parts) const
    {
        for (const entry& e : entries)
        {
            if ((e.part & parts) != 0)
            {
                EXPECT_EQ(e.text(read), e.expected.empty() ? e.text(saved) : e.expected) << e.name;
            }
        }
    }

    template <class visit_t>
    void for_each(visit_t visit) const
    {
        for (const entry& e : entries)
            visit(e.part, e.name, e.set, e.text, e.expected);
    }

private:
    struct entry
    {
        uint32_t part;
        std::string name;
        std::function<void(object_t&)> set;
        std::function<std::string(object_t&)> text;
        // The text the read gives, when it is not the value set.
        std::string expected;
    };
    std::vector<entry> entries;
};
