// Arbitrary bytes as the settings file: read, every field looked at, written back. The
// record and every byte after it come back as they were; a short file comes back as the
// record it was read as.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/fixed_field.h"
#include "common/host/host.h"
#include "common/settings/settings_file.h"
#include "common/sjis.h"
#include "shell/settings_dialog_model.h"
#include "support/fuzz_check.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace pelko;

namespace {

struct Installation {
    fuzz::ScratchDir prefix{"settings"};
    Host host{prefix.path(), "C:\\WINDOWS"};
    Installation() { fs::create_directories(host.settings_file().parent_path()); }
};

std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_file(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Installation installation;
    const Host& host = installation.host;
    const fs::path file = host.settings_file();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    put_file(file, input);

    const SettingsRecord record = load_settings(host);
    fuzz::check(settings_file_is_empty(host) == input.empty(), "emptiness misread");
    const SettingsRecord expected =
        input.empty() ? SettingsRecord()
                      : SettingsRecord::from_bytes(input.substr(0, kSettingsRecordLength));
    fuzz::check(record == expected, "the record read is not the file's first 356 bytes");
    fuzz::check(record.bytes().size() == kSettingsRecordLength, "record of the wrong length");

    for (const FolderField& f : kFolderFields) {
        const std::string_view field = record.field(f.folder);
        fuzz::check(field.size() == kFolderFieldLength, "folder field of the wrong length");
        fuzz::check(record.folder(f.folder) == trim_blanks(field),
                    "folder is not its field trimmed");
        (void)host.to_host(record.folder(f.folder));
    }
    fuzz::check(record.archive_folder() == record.folder(Folder::archive_folder) &&
                    record.work_folder() == record.folder(Folder::work_folder) &&
                    record.den1_folder() == record.folder(Folder::den1_folder) &&
                    record.den2_folder() == record.folder(Folder::den2_folder) &&
                    record.sei1_folder() == record.folder(Folder::sei1_folder) &&
                    record.sei2_folder() == record.folder(Folder::sei2_folder) &&
                    record.uma_folder() == record.folder(Folder::uma_folder) &&
                    record.kis_folder() == record.folder(Folder::kis_folder),
                "a named accessor reads another field");

    fuzz::check(write_settings(host, record).empty(), "writing the settings failed");
    const std::string written = read_whole(file);
    if (input.size() >= kSettingsRecordLength) {
        fuzz::check(written == input, "writing the record back changed the file");
    } else {
        fuzz::check(written == record.bytes(), "a short file was not written as its record");
    }
    fuzz::check(load_settings(host) == record, "the record does not read back");

    // A folder set from the input's leading bytes: cut to its field, read back trimmed.
    SettingsRecord edited = record;
    const std::string_view path = input.substr(0, 40);
    edited.set_folder(Folder::work_folder, path);
    fuzz::check(edited.field(Folder::program_folder) == record.field(Folder::program_folder) &&
                    edited.field(Folder::help_folder) == record.field(Folder::help_folder),
                "setting a folder changed another");
    const std::string_view field = edited.field(Folder::work_folder);
    const std::size_t kept = cp932_fit(path, kFolderFieldLength);
    fuzz::check(field.substr(0, kept) == path.substr(0, kept) &&
                    field.substr(kept).find_first_not_of(' ') == std::string_view::npos,
                "a folder set is not the path's beginning, blank-padded");
    fuzz::check(write_settings(host, edited).empty(), "writing the edited settings failed");
    fuzz::check(load_settings(host) == edited, "the edited record does not read back");

    // The dialog shows the fields; an empty file gets the first-run defaults.
    put_file(file, input);
    SettingsRecord in_memory = load_settings(host);
    SettingsDialogModel dialog(host, in_memory);
    const SettingsDialogLoad loaded = dialog.load();
    fuzz::check(loaded.defaults_written == input.empty(), "defaults written over a settings file");
    if (!input.empty())
        fuzz::check(read_whole(file) == input, "showing the settings changed the file");
    return 0;
}
