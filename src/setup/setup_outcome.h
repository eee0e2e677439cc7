#pragma once
// What went wrong during an installation, and the message that ends it.

#include <string>
#include <vector>

#include "common/settings/folder_install.h"
#include "setup/copy_step.h"

namespace pelko {

class Host;

class SetupOutcome {
public:
    void add_folder_report(const Host& host, const FolderInstallReport& report);
    void add_failed_copy(const CopyStep& step, const std::string& reason);

    bool ok() const { return m_failures.empty(); }
    const std::vector<std::string>& failures() const { return m_failures; }

    // "セットアップが終了しました．" when everything succeeded, otherwise a list of what
    // failed and why (UTF-8).
    std::string final_message() const;

private:
    std::vector<std::string> m_failures;
};

}  // namespace pelko
