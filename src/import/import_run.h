#pragma once
// The import run (kaitou, 解凍: extraction; run_import): every file of the archive folder
// in name order is extracted into the emptied work folder and its KOL files are converted
// into the store. Archives stay where they are.

#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "common/host/host.h"
#include "common/reports/import_report.h"
#include "import/import_paths.h"
#include "import/import_progress.h"
#include "import/lzh_extract.h"

namespace pelko {

// The archiver: extracts `archive` into `work_folder`, members under their base names.
using Extractor = std::function<LzhExtractReport(const std::filesystem::path& archive,
                                                 const std::filesystem::path& work_folder)>;

// How a run extracts its archives.
struct ArchiveExtraction {
    // Called on each archive in its turn, and on one too large to be decoded ahead.
    Extractor extract = extract_lzh;
    // The next archives are decoded into memory by the built-in archiver while the current
    // one is converted. Only for extract_lzh: another extractor would be bypassed.
    bool decode_ahead = true;

    // Another archiver, called on every archive in its turn.
    static ArchiveExtraction in_turn(Extractor extract) { return {std::move(extract), false}; }
};

// True when the last four characters are exactly ".LZH" or ".lzh" (".Lzh" is no archive).
bool is_lzh_name(std::string_view name);

// change_to_lzh_folder: makes the archive folder the current directory, as the import
// command does before the run. folder_missing when it does not exist.
Result<void> change_to_lzh_folder(Host& host, const ImportPaths& folders);

// The whole run. `folders` are read from the settings by the caller just before.
ImportReport run_import(const Host& host, const ImportPaths& folders, ImportProgress& progress,
                        const ArchiveExtraction& extraction = {});

}  // namespace pelko
