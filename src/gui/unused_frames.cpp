/*
 * Builds a column of three disabled group boxes. Each holds one empty line edit per given label,
 * followed by a reset button.
 */
#include "gui/unused_frames.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

QGroupBox* disabled_frame(const QString& caption, const QStringList& boxes, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QFormLayout(frame);
    for (const QString& label : boxes) layout->addRow(label, new QLineEdit(frame));
    layout->addRow(new QPushButton(QStringLiteral("デフォルトへ戻す"), frame));
    // Disabling the group box disables every child, so neither the edits nor the button accept
    // input.
    frame->setEnabled(false);
    return frame;
}

}  // namespace

UnusedFrames::UnusedFrames(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // Zero margins keep the frames flush with whatever layout holds this widget.
    layout->setContentsMargins(0, 0, 0, 0);
    // An empty label list gives a frame with only the button.
    layout->addWidget(disabled_frame(QStringLiteral("偏差値計算"), {}, this));
    layout->addWidget(disabled_frame(QStringLiteral("データファイル作成"),
                                     {QStringLiteral("オッズデータ"), QStringLiteral("LZH"),
                                      QStringLiteral("作業領域"), QStringLiteral("集計ファイル")},
                                     this));
    layout->addWidget(
        disabled_frame(QStringLiteral("購入馬券の条件を絞る"), {QStringLiteral("検証結果")}, this));
}

}  // namespace pelko
