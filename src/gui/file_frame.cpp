#include "gui/file_frame.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

FileFrame::FileFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("ファイル選択"), parent),
      m_Command5(new QPushButton(QStringLiteral("OK"), this)),
      m_List1(new QListWidget(this)),
      m_File1(new QListWidget(this)),
      m_Label1(new QLabel(this)) {
    m_Command5->setObjectName(QStringLiteral("Command5"));
    m_Command5->setEnabled(false);
    m_List1->setObjectName(QStringLiteral("List1"));
    m_List1->setMinimumWidth(190);
    // A year lists about 2,500 races, every line of one height: measuring each of them
    // whenever the selection moves would take longer than listing the year.
    for (QListWidget* list : {m_List1, m_File1}) list->setUniformItemSizes(true);
    m_File1->setObjectName(QStringLiteral("File1"));
    m_File1->hide();
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List1, 1);
    layout->addWidget(m_Command5, 0, Qt::AlignRight);
}

}  // namespace pelko
