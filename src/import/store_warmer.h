#pragma once
// Reads ahead the store files an archive decoded ahead will compare its records with, while
// the archives before it are still converted: a second import of the same archives reads
// nearly every store file, and from a cold page cache one file at a time waits for the
// disk each time. Only a hint to the kernel: nothing is read into the run's memory, and
// nothing is created.

#include "common/host/host.h"
#include "import/import_paths.h"
#include "import/lzh_decode.h"

namespace pelko {

// Asks for the store files of every whole record of the archive's KOL files to be read
// into the page cache (posix_fadvise WILLNEED). Safe to call on a thread of its own.
void warm_store_files(const Host& host, const ImportPaths& folders, const DecodedArchive& archive);

}  // namespace pelko
