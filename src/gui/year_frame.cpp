/*
 * Builds the year-selection frame as one row: a year box that starts at 2000, an up-down control
 * ranging 1999 to 2010 tied to it, a label and an OK button.
 */
#include "gui/year_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/up_down.h"

namespace pelko {

YearFrame::YearFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("年度選択"), parent),
      m_Text8(new QLineEdit(QStringLiteral("2000"), this)),
      m_UpDown1(new UpDown(QStringLiteral("UpDown1"), 1999, 2010, this)),
      m_Command1(new QPushButton(QStringLiteral("OK"), this)) {
    m_Text8->setObjectName(QStringLiteral("Text8"));
    m_Text8->setFixedWidth(52);
    m_UpDown1->take_arrow_keys_of(m_Text8);
    m_Command1->setObjectName(QStringLiteral("Command1"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_Text8);
    layout->addWidget(m_UpDown1);
    layout->addWidget(new QLabel(QStringLiteral("年度"), this));
    // The stretch pushes the OK button to the right edge and keeps the box, control and label
    // packed at the left.
    layout->addStretch();
    layout->addWidget(m_Command1);
}

}  // namespace pelko
