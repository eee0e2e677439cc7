/*
 * Finds the user guide and shows it in a text browser whose pictures never grow wider than the
 * page. find_help_file() tries three locations in order and returns the canonical path of the
 * first one that exists. The window loads the file, and fit_pictures() then runs each time the
 * browser's source changes and each time its viewport is resized. On its first visit to each
 * picture, fit_pictures() stores the picture's natural size in user properties of the image
 * format. Later passes scale from that stored size, not from a picture that was already shrunk.
 */
#include "gui/help_window.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/desktop_window.h"

namespace pelko {

namespace {

constexpr auto kHelpFile = "Pelko.html";

// Where a picture's own width and height are kept once it has been scaled.
constexpr int kNaturalWidth = QTextFormat::UserProperty;
constexpr int kNaturalHeight = QTextFormat::UserProperty + 1;

}  // namespace

QString find_help_file(const QString& program_dir, const std::filesystem::path& help_folder) {
    const QString name = QString::fromLatin1(kHelpFile);
    const QStringList candidates{
        QDir(program_dir).filePath(QStringLiteral("../share/pelko/help/") + name),
        QStringLiteral(PELKO_SOURCE_HELP_DIR "/") + name,
        QString::fromStdString((help_folder / kHelpFile).string()),
    };
    for (const QString& candidate : candidates) {
        // canonicalFilePath() resolves the "../" in the installed path, as well as any symbolic
        // links.
        if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).canonicalFilePath();
    }
    // An empty string means none of the candidates is a file.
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(820, 640);
    close_with_keys(this);
    // The filter watches the viewport, whose width is the page's width.
    m_browser->viewport()->installEventFilter(this);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::fit_pictures);
    // The source is set last, after sourceChanged is connected, so the first page's pictures are
    // fitted too.
    m_browser->setSource(QUrl::fromLocalFile(file));
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_browser->viewport() && event->type() == QEvent::Resize) fit_pictures();
    // The event is never consumed, so the browser still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::fit_pictures() {
    QTextDocument* document = m_browser->document();
    // The page's width inside its margins, less a little for a picture's frame.
    const qreal room = m_browser->viewport()->width() - 2 * document->documentMargin() - 8;
    // A viewport narrower than the margins, as before the first layout, leaves every picture as it
    // is.
    if (room <= 0) return;
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!image.hasProperty(kNaturalWidth)) {
                // A picture with no explicit width or height has no size to scale from, so it is
                // left alone.
                if (image.width() <= 0 || image.height() <= 0) continue;
                image.setProperty(kNaturalWidth, image.width());
                image.setProperty(kNaturalHeight, image.height());
            }
            const qreal natural_width = image.doubleProperty(kNaturalWidth);
            // Example: a natural size of 1000×600 with 800 of room gives 800×480; with 1200 of
            // room it returns to 1000×600 after an earlier narrowing.
            const qreal width = std::min(natural_width, room);
            const qreal height = image.doubleProperty(kNaturalHeight) * width / natural_width;
            // Pictures already at their target size are skipped, so the document is not modified
            // needlessly.
            if (image.width() == width && image.height() == height) continue;
            image.setWidth(width);
            image.setHeight(height);
            // The cursor selects exactly the picture's fragment, so only that fragment's format is
            // replaced.
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

}  // namespace pelko
