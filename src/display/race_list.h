#pragma once
// The race list of a year (hyouji, "display": fill_race_list): one readable line per race
// file, built from the file names alone.

#include <string>
#include <string_view>

#include "display/list_box.h"

namespace pelko {

// The line of one race file name: "2000年 1月 5日小倉11Ｒ" for 200001050311.dat.
std::string race_list_line(std::string_view file_name);

// The racecourse of a venue code ("05" is 中山), or the code itself when it has no name.
std::string venue_text(const std::string& venue_code);

// Selects the first file of File1 and copies its name into Label1, then appends the line
// of every file of File1 to List1 and selects its first line. An empty File1 changes
// nothing.
void fill_race_list(ListBox& File1, ListBox& List1, std::string& Label1);

}  // namespace pelko
