#include "gui/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace pelko {

namespace {

constexpr auto kHelpFile = "Pelko.html";

}  // namespace

QString find_help_file(const QString& program_dir, const std::filesystem::path& help_folder) {
    const QString name = QString::fromLatin1(kHelpFile);
    const QStringList candidates{
        QDir(program_dir).filePath(QStringLiteral("../share/pelko/help/") + name),
        QStringLiteral(PELKO_SOURCE_HELP_DIR "/") + name,
        QString::fromStdString((help_folder / kHelpFile).string()),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).canonicalFilePath();
    }
    return {};
}

HelpWindow::HelpWindow(const QString& file, QWidget* parent)
    : QWidget(parent), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("使い方"));
    m_browser->setObjectName(QStringLiteral("help_browser"));
    m_browser->setOpenLinks(true);
    // Links to other sites are not followed: the guide is read here, offline.
    m_browser->setOpenExternalLinks(false);
    m_browser->setSource(QUrl::fromLocalFile(file));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(820, 640);
}

}  // namespace pelko
