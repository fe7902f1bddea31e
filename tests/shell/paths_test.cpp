#include "shell/paths.h"

#include <string>

#include "tests/support/headless.h"

class PathsTest : public HeadlessTest {};

// Bytes that are not UTF-8 once made the library's path joining loop for
// ever (a level's "levelshot: " line); they are now joined as they stand.
TEST_F(PathsTest, NamesThatAreNotUtf8AreJoinedByteForByte)
{
    arg_string = "/games/kelvoran/kelvoran";
    std::string name = "images/levels/fo" + std::string(34, '\x91') + std::string(83, '\xff') +
                       std::string(39, '\x91') + "UTF-8bmp";
    std::string path = full_filename(name.c_str());
    EXPECT_EQ(path, "/games/kelvoran/" + name);
    EXPECT_EQ(_load_bitmap(name.c_str()), nullptr);
}

// A name read from a level file is looked up only inside its own folder.
TEST(NameInFolder, NamesThatLeaveTheirFolderAreRefused)
{
    struct { const char* name; bool stays; } cases[] = {
        {"grass.bmp", true},
        {"set/grass.bmp", true},
        {"set/../grass.bmp", true},
        {"./grass.bmp", true},
        {"set//grass.bmp", true},
        {"..grass.bmp", true},
        {"set\\..\\..\\grass.bmp", true},  // a backslash is part of a Linux name
        {"", true},
        {"../grass.bmp", false},
        {"../../../../tmp/x.bmp", false},
        {"set/../../grass.bmp", false},
        {"..", false},
        {"/tmp/x.bmp", false},
        {"//tmp/x.bmp", false},
    };
    for (auto& c : cases) EXPECT_EQ(name_stays_in_folder(c.name), c.stays) << c.name;
    const char* saved = arg_string;
    arg_string = "/games/kelvoran/kelvoran";
    EXPECT_EQ(file_in_folder("images/tiles", "set/a.bmp"), "/games/kelvoran/images/tiles/set/a.bmp");
    EXPECT_EQ(file_in_folder("images/tiles", "../../a.bmp"), "");
    arg_string = saved;
}
