#pragma once
// kol_to_kiv: the converters that file the records of the KOL files of the work folder
// into the data store, one store file per record, named from the record's own fields.
// They run in this order, each on its own file: convert_den1_and_uma, convert_den2,
// convert_sei1, convert_sei2, convert_kis.

#include <filesystem>
#include <utility>

#include "common/host/host.h"
#include "common/reports/import_report.h"
#include "import/import_folders.h"
#include "import/import_progress.h"
#include "import/kol_file.h"
#include "import/kol_file_reader.h"
#include "import/kol_inputs.h"
#include "import/store_writer.h"

namespace pelko {

class KolConverter {
public:
    // `archive` numbers the records' origin for the writer; a KOL file held in `inputs` is
    // taken from there instead of being read back from the work folder.
    KolConverter(const Host& host, const ImportFolders& folders, StoreWriter& writer,
                 ImportProgress& progress, std::size_t archive = 0,
                 const KolInputs* inputs = nullptr);

    // Race cards, then the horses, filed under the year and date of the first race card.
    // Reports of kol_den1.kd2 and kol_uma.kd2.
    std::pair<KolFileReport, KolFileReport> convert_den1_and_uma();
    KolFileReport convert_den2();
    KolFileReport convert_sei1();
    KolFileReport convert_sei2();
    KolFileReport convert_kis();

private:
    // The common record loop over one KOL file; name_of gives each record's store name.
    template <typename Record, typename NameOf>
    KolFileReport convert_file(const KolFile& file, std::size_t file_index,
                               const std::string& store_folder, NameOf name_of);

    KolFileReader reader(const KolFile& file) const;

    const Host& m_host;
    const ImportFolders& m_folders;
    StoreWriter& m_writer;
    ImportProgress& m_progress;
    std::size_t m_archive;
    const KolInputs* m_inputs;
};

}  // namespace pelko
