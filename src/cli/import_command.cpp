/*
 * Adds the import verb, which copies the given archives into the archive folder, runs the import
 * with a progress line on stderr, and writes the report to stdout as a text summary or as one JSON
 * object. For JSON, the report's counts pass through file_json and report_json; for text, through
 * print_summary. report_failures then repeats every error on stderr through the context, whatever
 * format was chosen. The options live in shared_ptr objects, so the callback, which runs after
 * parsing, sees the parsed values. Refused archives, failed archives and a report that is not ok
 * are each passed to ctx.fail.
 */
#include "cli/import_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/import_progress_line.h"
#include "cli/terminal_text.h"
#include "common/settings/settings_file.h"
#include "import/archive_intake.h"
#include "import/import_run.h"
#include "wording/english_text.h"

namespace pelko {
namespace {

// Chosen by --format or --json; add_import_command sets text as the starting value.
enum class ImportFormat { text, json };

// An archive's errors as one line.
std::string archive_errors(const ArchiveReport& archive) {
    // Errors are joined with "; " so several stay on one line: errors A and B give "A; B", and no
    // errors give an empty string.
    std::string text;
    for (const Error& error : archive.errors)
        text += (text.empty() ? "" : "; ") + english_text(error);
    return text;
}

// The run's own errors as one text, a line each; empty when there are none.
std::string run_errors(const ImportReport& report) {
    // The same join as archive_errors but with "\n", so each run error keeps its own line.
    std::string text;
    for (const Error& error : report.errors)
        text += (text.empty() ? "" : "\n") + english_text(error);
    return text;
}

// "unchanged" is derived as stored minus written: 10 stored and 3 written give 7. Errors beyond
// those kept are summed into a trailing "and N more" entry.
nlohmann::json file_json(const KolFileReport& file) {
    nlohmann::json errors = nlohmann::json::array();
    for (const Error& error : file.errors) errors.push_back(english_text(error));
    if (file.errors_omitted > 0) {
        errors.push_back("and " + std::to_string(file.errors_omitted) + " more");
    }
    return {{"records", file.records},     {"stored", file.stored},
            {"rejected", file.rejected},   {"written", file.written},
            {"errors", std::move(errors)}, {"unchanged", file.stored - file.written}};
}

// Files are keyed by name within each archive, so a later file of the same name replaces an
// earlier one's entry. "error" is null rather than an empty string when there is nothing to
// report, both per archive and for the run.
nlohmann::json report_json(const ImportReport& report) {
    nlohmann::json archives = nlohmann::json::array();
    for (const auto& archive : report.archives) {
        nlohmann::json files = nlohmann::json::object();
        for (const auto& file : archive.files) files[file.name] = file_json(file);
        archives.push_back(
            {{"name", archive.name},
             {"extracted", archive.extracted},
             {"error", archive.failed() ? nlohmann::json(archive_errors(archive)) : nullptr},
             {"files", std::move(files)}});
    }
    return {{"archives", std::move(archives)},
            {"stored", report.stored()},
            {"rejected", report.rejected()},
            {"failed_archives", report.failed_archives()},
            {"written", report.written()},
            {"unchanged", report.stored() - report.written()},
            {"error",
             report.errors.empty() ? nlohmann::json(nullptr) : nlohmann::json(run_errors(report))}};
}

// For each archive, prints its state: extracted is checked before failed, and any other archive is
// called skipped. Then come its files and their errors, and a final line totals the run.
void print_summary(std::ostream& out, const ImportReport& report) {
    for (const auto& archive : report.archives) {
        out << escape_controls(archive.name) << ": "
            << (archive.extracted  ? "extracted"
                : archive.failed() ? "failed"
                                   : "skipped (not .LZH or .lzh)")
            << "\n";
        if (archive.failed()) {
            out << "  error: " << escape_controls(archive_errors(archive)) << "\n";
        }
        for (const auto& file : archive.files) {
            // Files with no records and no errors are left out of the text, although the JSON
            // keeps them.
            if (file.records == 0 && file.errors.empty()) continue;
            out << "  " << file.name << ": " << file.records << " records, " << file.stored
                << " stored (" << file.written << " written, " << file.stored - file.written
                << " unchanged), " << file.rejected << " rejected\n";
            for (const Error& error : file.errors) {
                out << "    " << escape_controls(english_text(error)) << "\n";
            }
            if (file.errors_omitted > 0) {
                out << "    and " << file.errors_omitted << " more\n";
            }
        }
    }
    if (!report.errors.empty()) out << "error: " << escape_controls(run_errors(report)) << "\n";
    // plural(1, "archive") gives "1 archive"; plural(0, "archive") gives "0 archives".
    const auto plural = [](std::size_t n, const char* word) {
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    };
    out << plural(report.archives.size(), "archive") << ", " << plural(report.stored(), "record")
        << " stored (" << report.written() << " written, " << report.stored() - report.written()
        << " unchanged), " << report.rejected() << " rejected, "
        << plural(report.failed_archives(), "archive") << " failed\n";
}

// Every failure of the run on stderr, once, whatever the format of stdout: an archive of the
// folder that fails names how to go on without it.
void report_failures(CliContext& ctx, const ImportReport& report,
                     const std::filesystem::path& archive_folder) {
    // Run-level errors come first, then for each archive its own failure with the folder to move
    // it out of, then each file's errors prefixed by archive and file name.
    for (const Error& error : report.errors) ctx.say(english_text(error));
    for (const ArchiveReport& archive : report.archives) {
        if (archive.failed()) {
            ctx.say(archive.name + ": " + archive_errors(archive) + "; move it out of " +
                    archive_folder.string() + " to import without it");
        }
        for (const KolFileReport& file : archive.files) {
            for (const Error& error : file.errors) {
                ctx.say(archive.name + ": " + file.name + ": " + english_text(error));
            }
            if (file.errors_omitted > 0) {
                ctx.say(archive.name + ": " + file.name + ": and " +
                        std::to_string(file.errors_omitted) + " more");
            }
        }
    }
}

}  // namespace

void add_import_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand(
        "import", "import every archive of the archive folder into the data store");
    // Shared by the --json callback and the verb callback, both of which run after this function
    // returns, so the value has to outlive its stack frame.
    auto format = std::make_shared<ImportFormat>(ImportFormat::text);
    add_choice_option(
        *verb, "--format", *format,
        Choices<ImportFormat>{{"text", ImportFormat::text}, {"json", ImportFormat::json}},
        "text (a summary) or json (the report as one object)");
    // --json only ever sets json; no flag resets the format to text.
    verb->add_flag_callback(
        "--json", [format] { *format = ImportFormat::json; }, "the same as --format json");
    auto paths = std::make_shared<std::vector<std::string>>();
    verb->add_option("PATH", *paths,
                     "archives, or folders of archives, to copy into the archive folder first");
    // ctx is captured by reference, so the context must outlive the parse that runs this callback.
    verb->callback([&ctx, format, paths] {
        const Host host = ctx.host();
        if (!require_installation(ctx, host)) return;
        // Read afresh at the start of every run, as the import command does.
        const ImportPaths folders = ImportPaths::from_settings(load_settings(host));
        const std::filesystem::path archive_folder = host.to_host(folders.archive_folder);
        const std::vector<std::filesystem::path> chosen(paths->begin(), paths->end());
        // Intake runs before run_import, so the archives copied in are among those imported.
        const IntakeReport intake = take_in_archives(chosen, archive_folder);
        // A refused path fails the command but does not stop the import of the archives already in
        // the folder.
        for (const auto& refusal : intake.refused) {
            ctx.fail("refused " + refusal.name + ": " + english_text(refusal.reason) +
                     "; it was not copied in");
        }
        // Redraws only when the context writes to the real stderr and stderr_redraws agrees; a
        // test's stream gets one line per archive.
        const bool redraw = &ctx.err == &std::cerr && stderr_redraws();
        ImportReport report;
        {
            // The inner scope destroys the progress line, whose destructor clears the bar, before
            // any report text is written to the terminal.
            ImportProgressLine progress(ctx.err, redraw);
            report = run_import(host, folders, progress);
        }
        if (*format == ImportFormat::json) {
            // dump(-1) gives one line without indentation; error_handler_t::replace substitutes
            // invalid UTF-8 in names instead of throwing.
            ctx.out << report_json(report).dump(-1, ' ', false,
                                                nlohmann::json::error_handler_t::replace)
                    << "\n";
        } else {
            print_summary(ctx.out, report);
        }
        report_failures(ctx, report, archive_folder);
        // A report that is not ok fails the command only after all of its output has been written.
        if (!report.ok()) ctx.fail("the import did not store everything");
    });
}

}  // namespace pelko
