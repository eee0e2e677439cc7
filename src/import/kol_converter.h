#pragma once
// kol_to_kiv: the converters that file the records of the KOL files of the work folder
// into the data store, one store file per record, named from the record's own fields.
// They run in this order, each on its own file: convert_den1_and_uma, convert_den2,
// convert_sei1, convert_sei2, convert_kis.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/host/host.h"
#include "common/reports/import_report.h"
#include "import/import_paths.h"
#include "import/import_progress.h"
#include "import/kol_file_reader.h"
#include "import/kol_inputs.h"
#include "import/store_writer.h"
#include "store/kol_file.h"
#include "store/kol_store_files.h"

namespace pelko {

class KolConverter {
public:
    // `archive` numbers the records' origin for the writer; a KOL file held in `inputs` is
    // taken from there instead of being read back from the work folder.
    KolConverter(const Host& host, const ImportPaths& folders, StoreWriter& writer,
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
    // The common record loop over the KOL file of kKolStoreFiles[file_index], into its store
    // folder; `first_race_card` names the horses. With `first_record`, the first record the
    // loop reaches is kept there.
    KolFileReport convert_file(std::size_t file_index, std::string_view first_race_card = {},
                               std::optional<std::string>* first_record = nullptr);

    KolFileReader reader(const KolFile& file) const;

    const Host& m_host;
    const ImportPaths& m_folders;
    StoreWriter& m_writer;
    ImportProgress& m_progress;
    std::size_t m_archive;
    const KolInputs* m_inputs;
};

}  // namespace pelko
