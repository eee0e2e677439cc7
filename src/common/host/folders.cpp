/*
 * Lists, creates, deletes and copies files in a folder using Windows-like rules. matches_pattern
 * applies case-insensitive "?" and "*" wildcards. list_files returns the matching ordinary,
 * non-hidden files, sorted case-insensitively. delete_matching and copy_file_over build on
 * list_files and the record_file helpers. Failures come back as Error values carrying the folder
 * and errno.
 */
#include "common/host/folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/host/record_file.h"

namespace pelko {

namespace {

// Only ASCII letters are folded; bytes of other characters, double-byte ones included, compare
// exactly.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool match_from(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with backtracking to the last "*".
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // After a mismatch, the last "*" absorbs one more name character and matching restarts
            // after it. For example, "a*c" against "abbc" retries at n=2 and n=3 before the c
            // matches.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Case-insensitive order; names that differ only in case keep a fixed order.
bool less_case_insensitive(const std::string& a, const std::string& b) {
    const auto folded_less = [](char x, char y) { return fold(x) < fold(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded_less))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded_less))
        return false;
    // Names equal once folded, like "A.dat" and "a.dat", fall back to byte order, which puts the
    // upper case first.
    return a < b;
}

}  // namespace

bool matches_pattern(std::string_view name, std::string_view pattern) {
    // "*.*" means every file to Windows, names without a dot included.
    if (pattern == "*.*" || pattern == "*") return true;
    return match_from(name, pattern);
}

Result<std::vector<std::string>> list_files(const std::filesystem::path& folder,
                                            std::string_view pattern) {
    std::vector<std::string> names;
    int look_error = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return os_error(ErrorCode::cannot_list_folder, folder.string(), errno);
    for (;;) {
        errno = 0;  // readdir's end and its failure differ only by errno
        const dirent* entry = ::readdir(dir);
        if (!entry) break;
        std::string_view name = entry->d_name;
        // Hidden files (temporaries of atomic writes among them) are not the program's files.
        if (name.starts_with('.') || !matches_pattern(name, pattern)) continue;
        bool regular = entry->d_type == DT_REG;
        // d_type can be unknown on some file systems, and a link's target type needs stat, which
        // follows the link.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            if (::stat((folder / entry->d_name).c_str(), &st) == 0) {
                regular = S_ISREG(st.st_mode);
            } else if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {
                // Gone, or a link to nothing, is no file; a file not looked at may be one.
                look_error = errno;
                break;
            }
        }
        if (regular) names.emplace_back(name);
        errno = 0;
    }
    // An error from stat comes first. Otherwise the errno left by readdir tells whether the loop
    // ended by failure.
    const int read_error = look_error != 0 ? look_error : errno;
    ::closedir(dir);
    if (read_error != 0)
        return os_error(ErrorCode::cannot_list_folder, folder.string(), read_error);
    std::sort(names.begin(), names.end(), less_case_insensitive);
    return names;
}

Result<bool> make_folder(const std::filesystem::path& folder) {
    // Gives true when it made the folder and false when a folder was already there. An existing
    // non-folder is reported with the original EEXIST.
    if (::mkdir(folder.c_str(), 0755) == 0) return true;
    const int refusal = errno;
    struct stat st {};
    if (refusal == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return false;
    }
    return os_error(ErrorCode::cannot_make_folder, folder.string(), refusal);
}

Result<void> delete_matching(const std::filesystem::path& folder, std::string_view pattern) {
    const Result<std::vector<std::string>> names = list_files(folder, pattern);
    if (!names) return names.error();
    std::uint64_t left = 0;
    int first_error = 0;
    for (const auto& name : *names) {
        if (::unlink((folder / name).c_str()) == 0) continue;
        // Every file is still tried; only the first errno is kept, and count reports how many
        // files remained.
        if (left++ == 0) first_error = errno;
    }
    if (left == 0) return {};
    Error error = os_error(ErrorCode::cannot_delete, folder.string(), first_error);
    error.count = left;
    return error;
}

Result<void> copy_file_over(const std::filesystem::path& from, const std::filesystem::path& to) {
    const Result<std::string> bytes = read_file(from);
    if (!bytes) return bytes.error();
    if (Result<void> written = write_file_atomically(to, *bytes); !written) return written;
    struct stat st {};
    // The copy takes the source's permission bits after the atomic write; a failing stat or chmod
    // is ignored.
    if (::stat(from.c_str(), &st) == 0) ::chmod(to.c_str(), st.st_mode & 07777);
    return {};
}

}  // namespace pelko
