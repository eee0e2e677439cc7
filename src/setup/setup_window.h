#pragma once
// What the three setup windows share: a fixed dialog without close box, minimise or
// maximise button, centred on the screen, whose every way out asks before cancelling.

#include <QDialog>

class QPushButton;
class QShowEvent;

namespace pelko {

class SetupWindow : public QDialog {
    Q_OBJECT
public:
    SetupWindow(const QString& object_name, const QString& caption);

    // The `stop` button, Escape and a close from the window manager all land here.
    void reject() override;

signals:
    // The user confirmed cancelling the setup.
    void cancelled();

protected:
    // Fixes the size to the laid-out contents and centres the window on its screen, once
    // its fonts and styles are known.
    void showEvent(QShowEvent* event) override;

    QPushButton* make_button(const QString& name, const QString& text);

private:
    bool m_centred = false;
};

}  // namespace pelko
