#pragma once
// What an import run shows while it goes, in the terms of its progress window (進行状況):
// Label1 the phase, Label2 the archive, ProgressBar1 the records of the KOL file being
// converted, Label3 and ProgressBar2 the archives. The run calls these on its own thread;
// every default does nothing.

#include <string>
#include <string_view>

namespace pelko {

// Label1 while an archive is extracted (解凍中: extracting).
inline constexpr std::string_view kExtractingText = "解凍中...";

// Label3: "5ファイル中3ファイル処理中．．．" (file 3 of 5 being processed).
std::string archive_count_text(std::size_t files, std::size_t number);

// 0..100: number ÷ count × 100, rounded half away from zero as the mask "##0" prints it.
int percent_of(std::size_t number, std::size_t count);

class ImportProgress {
public:
    virtual ~ImportProgress() = default;

    virtual void phase(std::string_view /*label1*/) {}
    virtual void archive_name(std::string_view /*label2*/) {}
    virtual void record_progress(int /*progress_bar1*/) {}
    virtual void archive_count(std::string_view /*label3*/) {}
    virtual void archive_progress(int /*progress_bar2*/) {}
    // The KOL file whose records ProgressBar1 counts (the window does not show it).
    virtual void kol_file(std::string_view /*name*/) {}
};

}  // namespace pelko
