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

#include "common/host/host.h"
#include "common/settings/settings_file.h"
#include "common/sjis.h"
#include "shell/settings_dialog_model.h"
#include "support/fuzz_check.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace pelko;

namespace {

// The record's layout, written out here so that the accessors are checked against the bytes
// at their own offsets rather than against the code's table.
constexpr std::size_t kRecordLength = 356;
constexpr std::size_t kFieldLength = 30;
struct FieldAt {
    Folder folder;
    std::size_t offset;
};
constexpr FieldAt kLayout[] = {
    {Folder::program_folder, 0}, {Folder::archive_folder, 30}, {Folder::work_folder, 60},
    {Folder::help_folder, 120},  {Folder::den1_folder, 150},   {Folder::sei1_folder, 180},
    {Folder::uma_folder, 210},   {Folder::sei2_folder, 240},   {Folder::kis_folder, 270},
    {Folder::den2_folder, 300},
};

std::size_t offset_of(Folder folder) {
    for (const FieldAt& f : kLayout) {
        if (f.folder == folder) return f.offset;
    }
    fuzz::fail("a folder missing from the layout");
}

std::string_view trimmed(std::string_view bytes) {
    const std::size_t first = bytes.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
}

// The record the settings file holds: its first 356 bytes, a short file padded with blanks;
// an empty file none, which reads as blank folders and zero reserved bytes.
std::string record_of(std::string_view file) {
    if (file.empty()) {
        std::string bytes(kRecordLength, '\0');
        for (const FieldAt& f : kLayout) bytes.replace(f.offset, kFieldLength, kFieldLength, ' ');
        return bytes;
    }
    std::string bytes(file.substr(0, kRecordLength));
    bytes.resize(kRecordLength, ' ');
    return bytes;
}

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
    const std::string expected = record_of(input);
    fuzz::check(record.bytes() == expected, "the record read is not the file's first 356 bytes");

    // Each folder is the field at its offset, trimmed of blanks.
    auto folder_at = [&](Folder folder) {
        return std::string(
            trimmed(std::string_view(expected).substr(offset_of(folder), kFieldLength)));
    };
    for (const FieldAt& f : kLayout) {
        fuzz::check(
            record.field(f.folder) == std::string_view(expected).substr(f.offset, kFieldLength),
            "a folder field is not the bytes at its offset");
        fuzz::check(record.folder(f.folder) == folder_at(f.folder),
                    "a folder is not its field trimmed");
        (void)host.to_host(record.folder(f.folder));
    }
    fuzz::check(record.archive_folder() == folder_at(Folder::archive_folder) &&
                    record.work_folder() == folder_at(Folder::work_folder) &&
                    record.den1_folder() == folder_at(Folder::den1_folder) &&
                    record.den2_folder() == folder_at(Folder::den2_folder) &&
                    record.sei1_folder() == folder_at(Folder::sei1_folder) &&
                    record.sei2_folder() == folder_at(Folder::sei2_folder) &&
                    record.uma_folder() == folder_at(Folder::uma_folder) &&
                    record.kis_folder() == folder_at(Folder::kis_folder),
                "a named accessor reads another field");

    fuzz::check(write_settings(host, record).ok(), "writing the settings failed");
    const std::string written = read_whole(file);
    if (input.size() >= kRecordLength) {
        fuzz::check(written == input, "writing the record back changed the file");
    } else {
        fuzz::check(written == record.bytes(), "a short file was not written as its record");
    }
    fuzz::check(load_settings(host) == record, "the record does not read back");

    // A folder set from the input's leading bytes: cut to its field, read back trimmed.
    SettingsRecord edited = record;
    const std::string_view path = input.substr(0, 40);
    edited.set_folder(Folder::work_folder, path);
    const std::size_t work = offset_of(Folder::work_folder);
    fuzz::check(edited.bytes().substr(0, work) == record.bytes().substr(0, work) &&
                    edited.bytes().substr(work + kFieldLength) ==
                        record.bytes().substr(work + kFieldLength),
                "setting a folder changed bytes outside its field");
    const std::string_view field = edited.bytes().substr(work, kFieldLength);
    const std::size_t kept = cp932_fit(path, kFieldLength);
    fuzz::check(field.substr(0, kept) == path.substr(0, kept) &&
                    field.substr(kept).find_first_not_of(' ') == std::string_view::npos,
                "a folder set is not the path's beginning, blank-padded");
    fuzz::check(write_settings(host, edited).ok(), "writing the edited settings failed");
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
