#include "import/kol_converter.h"

#include <optional>

namespace pelko {
namespace {

// Positions of the files' reports in an archive's report, in the order they are converted.
enum FileIndex : std::size_t { kDen1, kUma, kDen2, kSei1, kSei2, kKis };

}  // namespace

KolConverter::KolConverter(const Host& host, const ImportFolders& folders, StoreWriter& writer,
                           ImportProgress& progress, std::size_t archive, const KolInputs* inputs)
    : m_host(host),
      m_folders(folders),
      m_writer(writer),
      m_progress(progress),
      m_archive(archive),
      m_inputs(inputs) {}

KolFileReader KolConverter::reader(const KolFile& file) const {
    if (m_inputs) {
        if (const auto bytes = m_inputs->find(file.name)) {
            return KolFileReader(*bytes, file.record_length);
        }
    }
    return KolFileReader(m_host.to_host(m_folders.work_folder) / std::string(file.name),
                         file.record_length);
}

template <typename Record, typename NameOf>
KolFileReport KolConverter::convert_file(const KolFile& file, std::size_t file_index,
                                         const std::string& store_folder, NameOf name_of) {
    KolFileReport report;
    report.name = file.name;
    KolFileReader reader = this->reader(file);
    if (!reader.status()) {
        report.add_error(reader.status().error());
        return report;
    }
    const std::uint64_t count = reader.whole_records();
    report.records = count + (reader.partial_bytes() > 0 ? 1 : 0);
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
    m_progress.kol_file(file.name);

    std::string_view bytes;
    std::uint64_t r = 0;
    while (reader.next(bytes)) {
        ++r;
        m_progress.record_progress(percent_of(r, count));
        m_progress.phase({});
        const Record record = *Record::from_bytes(bytes);
        const StoreName name = name_of(record);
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
        if (*stored == StoreWriter::Stored::written) ++report.written;
    }
    if (r < count) {
        if (!reader.status()) report.add_error(reader.status().error());
        report.rejected += count - r;
    }
    if (reader.partial_bytes() > 0) {
        Error cut(ErrorCode::record_cut_short);
        cut.count = reader.partial_bytes();
        cut.of = file.record_length;
        report.reject(count + 1, std::move(cut));
    }
    return report;
}

std::pair<KolFileReport, KolFileReport> KolConverter::convert_den1_and_uma() {
    std::optional<KolDen1> first_card;
    KolFileReport den1 =
        convert_file<KolDen1>(kKolDen1File, kDen1, m_folders.den1_folder, [&](const KolDen1& card) {
            if (!first_card) first_card = card;
            return store_name(card);
        });
    if (first_card) {
        KolFileReport uma = convert_file<KolUma>(
            kKolUmaFile, kUma, m_folders.uma_folder,
            [&](const KolUma& horse) { return store_name(horse, *first_card); });
        return {std::move(den1), std::move(uma)};
    }
    // Without a race card nothing dates the horses: they cannot be filed.
    KolFileReport uma;
    uma.name = kKolUmaFile.name;
    const KolFileReader reader = this->reader(kKolUmaFile);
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

KolFileReport KolConverter::convert_den2() {
    return convert_file<KolDen2>(kKolDen2File, kDen2, m_folders.den2_folder,
                                 [](const KolDen2& entry) { return store_name(entry); });
}

KolFileReport KolConverter::convert_sei1() {
    return convert_file<KolSei1>(kKolSei1File, kSei1, m_folders.sei1_folder,
                                 [](const KolSei1& result) { return store_name(result); });
}

KolFileReport KolConverter::convert_sei2() {
    return convert_file<KolSei2>(kKolSei2File, kSei2, m_folders.sei2_folder,
                                 [](const KolSei2& result) { return store_name(result); });
}

KolFileReport KolConverter::convert_kis() {
    return convert_file<KolKis>(kKolKisFile, kKis, m_folders.kis_folder,
                                [](const KolKis& jockey) { return store_name(jockey); });
}

}  // namespace pelko
