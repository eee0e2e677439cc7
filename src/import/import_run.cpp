#include "import/import_run.h"

#include <system_error>

#include "common/host/folders.h"
#include "import/kol_converter.h"
#include "import/work_folder_lock.h"

namespace pelko {
namespace {

// What keeps the run from starting; empty when it can.
std::string check_folders(const std::filesystem::path& archives, const std::filesystem::path& work,
                          const ImportFolders& folders) {
    if (folders.archive_folder.empty()) return "no archive folder is set";
    if (folders.work_folder.empty()) return "no work folder is set";
    std::error_code ec;
    if (!std::filesystem::is_directory(archives, ec)) {
        return "the archive folder " + archives.string() + " does not exist";
    }
    if (!std::filesystem::is_directory(work, ec)) {
        return "the work folder " + work.string() + " does not exist";
    }
    // Emptying the work folder would delete the archives.
    if (std::filesystem::equivalent(archives, work, ec)) {
        return "the archive folder and the work folder are the same folder " + work.string();
    }
    return {};
}

// Extraction report to the archive's error text; empty when everything was extracted.
std::string extraction_error(const LzhExtractReport& extracted) {
    std::string error = extracted.error;
    for (const auto& member : extracted.members) {
        if (member.error.empty()) continue;
        if (!error.empty()) error += "; ";
        error += member.name + ": " + member.error;
    }
    return error;
}

void convert_work_folder(const Host& host, const ImportFolders& folders, StoreWriter& writer,
                         ImportProgress& progress, ArchiveReport& archive) {
    KolConverter converter(host, folders, writer, progress);
    auto [den1, uma] = converter.convert_den1_and_uma();
    archive.files.push_back(std::move(den1));
    archive.files.push_back(std::move(uma));
    archive.files.push_back(converter.convert_den2());
    archive.files.push_back(converter.convert_sei1());
    archive.files.push_back(converter.convert_sei2());
    archive.files.push_back(converter.convert_kis());
}

}  // namespace

bool is_lzh_name(std::string_view name) {
    return name.size() >= 4 && (name.ends_with(".LZH") || name.ends_with(".lzh"));
}

bool change_to_lzh_folder(Host& host, const ImportFolders& folders) {
    return host.change_dir(folders.archive_folder);
}

ImportReport run_import(const Host& host, const ImportFolders& folders, ImportProgress& progress,
                        const Extractor& extract) {
    ImportReport report;
    const auto archives = host.to_host(folders.archive_folder);
    const auto work = host.to_host(folders.work_folder);
    report.error = check_folders(archives, work, folders);
    if (!report.error.empty()) return report;
    const WorkFolderLock lock(work);
    if (!lock.held()) {
        report.error = lock.error();
        return report;
    }

    StoreWriter writer(host);
    const std::vector<std::string> names = list_files(archives);
    for (std::size_t index = 0; index < names.size(); ++index) {
        ArchiveReport& archive = report.archives.emplace_back();
        archive.name = names[index];
        progress.phase(kExtractingText);
        progress.record_progress(0);

        // Files of the previous archive must not be imported again with this one.
        if (const int left = delete_matching(work, "*.*"); left > 0) {
            archive.error = std::to_string(left) + " files of the work folder " + work.string() +
                            " could not be deleted; the archive was not imported";
        } else if (is_lzh_name(archive.name)) {
            progress.archive_name(archive.name);
            const LzhExtractReport extracted = extract(archives / archive.name, work);
            archive.extracted = extracted.error.empty();
            archive.error = extraction_error(extracted);
        }
        if (names.size() > 1) {
            progress.archive_progress(percent_of(index, names.size() - 1));
            progress.archive_count(archive_count_text(names.size(), index + 1));
        }
        if (archive.error.empty() || archive.extracted) {
            convert_work_folder(host, folders, writer, progress, archive);
        }
        progress.phase({});
        progress.archive_name({});
        progress.archive_count({});
        progress.archive_progress(0);
    }

    if (std::string error = writer.sync(); !error.empty()) report.error = std::move(error);
    return report;
}

}  // namespace pelko
