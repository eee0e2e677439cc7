// Imports the sample season into a fresh installation at FOLDER, for test::SampleStore to
// copy; fails unless every archive and record was stored.
//
//   pelko_prepare_sample_store FOLDER SAMPLES

#include <cstdio>
#include <filesystem>

#include "common/reports/import_report.h"
#include "support/sample_store.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelko_prepare_sample_store FOLDER SAMPLES\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    const pelko::ImportReport report =
        pelko::test::import_sample_season(pelko::Host{folder, "C:\\WINDOWS"}, argv[2]);
    std::printf("%s\n%llu records stored\n", pelko::completion_message(report).c_str(),
                static_cast<unsigned long long>(report.stored()));
    if (!report.ok()) return 1;
    if (report.stored() == 0) {
        std::fprintf(stderr, "no sample archive in %s\n", argv[2]);
        return 1;
    }
    return 0;
}
