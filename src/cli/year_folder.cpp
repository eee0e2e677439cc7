/*
 * Checks that a year argument is exactly four digits and that the year's race-card folder exists
 * and can be listed. A verb runs these checks before it does anything else, and any failure is
 * sent to the CLI context as an English message.
 */
#include "cli/year_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "cli/cli_context.h"
#include "common/host/folders.h"
#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "store/store_listing.h"
#include "wording/english_text.h"

namespace pelko {
namespace {

bool all_digits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The size counts bytes and only '0' to '9' pass, so an empty text or a five-digit year is
// refused.
bool is_year_text(const std::string& text) { return text.size() == 4 && all_digits(text); }

std::string check_year_text(const std::string& text) {
    return is_year_text(text) ? std::string() : "expected a year of four digits, got " + text;
}

bool require_year_folder(CliContext& ctx, const Host& host, const SettingsRecord& settings,
                         const std::string& year) {
    const std::filesystem::path folder = host.to_host(year_folder(settings.den1_folder(), year));
    struct stat st {};
    // Only a missing path, or a non-folder on the way to it, counts as absent. Other stat failures
    // fall through, so a failing listing gives its own reason.
    if (::stat(folder.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        ctx.fail("there is no race-card folder for the year " + year + ": " + folder.string());
        return false;
    }
    if (const auto listed = list_files(folder); !listed) {
        ctx.fail(english_text(listed.error()));
        return false;
    }
    return true;
}

}  // namespace pelko
