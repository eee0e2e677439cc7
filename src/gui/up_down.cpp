/*
 * A pair of auto-repeating arrow buttons that only emits step_clicked(+1 or -1) and never changes
 * a buddy itself. The receiver applies stepped to the buddy's text. take_arrow_keys_of sends the
 * buddy's Up and Down key presses to the same signal.
 */
#include "gui/up_down.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/numeric_value.h"

namespace pelko {

UpDown::UpDown(const QString& name, int minimum, int maximum, QWidget* parent)
    : QWidget(parent),
      m_minimum(minimum),
      m_maximum(maximum),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Two 16×11 buttons stacked without spacing fill the control's fixed 16×22.
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        layout->addWidget(button);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { emit step_clicked(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit step_clicked(-1); });
    setFixedSize(16, 22);
}

void UpDown::take_arrow_keys_of(QWidget* buddy) { buddy->installEventFilter(this); }

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return QWidget::eventFilter(watched, event);
    emit step_clicked(key == Qt::Key_Up ? +1 : -1);
    // Returning true consumes the key, so the buddy itself never handles Up or Down.
    return true;
}

QString UpDown::stepped(const QString& buddy_text, int step, int minimum, int maximum) {
    const double value = numeric_value(buddy_text.toStdString());
    // Rounds first, then steps, then clamps: in range 1..18 a value of 3.6 stepped up gives 5, and
    // a value of 25 stepped down gives 24, clamped to 18.
    const double next = std::clamp(std::round(value) + step, double(minimum), double(maximum));
    return QString::number(static_cast<int>(next));
}

}  // namespace pelko
