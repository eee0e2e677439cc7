#pragma once
// The frames of the prediction window that no step reads and no handler serves
// ("偏差値計算", "データファイル作成", "購入馬券の条件を絞る"): shown, but disabled, so that
// nothing invites a click that does nothing.

#include <QWidget>

namespace pelko {

class UnusedFrames : public QWidget {
    Q_OBJECT

public:
    explicit UnusedFrames(QWidget* parent = nullptr);
};

}  // namespace pelko
