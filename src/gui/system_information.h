#pragma once
// The desktop's system-information program: looked for on the PATH among the programs that
// desktops ship for showing the computer's hardware and system, and started on its own.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pelko {

struct SystemInformationProgram {
    QString program;  // the name looked for on the PATH
    QStringList arguments;
};

// The candidates in the order they are tried.
const std::vector<SystemInformationProgram>& system_information_candidates();

// The first candidate found on the PATH, with `program` as the path found; none when no
// candidate is installed.
std::optional<SystemInformationProgram> find_system_information_program();

// Finds the program and starts it detached. False when none is found or it cannot be started.
bool start_system_information_program();

}  // namespace pelko
