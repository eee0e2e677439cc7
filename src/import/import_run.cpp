#include "import/import_run.h"

#include <fcntl.h>

#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "common/host/beneath.h"
#include "common/host/fd_io.h"
#include "common/host/folders.h"
#include "import/archive_prefetch.h"
#include "import/kol_converter.h"
#include "import/lzh_member_file.h"
#include "import/store_warmer.h"
#include "import/work_folder_lock.h"
#include "store/race_files.h"
#include "store/race_pack_folders.h"

namespace pelko {
namespace {

// Archives decoded ahead of the one being converted: decoding is the slower half when the
// store already holds the records, and two keep both cores busy.
constexpr std::size_t kArchivesAhead = 2;
// An archive decoded ahead may hold this much (a race day is about 2 MB); a larger one is
// extracted from its file when its turn comes. Three of them stay well inside the memory a
// run may take.
constexpr std::size_t kDecodedArchiveBudget = 8 << 20;
// Replacements of existing store files held back before they must be written (a jockey
// file is under 2 KB).
constexpr std::size_t kHeldRewriteBudget = 4 << 20;

// What keeps the run from starting.
Result<void> check_folders(const std::filesystem::path& archives, const std::filesystem::path& work,
                           const ImportPaths& folders) {
    if (folders.archive_folder.empty()) return Error(ErrorCode::no_archive_folder);
    if (folders.work_folder.empty()) return Error(ErrorCode::no_work_folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(archives, ec)) {
        return os_error(ErrorCode::archive_folder_missing, archives.string(), 0);
    }
    if (!std::filesystem::is_directory(work, ec)) {
        return os_error(ErrorCode::work_folder_missing, work.string(), 0);
    }
    // Emptying the work folder would delete the archives.
    if (std::filesystem::equivalent(archives, work, ec)) {
        return os_error(ErrorCode::same_archive_and_work_folder, work.string(), 0);
    }
    return {};
}

// What failed in an extraction: the archive's own failure, then each member's.
std::vector<Error> extraction_errors(const LzhExtractReport& extracted) {
    std::vector<Error> errors;
    if (!extracted.archive_read) errors.push_back(extracted.archive_read.error());
    for (const auto& member : extracted.members) {
        if (!member.extracted) errors.push_back(member.extracted.error());
    }
    return errors;
}

// The work folder still holds files of before: the archive is skipped.
Error not_emptied(const Error& deletion) {
    if (deletion.code != ErrorCode::cannot_delete) return deletion;
    Error error = os_error(ErrorCode::work_folder_not_emptied, deletion.path, deletion.os_error);
    error.count = deletion.count;
    return error;
}

void convert_work_folder(const Host& host, const ImportPaths& folders, StoreWriter& writer,
                         ImportProgress& progress, ArchiveReport& archive, std::size_t index,
                         const KolInputs& inputs) {
    KolConverter converter(host, folders, writer, progress, index, &inputs);
    auto [den1, uma] = converter.convert_den1_and_uma();
    archive.files.push_back(std::move(den1));
    archive.files.push_back(std::move(uma));
    archive.files.push_back(converter.convert_den2());
    archive.files.push_back(converter.convert_sei1());
    archive.files.push_back(converter.convert_sei2());
    archive.files.push_back(converter.convert_kis());
}

// Held replacements that could not be written: their records are not stored after all.
void report_failed_rewrites(StoreWriter& writer, ImportReport& report) {
    for (const RewriteFailure& failure : writer.take_failures()) {
        for (const HeldRecord& held : failure.records) {
            const RecordOrigin& origin = held.origin;
            if (origin.archive >= report.archives.size() ||
                origin.file >= report.archives[origin.archive].files.size()) {
                continue;
            }
            KolFileReport& file = report.archives[origin.archive].files[origin.file];
            --file.stored;
            if (held.written) --file.written;
            file.reject(origin.record, failure.error);
        }
    }
    // Counted as written when held, they found their file as they would have left it.
    for (const HeldRecord& held : writer.take_unwritten()) {
        const RecordOrigin& origin = held.origin;
        if (origin.archive < report.archives.size() &&
            origin.file < report.archives[origin.archive].files.size()) {
            --report.archives[origin.archive].files[origin.file].written;
        }
    }
}

}  // namespace

// The packs of the race days the run changed, which the next backtest makes again.
void drop_race_packs(const Host& host, const ImportPaths& folders, const std::set<int>& days) {
    if (folders.record_cache.empty() || days.empty()) return;
    // The store's folder reached without a link below the cache root: a link there could
    // lead the removal to date-named folders elsewhere.
    const FileDescriptor root(
        ::open(folders.record_cache.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root.valid()) return;
    const std::filesystem::path store =
        store_packs_folder({}, host, folders.store_folders(kRaceFolders));
    const FileDescriptor store_fd =
        open_beneath(root.get(), store.native(), O_RDONLY | O_DIRECTORY);
    if (!store_fd.valid()) return;
    for (const int day : days) {
        remove_tree_at(store_fd.get(), day_packs_folder({}, day).c_str());
    }
}

bool is_lzh_name(std::string_view name) {
    return name.size() >= 4 && (name.ends_with(".LZH") || name.ends_with(".lzh"));
}

Result<void> change_to_lzh_folder(Host& host, const ImportPaths& folders) {
    return host.change_dir(folders.archive_folder);
}

ImportReport run_import(const Host& host, const ImportPaths& folders, ImportProgress& progress,
                        const ArchiveExtraction& extraction) {
    ImportReport report;
    const auto archives = host.to_host(folders.archive_folder);
    const auto work = host.to_host(folders.work_folder);
    if (Result<void> usable = check_folders(archives, work, folders); !usable) {
        report.errors.push_back(usable.error());
        return report;
    }
    const Result<WorkFolderLock> lock = WorkFolderLock::take(work);
    if (!lock) {
        report.errors.push_back(lock.error());
        return report;
    }
    // A run killed while extracting leaves its half-written member; the folder is ours now.
    remove_member_temps(work);

    StoreWriter writer(host);
    writer.hold_rewrites(kHeldRewriteBudget);
    writer.start_syncing_behind();
    const Result<std::vector<std::string>> listed = list_files(archives);
    if (!listed) {
        report.errors.push_back(listed.error());
        return report;
    }
    const std::vector<std::string>& names = *listed;
    std::optional<ArchivePrefetch> prefetch;
    if (extraction.decode_ahead) {
        std::vector<std::filesystem::path> paths;
        for (const std::string& name : names) {
            paths.push_back(is_lzh_name(name) ? archives / name : std::filesystem::path());
        }
        prefetch.emplace(
            std::move(paths), kDecodedArchiveBudget, kArchivesAhead,
            [&](const DecodedArchive& decoded) { warm_store_files(host, folders, decoded); });
    }
    for (std::size_t index = 0; index < names.size(); ++index) {
        ArchiveReport& archive = report.archives.emplace_back();
        archive.name = names[index];
        progress.phase(kExtractingText);
        progress.record_progress(0);
        std::optional<DecodedArchive> decoded;
        if (prefetch && is_lzh_name(archive.name)) decoded = prefetch->take(index);
        KolInputs inputs;  // views into `decoded`

        // Files of the previous archive must not be imported again with this one.
        if (const Result<void> emptied = delete_matching(work, "*.*"); !emptied) {
            archive.errors.push_back(not_emptied(emptied.error()));
        } else if (is_lzh_name(archive.name)) {
            progress.archive_name(archive.name);
            const LzhExtractReport extracted =
                decoded && decoded->whole ? extract_decoded(*decoded, work, inputs)
                                          : extraction.extract(archives / archive.name, work);
            archive.extracted = extracted.archive_read.ok();
            archive.errors = extraction_errors(extracted);
        }
        if (names.size() > 1) {
            progress.archive_progress(percent_of(index, names.size() - 1));
            progress.archive_count(archive_count_text(names.size(), index + 1));
        }
        if (!archive.failed() || archive.extracted) {
            convert_work_folder(host, folders, writer, progress, archive, index, inputs);
        }
        report_failed_rewrites(writer, report);
        writer.sync_behind();
        if (decoded) prefetch->recycle(std::move(*decoded));
        progress.phase({});
        progress.archive_name({});
        progress.archive_count({});
        progress.archive_progress(0);
    }

    for (Error& error : writer.sync()) report.errors.push_back(std::move(error));
    report_failed_rewrites(writer, report);
    // The store first, held replacements included, then the packs: a run killed before
    // leaves packs whose records no longer match their files' stamps, which a backtest
    // reads anew.
    drop_race_packs(host, folders, writer.take_days_written());
    return report;
}

}  // namespace pelko
