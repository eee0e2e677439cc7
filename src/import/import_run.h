#pragma once
// The import run (kaitou, 解凍: extraction): every file of the archive folder in name
// order is extracted into the emptied work folder and its KOL files are converted into
// the store. Archives stay where they are.

#include <filesystem>
#include <functional>
#include <string_view>

#include "common/host/host.h"
#include "import/import_folders.h"
#include "import/import_progress.h"
#include "import/import_report.h"
#include "import/lzh_extract.h"

namespace pelko {

// The import command's question before a run: the data import starts; this may take time.
inline constexpr std::string_view kImportQuestion =
    "データ組み込みを開始します．\n場合によっては時間がかかります．";

// The archiver: extracts `archive` into `work_folder`, members under their base names.
using Extractor = std::function<LzhExtractReport(const std::filesystem::path& archive,
                                                 const std::filesystem::path& work_folder)>;

// True when the last four characters are exactly ".LZH" or ".lzh" (".Lzh" is no archive).
bool is_lzh_name(std::string_view name);

// change_to_lzh_folder: makes the archive folder the current directory, as the import
// command does before the run. False when it does not exist.
bool change_to_lzh_folder(Host& host, const ImportFolders& folders);

// The whole run. `folders` are read from the settings by the caller just before. With the
// built-in archiver (extract_lzh) the next archives are decoded into memory while the
// current one is converted; any other extractor is called on each archive in its turn.
ImportReport run_import(const Host& host, const ImportFolders& folders, ImportProgress& progress,
                        const Extractor& extract = extract_lzh);

}  // namespace pelko
