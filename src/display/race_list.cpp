/*
 * Turns race file names into readable list lines by cutting fixed character positions, and fills
 * the list box pair. File1 keeps the names; List1 gets one line per name, appended in File1's
 * order.
 */
#include "display/race_list.h"

#include "race/text_chars.h"
#include "store/kol_codes.h"

namespace pelko {
namespace {

// "01" to "09" keep their width with a blank for the zero; anything else stays.
std::string two_digit(std::string value) {
    // Only a zero before 1-9 becomes a blank: "05" gives " 5", while "00", "10" and "5" stay as
    // they are.
    if (value.size() == 2 && value[0] == '0' && value[1] >= '1' && value[1] <= '9') {
        value[0] = ' ';
    }
    return value;
}

}  // namespace

std::string venue_text(const std::string& venue_code) {
    std::string_view name = venue_name(venue_code);
    return name.empty() ? venue_code : std::string(name);
}

std::string race_list_line(std::string_view file_name) {
    // Positions count from 1: 1-4 year, 5-6 month, 7-8 day, 9-10 venue code, 11-12 race;
    // 200001050311 gives 2000, " 1", " 5", 03 and 11.
    return mid_chars(file_name, 1, 4) + "年" + two_digit(mid_chars(file_name, 5, 2)) + "月" +
           two_digit(mid_chars(file_name, 7, 2)) + "日" + venue_text(mid_chars(file_name, 9, 2)) +
           two_digit(mid_chars(file_name, 11, 2)) + "Ｒ";
}

void fill_race_list(ListBox& File1, ListBox& List1, std::string& Label1) {
    // Without files it returns before File1, List1 or Label1 is touched.
    if (File1.items.empty()) return;
    File1.list_index = 0;
    Label1 = File1.items[0];
    // List1 is appended to, not cleared.
    for (const std::string& name : File1.items) List1.items.push_back(race_list_line(name));
    if (!List1.items.empty()) List1.list_index = 0;
}

}  // namespace pelko
