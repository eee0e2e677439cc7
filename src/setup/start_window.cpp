/*
 * Lays out the first setup window, a 48-pixel icon beside the welcome text with OK and 中止 below
 * it, and on OK emits proceed and hides.
 */
#include "setup/start_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "setup/program_icon.h"

namespace pelko {

StartWindow::StartWindow()
    : SetupWindow(QStringLiteral("start"), QStringLiteral("KIVセットアップ")) {
    auto* Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(program_icon(48));
    Picture1->setAlignment(Qt::AlignTop);

    auto* Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(
        QStringLiteral("「多変量解析による競馬予想」\nPelko のセットアップを開始します．"));

    auto* OK = make_button(QStringLiteral("OK"), QStringLiteral("OK"));
    OK->setDefault(true);
    auto* stop = make_button(QStringLiteral("stop"), QStringLiteral("中止"));
    connect(OK, &QPushButton::clicked, this, &StartWindow::OK_Click);
    connect(stop, &QPushButton::clicked, this, &StartWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(stop);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setHorizontalSpacing(20);
    layout->setVerticalSpacing(20);
    layout->addWidget(Picture1, 0, 0);
    layout->addWidget(Label1, 0, 1);
    // The button row spans both columns, under the icon and the text.
    layout->addLayout(buttons, 1, 0, 1, 2);
}

void StartWindow::OK_Click() {
    // proceed makes the wizard build and show the folder window; hide, unlike close, does not go
    // through reject, so no cancel question is asked.
    emit proceed();
    hide();
}

}  // namespace pelko
