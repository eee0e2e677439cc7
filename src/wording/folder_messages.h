#pragma once
// What the desktop programs tell the user about the folders and the settings file, worded
// once in Japanese for Pelko's settings dialog and PelkoSetup's folder window (UTF-8).

#include <span>
#include <string>

#include "common/result.h"
#include "common/settings/folder_table.h"

namespace pelko {

// The refusal of a save: a line for each refused row (japanese_text with the labels of
// `dialog`), then that nothing was saved.
std::string folders_refused_message(std::span<const Error> refusals, FolderDialog dialog);

// The settings file could not be written, and why.
std::string settings_not_written_message(const Error& why);

// The settings folders that could not be created (their Windows paths, `value`), one a line.
std::string folders_not_created_message(std::span<const Error> failures);

// What a save of the folders tells the user: the refused rows, or else the settings file
// not written and the folders not created; empty when everything went well.
std::string folder_save_message(std::span<const Error> refused,
                                const Result<void>& settings_written,
                                std::span<const Error> failed_folders, FolderDialog dialog);

}  // namespace pelko
