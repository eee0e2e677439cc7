/*
 * Implements the ImportProgress callbacks that the import thread calls. Each callback converts its
 * UTF-8 text to a QString and emits a signal; receivers living on the window thread get these
 * signals queued.
 */
#include "gui/import_progress_relay.h"

#include <QString>

namespace pelko {

namespace {

QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void ImportProgressRelay::phase(std::string_view label1) { emit phase_changed(to_qstring(label1)); }

void ImportProgressRelay::archive_name(std::string_view label2) {
    emit archive_name_changed(to_qstring(label2));
}

void ImportProgressRelay::record_progress(int progress_bar1) {
    // exchange() stores the new value and returns the old one in one atomic step. Reports of 5, 5,
    // 5, 6 therefore emit only 5 and 6.
    if (m_last_record_progress.exchange(progress_bar1) == progress_bar1) return;
    emit record_progress_changed(progress_bar1);
}

void ImportProgressRelay::archive_count(std::string_view label3) {
    emit archive_count_changed(to_qstring(label3));
}

void ImportProgressRelay::archive_progress(int progress_bar2) {
    emit archive_progress_changed(progress_bar2);
}

}  // namespace pelko
