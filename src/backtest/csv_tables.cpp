/*
 * Writes each table of a backtest report to its own CSV file in one folder. The text of each file
 * is built whole in memory and then handed to write_file_atomically. The tables are written in a
 * fixed order, and the optional ones only when the report holds them. The first failure stops the
 * remaining tables and is returned.
 */
#include "backtest/csv_tables.h"

#include <functional>
#include <sstream>

#include "backtest/backtest_csv.h"
#include "backtest/breakdown.h"
#include "common/host/record_file.h"

namespace pelko {
namespace {

Result<void> write_table(const std::filesystem::path& file,
                         const std::function<void(std::ostream&)>& write) {
    // The whole table is built before anything reaches the disk, so a file is written in one
    // piece.
    std::ostringstream text;
    write(text);
    return write_file_atomically(file, text.view());
}

}  // namespace

Result<void> write_csv_tables(const std::filesystem::path& folder, const BacktestReport& report) {
    std::error_code ec;
    // An existing folder is not an error. Any other failure returns cannot_make_folder with the OS
    // error code.
    std::filesystem::create_directories(folder, ec);
    if (ec) return os_error(ErrorCode::cannot_make_folder, folder.string(), ec.value());
    Result<void> written = write_table(folder / "summary.csv",
                                       [&](std::ostream& out) { write_summary_csv(out, report); });
    // Each later table is attempted only while every earlier write has succeeded.
    if (written && !report.sweep.empty()) {
        written = write_table(folder / "sweep.csv",
                              [&](std::ostream& out) { write_sweep_csv(out, report); });
    }
    if (written && report.value && !report.value->sweep.empty()) {
        written = write_table(folder / "value-sweep.csv",
                              [&](std::ostream& out) { write_value_sweep_csv(out, report); });
    }
    for (const Breakdown& breakdown : report.breakdowns) {
        if (!written) break;
        // For example, the pick-popularity key gives "by-pick-popularity.csv".
        const std::string name = std::string("by-") + breakdown_key_name(breakdown.key) + ".csv";
        written = write_table(folder / name, [&](std::ostream& out) {
            write_breakdown_csv(out, breakdown, &report);
        });
    }
    if (written && !report.impact.empty()) {
        written = write_table(folder / "impact.csv",
                              [&](std::ostream& out) { write_impact_csv(out, report); });
    }
    return written;
}

}  // namespace pelko
