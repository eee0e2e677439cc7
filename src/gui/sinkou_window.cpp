/*
 * Shows an import's progress in a small fixed-size dialog: two labels and a bar for the current
 * archive, then a label and a bar for all archives. Every setter first calls show_centred. The
 * first update therefore opens the window, and an update after the user closed it opens it again,
 * centred on the primary screen.
 */
#include "gui/sinkou_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace pelko {

namespace {

QLabel* labelled(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The 320-pixel minimum keeps the dialog from narrowing to fit a short text.
    label->setMinimumWidth(320);
    return label;
}

QProgressBar* progress_bar(const char* name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    // The bars run from 0 to 100, so the setters take percentages directly. QProgressBar ignores a
    // value outside that range and keeps its current value.
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

}  // namespace

SinkouWindow::SinkouWindow(QWidget* parent)
    : QDialog(parent),
      m_Label1(labelled("Label1", this)),
      m_Label2(labelled("Label2", this)),
      m_ProgressBar1(progress_bar("ProgressBar1", this)),
      m_Label3(labelled("Label3", this)),
      m_ProgressBar2(progress_bar("ProgressBar2", this)) {
    setObjectName(QStringLiteral("sinkou"));
    setWindowTitle(QStringLiteral("進行状況"));
    // A fixed dialog border and no taskbar entry, as the progress window of the import.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Label1);
    layout->addWidget(m_Label2);
    layout->addWidget(m_ProgressBar1);
    layout->addSpacing(8);
    layout->addWidget(m_Label3);
    layout->addWidget(m_ProgressBar2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SinkouWindow::show_centred() {
    // A window that is already shown is not moved, so it stays where the user dragged it.
    if (isVisible()) return;
    // adjustSize runs before frameGeometry is read, so the window is centred using its real size.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}

void SinkouWindow::set_phase(const QString& text) {
    show_centred();
    m_Label1->setText(text);
}

void SinkouWindow::set_archive_name(const QString& text) {
    show_centred();
    m_Label2->setText(text);
}

void SinkouWindow::set_record_progress(int percent) {
    show_centred();
    m_ProgressBar1->setValue(percent);
}

void SinkouWindow::set_archive_count(const QString& text) {
    show_centred();
    m_Label3->setText(text);
}

void SinkouWindow::set_archive_progress(int percent) {
    show_centred();
    m_ProgressBar2->setValue(percent);
}

}  // namespace pelko
