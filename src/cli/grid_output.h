#pragma once
// The prediction window's model printed by pelko-cli predict: as text for a person at a
// terminal, as JSON, or as CSV.

#include <ostream>
#include <string>

namespace pelko {

class Kensyou;

enum class GridFormat { text, json, csv };

void print_text(std::ostream& out, const std::string& race_file, const Kensyou& model, bool colour);
void print_json(std::ostream& out, const std::string& race_file, const Kensyou& model);
void print_csv(std::ostream& out, const std::string& race_file, const Kensyou& model);

}  // namespace pelko
