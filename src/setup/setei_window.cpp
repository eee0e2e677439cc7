/*
 * Builds the folder window and carries out its OK. The constructor lays out one labelled line edit
 * per entry of kDialogFolderOrder and keeps the boxes in m_boxes in that order. Command1_Click
 * reads them through read_boxes and runs install_folders and emits installed only when no row has
 * a problem; otherwise a warning lists the problems and the window stays open.
 */
#include "setup/setei_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/sjis.h"
#include "desktop/kiv_message.h"
#include "wording/folder_messages.h"

namespace pelko::setup {

namespace {

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The hourglass for as long as the folders are being written.
class WaitCursor {
public:
    // Set on construction and restored in the destructor, so the cursor comes back however the
    // scope is left.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

SeteiWindow::SeteiWindow(Host host)
    : SetupWindow(QStringLiteral("setei"), QStringLiteral("フォルダ設定")),
      m_host(std::move(host)) {
    auto* Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(
        QStringLiteral("KIVをパソコンの中に導入する場所を決めます．\n"
                       "またフォルダは自動生成されます．\n"
                       "よろしければ「OK」をクリックしてください．"));

    // The rows use the settings dialog's font.
    QFont row_font(QStringLiteral("ＭＳ 明朝"));
    row_font.setPointSizeF(9.75);
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(6);
    for (std::size_t i = 0; i < kDialogFolderOrder.size(); ++i) {
        const FolderField& row = folder_field(kDialogFolderOrder[i]);
        auto* box = new QLineEdit(from_utf8(row.default_path), this);
        box->setObjectName(from_utf8(row.box));
        box->setFont(row_font);
        // Room for a whole 30-byte path.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(32, QLatin1Char('0'))));
        auto* label = new QLabel(from_utf8(row.setup_label), this);
        label->setFont(row_font);
        label->setBuddy(box);
        rows->addWidget(label, static_cast<int>(i), 0);
        rows->addWidget(box, static_cast<int>(i), 1);
        m_boxes[i] = box;
    }

    auto* Command1 = make_button(QStringLiteral("Command1"), QStringLiteral("OK"));
    Command1->setDefault(true);
    auto* stop = make_button(QStringLiteral("stop"), QStringLiteral("中止"));
    connect(Command1, &QPushButton::clicked, this, &SeteiWindow::Command1_Click);
    // stop goes through SetupWindow::reject, which asks before cancelling.
    connect(stop, &QPushButton::clicked, this, &SeteiWindow::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(stop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addWidget(Label1);
    layout->addLayout(rows);
    layout->addLayout(buttons);
}

std::vector<Error> SeteiWindow::read_boxes(FolderTexts& paths) {
    std::vector<Error> problems;
    for (std::size_t i = 0; i < kDialogFolderOrder.size(); ++i) {
        const Folder folder = kDialogFolderOrder[i];
        // m_boxes[i] matches kDialogFolderOrder[i], while paths is indexed by index_of(folder), so
        // the two orders may differ.
        FolderEntry entry = read_folder_entry(folder, m_boxes[i]->text().toStdString());
        if (entry.path) {
            // The normalised path is shown even when the row still has a problem; a row that
            // cannot be encoded keeps its text and leaves its paths entry untouched.
            m_boxes[i]->setText(QString::fromStdString(decode_cp932(*entry.path)));
            paths[index_of(folder)] = std::move(*entry.path);
        }
        if (!entry.fits) problems.push_back(entry.fits.error());
    }
    return problems;
}

void SeteiWindow::Command1_Click() {
    std::vector<Error> problems;
    {
        WaitCursor hourglass;
        FolderTexts paths;
        problems = read_boxes(paths);
        // Installation runs only when every row passed; otherwise m_report is left as it was.
        if (problems.empty()) m_report = install_folders(m_host, paths);
    }
    // The hourglass is gone by now, so the warning appears with the normal cursor.
    if (!problems.empty()) {
        warn_kiv(this,
                 QString::fromStdString(folders_refused_message(problems, FolderDialog::setup)));
        return;
    }
    // Emitted before hiding; the wizard reads report() in its handler.
    emit installed();
    hide();
}

}  // namespace pelko::setup
