/*
 * Files each record of a KOL file into its store folder through the StoreWriter, and counts the
 * records read, stored, written and rejected in a KolFileReport. Each public converter picks an
 * entry of kKolStoreFiles by FileIndex and runs the shared loop in convert_file. The race-card
 * file goes first because its first record names the horse records. A file's bytes come from
 * KolInputs when held there, otherwise from the work folder. A record refused by its naming or by
 * the writer is reported, and the loop goes on to the next one.
 */
#include "import/kol_converter.h"

#include <optional>

namespace pelko {
namespace {

// Positions of the files' reports in an archive's report, in the order they are converted.
enum FileIndex : std::size_t { kDen1, kUma, kDen2, kSei1, kSei2, kKis };

}  // namespace

KolConverter::KolConverter(const Host& host, const ImportPaths& folders, StoreWriter& writer,
                           ImportProgress& progress, std::size_t archive, const KolInputs* inputs)
    : m_host(host),
      m_folders(folders),
      m_writer(writer),
      m_progress(progress),
      m_archive(archive),
      m_inputs(inputs) {}

// Held bytes take precedence; a name that is not held falls back to reading the file of the work
// folder.
KolFileReader KolConverter::reader(const KolFile& file) const {
    if (m_inputs) {
        if (const auto bytes = m_inputs->find(file.name)) {
            return KolFileReader(*bytes, file.record_length);
        }
    }
    return KolFileReader(m_host.to_host(m_folders.work_folder) / std::string(file.name),
                         file.record_length);
}

KolFileReport KolConverter::convert_file(std::size_t file_index, std::string_view first_race_card,
                                         std::optional<std::string>* first_record) {
    const KolStoreFile& into = kKolStoreFiles[file_index];
    const KolFile& file = into.file;
    const std::string& store_folder = m_folders.store_folder(into.folder);
    KolFileReport report;
    report.name = file.name;
    KolFileReader reader = this->reader(file);
    if (!reader.status()) {
        report.add_error(reader.status().error());
        return report;
    }
    const std::uint64_t count = reader.whole_records();
    // A trailing partial record counts as a record: 7 bytes of 3-byte records gives 2 whole
    // records and 1 partial byte, so records is 3.
    report.records = count + (reader.partial_bytes() > 0 ? 1 : 0);
    // A missing or empty file returns an empty report here, before the store folder is checked; a
    // file that cannot be stat'ed has already returned at the status check.
    if (report.records == 0) return report;
    if (store_folder.empty()) {
        // A blank folder would file the records relative to whatever folder is current.
        report.rejected = report.records;
        Error error(ErrorCode::no_store_folder);
        error.field = file.name;
        error.count = report.records;
        report.add_error(std::move(error));
        return report;
    }
    // Progress names the file only once its records are actually going to be filed.
    m_progress.kol_file(file.name);

    std::string_view bytes;
    std::uint64_t r = 0;
    while (reader.next(bytes)) {
        ++r;
        // r never exceeds count, because next stops at the whole-record count.
        m_progress.record_progress(percent_of(r, count));
        m_progress.phase({});
        // The first record reached is kept before it is named, so it is kept even if it is then
        // rejected.
        if (first_record && !*first_record) first_record->emplace(bytes);
        const StoreName name = into.name(bytes, first_race_card);
        if (!name.ok()) {
            report.reject(r, *name.error);
            continue;
        }
        const Result<StoreWriter::Stored> stored =
            m_writer.store(store_folder, name, bytes, {m_archive, file_index, r});
        if (!stored) {
            report.reject(r, stored.error());
            continue;
        }
        ++report.stored;
        // stored counts every record the writer accepted; written counts only those whose outcome
        // is Stored::written.
        if (*stored == StoreWriter::Stored::written) ++report.written;
    }
    // Fewer records than counted means next stopped on a read error. With count 5 and a failure on
    // record 3, r is 2, and the 3 unread records are rejected.
    if (r < count) {
        if (!reader.status()) report.add_error(reader.status().error());
        report.rejected += count - r;
    }
    // The partial tail is reported as record count + 1, after all the whole records.
    if (reader.partial_bytes() > 0) {
        Error cut(ErrorCode::record_cut_short);
        cut.count = reader.partial_bytes();
        cut.of = file.record_length;
        report.reject(count + 1, std::move(cut));
    }
    return report;
}

// If den1 yields no record, uma is only counted and all its records are rejected. This happens
// when den1 is empty, missing, unreadable, or stopped by a blank store folder before its loop.
std::pair<KolFileReport, KolFileReport> KolConverter::convert_den1_and_uma() {
    std::optional<std::string> first_card;
    KolFileReport den1 = convert_file(kDen1, {}, &first_card);
    if (first_card) return {std::move(den1), convert_file(kUma, *first_card)};
    // Without a race card nothing dates the horses: they cannot be filed.
    KolFileReport uma;
    uma.name = kKolUmaFile.name;
    const KolFileReader reader = this->reader(kKolUmaFile);
    // Counted the same way convert_file counts: whole records, plus one for a partial tail.
    uma.records = reader.whole_records() + (reader.partial_bytes() > 0 ? 1 : 0);
    if (!reader.status()) uma.add_error(reader.status().error());
    if (uma.records > 0) {
        uma.rejected = uma.records;
        Error error(ErrorCode::no_race_card);
        error.field = kKolDen1File.name;
        error.count = uma.records;
        uma.add_error(std::move(error));
    }
    return {std::move(den1), std::move(uma)};
}

KolFileReport KolConverter::convert_den2() { return convert_file(kDen2); }

KolFileReport KolConverter::convert_sei1() { return convert_file(kSei1); }

KolFileReport KolConverter::convert_sei2() { return convert_file(kSei2); }

KolFileReport KolConverter::convert_kis() { return convert_file(kKis); }

}  // namespace pelko
