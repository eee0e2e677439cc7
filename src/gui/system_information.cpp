/*
 * Finds the first system-information program on the PATH from a fixed list of candidates and
 * starts it detached. Finding returns the full path together with the candidate's arguments, so
 * starting needs no second lookup.
 */
#include "gui/system_information.h"

#include <QProcess>
#include <QStandardPaths>

namespace pelko {

const std::vector<SystemInformationProgram>& system_information_candidates() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<SystemInformationProgram> candidates{
        {QStringLiteral("kinfocenter"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
        {QStringLiteral("hardinfo"), {}},
    };
    return candidates;
}

std::optional<SystemInformationProgram> find_system_information_program() {
    for (const SystemInformationProgram& candidate : system_information_candidates()) {
        const QString path = QStandardPaths::findExecutable(candidate.program);
        if (!path.isEmpty()) return SystemInformationProgram{path, candidate.arguments};
    }
    return std::nullopt;
}

bool start_system_information_program() {
    const std::optional<SystemInformationProgram> found = find_system_information_program();
    // Short-circuits: startDetached is not called when no candidate was found.
    return found && QProcess::startDetached(found->program, found->arguments);
}

}  // namespace pelko
