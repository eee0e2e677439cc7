#pragma once
// The name of a race's file in a year folder of the race cards and the race results:
// YYYYMMDDVVRR.dat, the race date (a real day), the venue code and the race number, with a
// lower-case extension; "200001050511.dat". The race list shows every file of a year folder
// whatever its name; what the programs select, check or date as a race goes through here.

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

class RaceFileName {
public:
    static constexpr std::string_view kForm = "YYYYMMDDVVRR.dat";

    // nullopt for any name not of the form.
    static std::optional<RaceFileName> parse(std::string_view name);

    const std::string& text() const { return m_text; }
    int date() const { return m_date; }  // YYYYMMDD
    std::string_view year() const { return std::string_view(m_text).substr(0, 4); }
    std::string_view venue_code() const { return std::string_view(m_text).substr(8, 2); }
    std::string_view race_no() const { return std::string_view(m_text).substr(10, 2); }

private:
    RaceFileName(std::string_view text, int date) : m_text(text), m_date(date) {}

    std::string m_text;
    int m_date = 0;
};

}  // namespace pelko
