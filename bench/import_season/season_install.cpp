/*
 * Sets up a throwaway install below a fresh temporary folder, copies a season's archives into its
 * archive folder and lets a benchmark reset or fingerprint the six store folders between runs. The
 * constructor records every folder that setup made inside the stores; reset_store empties the
 * stores and puts those folders back. sync flushes the filesystem so that a timed run starts from
 * written data. A setup error ends construction early with m_error set, and the destructor removes
 * the whole temporary tree.
 */
#include "season_install.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/host/folders.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"

namespace pelko::bench {

namespace fs = std::filesystem;

namespace {

fs::path make_temp_root() {
    std::string pattern = (fs::temp_directory_path() / "pelko-season-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so the pattern string becomes the created
    // folder's path; when it fails, the empty path marks the error.
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

}  // namespace

SeasonInstall::SeasonInstall(const fs::path& season)
    : m_root(make_temp_root()), m_host(m_root, "C:\\WINDOWS") {
    if (m_root.empty()) {
        m_error = "cannot create a temporary folder";
        return;
    }
    const FolderInstallReport setup = install_folders(m_host, default_folder_texts());
    if (!setup.ok()) {
        m_error = "setup failed";
        return;
    }
    m_folders = ImportPaths::from_settings(load_settings(m_host));
    const fs::path archive_folder = m_host.to_host(m_folders.archive_folder);
    const Result<std::vector<std::string>> archives = list_files(season, "*.lzh");
    if (!archives) {
        m_error = "cannot list " + season.string();
        return;
    }
    for (const std::string& name : *archives) {
        std::error_code ec;
        fs::copy_file(season / name, archive_folder / name, fs::copy_options::overwrite_existing,
                      ec);
        if (ec) m_error = "cannot copy " + name + ": " + ec.message();
        m_archives.push_back(archive_folder / name);
    }
    for (const fs::path& store : store_folders()) {
        for (const auto& entry : fs::recursive_directory_iterator(store)) {
            // Only folders are kept, so reset_store can rebuild the stores' layout without their
            // files.
            if (entry.is_directory()) m_setup_folders.push_back(entry.path());
        }
    }
    sync();
}

SeasonInstall::~SeasonInstall() {
    std::error_code ec;
    if (!m_root.empty()) fs::remove_all(m_root, ec);
}

std::vector<fs::path> SeasonInstall::store_folders() const {
    return {m_host.to_host(m_folders.den1_folder), m_host.to_host(m_folders.den2_folder),
            m_host.to_host(m_folders.sei1_folder), m_host.to_host(m_folders.sei2_folder),
            m_host.to_host(m_folders.uma_folder),  m_host.to_host(m_folders.kis_folder)};
}

void SeasonInstall::reset_store() const {
    std::error_code ec;
    for (const fs::path& store : store_folders()) {
        fs::remove_all(store, ec);
        fs::create_directory(store, ec);
    }
    for (const fs::path& folder : m_setup_folders) fs::create_directories(folder, ec);
    sync();
}

void SeasonInstall::sync() const {
    const int fd = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::syncfs(fd);
    ::close(fd);
}

std::map<std::string, std::size_t> SeasonInstall::store_digest() const {
    std::map<std::string, std::size_t> digest;
    for (const fs::path& store : store_folders()) {
        for (const auto& entry : fs::recursive_directory_iterator(store)) {
            std::size_t hash = 0;
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                // Setting the low bit keeps a file's hash nonzero, so a file always differs from a
                // directory, which is stored as 0.
                hash = std::hash<std::string>{}(bytes.str()) | 1;
            }
            // Keys are relative to the temporary root, so digests of different installs can be
            // compared.
            digest[entry.path().lexically_relative(m_root).string()] = hash;
        }
    }
    return digest;
}

}  // namespace pelko::bench
