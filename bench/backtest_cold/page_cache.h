#pragma once
// The page cache of a set of files, without root: dropping their pages, as after a reboot
// (their inodes and folders stay cached), and reading them back with many readers at once.

#include <cstddef>
#include <filesystem>
#include <vector>

namespace pelko::bench {

// Flushes the file systems, then drops the cached pages of every file.
void drop_cached_pages(const std::vector<std::filesystem::path>& files);

// Opens and reads each file whole on `readers` threads; the number of bytes read.
std::size_t read_files_with(const std::vector<std::filesystem::path>& files, int readers);

// Every regular file below `folder`, at any depth.
std::vector<std::filesystem::path> files_below(const std::filesystem::path& folder);

}  // namespace pelko::bench
