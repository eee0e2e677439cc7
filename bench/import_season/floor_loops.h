#pragma once
// The floor of an import's file work: plain loops over the planned store files, with none
// of the import's bookkeeping.

#include <string>

#include "lhasa_decode.h"
#include "store_plan.h"

namespace pelko::bench {

// Writes `files` of one archive: folders made where needed, each file through its temporary
// name and a rename. Empty on success, otherwise what failed.
std::string write_planned(const std::vector<StoreFile>& files, const DecodedMembers& archive);

// Reads every planned file of one archive whole, as comparing before writing must.
// Returns the bytes read.
std::size_t read_planned(const ArchivePlan& plan);

}  // namespace pelko::bench
