#pragma once
// The version dialog frmAbout, caption "ﾊﾞｰｼﾞｮﾝ情報" (version information): the program's icon,
// title and version, a warning on its protection, OK and "ｼｽﾃﾑ情報(&S)..." (system
// information), which starts the desktop's system-information program.

#include <QDialog>

class QLabel;
class QPushButton;

namespace pelko {

// The text shown when no system-information program can be started.
inline const QString kSysInfoUnavailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

class FrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit FrmAbout(QWidget* parent = nullptr);

    // Form_Load: centres the window on the screen.
    void load();

    QLabel* picIcon() const { return m_picIcon; }
    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* lblVersion() const { return m_lblVersion; }
    QLabel* lblDisclaimer() const { return m_lblDisclaimer; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdSysInfo() const { return m_cmdSysInfo; }

private:
    // Starts the system-information program, or says that it cannot; the dialog stays open.
    void StartSysInfo();
    void place(QWidget* widget, int left, int top, int width, int height) const;

    QLabel* m_picIcon;
    QLabel* m_lblTitle;
    QLabel* m_lblVersion;
    QLabel* m_lblDisclaimer;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdSysInfo;
};

}  // namespace pelko
