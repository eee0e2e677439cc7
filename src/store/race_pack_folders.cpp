/*
 * Names pack locations by hashing. A store's folder is a 16-hex-digit hash of its record folders
 * as the host resolves them. Each day is a subfolder named by its YYYYMMDD number. Each race's
 * pack is the hash of its race name plus ".pack".
 */
#include "store/race_pack_folders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace pelko {
namespace {

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    // This is 64-bit FNV-1a: each byte, taken unsigned, is xored in before the multiply, and the
    // product wraps modulo 2^64.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    return hash;
}

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::filesystem::path default_record_cache_root() {
    std::filesystem::path base;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        base = cache;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::filesystem::path(home) / ".cache";
    } else {
        return {};
    }
    return base / "pelko" / "race-records";
}

std::filesystem::path store_packs_folder(const std::filesystem::path& root, const Host& host,
                                         const std::vector<std::string>& record_folders) {
    std::string folders;
    for (const std::string& folder : record_folders) {
        folders += host.to_host(folder).native();
        // A newline after each path keeps one split of the same characters across the folders from
        // hashing like another split.
        folders += '\n';
    }
    return root / hex(fnv1a(folders));
}

std::filesystem::path day_packs_folder(const std::filesystem::path& store_packs, int date) {
    return store_packs / std::to_string(date);
}

std::filesystem::path race_pack_file(const std::filesystem::path& store_packs, int date,
                                     std::string_view race) {
    return day_packs_folder(store_packs, date) / (hex(fnv1a(race)) + ".pack");
}

}  // namespace pelko
