/*
 * Implements the progress line. The import calls archive_name, kol_file and record_progress as it
 * goes; each stores its part and calls draw, which repaints the whole bar in place when redrawing
 * is on. Without redrawing, only archive names reach the stream, one line each.
 */
#include "cli/import_progress_line.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "cli/terminal_text.h"

namespace pelko {

ImportProgressLine::ImportProgressLine(std::ostream& err, bool redraw, Clock clock)
    : m_err(err), m_redraw(redraw), m_clock(std::move(clock)) {
    // When no clock is given, the steady clock is used.
    if (!m_clock) m_clock = [] { return std::chrono::steady_clock::now(); };
}

void ImportProgressLine::archive_name(std::string_view name) {
    if (name.empty()) return;
    m_archive = escape_controls(name);
    m_file.clear();
    if (!m_redraw) m_err << "import: " << m_archive << "\n" << std::flush;
    draw();
}

void ImportProgressLine::kol_file(std::string_view name) {
    m_file = escape_controls(name);
    m_percent = 0;
    draw();
}

void ImportProgressLine::record_progress(int percent) {
    // A repeated percentage does not redraw.
    if (percent == m_percent) return;
    m_percent = percent;
    draw();
}

void ImportProgressLine::draw() {
    if (!m_redraw) return;
    const auto time = m_clock();
    // The first draw is never throttled; later ones wait kRedrawInterval. Draws asked for at 0, 40
    // and 120 ms paint at 0 and 120.
    if (m_drawn && time - m_last_draw < kRedrawInterval) return;
    m_last_draw = time;
    constexpr int kWidth = 30;
    // m_percent starts at -1 and is shown as 0. With 30 columns, 50 % fills 15 with '#'.
    const int percent = m_percent < 0 ? 0 : m_percent;
    const int filled = percent * kWidth / 100;
    // "\r" returns to column 0 and ESC[K erases to the end of the line before the repaint.
    m_err << "\r\033[K" << m_archive << " " << m_file << " ["
          << std::string(static_cast<std::size_t>(filled), '#')
          << std::string(static_cast<std::size_t>(kWidth - filled), '-') << "] " << percent << "%"
          << std::flush;
    m_drawn = true;
}

void ImportProgressLine::clear() {
    if (m_drawn) m_err << "\r\033[K" << std::flush;
    m_drawn = false;
}

bool stderr_redraws() {
    const char* term = std::getenv("TERM");
    return ::isatty(STDERR_FILENO) && !(term != nullptr && std::strcmp(term, "dumb") == 0);
}

}  // namespace pelko
