#pragma once
// An up-down control (UpDown1, UpDown2): two arrow buttons bound to a buddy whose text holds
// a whole number; each click steps that number by one within the control's range.

#include <QString>
#include <QWidget>

class QToolButton;

namespace pelko {

class UpDown : public QWidget {
    Q_OBJECT

public:
    UpDown(const QString& name, int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // The buddy's text after one step: its number moved by `step` and kept within the
    // range; a text outside the range (or no number) comes to the nearer end of it.
    static QString stepped(const QString& buddy_text, int step, int minimum, int maximum);
    QString stepped(const QString& buddy_text, int step) const {
        return stepped(buddy_text, step, m_minimum, m_maximum);
    }

    // The Up and Down keys in `buddy` step it like the arrows.
    void take_arrow_keys_of(QWidget* buddy);

    QToolButton* up_button() const { return m_up; }
    QToolButton* down_button() const { return m_down; }

signals:
    // +1 for the up arrow, -1 for the down arrow.
    void step_clicked(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_minimum;
    int m_maximum;
    QToolButton* m_up;
    QToolButton* m_down;
};

}  // namespace pelko
