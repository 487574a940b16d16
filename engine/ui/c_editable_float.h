#pragma once

#include "engine/foundation/memory/mm_relocatable.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <string_view>

// A number kept as the text the player typed together with its value, so that a panel
// shows back exactly what was typed.
//
// A block holds a dozen of these and nearly every text is a short number ("0", "-7561.7"),
// so a text of up to inline_capacity bytes lives inside the record and costs no heap
// block; a longer one (a file may hold any) is kept in an mm_string. Either way every byte
// is kept, zero bytes included.
class c_editable_float
{
public:
    static constexpr uint32_t inline_capacity = 18;

    // The empty text and 0.
    c_editable_float();
    c_editable_float(const c_editable_float& other);
    // The other is left with the empty text and its value.
    c_editable_float(c_editable_float&& other) noexcept;
    c_editable_float& operator=(const c_editable_float& other);
    c_editable_float& operator=(c_editable_float&& other) noexcept;
    ~c_editable_float();

    // The value, with its text printed by "%g" in the "C" locale (1000000 gives "1e+06").
    static c_editable_float construct_from_value(float number);
    // The text as given, with the number it starts with as read in the "C" locale: "12.5abc"
    // gives 12.5, a text without a number 0.
    static c_editable_float construct_from_text(const mm_string& text);

    // Every byte of the text.
    std::string_view text() const;
    // The text followed by a zero byte, for C interfaces (which stop at an inner zero).
    const char* c_str() const;
    uint32_t length() const;
    bool empty() const { return length() == 0; }
    // A copy for the places that take the engine's string (edit boxes, labels).
    mm_string text_string() const;
    // Replaces the text only; the value stays as it is. The bytes may lie in this text.
    void set_text(std::string_view text);
    void set_text(const mm_string& text);

    // "text" (left out when empty), then "value" (default 0). Binary: the text as a
    // stream string, then the value.
    void serialise(mm_document& document, mm_xml_node* node);

private:
    // inline_length of a text kept in the mm_string at the start of `storage`.
    static constexpr uint8_t on_heap = 0xFF;

    bool is_on_heap() const { return inline_length == on_heap; }
    mm_string& heap_text();
    const mm_string& heap_text() const;
    // Drops a heap text, leaving the empty inline text.
    void clear_text();
    // Takes the other's text form, leaving the other empty; this text must be clear.
    void take_text(c_editable_float& other);
    // Copies the other's text form; this text must be clear.
    void copy_text(const c_editable_float& other);

    // Inline: the bytes and a zero after them. On the heap: an mm_string. Declared ahead of
    // `value` so that the record stays 24 bytes.
    alignas(mm_string) char storage[inline_capacity + 1];
    uint8_t inline_length = 0;

public:
    float value = 0.0f;
};

// Neither form points into the record, and an mm_string moves by its bytes.
MM_DECLARE_TRIVIALLY_RELOCATABLE(c_editable_float);
