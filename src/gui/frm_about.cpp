#include "gui/frm_about.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "common/version.h"
#include "desktop/kiv_message.h"
#include "gui/system_information.h"
#include "gui/twips.h"

namespace pelko {

namespace {

// The inside of the window, in twips.
constexpr int kClientWidth = 5730;
constexpr int kClientHeight = 3555;
constexpr int kButtonWidth = 1260;
constexpr int kButtonHeight = 345;
constexpr int kSeparatorTop = 2445;

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* widget = new QPushButton(text, parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// One line of the etched separator.
QFrame* line(const char* name, const QColor& colour, QWidget* parent) {
    auto* widget = new QFrame(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

// "ﾊﾞｰｼﾞｮﾝ" and the project's version, in the dialog's designed form "ﾊﾞｰｼﾞｮﾝ 2.1".
QString version_text() { return QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QString::fromLatin1(kPelkoVersion); }

}  // namespace

FrmAbout::FrmAbout(QWidget* parent)
    : QDialog(parent),
      m_picIcon(label("picIcon", {}, this)),
      m_lblTitle(label("lblTitle", QStringLiteral("「多変量解析による競馬予想」"), this)),
      m_lblVersion(label("lblVersion", version_text(), this)),
      // The warning's heading stands on a line of its own above the notice.
      m_lblDisclaimer(label("lblDisclaimer",
                            QStringLiteral("警告:\n"
                                           "このプログラムは著作権法および国際条約により保護され"
                                           "ており，無断で複製または配布することを禁じます．"),
                            this)),
      m_cmdOK(button("cmdOK", QStringLiteral("OK"), this)),
      m_cmdSysInfo(button("cmdSysInfo", QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    // A fixed dialog border without minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips_to_pixels(kClientWidth, logicalDpiX()),
                 twips_to_pixels(kClientHeight, logicalDpiY()));

    m_picIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    place(m_picIcon, 240, 240, 480, 480);
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 1.5);
    title.setBold(true);
    m_lblTitle->setFont(title);
    place(m_lblTitle, 1080, 240, 3885, 480);
    place(m_lblVersion, 1050, 780, 3885, 225);
    m_lblDisclaimer->setWordWrap(true);
    m_lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(m_lblDisclaimer, 255, 2625, 3870, 825);

    // Etched: the grey line over the upper half of a white line two pixels wide.
    const int separator_top = twips_to_pixels(kSeparatorTop, logicalDpiY());
    const int margin = twips_to_pixels(105, logicalDpiX());
    line("Line1_1", Qt::white, this)->setGeometry(margin, separator_top, width() - 2 * margin, 2);
    line("Line1_0", QColor(128, 128, 128), this)
        ->setGeometry(margin, separator_top, width() - 2 * margin, 1);

    m_cmdOK->setDefault(true);
    place(m_cmdOK, 4260, 2625, kButtonWidth, kButtonHeight);
    place(m_cmdSysInfo, 4260, 3075, kButtonWidth, kButtonHeight);
    // OK is also the cancel button: Escape closes the dialog as the dialog's own reject does.
    connect(m_cmdOK, &QPushButton::clicked, this, &FrmAbout::close);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::StartSysInfo);
}

void FrmAbout::place(QWidget* widget, int left, int top, int width, int height) const {
    widget->setGeometry(twips_to_pixels(left, logicalDpiX()), twips_to_pixels(top, logicalDpiY()),
                        twips_to_pixels(width, logicalDpiX()),
                        twips_to_pixels(height, logicalDpiY()));
}

void FrmAbout::load() {
    // The frame is not known before the window manager has decorated the window, so the
    // inside is centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect inside(QPoint(), size());
        inside.moveCenter(screen->geometry().center());
        setGeometry(inside);
    }
}

void FrmAbout::StartSysInfo() {
    if (start_system_information_program()) return;
    QMessageBox box(QMessageBox::NoIcon, kMessageTitle, kSysInfoUnavailable, QMessageBox::Ok, this);
    box.exec();
}

}  // namespace pelko
