#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes.
class test_temp_folder
{
public:
    test_temp_folder();
    ~test_temp_folder();
    test_temp_folder(const test_temp_folder&) = delete;
    test_temp_folder& operator=(const test_temp_folder&) = delete;

    const std::string& path() const { return m_path; }
    // path() joined with a relative name.
    std::string file(const std::string& name) const;

private:
    std::string m_path;
};
