#pragma once

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include "engine/foundation/files/mm_file_system.h"

#include <gtest/gtest.h>

#include <string>

// A data folder of the test's own: TIDEHOLLOW_DATA points at a fresh temporary folder while
// the object lives. Files for the "rom/" root go below "rom/", for "system/" below "system/".
class test_data_folder
{
public:
    const std::string& path() const { return m_folder.path(); }
    // path() joined with a relative name.
    std::string file(const std::string& relative) const { return m_folder.file(relative); }
    // Writes a file below the folder, making its folders; returns its full path.
    std::string put(const std::string& relative, const std::string& bytes) const;
    // Makes `relative` (a folder such as "system") of the data folder in force before this
    // one a link in this one, so that a test's own files sit beside the build's.
    void link_previous(const std::string& relative) const;

private:
    test_temp_folder m_folder;
    std::string m_previous = test_current_data_folder();
    test_scoped_env m_env{"TIDEHOLLOW_DATA", m_folder.path()};

    static std::string test_current_data_folder();
};

// A test with a data folder of its own and the file system that reads it.
class test_data_files : public testing::Test
{
protected:
    std::string put(const std::string& relative, const std::string& bytes) const
    {
        return m_folder.put(relative, bytes);
    }

    test_data_folder m_folder;
    mm_file_system m_files;
};
