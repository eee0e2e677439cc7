#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/host/record_file.h"
#include "race/store_folder_reader.h"
#include "support/store_fixture.h"

namespace pelko {
namespace {

// Paths below a folder resolved once are the paths the host gives for the whole text,
// whatever form the folder takes.
TEST(StoreFolderReader, PathsAreTheHostsPathsOfFolderAndFile) {
    Host host("/tmp/pelko prefix/", "C:\\WINDOWS");
    const std::string folders[] = {
        "C:\\Pelko\\data\\kol_uma\\",
        "C:\\Pelko\\data\\kol_uma",  // no separator: the file's first part continues it
        "c:/Pelko//data/",           // either separator, an empty part
        "C:\\",
        "D:",
        "relative\\store\\",
        "",
        "/srv/store/",     // a host path, used as it is
        "C:\\\x83\x5c\\",  // ソ: its second byte is "\"
        "C:\\\x95\x5c",    // 表 without a separator of its own
        "C:\\\x82\xa0\\",  // あ
        "C:\\\xff\xfe\\",  // bytes that are not code page 932
    };
    const std::string files[] = {
        "2000\\20000105\\1234567.dat",
        "01234.dat",
        "2000/20000105/x.dat",
        "\\lead.dat",
        "\x83\x5c\\y.dat",
        "a\\\\b.dat",
        "",
    };
    for (const std::string& folder : folders) {
        const StoreFolderReader store(host, folder);
        for (const std::string& file : files) {
            EXPECT_EQ(store.host_path(file), host.to_host(folder + file).native())
                << '"' << folder << "\" + \"" << file << '"';
        }
    }
}

class StoreFolderReading : public test::StoreFixture {};

// A record is read when the file's length rounds to at least one record, padded with
// blanks when cut short; nothing is read from a missing file, a folder or a bad name. The
// same whether the folder is held open or each file goes by its whole path.
TEST_F(StoreFolderReading, ReadsRecordOneAsTheRecordFileRulesDo) {
    put(Folder::sei2_folder, "whole.dat", "abcdefghij");
    put(Folder::sei2_folder, "two.dat", "abcdefghijKLMNOPQRST");
    put(Folder::sei2_folder, "half.dat", "abcde");                  // 0.5 records: rounds to 0
    put(Folder::sei2_folder, "more.dat", "abcdef");                 // 0.6 records: rounds to 1
    put(Folder::sei2_folder, "oneandhalf.dat", "abcdefghijKLMNO");  // 1.5: rounds to 2
    put(Folder::sei2_folder, "empty.dat", "");
    put(Folder::sei2_folder, "dir\\inside.dat", "x");
    ASSERT_EQ(::mkfifo(host.to_host(settings.sei2_folder() + "pipe.dat").c_str(), 0644), 0);
    OpenFolderCache open;
    for (OpenFolderCache* folders : {static_cast<OpenFolderCache*>(nullptr), &open}) {
        SCOPED_TRACE(folders ? "held open" : "whole paths");
        const StoreFolderReader store(host, settings.sei2_folder(), folders);
        auto read = [&](const std::string& file, std::size_t length) {
            StoreName name;
            name.file = file;
            return store.read(name, length);
        };
        EXPECT_EQ(read("whole.dat", 10).bytes, "abcdefghij");
        EXPECT_EQ(read("two.dat", 10).bytes, "abcdefghij");
        EXPECT_EQ(read("half.dat", 10).status, LoadStatus::no_record);
        EXPECT_EQ(read("more.dat", 10).bytes, "abcdef    ");
        EXPECT_EQ(read("oneandhalf.dat", 10).bytes, "abcdefghij");
        EXPECT_EQ(read("dir\\inside.dat", 1).bytes, "x");
        EXPECT_EQ(read("missing.dat", 10).status, LoadStatus::no_record);
        // A folder or a pipe in a file's place is there but cannot be read: a failure that
        // names it, not a missing file (the pipe refused, not waited on).
        for (const char* odd : {"dir", "pipe.dat"}) {
            const StoreRecord failed = read(odd, 10);
            EXPECT_EQ(failed.status, LoadStatus::unreadable) << odd;
            ASSERT_TRUE(failed.error) << odd;
            EXPECT_EQ(failed.error->path, host.to_host(settings.sei2_folder() + odd).native());
            EXPECT_NE(failed.error->os_error, 0) << odd;
        }
        EXPECT_EQ(read("whole.dat", 0).status, LoadStatus::no_record);
        StoreName bad;
        bad.error = Error(ErrorCode::name_not_a_file_name);
        EXPECT_EQ(store.read(bad, 10).status, LoadStatus::bad_name);
        // The same as the record file functions find, file by file.
        for (const char* file : {"whole.dat", "two.dat", "half.dat", "more.dat", "oneandhalf.dat",
                                 "empty.dat", "missing.dat", "dir"}) {
            const auto path = host.to_host(settings.sei2_folder() + file);
            const bool holds_record = record_count(path, 10) > 0;
            EXPECT_EQ(read(file, 10).status == LoadStatus::loaded, holds_record) << file;
            if (holds_record) {
                EXPECT_EQ(read(file, 10).bytes, read_record(path, 10, 1)) << file;
            }
        }
    }
}

// A reader that uses only the first bytes of a record finds a record where the whole
// reading does, with the same bytes as far as it uses them.
TEST_F(StoreFolderReading, ReadingTheFirstBytesOfARecordFindsWhatTheWholeReadingFinds) {
    const std::string files[] = {"",       "a",        "abcd",       "abcde",
                                 "abcdef", "abcdefgh", "abcdefghij", "abcdefghijKLMNO"};
    OpenFolderCache open;
    const StoreFolderReader store(host, settings.sei2_folder(), &open);
    for (std::size_t f = 0; f < std::size(files); ++f) {
        StoreName name;
        name.file = std::to_string(f) + ".dat";
        put(Folder::sei2_folder, name.file, files[f]);
        const StoreRecord whole = store.read(name, 10);
        for (std::size_t used : {0, 1, 3, 5, 6, 9, 10, 12}) {
            const StoreRecord part = store.read(name, 10, used);
            EXPECT_EQ(part.status, whole.status) << files[f] << ", " << used << " bytes used";
            if (whole.status != LoadStatus::loaded) continue;
            EXPECT_EQ(part.bytes.size(), 10u);
            EXPECT_EQ(part.bytes.substr(0, used), whole.bytes.substr(0, used)) << files[f];
        }
    }
}

// A store folder, or a day folder below it, that does not exist yet is not held open as
// missing: files that appear in it later are read. Files of day folders read in turn are
// each read from their own.
TEST_F(StoreFolderReading, FoldersMadeLaterAreReadAndEachFileFromItsOwnFolder) {
    OpenFolderCache open;
    auto named = [](const std::string& file) {
        StoreName name;
        name.file = file;
        return name;
    };
    const StoreName first = named("2000\\20000105\\1.dat");
    EXPECT_EQ(StoreFolderReader(host, settings.uma_folder(), &open).read(first, 3).status,
              LoadStatus::no_record);
    put(Folder::uma_folder, first.file, "abc");
    const StoreFolderReader uma(host, settings.uma_folder(), &open);
    EXPECT_EQ(uma.read(first, 3).bytes, "abc");

    const StoreName later = named("2000\\20000106\\1.dat");
    EXPECT_EQ(uma.read(later, 3).status, LoadStatus::no_record);
    put(Folder::uma_folder, later.file, "def");
    put(Folder::uma_folder, "2000\\20000106\\2.dat", "ghi");
    put(Folder::uma_folder, "top.dat", "jkl");
    const std::pair<std::string, std::string> reads[] = {
        {"2000\\20000106\\1.dat", "def"}, {"2000\\20000105\\1.dat", "abc"},
        {"2000\\20000106\\2.dat", "ghi"}, {"top.dat", "jkl"},
        {"2000\\20000106\\1.dat", "def"}, {"2000\\20000105\\2.dat", ""},
        {"2000\\20000105\\1.dat", "abc"}};
    for (const auto& [file, bytes] : reads) {
        EXPECT_EQ(uma.read(named(file), 3).bytes, bytes) << file;
    }
}

}  // namespace
}  // namespace pelko
