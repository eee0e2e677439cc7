#include "cli/import_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/error_text.h"
#include "common/settings/settings_file.h"
#include "import/archive_intake.h"
#include "import/import_run.h"

namespace pelko {
namespace {

enum class ImportFormat { text, json };

// Progress on stderr: a bar redrawn in place on a terminal, else one line per archive.
class CliProgress : public ImportProgress {
public:
    CliProgress(std::ostream& err, bool terminal) : m_err(err), m_terminal(terminal) {}
    ~CliProgress() override { clear(); }

    void archive_name(std::string_view name) override {
        if (name.empty()) return;
        m_archive = name;
        m_file.clear();
        if (!m_terminal) m_err << "import: " << name << "\n" << std::flush;
        draw();
    }
    void kol_file(std::string_view name) override {
        m_file = name;
        m_percent = 0;
        draw();
    }
    void record_progress(int percent) override {
        if (percent == m_percent) return;  // one redraw per percent, not per record
        m_percent = percent;
        draw();
    }

private:
    void draw() {
        if (!m_terminal) return;
        constexpr int kWidth = 30;
        const int filled = m_percent * kWidth / 100;
        m_err << "\r\033[K" << m_archive << " " << m_file << " ["
              << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(kWidth - filled), '-') << "] " << m_percent
              << "%" << std::flush;
        m_drawn = true;
    }
    void clear() {
        if (m_drawn) m_err << "\r\033[K" << std::flush;
    }

    std::ostream& m_err;
    bool m_terminal;
    bool m_drawn = false;
    std::string m_archive, m_file;
    int m_percent = -1;
};

// An archive's errors as one line.
std::string archive_errors(const ArchiveReport& archive) {
    std::string text;
    for (const Error& error : archive.errors)
        text += (text.empty() ? "" : "; ") + english_text(error);
    return text;
}

// The run's own errors as one text, a line each; empty when there are none.
std::string run_errors(const ImportReport& report) {
    std::string text;
    for (const Error& error : report.errors)
        text += (text.empty() ? "" : "\n") + english_text(error);
    return text;
}

nlohmann::json file_json(const KolFileReport& file) {
    nlohmann::json errors = nlohmann::json::array();
    for (const Error& error : file.errors) errors.push_back(english_text(error));
    if (file.errors_omitted > 0) {
        errors.push_back("and " + std::to_string(file.errors_omitted) + " more");
    }
    return {{"records", file.records},
            {"stored", file.stored},
            {"rejected", file.rejected},
            {"written", file.written},
            {"errors", std::move(errors)}};
}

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
            {"error",
             report.errors.empty() ? nlohmann::json(nullptr) : nlohmann::json(run_errors(report))}};
}

void print_summary(std::ostream& out, const ImportReport& report) {
    for (const auto& archive : report.archives) {
        out << archive.name << ": "
            << (archive.extracted  ? "extracted"
                : archive.failed() ? "failed"
                                   : "skipped (not .LZH or .lzh)")
            << "\n";
        if (archive.failed()) out << "  error: " << archive_errors(archive) << "\n";
        for (const auto& file : archive.files) {
            if (file.records == 0 && file.errors.empty()) continue;
            out << "  " << file.name << ": " << file.records << " records, " << file.stored
                << " stored (" << file.written << " written), " << file.rejected << " rejected\n";
            for (const Error& error : file.errors) out << "    " << english_text(error) << "\n";
            if (file.errors_omitted > 0) {
                out << "    and " << file.errors_omitted << " more\n";
            }
        }
    }
    if (!report.errors.empty()) out << "error: " << run_errors(report) << "\n";
    const auto plural = [](std::size_t n, const char* word) {
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    };
    out << plural(report.archives.size(), "archive") << ", " << plural(report.stored(), "record")
        << " stored (" << report.written() << " written), " << report.rejected() << " rejected, "
        << plural(report.failed_archives(), "archive") << " failed\n";
}

}  // namespace

void add_import_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand(
        "import", "import every archive of the archive folder into the data store");
    auto format = std::make_shared<ImportFormat>(ImportFormat::text);
    add_choice_option(
        *verb, "--format", *format,
        Choices<ImportFormat>{{"text", ImportFormat::text}, {"json", ImportFormat::json}},
        "text (a summary) or json (the report as one object)");
    verb->add_flag_callback(
        "--json", [format] { *format = ImportFormat::json; }, "the same as --format json");
    auto paths = std::make_shared<std::vector<std::string>>();
    verb->add_option("PATH", *paths,
                     "archives, or folders of archives, to copy into the archive folder first");
    verb->callback([&ctx, format, paths] {
        const Host host = ctx.host();
        // Read afresh at the start of every run, as the import command does.
        const ImportFolders folders = ImportFolders::from_settings(load_settings(host));
        const std::vector<std::filesystem::path> chosen(paths->begin(), paths->end());
        const IntakeReport intake = take_in_archives(chosen, host.to_host(folders.archive_folder));
        for (const auto& refusal : intake.refused) {
            ctx.err << "pelko-cli: refused " << refusal.name << ": " << english_text(refusal.reason)
                    << "\n";
        }
        const bool terminal = &ctx.err == &std::cerr && ::isatty(STDERR_FILENO);
        ImportReport report;
        {
            CliProgress progress(ctx.err, terminal);
            report = run_import(host, folders, progress);
        }
        if (*format == ImportFormat::json) {
            ctx.out << report_json(report).dump(-1, ' ', false,
                                                nlohmann::json::error_handler_t::replace)
                    << "\n";
        } else {
            print_summary(ctx.out, report);
        }
        if (!intake.ok()) ctx.exit_code = kExitFailed;
        if (!report.ok()) {
            ctx.err << "pelko-cli: the import did not store everything"
                    << (report.errors.empty() ? "" : ": " + run_errors(report)) << "\n";
            ctx.exit_code = kExitFailed;
        }
    });
}

}  // namespace pelko
