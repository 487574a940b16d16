#pragma once

#include <cstddef>
#include <cstdint>

// What the request and event catalogues are made of: one row per kind, with the function
// that makes a message of the kind and the name the packet logger counts its traffic
// under. Row 0 stands for "no kind": it makes nothing and is named "none".

template <class base_t>
struct message_catalogue_row
{
    uint32_t kind;
    const char* logger_name;
    base_t* (*create)();
};

template <class base_t, class message_t>
base_t* message_catalogue_make()
{
    return new message_t();
}

// True when the table has a row for every kind from 0 to `last_kind` and row i is kind i.
template <class base_t, std::size_t row_count>
constexpr bool message_catalogue_rows_follow_kinds(const message_catalogue_row<base_t> (&rows)[row_count],
                                                   uint32_t last_kind)
{
    if (row_count != std::size_t(last_kind) + 1)
        return false;
    for (std::size_t i = 0; i < row_count; ++i)
        if (rows[i].kind != i)
            return false;
    return true;
}

// A new message of the kind; null for 0 and for a kind past the table.
template <class base_t, std::size_t row_count>
base_t* message_catalogue_create(const message_catalogue_row<base_t> (&rows)[row_count], uint32_t kind)
{
    return kind != 0 && kind < row_count ? rows[kind].create() : nullptr;
}

// Empty for a kind past the table.
template <class base_t, std::size_t row_count>
const char* message_catalogue_logger_name(const message_catalogue_row<base_t> (&rows)[row_count], uint32_t kind)
{
    return kind < row_count ? rows[kind].logger_name : "";
}
