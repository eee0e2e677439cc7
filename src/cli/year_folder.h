#pragma once
// The race-card folder of a year as pelko-cli checks it before listing or predicting.

#include <string>
#include <vector>

namespace pelko {

class Host;
class SettingsRecord;
struct CliContext;

// True for a year as the verbs take it: four digits.
bool is_year_text(const std::string& text);

// A CLI11 check: empty when the text is a year, else what was expected.
std::string check_year_text(const std::string& text);

// True when the year's race-card folder is there and can be listed. Otherwise says which
// folder and why (not there, or the reason it cannot be read) and makes 1 the exit code.
bool require_year_folder(CliContext& ctx, const Host& host, const SettingsRecord& settings,
                         const std::string& year);

}  // namespace pelko
