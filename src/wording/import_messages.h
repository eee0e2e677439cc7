#pragma once
// What Pelko's message boxes say about an import and about archives taken in (Japanese,
// UTF-8).

#include <string>
#include <string_view>

#include "common/reports/import_report.h"
#include "common/reports/intake_report.h"

namespace pelko {

// The import command's question before a run: the data import starts; this may take time.
inline constexpr std::string_view kImportQuestion =
    "データ組み込みを開始します．\n場合によっては時間がかかります．";

// データ組み込み終了 (data import finished) when nothing failed; otherwise the same with what
// failed: the run, archives, records and the files they came from.
std::string completion_message(const ImportReport& report);

// "name：reason" per refused file, one a line (the message box's list); a reason that names
// the file itself stands alone, so that the file is named once.
std::string refusal_lines(const IntakeReport& report);

}  // namespace pelko
