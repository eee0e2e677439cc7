#pragma once
// The import's progress on stderr as pelko-cli shows it: on a terminal, one bar redrawn in
// place at most ten times a second; elsewhere (a file, a pipe, TERM=dumb) one line per
// archive and nothing redrawn.

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "import/import_progress.h"

namespace pelko {

class ImportProgressLine : public ImportProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kRedrawInterval{100};

    // redraw: a terminal that can redraw a line. The clock is the steady clock unless a
    // test gives its own.
    ImportProgressLine(std::ostream& err, bool redraw, Clock clock = {});
    ~ImportProgressLine() override { clear(); }

    void archive_name(std::string_view name) override;
    void kol_file(std::string_view name) override;
    void record_progress(int percent) override;

    // Takes the bar off the line before something else is written there.
    void clear();

private:
    // Draws the bar unless it was drawn less than kRedrawInterval ago: a fast import would
    // otherwise write more bar than the terminal can show.
    void draw();

    std::ostream& m_err;
    bool m_redraw;
    Clock m_clock;
    bool m_drawn = false;
    std::chrono::steady_clock::time_point m_last_draw{};
    std::string m_archive, m_file;
    int m_percent = -1;
};

// Whether stderr can take a bar redrawn in place: a terminal, and TERM not "dumb".
bool stderr_redraws();

}  // namespace pelko
