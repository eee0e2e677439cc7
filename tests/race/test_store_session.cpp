#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "race/store_session.h"
#include "store/store_name.h"
#include "support/store_fixture.h"

namespace pelko {
namespace {

class StoreSessionTest : public test::StoreFixture {
protected:
    StoreName name(const std::string& file) {
        StoreName n;
        n.file = file;
        return n;
    }
};

// A file is read once in a session, whatever it held then (a record, none, or no file at
// all); a new session reads it again.
TEST_F(StoreSessionTest, ReadsEachFileOnceWhateverItHeld) {
    put(Folder::kis_folder, "01234.dat", "abcd");
    put(Folder::kis_folder, "short.dat", "a");
    StoreSession session(host);
    const StoreFolderReader& kis = session.folder(settings.kis_folder());
    struct Case {
        std::string file;
        LoadStatus status;
        std::string bytes;
    } cases[] = {{"01234.dat", LoadStatus::loaded, "abcd"},
                 {"short.dat", LoadStatus::no_record, ""},
                 {"99999.dat", LoadStatus::no_record, ""}};
    for (const Case& c : cases) {
        const StoreRecord& first = session.read_once(kis, name(c.file), 4);
        EXPECT_EQ(first.status, c.status) << c.file;
        EXPECT_EQ(first.bytes, c.bytes) << c.file;
    }
    for (const Case& c : cases) put(Folder::kis_folder, c.file, "wxyz");
    for (const Case& c : cases) {
        EXPECT_EQ(session.read_once(kis, name(c.file), 4).status, c.status) << c.file;
        EXPECT_EQ(session.read_once(kis, name(c.file), 4).bytes, c.bytes) << c.file;
        // Another length is another reading.
        EXPECT_EQ(session.read_once(kis, name(c.file), 2).bytes, "wx") << c.file;
    }
    StoreSession next(host);
    const StoreFolderReader& kis_again = next.folder(settings.kis_folder());
    for (const Case& c : cases) EXPECT_EQ(next.read_once(kis_again, name(c.file), 4).bytes, "wxyz");

    StoreName bad;
    bad.error = Error(ErrorCode::name_not_a_file_name);
    EXPECT_EQ(session.read_once(kis, bad, 4).status, LoadStatus::bad_name);
}

// A file that could not be read is read again when next asked for: the failure may have
// passed, and must not fail every later race of the session.
TEST_F(StoreSessionTest, AFileThatCouldNotBeReadIsReadAgain) {
    put(Folder::kis_folder, "other.dat", "x");
    const auto file = host.to_host(settings.kis_folder()) / "01234.dat";
    std::filesystem::create_directory(file);  // a folder in its place: it cannot be read
    StoreSession session(host);
    const StoreFolderReader& kis = session.folder(settings.kis_folder());
    const StoreRecord& failed = session.read_once(kis, name("01234.dat"), 4);
    EXPECT_EQ(failed.status, LoadStatus::unreadable);
    EXPECT_TRUE(failed.error);
    std::filesystem::remove(file);
    put(Folder::kis_folder, "01234.dat", "abcd");
    EXPECT_EQ(session.read_once(kis, name("01234.dat"), 4).bytes, "abcd");
}

// A folder given relative to the current directory is the one below the directory current
// at the time.
TEST_F(StoreSessionTest, RelativeFoldersFollowTheCurrentDirectory) {
    for (const char* day : {"a", "b"}) {
        const auto folder = host.to_host(std::string("C:\\") + day + "\\store\\");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "x.dat", std::ios::binary) << day;
    }
    StoreSession session(host);
    StoreName x = name("x.dat");
    ASSERT_TRUE(host.change_dir("C:\\a\\"));
    EXPECT_EQ(session.folder("store\\").read(x, 1).bytes, "a");
    ASSERT_TRUE(host.change_dir("C:\\b\\"));
    EXPECT_EQ(session.folder("store\\").read(x, 1).bytes, "b");
    EXPECT_EQ(session.folder("C:\\b\\store\\").read(x, 1).bytes, "b");
    ASSERT_TRUE(host.change_dir("C:\\a\\"));
    EXPECT_EQ(session.folder("store\\").read(x, 1).bytes, "a");
}

}  // namespace
}  // namespace pelko
