#pragma once

#include <string>
#include <vector>

// One part of a multipart/form-data body as a test server received it.
struct test_form_part
{
    std::string name;
    // Empty when the part names no file.
    std::string file_name;
    // Empty when the part gives no Content-Type.
    std::string content_type;
    std::string content;
};

// The parts of `body` with the boundary from the Content-Type line of the request head
// `head`, in order. False when the head gives no multipart boundary or the body does not
// follow the form's layout (every part framed by the boundary, the closing one last).
bool test_parse_multipart_form(const std::string& head, const std::string& body, std::vector<test_form_part>& parts);
