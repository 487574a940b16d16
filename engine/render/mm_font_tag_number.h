#pragma once

#include <cstdint>

// The number in a colour tag ("<" number ">"), read as a C "atoi" reads it (leading white
// space, a sign, digits up to the first other character) but a character at a time and
// without overflow: the tag may be as long as the text.
class mm_font_tag_number
{
public:
    void reset() { *this = mm_font_tag_number(); }

    void add(uint32_t c)
    {
        if (m_phase == phase::done)
            return;
        if (m_phase == phase::space && (c == ' ' || (c >= '\t' && c <= '\r')))
            return;
        if (m_phase == phase::space && (c == '+' || c == '-'))
        {
            m_negative = c == '-';
            m_phase = phase::digits;
            return;
        }
        if (c >= '0' && c <= '9')
        {
            m_phase = phase::digits;
            // Every table is far smaller, so the value only needs to stay above its size.
            if (m_value < 1000)
                m_value = m_value * 10 + (c - '0');
            return;
        }
        m_phase = phase::done;
    }

    // Entries 0 to entries - 1 as written; any other number (negative ones too) is entry 0.
    uint32_t entry(uint32_t entries) const { return !m_negative && m_value < entries ? m_value : 0; }

private:
    enum class phase
    {
        space,
        digits,
        done
    };
    phase m_phase = phase::space;
    bool m_negative = false;
    uint32_t m_value = 0;
};
