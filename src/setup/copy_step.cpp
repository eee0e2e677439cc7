/*
 * Builds the installation's list of files to copy and copies one step of it to its host
 * destination.
 */
#include "setup/copy_step.h"

#include <cerrno>
#include <system_error>

#include "common/host/folders.h"
#include "common/host/host.h"
#include "wording/japanese_text.h"

namespace pelko {

namespace {

CopyStep step(const std::filesystem::path& dir, const char* name, const SettingsRecord& record,
              Folder folder) {
    // The source is joined with a path separator, while the Windows destination is the folder text
    // and the name joined as they stand.
    return {name, dir / name, record.folder(folder) + name};
}

}  // namespace

CopyList copy_list(const SetupSources& sources, const SettingsRecord& record) {
    CopyList list;
    list.steps = {
        step(sources.program_dir, kProgramFileName, record, Folder::program_folder),
        step(sources.help_dir, kHelpFileName, record, Folder::help_folder),
    };
    // The help file's screenshots, into a folder of their own below the help folder.
    const std::filesystem::path images = sources.help_dir / kHelpImagesFolder;
    const Result<std::vector<std::string>> pictures = list_files(images);
    // ENOENT means there is no images folder, which adds nothing. Any other listing error is kept,
    // and then no picture is listed.
    if (pictures) {
        for (const std::string& name : *pictures) {
            // Each picture sets make_folder, because the images folder below the help folder may
            // not exist yet.
            list.steps.push_back(
                {name, images / name,
                 record.folder(Folder::help_folder) + kHelpImagesFolder + "\\" + name, true});
        }
    } else if (pictures.error().os_error != ENOENT) {
        list.pictures_listed = pictures.error();
    }
    list.steps.push_back(
        step(sources.program_dir, kProgramFileName, record, Folder::program_folder));
    return list;
}

std::string run_copy_step(const Host& host, const CopyStep& step) {
    std::error_code ec;
    // Any error while checking the source reads as a missing source.
    if (!std::filesystem::is_regular_file(step.source, ec)) {
        return "コピー元の " + step.source.string() + " がありません";
    }
    // The destination is turned into a host path here, just before the copy.
    const std::filesystem::path destination = host.to_host(step.destination);
    // A folder that cannot be made fails the copy, which says so.
    if (step.make_folder) (void)make_folder(destination.parent_path());
    const Result<void> copied = copy_file_over(step.source, destination);
    return copied ? std::string() : "コピーできません（" + japanese_text(copied.error()) + "）";
}

}  // namespace pelko
