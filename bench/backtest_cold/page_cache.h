#pragma once
// The page cache of a set of files, without root: dropping their pages, as after a reboot
// (their inodes and folders stay cached), and reading them back with many readers at once.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace pelko::bench {

// Flushes the file systems, then drops the cached pages of every file.
void drop_cached_pages(const std::vector<std::string>& files);

// Opens and reads each file whole on `readers` threads; the number of bytes read.
std::size_t read_files_with(const std::vector<std::string>& files, int readers);

// Every regular file below `folder`, at any depth, as host paths (half a million
// filesystem::path objects would take a gigabyte).
std::vector<std::string> files_below(const std::filesystem::path& folder);

}  // namespace pelko::bench
