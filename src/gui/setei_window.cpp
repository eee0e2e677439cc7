/*
 * Shows the settings dialog as a view on a SettingsDialogModel. A single tab holds one labelled
 * line edit for each folder in kDialogFolderOrder, above the save and restore-defaults buttons.
 * The model holds the box texts: show_boxes copies them into the edits, and save copies the edits
 * back before asking the model to save. The constructor leaves the boxes empty; load fills them
 * from the model and centres the window. A problem found on saving is shown in a warning, and a
 * refused folder's box gets the focus.
 */
#include "gui/setei_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "desktop/kiv_message.h"
#include "gui/application_setup.h"
#include "gui/folder_menu.h"
#include "wording/folder_messages.h"

namespace pelko::gui {

// m_model is built from app's host and settings. The tooltip handlers keep a reference to
// app.host, so app must outlive the dialog.
SeteiWindow::SeteiWindow(AppState& app, QWidget* parent)
    : QDialog(parent),
      m_model(app.host, app.settings),
      m_SSTab1(new QTabWidget(this)),
      m_Command7(new QPushButton(QStringLiteral("システムに記憶"), this)),
      m_Command4(new QPushButton(QStringLiteral("デフォルトへ戻す"), this)) {
    setObjectName(QStringLiteral("setei"));
    setWindowTitle(QStringLiteral("設定"));
    // A fixed border without minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    m_SSTab1->setObjectName(QStringLiteral("SSTab1"));
    m_Command7->setObjectName(QStringLiteral("Command7"));
    m_Command4->setObjectName(QStringLiteral("Command4"));
    // Enter in a box must not save half-typed folders: no button is the default.
    for (QPushButton* button : {m_Command7, m_Command4}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // The labels and the boxes share one font at 9.75 points.
    QFont mincho(kMinchoFont);
    mincho.setPointSizeF(9.75);
    auto* page = new QWidget;
    auto* rows = new QGridLayout(page);
    // Row i of the grid shows kDialogFolderOrder[i], and m_boxes[i] keeps its box. show_boxes and
    // save match these boxes to m_model.boxes by the same index.
    for (std::size_t i = 0; i < kDialogFolderOrder.size(); ++i) {
        const Folder folder = kDialogFolderOrder[i];
        const std::string_view text = folder_label(folder, FolderDialog::settings);
        auto* label = new QLabel(QString::fromUtf8(text.data(), qsizetype(text.size())));
        label->setFont(mincho);
        auto* box = new QLineEdit;
        const std::string_view name = folder_field(folder).box;
        box->setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
        box->setFont(mincho);
        // The minimum width is 24 advances of 'W' in this font, so it grows with the font size.
        box->setMinimumWidth(QFontMetrics(mincho).horizontalAdvance(QLatin1Char('W')) * 24);
        label->setBuddy(box);
        // Where the Windows-style path lives on this machine.
        connect(box, &QLineEdit::textChanged, box, [box, &host = app.host](const QString& text) {
            // The tooltip is recomputed on every change of text, including the setText calls in
            // show_boxes.
            box->setToolTip(host_location(host, text));
        });
        rows->addWidget(label, int(i), 0);
        rows->addWidget(box, int(i), 1);
        m_boxes[i] = box;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_Command7);
    buttons->addWidget(m_Command4);
    // The button row goes under the last folder row and spans both columns.
    rows->addLayout(buttons, int(kDialogFolderOrder.size()), 0, 1, 2);
    m_SSTab1->addTab(page, QStringLiteral("フォルダ"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_SSTab1);
    // SetFixedSize fixes the dialog at its layout's size hint, which fits the fixed border set
    // above.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_Command7, &QPushButton::clicked, this, &SeteiWindow::save);
    connect(m_Command4, &QPushButton::clicked, this, &SeteiWindow::restore_defaults);
}

void SeteiWindow::load() {
    // adjustSize runs first so that frameGeometry has the final size when the window is centred.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The boxes are filled and focused before any warning about unsaved defaults appears.
    const SettingsDialogLoad loaded = m_model.load();
    show_boxes();
    m_boxes[0]->setFocus();
    if (!loaded.defaults_saved) {
        warn_kiv(this, QString::fromStdString(
                           settings_not_written_message(loaded.defaults_saved.error())));
    }
}

void SeteiWindow::show_boxes() {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        // Moving the cursor to position 0 shows the start of a long path rather than its end.
        m_boxes[i]->setText(QString::fromStdString(m_model.boxes[i]));
        m_boxes[i]->setCursorPosition(0);
    }
}

void SeteiWindow::restore_defaults() {
    // The model picks the defaults, and show_boxes then replaces the text of every box.
    m_model.restore_defaults();
    show_boxes();
}

void SeteiWindow::save() {
    // The wait cursor covers only the save itself. It is restored before any warning is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_model.boxes[i] = m_boxes[i]->text().toStdString();
    }
    const SettingsDialogSave saved = m_model.save();
    // The boxes are refilled from the model after the save, so they show the texts the model now
    // holds.
    show_boxes();
    QApplication::restoreOverrideCursor();
    const std::string message = folder_save_message(saved.refused, saved.settings_written,
                                                    saved.failed_folders, FolderDialog::settings);
    // An empty message means there is nothing to report, and no warning is shown.
    if (message.empty()) return;
    warn_kiv(this, QString::fromStdString(message));
    // When a folder was refused, refused_row gives its row, and that box gets the focus so it can
    // be corrected.
    if (const auto row = saved.refused_row()) m_boxes[*row]->setFocus();
}

}  // namespace pelko::gui
