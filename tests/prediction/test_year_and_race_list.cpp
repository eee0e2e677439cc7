/*
 * Tests how the Kensyou model lists a year's races. load opens on 2000 and moves the current
 * directory into its race folder. confirm_year fills File1 and List1 from that folder and enables
 * Command5, and select_race moves Label1. Changing the year text clears the list until the year is
 * confirmed again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/settings/folder_install.h"
#include "prediction/kensyou.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

class YearAndRaceList : public ::testing::Test {
protected:
    YearAndRaceList() {
        install_folders(host, default_folder_texts());
        const auto year2000 = host.to_host("C:\\Pelko\\data\\kol_den1\\2000\\");
        for (const char* name : {"200010120401.dat", "200001050311.dat"}) {
            // The files are written out of date order, so the sorted listing shows; the content
            // only creates the file.
            std::ofstream(year2000 / name) << "x";
        }
    }
    // Members are built in declaration order: host needs dir, app needs host and model needs app.
    test::TempDir dir;
    Host host{dir.path(), "C:\\WINDOWS"};
    AppState app{host, {}, "2000"};
    Kensyou model{app};
};

TEST_F(YearAndRaceList, TheWindowOpensOnTheYear2000WithAnEmptyListAndNoRaceButton) {
    model.load();
    EXPECT_TRUE(model.List1.items.empty());
    EXPECT_FALSE(model.Command5_enabled);
    EXPECT_EQ(app.host.current_dir(), host.to_host("C:\\Pelko\\data\\kol_den1\\2000\\"));
}

TEST_F(YearAndRaceList, ConfirmingAYearListsItsRacesAndChangingTheTextEmptiesTheList) {
    model.load();
    model.confirm_year();
    ASSERT_EQ(model.List1.items.size(), 2u);
    EXPECT_EQ(model.File1.items[0], "200001050311.dat");
    // Month, day and race number are padded to two places with a space, as in " 1月" and " 1Ｒ".
    EXPECT_EQ(model.List1.items[0], "2000年 1月 5日小倉11Ｒ");
    EXPECT_EQ(model.List1.items[1], "2000年10月12日東京 1Ｒ");
    EXPECT_EQ(model.Label1, "200001050311.dat");
    EXPECT_TRUE(model.Command5_enabled);

    model.select_race(1);
    EXPECT_EQ(model.Label1, "200010120401.dat");
    EXPECT_EQ(model.List1.list_index, 1);

    model.year_text_changed("2001");
    EXPECT_TRUE(model.List1.items.empty());
    EXPECT_FALSE(model.Command5_enabled);
    model.confirm_year();
    EXPECT_TRUE(model.List1.items.empty());  // the 2001 folder holds no race
}

TEST_F(YearAndRaceList, AYearWithoutAFolderLeavesTheCurrentDirectoryAndPadsTheBox) {
    model.load();
    model.year_text_changed("99");
    model.confirm_year();
    // The year box is padded with spaces to four characters.
    EXPECT_EQ(model.Text8, "99  ");
    EXPECT_EQ(app.host.current_dir(), host.to_host("C:\\Pelko\\data\\kol_den1\\2000\\"));
}

}  // namespace
}  // namespace pelko
