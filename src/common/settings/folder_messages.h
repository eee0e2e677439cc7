#pragma once
// What the desktop programs tell the user about the folders and the settings file, worded
// once in Japanese for Pelko's settings dialog and PelkoSetup's folder window (UTF-8).

#include <span>
#include <string>
#include <string_view>

#include "common/settings/folder_entry.h"

namespace pelko {

// One line naming the row by the label `dialog` shows, e.g.
// "「作業領域」のフォルダは31バイトあります．30バイト（全角15文字）までにしてください．"
std::string folder_problem_text(const FolderProblem& problem, FolderDialog dialog);

// The refusal of a save: a line for each refused row, then that nothing was saved.
std::string folders_refused_message(std::span<const FolderProblem> problems, FolderDialog dialog);

// The settings file could not be written; `reason` says why.
std::string settings_not_written_message(std::string_view reason);

// The folders that could not be created (UTF-8 paths), one a line.
std::string folders_not_created_message(std::span<const std::string> paths);

}  // namespace pelko
