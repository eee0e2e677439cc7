/*
 * Builds the folder submenu and maps Windows-style settings paths to this machine. When an entry
 * is chosen, it reloads the settings, maps the folder to a host path, checks that the folder
 * exists and asks the desktop to open it, with a message for each failure.
 */
#include "gui/folder_menu.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

#include "common/sjis.h"
#include "desktop/kiv_message.h"

namespace pelko {

namespace {

struct FolderMenuEntry {
    Folder folder;
    // Read with fromLatin1, so it must be plain ASCII.
    const char* name;  // the action's object name
    QString caption;
};

}  // namespace

QString host_location(const Host& host, const QString& windows_path) {
    // The host mapping takes code page 932 bytes, so a path that cannot be encoded, or is blank
    // once trimmed, gives an empty string.
    const auto bytes = encode_cp932(windows_path.trimmed().toStdString());
    if (!bytes || bytes->empty()) return {};
    return QString::fromStdString(host.to_host(*bytes).string());
}

QMenu* add_folder_menu(QMenu* menu, AppState& app, QWidget* window) {
    QMenu* folders = menu->addMenu(QStringLiteral("フォルダを開く(&O)"));
    folders->setObjectName(QStringLiteral("folder_menu"));
    const FolderMenuEntry entries[] = {
        {Folder::archive_folder, "open_archive_folder", QStringLiteral("LZH(&L)")},
        {Folder::work_folder, "open_work_folder", QStringLiteral("作業領域(&W)")},
        {Folder::help_folder, "open_help_folder", QStringLiteral("KIVヘルプ(&H)")},
        {Folder::den1_folder, "open_den1_folder", QStringLiteral("出馬表 kol_den1(&1)")},
        {Folder::den2_folder, "open_den2_folder", QStringLiteral("出馬表 kol_den2(&2)")},
        {Folder::sei1_folder, "open_sei1_folder", QStringLiteral("競走成績1 kol_sei1(&3)")},
        {Folder::sei2_folder, "open_sei2_folder", QStringLiteral("競走成績2 kol_sei2(&4)")},
        {Folder::uma_folder, "open_uma_folder", QStringLiteral("競走馬情報 kol_uma(&5)")},
        {Folder::kis_folder, "open_kis_folder", QStringLiteral("騎手 kol_kis(&6)")},
    };
    for (const FolderMenuEntry& entry : entries) {
        QAction* action = folders->addAction(entry.caption);
        action->setObjectName(QString::fromLatin1(entry.name));
        // The entry is copied into the lambda because the array ends with this call. `app` is held
        // by reference and must outlive the action. `window` is the context, so the connection
        // ends when the window goes.
        QObject::connect(action, &QAction::triggered, window, [&app, window, entry] {
            // Reloading first means a folder saved since the menu was built is the one that opens.
            app.reload_settings();
            const QString path = QString::fromStdString(
                app.host.to_host(app.settings.folder(entry.folder)).string());
            if (!QFileInfo(path).isDir()) {
                warn_kiv(window, QStringLiteral("フォルダがありません．\n") + path);
                return;
            }
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
                warn_kiv(window, QStringLiteral("フォルダを開けませんでした．\n") + path);
            }
        });
    }
    return folders;
}

}  // namespace pelko
