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
    EXPECT_EQ(path, ("/games/kelvoran/" + name).substr(0, 255));
    EXPECT_EQ(_load_bitmap(name.c_str()), nullptr);
}
