/*
 * Splits a multipart/form-data body held in memory into its parts. The boundary comes from the
 * request head, then one forward pass reads each part's header lines and cuts its content at the
 * next boundary. Header names are matched on lowercased copies, while values are cut from the
 * original text.
 */
#include "support/multipart_form.h"

#include <algorithm>
#include <cctype>

namespace
{
std::string lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The value of the parameter `key="..."` in a header line, or "".
std::string quoted_parameter(const std::string& line, const std::string& key)
{
    // The leading "; " keeps a search for name from matching inside filename="...".
    const std::string marker = "; " + key + "=\"";
    size_t at = line.find(marker);
    if (at == std::string::npos)
        return "";
    at += marker.size();
    return line.substr(at, line.find('"', at) - at);
}
}

bool test_parse_multipart_form(const std::string& head, const std::string& body, std::vector<test_form_part>& parts)
{
    const std::string head_lower = lower(head);
    const std::string type_marker = "\r\ncontent-type: multipart/form-data; boundary=";
    size_t at = head_lower.find(type_marker);
    if (at == std::string::npos)
        return false;
    at += type_marker.size();
    // Boundaries are case-sensitive, so this one is cut from `head`; lowercasing keeps the length,
    // so `at` fits both strings.
    const std::string boundary = "--" + head.substr(at, head.find("\r\n", at) - at);

    parts.clear();
    size_t position = 0;
    if (body.compare(0, boundary.size() + 2, boundary + "\r\n") != 0)
        return false;
    position = boundary.size() + 2;
    // The line break before a boundary belongs to the separator: with boundary --X, "abc\r\n--X"
    // yields the content "abc".
    const std::string separator = "\r\n" + boundary;
    for (;;)
    {
        const size_t head_end = body.find("\r\n\r\n", position);
        if (head_end == std::string::npos)
            return false;
        test_form_part part;
        // Keeps the last header's line break, so the loop below finds an end for every line.
        const std::string part_head = body.substr(position, head_end + 2 - position);
        size_t line_start = 0;
        while (line_start < part_head.size())
        {
            const size_t line_end = part_head.find("\r\n", line_start);
            const std::string line = part_head.substr(line_start, line_end - line_start);
            const std::string line_lower = lower(line);
            if (line_lower.rfind("content-disposition: form-data", 0) == 0)
            {
                part.name = quoted_parameter(line, "name");
                part.file_name = quoted_parameter(line, "filename");
            }
            else if (line_lower.rfind("content-type: ", 0) == 0)
                part.content_type = line.substr(14);
            line_start = line_end + 2;
        }
        const size_t content_start = head_end + 4;
        const size_t content_end = body.find(separator, content_start);
        if (content_end == std::string::npos)
            return false;
        part.content = body.substr(content_start, content_end - content_start);
        parts.push_back(part);
        position = content_end + separator.size();
        // After the closing boundary the body must end; extra bytes give false, though `parts`
        // stays filled.
        if (body.compare(position, 4, "--\r\n") == 0)
            return position + 4 == body.size();
        if (body.compare(position, 2, "\r\n") != 0)
            return false;
        position += 2;
    }
}
