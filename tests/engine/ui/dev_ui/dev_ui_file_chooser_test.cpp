/*
 * Drives a file chooser through the buttons it puts on an overlay and checks which path its
 * callback receives. The fixture fills a temporary data folder, attaches the chooser to a root and
 * a file system, and detaches it again at the end. Tests open a request, pick entries by caption
 * and compare the recorded answers. The recorder's state travels through the user pointer handed
 * to open.
 */
#include "engine/ui/dev_ui/mm_dev_ui_file_chooser.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"

#include "support/dev_ui_pointer.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

struct chooser_answers
{
    std::vector<std::string> seen;
};

void chooser_record(void* user, const mm_string* path)
{
    static_cast<chooser_answers*>(user)->seen.push_back(path != nullptr ? path->c_str() : "<none>");
}

// A data folder with a small "rom/" tree, shown on an overlay without a window.
class dev_ui_file_chooser_test : public testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        // Folders come before the files, since an ofstream creates no missing directory. The z
        // folder is made before the a folder so that creation order differs from the sorted order
        // expected.
        for (const char* folder : {"rom/zfolder", "rom/afolder", "rom/.hidden"})
            fs::create_directories(data.file(folder));
        for (const char* file : {"rom/b.txt", "rom/a.ogg", "rom/afolder/x.ogg"})
            std::ofstream(data.file(file)) << "x";
        chooser.attach(&root, &files);
    }
    // Detaching answers a request that is still open, so it has to happen here, while the recorder
    // is alive.
    void TearDown() override { chooser.attach(nullptr, nullptr); }

    // The captions of the open list's buttons, in order.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> captions;
        if (chooser.list == nullptr)
            return captions;
        for (mm_dev_ui_element* item : chooser.list->children)
            if (auto* button = dynamic_cast<mm_dev_ui_item_button_press*>(item))
                captions.push_back(button->label.c_str());
        return captions;
    }

    // Clicks the list's button with this caption, then runs the chooser's frame.
    void choose(const std::string& caption)
    {
        // Needs an open list: unlike shown, this does not check for null.
        for (mm_dev_ui_element* item : chooser.list->children)
            if (auto* button = dynamic_cast<mm_dev_ui_item_button_press*>(item))
                if (caption == button->label.c_str())
                {
                    ASSERT_TRUE(pointer.click(button)) << caption;
                    chooser.update();
                    // Leave the loop at once: update may have closed the list, as choosing a file
                    // does, and then neither the iterator nor the button may be used.
                    return;
                }
        FAIL() << "no button " << caption;
    }

    test_temp_folder data;
    // Members are built in this order: the variable needs the folder's path, and it is set before
    // the file system is constructed.
    test_scoped_env data_env{"TIDEHOLLOW_DATA", data.path()};
    mm_file_system files;
    mm_dev_ui root;
    dev_ui_pointer pointer{root, 1280, 720};
    chooser_answers answers;
    mm_dev_ui_file_chooser chooser;
};

} // namespace

TEST_F(dev_ui_file_chooser_test, lists_folders_first_opens_them_in_place_and_answers_with_the_chosen_file)
{
    chooser.open(mm_string("rom"), mm_string("*.*"), chooser_record, &answers);
    // Folders carry a slash and each group is sorted. The ".hidden" folder is left out, and the
    // starting folder offers no "..".
    EXPECT_EQ(shown(), (std::vector<std::string>{"afolder/", "zfolder/", "a.ogg", "b.txt", "cancel"}));
    choose("afolder/");
    EXPECT_EQ(shown(), (std::vector<std::string>{"x.ogg", "..", "cancel"}));
    choose("..");
    EXPECT_EQ(shown().front(), "afolder/");
    choose("afolder/");
    // Moving between folders has not answered the request.
    EXPECT_TRUE(answers.seen.empty());
    choose("x.ogg");
    EXPECT_EQ(answers.seen, std::vector<std::string>{data.path() + "/rom/afolder/x.ogg"});
    EXPECT_EQ(chooser.list, nullptr);
    EXPECT_EQ(root.children.size(), 0u);
}

TEST_F(dev_ui_file_chooser_test, cancel_filter_and_a_missing_overlay_answer_none_or_nothing)
{
    chooser.open(mm_string("rom"), mm_string("*.ogg"), chooser_record, &answers);
    // The filter drops b.txt but leaves the folders, whose names do not match it either.
    EXPECT_EQ(shown(), (std::vector<std::string>{"afolder/", "zfolder/", "a.ogg", "cancel"}));
    choose("cancel");
    EXPECT_EQ(answers.seen, std::vector<std::string>{"<none>"});

    // The owner going away: no answer at all.
    answers.seen.clear();
    chooser.open(mm_string("rom"), mm_string("*.*"), chooser_record, &answers);
    // The request is named by the user pointer that was given to open.
    chooser.cancel(&answers);
    chooser.update();
    EXPECT_TRUE(answers.seen.empty());
    EXPECT_EQ(chooser.list, nullptr);

    // A second request answers the first with none.
    chooser_answers first;
    chooser.open(mm_string("rom"), mm_string("*.*"), chooser_record, &first);
    chooser.open(mm_string("rom"), mm_string("*.*"), chooser_record, &answers);
    EXPECT_EQ(first.seen, std::vector<std::string>{"<none>"});
    // The first request's list is gone from the root; one list remains, for the second.
    EXPECT_EQ(root.children.size(), 1u);

    // Detaching answers the open request, and a later open without an overlay answers at once,
    // with no update in between.
    chooser.attach(nullptr, nullptr);
    EXPECT_EQ(answers.seen, std::vector<std::string>{"<none>"});
    answers.seen.clear();
    chooser.open(mm_string("rom"), mm_string("*.*"), chooser_record, &answers);
    EXPECT_EQ(answers.seen, std::vector<std::string>{"<none>"});
}
